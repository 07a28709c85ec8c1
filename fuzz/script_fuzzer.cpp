// The `sim` script reader on any bytes: every line is read or refused with a message naming
// it, and every number it lets through is inside its stated range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/sim/script.hpp"

using popfield::sim::Command;
using popfield::sim::Op;

namespace {
void Check(bool ok) {
    // Trapping turns a broken promise into a crash the fuzzer reports, also in builds where assert
    // would be compiled out.
    if (!ok) __builtin_trap();
}
bool In(double v, double lo, double hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace s = popfield::sim;
    // Built with its length, so NUL bytes inside the input reach the reader too.
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<Command> script;
    std::string error;
    if (!s::ParseScript(text, &script, &error)) {
        // rfind with position 0 matches only at the start, so the message must begin with "line ";
        // it must also fit on one line.
        Check(error.rfind("line ", 0) == 0);
        Check(error.find('\n') == std::string::npos);
        return 0;
    }
    for (const Command& c : script) {
        switch (c.op) {
            case Op::Wait:
                Check(In(c.a, 0, s::kMaxSeconds));
                break;
            case Op::Away:
                Check(In(c.a, 0, s::kMaxAwaySeconds));
                break;
            case Op::Frames:
                // The count is held in a double, so a value such as 2.5 can lie in range and needs
                // the floor test to be caught.
                Check(In(c.a, 0, static_cast<double>(s::kMaxFrames)) && c.a == std::floor(c.a));
                break;
            case Op::Until:
            case Op::Ready:
            case Op::Settle:
                // The time is optional here: without hasA, `a` is not looked at.
                Check(!c.hasA || In(c.a, 0, s::kMaxSeconds));
                break;
            case Op::Press:
            case Op::Drag:
            case Op::Release:
            case Op::Shoot:
                Check(In(c.a, -s::kMaxCoordinate, s::kMaxCoordinate) &&
                      In(c.b, -s::kMaxCoordinate, s::kMaxCoordinate));
                break;
            case Op::ShootCell:
                Check(In(c.a, 0, static_cast<double>(s::kMaxRow)) &&
                      In(c.b, 0, static_cast<double>(s::kMaxColumn)));
                break;
            default:
                break;
        }
    }
    return 0;
}
