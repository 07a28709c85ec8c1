// popfield: the game in a window, or `popfield sim` to run it headless from a script.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "app/levels/level_tool.hpp"
#include "app/options.hpp"
#include "app/sim/runner.hpp"
#include "app/sim/script.hpp"
#include "app/window_main.hpp"
#include "platform/core/memory.hpp"

namespace {

// Reads and parses the whole script before the game starts, so an unreadable file or a bad script
// line exits with 2 without StartGame being called. A game that cannot start gives 1; from there
// on the exit code is the one RunScript returns.
int RunSim(const popfield::Options& o) {
    std::string text;
    std::string source = o.script.empty() || o.script == "-" ? "stdin" : o.script;
    if (source == "stdin") {
        std::ostringstream ss;
        ss << std::cin.rdbuf();
        text = ss.str();
    } else {
        std::ifstream in(o.script, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "sim: cannot read script '%s'\n", o.script.c_str());
            return 2;
        }
        std::ostringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    std::vector<popfield::sim::Command> script;
    std::string error;
    if (!popfield::sim::ParseScript(text, &script, &error)) {
        std::fprintf(stderr, "sim: %s: %s\n", source.c_str(), error.c_str());
        return 2;
    }
    if (!popfield::StartGame(o, true, &error)) {
        std::fprintf(stderr, "sim: %s\n", error.c_str());
        return 1;
    }
    int rc = popfield::sim::RunScript(script);
    // Reached after a failed script too, since RunScript reports failure through its return value.
    // rc is taken first and handed on unchanged.
    popfield::StopGame();
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    pf::ReturnLargeBlocksWhenFreed();
    std::vector<std::string> args(argv + 1, argv + argc);
    popfield::Options options;
    std::string error;
    if (!popfield::ParseOptions(args, &options, &error)) {
        std::fprintf(stderr, "popfield: %s\n%s", error.c_str(), popfield::Usage().c_str());
        return 2;
    }
    // Looked at only once the whole command line has parsed, so `--help --bogus` still ends with
    // 2. With both flags given, help wins over version.
    if (options.help) {
        std::fputs(popfield::Help().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(popfield::Version().c_str(), stdout);
        return 0;
    }
    // ParseLevels fills this and leaves sim alone, so the two modes cannot both be set.
    if (options.levels) return popfield::levels::RunLevelTool(options);
    return options.sim ? RunSim(options) : popfield::RunWindow(options);
}
