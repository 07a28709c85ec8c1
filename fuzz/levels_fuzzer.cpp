// `popfield levels ...` on any arguments: the bytes split at NUL into the words after "levels".
// Parsed or refused with a message, never a crash; a parsed command is one the level
// tool can run as it stands, with every number inside its stated range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.hpp"

namespace {
void Check(bool ok) {
    if (!ok) __builtin_trap();
}
bool LevelNumber(const std::string& s) {
    long long n = 0;
    return popfield::ParseInt(s, &n) && n >= 1 && n <= 1000000;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args = {"levels", ""};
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
        Check(!error.empty());
        Check(!o.levels);
        return 0;
    }
    Check(o.levels.has_value() && !o.sim);
    const popfield::LevelsCommand& c = *o.levels;
    const std::string& v = c.verb;
    const size_t n = c.args.size();
    if (v == "check")
        Check(n <= 1);
    else if (v == "render")
        Check(n == 2 && LevelNumber(c.args[0]));
    else if (v == "play" || v == "stars" || v == "calibrate")
        Check(n == 1 && LevelNumber(c.args[0]));
    else if (v == "tiles" || v == "curve")
        Check(n == 1);
    else
        Check(false);  // an unknown verb got through
    Check(c.runs >= 0 && c.runs <= 100000);
    Check(c.player == "greedy" || c.player == "random");
    for (const std::string& a : c.args) Check(a.rfind("--", 0) != 0);
    return 0;
}
