#pragma once
// Command-line options shared by the window build and `popfield sim`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/adsdk/local_networks.hpp"

namespace popfield {

// `popfield levels VERB ...`: the level designer's tool.
struct LevelsCommand {
    std::string verb;               // check, render, play, stars, tiles
    std::vector<std::string> args;  // the verb's own words (folder, level, file)
    int runs = 0;                   // --runs K (0: the verb's default)
    std::string player = "greedy";  // --player greedy|random
    uint64_t seed = 1;              // --seed S: the first run's seed
};

struct Options {
    bool sim = false;
    std::optional<LevelsCommand> levels;  // set by `popfield levels ...`
    std::optional<int> level;             // --level N: start in the game scene on level N
    std::string levelsDir;                // --levels-dir DIR
    std::string dataDir;                  // --data-dir DIR ("" = the user's folder; in sim: memory)
    uint64_t seed = 1;                    // --seed S
    std::optional<double> clock;          // --clock ISO-TIME, as unix seconds
    bool dev = false;                     // --dev
    bool fullscreen = false;              // --fullscreen (window only)
    // --ads SETUP: what the local ad networks have ready; without it the window has every ad and
    // sim none, so nothing covers a scripted run unless the script asks for ads.
    std::optional<pf::adsdk::Setup> ads;
    std::string script;  // sim: script file, "-" or "" for stdin
    bool help = false;
    bool version = false;
};

// Parses argv (without the program name). On a bad option or value returns false and puts a
// one-line message naming it into `error`.
bool ParseOptions(const std::vector<std::string>& args, Options* out, std::string* error);
std::string Usage();
// The usage lines and a line on each option, for --help.
std::string Help();
std::string Version();

// Strict number readers: the whole text must be the number.
bool ParseInt(const std::string& text, long long* out);
bool ParseNumber(const std::string& text, double* out);

}  // namespace popfield
