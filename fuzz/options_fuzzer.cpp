// The command line on any arguments: the bytes split at NUL into argv. Parsed or refused with
// a message, never a crash; a parsed --clock is a real time.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    if (args.size() > 64) return 0;
    popfield::Options o;
    std::string error;
    if (!popfield::ParseOptions(args, &o, &error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (o.clock && !(std::isfinite(*o.clock) && *o.clock >= 0 && *o.clock < 253402300800.0))
        __builtin_trap();
    if (o.level && (*o.level < 1 || *o.level > 1000000)) __builtin_trap();
    return 0;
}
