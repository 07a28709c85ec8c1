#include "app/options.hpp"

#include <sys/stat.h>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "app/sim/commands.hpp"
#include "platform/core/clock.hpp"

#ifndef POPFIELD_VERSION
// Used when the build defines no version. A replacement must be a string literal too, because
// Version joins it to other text.
#define POPFIELD_VERSION "unknown"
#endif

namespace popfield {

bool ParseInt(const std::string& text, long long* out) {
    // Eighteen characters hold at most 999999999999999999, which fits a long long, so strtoll
    // below cannot overflow and needs no errno check. A sign counts as one of the eighteen.
    if (text.empty() || text.size() > 18) return false;
    size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    // A lone "-" or "+" has no digits and is refused.
    if (i == text.size()) return false;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    *out = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

bool ParseNumber(const std::string& text, double* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod reports a value out of range only through errno and never clears it, so an old error
    // would otherwise reject a good number.
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // The end pointer must reach the end of the text: "1.5x" stops after "1.5" and fails. Leading
    // spaces, which strtod skips, are caught by the character check below.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    // strtod also takes hex and "inf"; a script means plain decimals.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    *out = v;
    return true;
}

// Ends in a newline because Help appends its own text straight after it and main prints it last on
// a bad option.
std::string Usage() {
    return "usage: popfield [--level N] [--levels-dir DIR] [--data-dir DIR] [--seed S] [--dev] "
           "[--fullscreen]\n"
           "       popfield sim [--level N] [--levels-dir DIR] [--data-dir DIR] [--seed S] "
           "[--clock ISO-TIME]\n"
           "                    [--ads SETUP] [--dev] [SCRIPT | -]\n"
           "       popfield levels check [DIR] | render N FILE.png | play N [--runs K]\n"
           "                     [--player greedy|random] [--seed S] | stars N [--runs K] | tiles "
           "DIR\n"
           "                     | calibrate N [--runs K] | curve OUT.svg [--runs K]\n"
           "       popfield --help | --version\n";
}

std::string Help() {
    return Usage() +
           "\n"
           "The game in a window, or with `sim` the game headless from a script (a file, or\n"
           "standard input for - or none), one frame of 1/60 s at a time.\n"
           "\n"
           "  --level N          start on level N (1 to 1000000) as if chosen on the map\n"
           "  --levels-dir DIR   look for level files (N.tmx) in DIR before the shipped ones\n"
           "  --data-dir DIR     keep the player's record in DIR (sim without it: in memory)\n"
           "  --seed S           seed of the random numbers (0 to 999999999999999999; default 1)\n"
           "  --clock ISO-TIME   sim: the device clock at start, e.g. 2026-12-23T08:00:00Z\n"
           "                     (years 1970 to 9999, Z or an offset like +01:00)\n"
           "  --ads SETUP        the local ad networks, e.g. "
           "display=ready,video=none,rewarded=finish\n"
           "                     (display, video: ready|none; rewarded: wait|finish|skip|fail;\n"
           "                     net: online|offline; sim default: display=none,video=none)\n"
           "  --dev              the debug keys: W win, L lose, D clear the field, M one move "
           "left\n"
           "  --fullscreen       window: start in full screen (F11 or Alt+Enter toggle it)\n"
           "  -h, --help         print this help and exit\n"
           "  --version          print the version and exit\n"
           "\n"
           "sim script: one command a line, # starts a comment, coordinates in world units:\n" +
           sim::CommandsHelp() +
           "\n"
           "levels: check reads every level of DIR (default: the shipped ones), one line a fault;\n"
           "render draws level N's field into a PNG; play lets the bot play level N K times\n"
           "(default 20) and prints its win rate, moves and scores; stars suggests level N's star\n"
           "thresholds from the bot's scores; tiles draws the level editor's tile pictures;\n"
           "calibrate finds level N's moves and stars from the bot's play (default 40 runs) and\n"
           "prints them for make_levels' table; curve plays every level and draws the win rate "
           "and\n"
           "stars per level into an SVG.\n"
           "\n"
           "Exit codes: 0 done, 1 a failed expect or a level that cannot start, 2 a bad option\n"
           "or script line.\n";
}

std::string Version() {
    return std::string("popfield ") + POPFIELD_VERSION + "\n";
}

namespace {

// Expects args[0] to be "levels" and args[1] to be the verb. The command is built in a local and
// stored in o->levels at the very end, so a failed parse leaves that field unset.
bool ParseLevels(const std::vector<std::string>& args, Options* o, std::string* error) {
    LevelsCommand c;
    // Each digit in the second string is an allowed count of plain arguments: "01" means none or
    // one, "2" means exactly two. A new verb needs a row here and a place in the message below.
    static const char* kArity[][2] = {{"check", "01"}, {"render", "2"}, {"play", "1"},
                                      {"stars", "1"},  {"tiles", "1"},  {"calibrate", "1"},
                                      {"curve", "1"}};
    if (args.size() < 2) {
        *error = "levels needs a command: check, render, play, stars, tiles, calibrate or curve";
        return false;
    }
    c.verb = args[1];
    const char* arity = nullptr;
    for (const auto& [verb, n] : kArity)
        if (c.verb == verb) arity = n;
    if (!arity) {
        *error = "unknown levels command '" + c.verb + "'";
        return false;
    }
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The options for bot play are matched only together with these verbs. `check --runs 5`
        // therefore falls through to the unknown option message.
        const bool playing =
            c.verb == "play" || c.verb == "stars" || c.verb == "calibrate" || c.verb == "curve";
        // Takes the word after the option and moves i onto it, so the loop's own step then passes
        // over the value. `a` still refers to the option itself, which is what the message names.
        auto value = [&](std::string* v) {
            if (i + 1 >= args.size()) {
                *error = a + " needs a value";
                return false;
            }
            *v = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--runs" && playing) {
            if (!value(&v)) return false;
            if (!ParseInt(v, &n) || n < 1 || n > 100000) {
                *error = "--runs needs a whole number from 1 to 100000, got '" + v + "'";
                return false;
            }
            // The range check above keeps the number within an int.
            c.runs = static_cast<int>(n);
        } else if (a == "--seed" && playing) {
            if (!value(&v)) return false;
            if (!ParseInt(v, &n) || n < 0) {
                *error = "--seed needs a whole number from 0, got '" + v + "'";
                return false;
            }
            c.seed = static_cast<uint64_t>(n);
        } else if (a == "--player" && c.verb == "play") {
            if (!value(&v)) return false;
            if (v != "greedy" && v != "random") {
                *error = "--player is greedy or random, got '" + v + "'";
                return false;
            }
            c.player = v;
        } else if (a == "--levels-dir") {
            if (!value(&v)) return false;
            struct stat st {};
            if (::stat(v.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
                *error = "--levels-dir '" + v + "' is not a folder";
                return false;
            }
            o->levelsDir = v;
        } else if (a.rfind("--", 0) == 0) {
            *error = "unknown option '" + a + "' for levels " + c.verb;
            return false;
        } else {
            // Only a leading "--" marks an option, so `play -5` arrives here as an argument and is
            // turned down by the level check at the end.
            c.args.push_back(a);
        }
    }
    // Turns the count into a digit and looks for it in the arity string. `check A B` gives '2',
    // which is not in "01", so it fails; `render 3 out.png` gives '2' and passes.
    if (std::string(arity).find(static_cast<char>('0' + c.args.size())) == std::string::npos) {
        *error = "levels " + c.verb + " takes " + (arity[1] ? "0 or 1" : arity) + " argument" +
                 (std::string(arity) == "1" ? "" : "s") + ", got " + std::to_string(c.args.size());
        return false;
    }
    // These verbs take a level number first. The arity check has already made sure that args[0]
    // exists, so this must stay after it.
    if (c.verb == "render" || c.verb == "play" || c.verb == "stars" || c.verb == "calibrate") {
        long long n = 0;
        if (!ParseInt(c.args[0], &n) || n < 1 || n > 1000000) {
            *error = "levels " + c.verb + " needs a level number from 1, got '" + c.args[0] + "'";
            return false;
        }
    }
    o->levels = c;
    return true;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, Options* o, std::string* error) {
    // The mode word counts only in first place: in `popfield --dev sim` the word sim is reported
    // as an unexpected argument.
    if (!args.empty() && args[0] == "levels") return ParseLevels(args, o, error);
    size_t i = 0;
    if (!args.empty() && args[0] == "sim") {
        o->sim = true;
        i = 1;
    }
    // Takes whatever word comes next, even one that looks like an option: `--level --dev` reads
    // "--dev" as the level and fails on the number check.
    auto value = [&](const std::string& flag, std::string* v) {
        if (i + 1 >= args.size()) {
            *error = flag + " needs a value";
            return false;
        }
        *v = args[++i];
        return true;
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this flag, so a later mistake is still reported.
            o->help = true;
        } else if (a == "--version") {
            o->version = true;
        } else if (a == "--level") {
            if (!value(a, &v)) return false;
            long long n;
            // The upper limit also makes the cast to int below lossless.
            if (!ParseInt(v, &n) || n < 1 || n > 1000000) {
                *error = "--level needs a whole number from 1, got '" + v + "'";
                return false;
            }
            o->level = static_cast<int>(n);
        } else if (a == "--levels-dir") {
            if (!value(a, &v)) return false;
            struct stat st {};
            if (::stat(v.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
                *error = "--levels-dir '" + v + "' is not a folder";
                return false;
            }
            o->levelsDir = v;
        } else if (a == "--data-dir") {
            if (!value(a, &v)) return false;
            // An empty dataDir stands for the default place, so an empty value given on purpose is
            // refused rather than taken as that default.
            if (v.empty()) {
                *error = "--data-dir needs a folder";
                return false;
            }
            // A folder that does not exist yet is made when the record is first saved, unless
            // a file stands in its way.
            struct stat st {};
            const int rc = ::stat(v.c_str(), &st);
            // With a file called save, the path save/x gives ENOTDIR and is refused. A path that
            // is merely missing gives ENOENT and passes.
            if ((rc == 0 && !S_ISDIR(st.st_mode)) || (rc != 0 && errno == ENOTDIR)) {
                *error = "--data-dir '" + v + "' is not a folder";
                return false;
            }
            o->dataDir = v;
        } else if (a == "--seed") {
            if (!value(a, &v)) return false;
            long long n;
            // ParseInt's length limit sets the top of the range, 999999999999999999, so no upper
            // check is needed here.
            if (!ParseInt(v, &n) || n < 0) {
                *error = "--seed needs a whole number from 0, got '" + v + "'";
                return false;
            }
            o->seed = static_cast<uint64_t>(n);
        } else if (a == "--clock") {
            if (!value(a, &v)) return false;
            double t;
            if (!pf::DeviceClock::ParseIso(v, &t)) {
                *error = "--clock needs a time like 2026-12-23T08:00:00Z, got '" + v + "'";
                return false;
            }
            o->clock = t;
        } else if (a == "--ads") {
            if (!value(a, &v)) return false;
            // Parsed into a local so that o->ads is set only by a good value; left empty, it means
            // that no --ads was given.
            pf::adsdk::Setup setup;
            std::string why;
            if (!pf::adsdk::ParseSetup(v, &setup, &why)) {
                *error = "--ads: " + why;
                return false;
            }
            o->ads = setup;
        } else if (a == "--dev") {
            o->dev = true;
        } else if (a == "--fullscreen" && !o->sim) {
            // Whether this is a sim run was settled before the loop, so the test does not depend
            // on where the flag stands on the line.
            o->fullscreen = true;
        } else if (a == "--fullscreen") {
            *error = "--fullscreen is for the window; sim draws nothing";
            return false;
        } else if (bool script = a == "-" || a.rfind("--", 0) != 0; script && o->sim) {
            if (!o->script.empty()) {
                *error = "unexpected argument '" + a + "': sim runs one script, and '" + o->script +
                         "' was given first";
                return false;
            }
            o->script = a;
        } else if (script) {
            *error = "unexpected argument '" + a + "' (a script runs with: popfield sim SCRIPT)";
            return false;
        } else {
            *error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

}  // namespace popfield
