// popfield: the game in a window, or `popfield sim` to run it headless from a script.
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "app/levels/level_tool.hpp"
#include "app/options.hpp"
#include "app/sim/runner.hpp"
#include "app/sim/script.hpp"
#include "app/window_main.hpp"
#include "platform/core/file_text.hpp"
#include "platform/core/memory.hpp"

namespace {

// Far more than any script needs (the longest scenario is under 2 KB).
constexpr size_t kMaxScriptBytes = 1u << 20;

int RunSim(const popfield::Options& o) {
    const bool fromStdin = o.script.empty() || o.script == "-";
    const std::string source = fromStdin ? "stdin" : o.script;
    // A script is a file or a stream of lines: a folder, a device or an endless stream is
    // refused with a message instead of running nothing or filling the memory.
    std::string why;
    const std::optional<std::string> read = fromStdin
                                                ? pf::ReadAllText(0, kMaxScriptBytes, &why)
                                                : pf::ReadFileText(o.script, kMaxScriptBytes, &why);
    if (!read) {
        std::fprintf(stderr, "sim: cannot read script '%s': %s\n", source.c_str(), why.c_str());
        return 2;
    }
    const std::string& text = *read;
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
