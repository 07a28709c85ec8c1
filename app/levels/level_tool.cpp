#include "app/levels/level_tool.hpp"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "app/game_setup.hpp"
#include "app/levels/bot.hpp"
#include "content/art/art.hpp"
#include "content/art/pictures.hpp"
#include "field/field_model.hpp"
#include "levelplay/game_play.hpp"
#include "levels/level_data.hpp"
#include "levels/names.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/file_text.hpp"
#include "platform/core/log.hpp"
#include "platform/render/png.hpp"
#include "platform/sim/sim_hooks.hpp"

#ifndef POPFIELD_CONTENT_DIR
// Fallback when the build defines no content folder. It is a relative path, so it then resolves
// against the working directory.
#define POPFIELD_CONTENT_DIR "content"
#endif

namespace popfield::levels {

namespace {

constexpr int kDefaultRuns = 20;

// Takes the folder from the first argument, which suits the check command only: for the other
// verbs that argument is a level number or an output path, and they go by o.levelsDir.
std::string LevelsDir(const Options& o) {
    return o.levels->args.empty() ? std::string(POPFIELD_CONTENT_DIR) + "/Levels"
                                  : o.levels->args[0];
}

// Level numbers of the N.tmx files in `dir`, in order.
std::vector<int> LevelNumbers(const std::string& dir, std::vector<std::string>* others) {
    // A folder that cannot be opened gives an empty list, the same as one without level files, and
    // callers report both alike. `others` collects .tmx files whose names are not level numbers;
    // files with another ending are passed over silently.
    std::vector<int> out;
    DIR* d = opendir(dir.c_str());
    if (!d) return out;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() < 5 || name.compare(name.size() - 4, 4, ".tmx") != 0) continue;
        const std::string stem = name.substr(0, name.size() - 4);
        long long n = 0;
        // A leading 0 or + is refused because callers rebuild the file name from the number:
        // 07.tmx would be read as 7 and then looked for as 7.tmx.
        if (ParseInt(stem, &n) && n >= 1 && n <= 1000000 && stem[0] != '0' && stem[0] != '+')
            out.push_back(static_cast<int>(n));
        else
            others->push_back(name);
    }
    closedir(d);
    std::sort(out.begin(), out.end());
    return out;
}

// Balls no chain of neighbours links to the mode's anchor (the top row or the centre piece)
// fall at once. Every value above 0 counts as a ball here: one off the piece table is reported
// on its own.
int Unanchored(const std::array<int, kMapCells>& map, ModeAnchor anchor) {
    field::FieldModel m(kRows, kColumns);
    for (int i = 0; i < kMapCells; ++i) m.Set(i, map[i] > 0 ? map[i] : 0);
    const std::vector<bool> held = m.Held(
        anchor == ModeAnchor::CentrePiece ? m.Holding(ValueOfKind(PieceKind::Centre)) : m.TopRow());
    int loose = 0;
    for (int i = 0; i < kMapCells; ++i) loose += m.Occupied(i) && !held[i];
    return loose;
}

}  // namespace

std::vector<std::string> CheckLevelFile(const std::string& file) {
    std::vector<std::string> faults;
    // Bounded as the game reads levels: a huge file, a pipe or a device is a fault, not a hang.
    std::string why;
    const std::optional<std::string> read = pf::ReadFileText(file, kMaxLevelFileBytes, &why);
    if (!read) return {why};
    const std::string& text = *read;
    LevelData::ResetToStartValues();
    std::vector<std::string> logs;
    pf::SetLogSink([&](const std::string& l) { logs.push_back(l); });
    const bool ok = LevelData::ProcessGameDataFromXML(text, file);
    pf::SetLogSink({});
    for (const std::string& l : logs) {
        // "levels: FILE: what" -> "what"
        const std::string prefix = "levels: " + file + ": ";
        faults.push_back(l.rfind(prefix, 0) == 0 ? l.substr(prefix.size()) : l);
    }
    if (!ok) return faults;
    if (text.find("\"GM\"") == std::string::npos) faults.push_back("no GM property");
    for (const char* p : {"LMT", "COLORS", "STAR1", "STAR2", "STAR3"})
        if (text.find(std::string("\"") + p + "\"") == std::string::npos)
            faults.push_back(std::string("no ") + p + " property");
    if (LevelData::LimitAmount() < 1) faults.push_back("LMT is not a move or more");
    if (!(0 < LevelData::star1 && LevelData::star1 < LevelData::star2 &&
          LevelData::star2 < LevelData::star3))
        faults.push_back("stars " + std::to_string(LevelData::star1) + ", " +
                         std::to_string(LevelData::star2) + ", " +
                         std::to_string(LevelData::star3) + " do not rise from above 0");
    const ModeRow& rules = LevelData::Rules();
    const bool rounded = rules.anchor == ModeAnchor::CentrePiece;
    int centres = 0, balls = 0, emptyTop = 0;
    for (int i = 0; i < kMapCells; ++i) {
        const int v = LevelData::map[i];
        if (!PieceOfValue(v))
            faults.push_back("row " + std::to_string(i / kColumns) + ", column " +
                             std::to_string(i % kColumns) + ": value " + std::to_string(v) +
                             " is no piece");
        centres += KindOfValue(v) == PieceKind::Centre;
        balls += v > 0;
        emptyTop += i < kColumns && v == 0;
    }
    if (rounded && centres != 1)
        faults.push_back(std::to_string(centres) + " centre pieces, a Rounded level needs 1");
    if (!rounded && centres > 0) faults.push_back("a centre piece outside a Rounded level");
    if (balls == centres) faults.push_back("no balls");
    if (rules.goal == ModeGoal::ClearTop && rules.goalCount > 0 && emptyTop >= rules.goalCount)
        faults.push_back("starts won: " + std::to_string(emptyTop) + " top cells are empty");
    if (const int loose = Unanchored(LevelData::map, rules.anchor))
        faults.push_back(std::to_string(loose) + " balls hang from nothing");
    return faults;
}

namespace {

int Check(const Options& o) {
    const std::string dir = LevelsDir(o);
    std::vector<std::string> others;
    const std::vector<int> numbers = LevelNumbers(dir, &others);
    int faults = 0;
    if (numbers.empty()) {
        std::printf("%s: no level files (N.tmx)\n", dir.c_str());
        return 1;
    }
    for (const std::string& name : others) {
        std::printf("%s/%s: not a level number (levels are 1.tmx, 2.tmx, ...)\n", dir.c_str(),
                    name.c_str());
        ++faults;
    }
    for (size_t k = 0; k < numbers.size(); ++k) {
        const std::string file = dir + "/" + std::to_string(numbers[k]) + ".tmx";
        if (numbers[k] != static_cast<int>(k) + 1 && (k == 0 || numbers[k - 1] + 1 != numbers[k])) {
            std::printf("%s: level %d comes before it: the map would stop there\n", file.c_str(),
                        static_cast<int>(k) == 0 ? 1 : numbers[k - 1] + 1);
            ++faults;
        }
        for (const std::string& f : CheckLevelFile(file)) {
            std::printf("%s: %s\n", file.c_str(), f.c_str());
            ++faults;
        }
    }
    std::printf("%zu levels, %d faults\n", numbers.size(), faults);
    return faults ? 1 : 0;
}

// Brings a level to the point where its board is in play. It works on a copy of the options with
// the level put in and the levels command removed, and starts from a reset engine so that nothing
// of an earlier game remains. On failure the game may be partly started, so the caller stops it in
// either case.
bool StartAt(const Options& o, int level, std::string* error) {
    Options run = o;
    run.level = level;
    run.levels.reset();
    pf::Engine::Reset();
    if (!StartGame(run, true, error)) return false;
    // Steps the engine by hand at 60 ticks a second, for at most 900 ticks or 15 seconds of game
    // time. The instance is tested on each round because it may not exist yet, and again after the
    // loop to tell success from running out of ticks.
    for (int i = 0; i < 900 && GamePlay::Instance &&
                    GamePlay::Instance->GameStatus() != GameState::PreTutorial;
         ++i)
        pf::Engine::Get().Tick(1.0 / 60.0);
    if (!GamePlay::Instance || GamePlay::Instance->GameStatus() != GameState::PreTutorial) {
        *error = "level " + std::to_string(level) + " never reached its goal popup";
        return false;
    }
    // Does what closing the goal popup would lead to: the state moves to Playing and the popup is
    // hidden, then half a second of game time passes before the caller gets the board.
    GamePlay::Instance->GameStatus(GameState::Playing);
    SetPopupActive("Canvas", "PreTutorial", false);
    for (int i = 0; i < 30; ++i) pf::Engine::Get().Tick(1.0 / 60.0);
    return true;
}

// Expects two arguments, a level number and the picture's path; stoi throws if the first is no
// number. The screenshot hook returns an empty string on success and the reason otherwise.
int Render(const Options& o) {
    const int level = std::stoi(o.levels->args[0]);
    std::string error;
    int rc = 0;
    if (!StartAt(o, level, &error)) {
        std::fprintf(stderr, "levels: %s\n", error.c_str());
        rc = 1;
    } else if (auto& h = pf::sim::GetHooks(); !h.screenshot) {
        std::fprintf(stderr, "levels: this build cannot draw\n");
        rc = 1;
    } else if (std::string why = h.screenshot(o.levels->args[1]); !why.empty()) {
        std::fprintf(stderr, "levels: %s\n", why.c_str());
        rc = 1;
    }
    // Reached from every branch above, so a level that failed to start is torn down as well.
    StopGame();
    pf::Engine::Reset();
    return rc;
}

// The value below which `share` of the sorted values lie (nearest rank).
int Percentile(std::vector<int> v, double share) {
    // With 20 values a share of 0.1 gives rank 2, the second smallest; with 5 values 0.5 gives
    // rank 3, the middle one. Share 0 gives the minimum and 1 the maximum. The vector is taken by
    // value so that sorting leaves the caller's order alone.
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t k = static_cast<size_t>(std::ceil(share * static_cast<double>(v.size())));
    return v[std::min(v.size() - 1, k == 0 ? 0 : k - 1)];
}

// Results of one batch of games. `scores` and `stars` have an entry for each run, while `movesWon`
// and `scoresWon` have one for each win, so their indexes do not match up.
struct Runs {
    int level = 0, runs = 0, wins = 0, moves = 0;
    std::vector<int> movesWon, scoresWon, scores, stars;
};

// Run k uses seed c.seed + k, which makes a batch repeatable and lets one of its games be replayed
// alone. A player name other than "random" selects the greedy bot. The first game that cannot
// start ends the batch with false, leaving `out` partly filled.
bool PlayRuns(const Options& o, Runs* out) {
    const LevelsCommand& c = *o.levels;
    out->level = std::stoi(c.args[0]);
    out->runs = c.runs > 0 ? c.runs : kDefaultRuns;
    const Player player = c.player == "random" ? Player::Random : Player::Greedy;
    for (int k = 0; k < out->runs; ++k) {
        const PlayResult r = PlayLevel(out->level, player, c.seed + k, o.levelsDir);
        if (!r.started) {
            std::fprintf(stderr, "levels: level %d: %s\n", out->level, r.error.c_str());
            return false;
        }
        out->moves = static_cast<int>(LevelData::LimitAmount());
        out->scores.push_back(r.score);
        out->stars.push_back(r.stars);
        if (r.won) {
            ++out->wins;
            out->movesWon.push_back(r.movesUsed);
            out->scoresWon.push_back(r.score);
        }
    }
    return true;
}

// PlayRuns makes at least one run, so the win percentage never divides by zero. With no wins, the
// percentiles over wins print as 0.
int Play(const Options& o) {
    Runs r;
    if (!PlayRuns(o, &r)) return 1;
    int stars[4] = {};
    // The star count is used directly as an index, so it has to stay within 0 to 3.
    for (int s : r.stars) ++stars[s];
    std::printf("level %d: %s player, %d runs from seed %llu\n", r.level, o.levels->player.c_str(),
                r.runs, static_cast<unsigned long long>(o.levels->seed));
    std::printf("  won %d of %d (%.0f %%)\n", r.wins, r.runs, 100.0 * r.wins / r.runs);
    if (r.wins)
        std::printf("  moves used by wins: min %d, median %d, max %d\n", Percentile(r.movesWon, 0),
                    Percentile(r.movesWon, 0.5), Percentile(r.movesWon, 1));
    std::printf("  score p10 %d, p50 %d, p90 %d (wins: p10 %d, p50 %d, p90 %d)\n",
                Percentile(r.scores, 0.1), Percentile(r.scores, 0.5), Percentile(r.scores, 0.9),
                Percentile(r.scoresWon, 0.1), Percentile(r.scoresWon, 0.5),
                Percentile(r.scoresWon, 0.9));
    std::printf("  stars: 0 x%d, 1 x%d, 2 x%d, 3 x%d\n", stars[0], stars[1], stars[2], stars[3]);
    return 0;
}

// Integer division drops the remainder: 1234 with step 50 gives 24 * 50 = 1200.
int RoundDown(int v, int step) {
    return v / step * step;
}

// Declared ahead because Stars needs it before its definition below. STAR2 is put at least 50
// above STAR1 and STAR3 at least 100 above it, so the three rise as CheckFile demands: a STAR1 of
// 1000 and a STAR3 of 1900 give 1450 for STAR2. An empty list gives 50, 100 and 150.
void SuggestStars(const std::vector<int>& scoresWon, int* s1, int* s2, int* s3);

int Stars(const Options& o) {
    Runs r;
    if (!PlayRuns(o, &r)) return 1;
    std::printf("level %d: the bot won %d of %d\n", r.level, r.wins, r.runs);
    if (r.wins == 0) {
        std::printf("  no win to take thresholds from\n");
        return 1;
    }
    int s1 = 0, s2 = 0, s3 = 0;
    SuggestStars(r.scoresWon, &s1, &s2, &s3);
    // The "now" values come from LevelData, as the last game played left them.
    std::printf("  STAR1 %d, STAR2 %d, STAR3 %d (now %d, %d, %d)\n", s1, s2, s3, LevelData::star1,
                LevelData::star2, LevelData::star3);
    return 0;
}

// ---- calibration: the moves and stars of a level from the bot's play ----------------------

constexpr int kCalibrationRuns = 40;
// Moves enough that the bot finishes every level it can win at all.
constexpr int kProbeMoves = 150;
// The bot's target win rate falls in a straight line from the first level to this one, then stays.
constexpr int kCurveEnd = 60;
constexpr double kFirstWinRate = 1.0, kLastWinRate = 0.6;
// The CI check plays seeds 1 to 3: one of them must win.
constexpr uint64_t kCiSeeds = 3;
// The first levels teach (each brings a help page): their limit leaves a learning player twice the
// moves the bot's slowest win needed, and never fewer than kTeachingMoves.
constexpr int kTeachingLevels = 8, kTeachingMoves = 15;

// Level 1 gives 1.0. Level 30 gives t = 29/59, about 0.49, and so a rate near 0.80. From level 60
// on, min holds t at 1 and the rate at 0.6.
double TargetWinRate(int level) {
    const double t = std::min(1.0, (level - 1) / double(kCurveEnd - 1));
    return kFirstWinRate + (kLastWinRate - kFirstWinRate) * t;
}

std::string ReadText(const std::string& file, bool* ok) {
    std::optional<std::string> text = pf::ReadFileText(file, kMaxLevelFileBytes, nullptr);
    *ok = text.has_value();
    return text ? std::move(*text) : std::string();
}

// The level's text with its LMT property set to `moves`.
std::string WithMoves(const std::string& text, int moves) {
    // Edits the text in place rather than parsing and rewriting the XML, which keeps the rest of
    // the file byte for byte. The name attribute must come before its value, since the search for
    // the value runs forward from the name.
    const std::string key = "name=\"LMT\"";
    const size_t at = text.find(key);
    if (at == std::string::npos) return text;
    const size_t v = text.find("value=\"", at);
    const size_t end = v == std::string::npos ? v : text.find('"', v + 7);
    if (end == std::string::npos) return text;
    // The 7 is the length of value=" including the quote. With 150 moves, value="30" becomes
    // value="150", and the closing quote comes from the tail of the text.
    return text.substr(0, v + 7) + std::to_string(moves) + text.substr(end);
}

// A scratch folder holding one level (as N.tmx, with the tileset it names) to play changed copies.
struct Scratch {
    // `dir` stays empty until the folder exists, and the destructor takes that as nothing to
    // remove. Do not copy a Scratch: each copy's destructor would delete the same folder.
    std::string dir, source, text;
    int level = 0;

    bool Open(const std::string& levelsDir, int n, std::string* error) {
        level = n;
        source = levelsDir;
        bool ok = false;
        text = ReadText(levelsDir + "/" + std::to_string(n) + ".tmx", &ok);
        if (!ok || text.empty()) {
            *error = levelsDir + "/" + std::to_string(n) + ".tmx cannot be read";
            return false;
        }
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp && *tmp ? tmp : "/tmp") + "/popfield-calibrate-XXXXXX";
        // mkdtemp replaces the X's in the buffer it is given, so it needs a writable,
        // null-terminated copy; the folder's real name is read back from there.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) {
            *error = "cannot make a scratch folder under " + pattern;
            return false;
        }
        dir = buf.data();
        // The tileset is optional: if it cannot be read, the level is copied without it and Open
        // still succeeds.
        std::string tileset = ReadText(levelsDir + "/balls.tsx", &ok);
        if (ok && !tileset.empty()) std::ofstream(dir + "/balls.tsx", std::ios::binary) << tileset;
        return true;
    }
    // Starts from the original text on each call and overwrites the same file, so a second limit
    // replaces the first one.
    bool Write(int moves) const {
        std::ofstream out(dir + "/" + std::to_string(level) + ".tmx", std::ios::binary);
        out << WithMoves(text, moves);
        return static_cast<bool>(out);
    }
    // rmdir removes empty folders only, so a further file written into the folder has to be
    // deleted here first.
    ~Scratch() {
        if (dir.empty()) return;
        std::remove((dir + "/" + std::to_string(level) + ".tmx").c_str());
        std::remove((dir + "/balls.tsx").c_str());
        rmdir(dir.c_str());
    }
};

// An empty levelsDir stands for the shipped folder. The name is spelled out here because the
// callers read files from the folder themselves.
std::string ShippedOr(const Options& o) {
    return o.levelsDir.empty() ? std::string(POPFIELD_CONTENT_DIR) + "/Levels" : o.levelsDir;
}

// The threshold (a multiple of 50 at or below a winning score) that a share of the wins nearest
// `share` reaches, above `floor`. Wins of one level often tie on the same score, so a plain
// percentile could hand three stars to most of them.
int ThresholdFor(const std::vector<int>& scoresWon, double share, int floor) {
    // Falls back to floor + 50 when no win lies above the floor. A miss is the difference of two
    // shares and cannot exceed 1, so the starting value of 2 lets the first candidate in.
    int best = floor + 50;
    double bestMiss = 2;
    for (int score : scoresWon) {
        const int t = RoundDown(score, 50);
        if (t <= floor) continue;
        const double reach =
            std::count_if(scoresWon.begin(), scoresWon.end(), [&](int v) { return v >= t; }) /
            static_cast<double>(scoresWon.size());
        const double miss = std::fabs(reach - share);
        // An equal miss goes to the higher threshold. Take ten wins, seven at 1200, two at 1500
        // and one at 1900, with share 0.2: 1500 is reached by 0.3 and 1900 by 0.1, both 0.1 off,
        // so 1900 is chosen. The small tolerance keeps floating-point rounding from deciding such
        // ties.
        if (miss < bestMiss - 1e-9 || (std::fabs(miss - bestMiss) < 1e-9 && t > best)) {
            best = t;
            bestMiss = miss;
        }
    }
    return best;
}

// STAR1 nearly every win reaches, STAR3 about the best fifth; STAR2 between them.
void SuggestStars(const std::vector<int>& scoresWon, int* s1, int* s2, int* s3) {
    *s1 = std::max(50, RoundDown(Percentile(scoresWon, 0.05), 50));
    *s3 = std::max(*s1 + 100, ThresholdFor(scoresWon, 0.2, *s1 + 50));
    *s2 = std::max(*s1 + 50, RoundDown((*s1 + *s3) / 2, 50));
}

// Plays seeds seed .. seed + runs - 1 of the level in `dir`.
std::vector<PlayResult> PlaySeeds(int level, uint64_t seed, int runs, const std::string& dir,
                                  std::string* error) {
    // One game that cannot start discards the whole batch. As callers ask for at least one run,
    // they can read an empty result as failure and find the reason in `error`.
    std::vector<PlayResult> out;
    for (int k = 0; k < runs; ++k) {
        out.push_back(PlayLevel(level, Player::Greedy, seed + k, dir));
        if (!out.back().started) {
            *error = out.back().error;
            return {};
        }
    }
    return out;
}

// Plays each seed twice: first with plenty of moves to learn what a win needs, then under the
// chosen limit to take the star scores. The result is only printed; the level file itself is left
// unchanged.
int Calibrate(const Options& o) {
    const LevelsCommand& c = *o.levels;
    const int level = std::stoi(c.args[0]);
    const int runs = c.runs > 0 ? c.runs : kCalibrationRuns;
    std::string error;
    Scratch scratch;
    // Open fills `error` when it fails and Write does not, so an empty text in the message below
    // means that writing failed.
    if (!scratch.Open(ShippedOr(o), level, &error) || !scratch.Write(kProbeMoves)) {
        std::fprintf(stderr, "levels: level %d: %s\n", level,
                     error.empty() ? "cannot write the scratch copy" : error.c_str());
        return 1;
    }
    // With moves to spare the bot shows how many each seed needs to win; a game plays the same
    // whatever its limit until the limit is reached, so a limit of L wins every seed that
    // needed L or fewer.
    const std::vector<PlayResult> probe = PlaySeeds(level, c.seed, runs, scratch.dir, &error);
    if (probe.empty()) {
        std::fprintf(stderr, "levels: level %d: %s\n", level, error.c_str());
        return 1;
    }
    std::vector<int> need;
    int ciNeed = 0;
    for (size_t k = 0; k < probe.size(); ++k)
        if (probe[k].won) {
            need.push_back(probe[k].movesUsed);
            // Keeps the fewest moves that won among the CI seeds, with 0 meaning no such win. If
            // the batch starts above seed 3 it stays 0 and has no effect on the limit.
            if (c.seed + k >= 1 && c.seed + k <= kCiSeeds)
                ciNeed = ciNeed ? std::min(ciNeed, probe[k].movesUsed) : probe[k].movesUsed;
        }
    if (need.empty()) {
        std::fprintf(stderr, "levels: level %d: the bot won none of %d runs with %d moves\n", level,
                     runs, kProbeMoves);
        return 1;
    }
    std::sort(need.begin(), need.end());
    const double target = TargetWinRate(level);
    // The limit whose wins come nearest the target (a tie takes the easier one); wins bunch up
    // on a few move counts, so the rate moves in steps.
    const double wanted = target * runs;
    int moves = need.back();
    // A limit wins every run that needed that many moves or fewer, so only the last of several
    // equal needs is a valid candidate. With needs 10, 12, 12, 15 and 2.4 wins wanted, the start
    // at 15 wins 4; 10 wins 1 and is closer; the first 12 is skipped; the second wins 3 and is
    // closer still, so the limit is 12.
    for (size_t k = 0; k < need.size(); ++k)
        if (std::fabs((k + 1) - wanted) <
                std::fabs(double(std::upper_bound(need.begin(), need.end(), moves) - need.begin()) -
                          wanted) &&
            (k + 1 == need.size() || need[k + 1] != need[k]))
            moves = need[k];
    // Raises the limit, if need be, to the cheapest win among the CI seeds, even where that makes
    // the level easier than its target.
    moves = std::max(moves, ciNeed);
    // `need` is sorted, so its last entry is the slowest win. A slowest win of 12 moves gives a
    // limit of at least 24, while one of 6 gives the minimum of 15.
    if (level <= kTeachingLevels) moves = std::max({moves, need.back() * 2, kTeachingMoves});
    // The real measurement: the level with its moves, every seed again.
    if (!scratch.Write(moves)) {
        std::fprintf(stderr, "levels: level %d: cannot write the scratch copy\n", level);
        return 1;
    }
    const std::vector<PlayResult> measured = PlaySeeds(level, c.seed, runs, scratch.dir, &error);
    if (measured.empty()) {
        std::fprintf(stderr, "levels: level %d: %s\n", level, error.c_str());
        return 1;
    }
    // Only wins under the final limit count here; a seed that won the probe may now run out of
    // moves.
    std::vector<int> scoresWon;
    for (const PlayResult& r : measured)
        if (r.won) scoresWon.push_back(r.score);
    int s1 = 0, s2 = 0, s3 = 0;
    SuggestStars(scoresWon, &s1, &s2, &s3);
    // Each run is counted once, under the highest threshold it reaches, and losses go under 0. The
    // printed line adds the counts up from the top, so a three-star win also counts as reaching
    // one and two.
    int stars[4] = {};
    for (const PlayResult& r : measured)
        ++stars[!r.won ? 0 : r.score >= s3 ? 3 : r.score >= s2 ? 2 : r.score >= s1 ? 1 : 0];
    // One line for make_levels' table, the measurement after the '#'.
    std::printf(
        "%d %d %d %d %d # won %zu of %d (target %.0f %%), wins reaching 1/2/3 stars %d/%d/%d\n",
        level, moves, s1, s2, s3, scoresWon.size(), runs, 100 * target,
        stars[1] + stars[2] + stars[3], stars[2] + stars[3], stars[3]);
    return 0;
}

// ---- the difficulty curve: every level played, drawn as an SVG -----------------------------

struct CurvePoint {
    // star[s] is the number of runs that ended with s stars, so its four entries add up to `runs`.
    int level = 0, runs = 0, wins = 0, star[4] = {};
};

// Builds the whole picture as text. The points must be in rising level order, because the last one
// sets the horizontal scale; with no points the scale falls back to 1 so that nothing divides by
// zero.
std::string SvgCurve(const std::vector<CurvePoint>& points) {
    const double w = 900, h = 380, left = 60, right = 20, top = 40, bottom = 50;
    const double pw = w - left - right, ph = h - top - bottom;
    const int last = points.empty() ? 1 : points.back().level;
    // Each level has an equal slot and is drawn at its middle: with 60 levels over 820 units,
    // level 1 lies at 60 + 820 * 0.5 / 60, about 66.8. SVG's y axis points down, hence 1 - share:
    // a full share is at 40 and zero at 330.
    auto x = [&](int level) { return left + pw * (level - 0.5) / last; };
    auto y = [&](double share) { return top + ph * (1 - share); };
    std::ostringstream o;
    o.setf(std::ios::fixed);
    o.precision(1);
    o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
      << "\" viewBox=\"0 0 " << w << " " << h << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      << "<text x=\"" << left
      << "\" y=\"22\" font-size=\"15\">Greedy bot per level: win rate "
         "and the share of runs won with 1, 2 or 3 stars</text>\n";
    for (int p = 0; p <= 100; p += 20) {
        o << "<line x1=\"" << left << "\" x2=\"" << w - right << "\" y1=\"" << y(p / 100.0)
          << "\" y2=\"" << y(p / 100.0) << "\" stroke=\"#ddd\"/>\n"
          << "<text x=\"" << left - 8 << "\" y=\"" << y(p / 100.0) + 4 << "\" text-anchor=\"end\">"
          << p << " %</text>\n";
    }
    for (const CurvePoint& p : points)
        if (p.level == 1 || p.level % 5 == 0)
            o << "<text x=\"" << x(p.level) << "\" y=\"" << h - bottom + 18
              << "\" text-anchor=\"middle\">" << p.level << "</text>\n";
    o << "<text x=\"" << left + pw / 2 << "\" y=\"" << h - 10
      << "\" text-anchor=\"middle\">level</text>\n";
    // Stacked bars: wins with 3, 2, 1 stars from the bottom; the line is the win rate.
    const char* colour[4] = {"", "#f3d88a", "#e8b23a", "#b97a0b"};
    const double bw = pw / last * 0.7;
    for (const CurvePoint& p : points) {
        // `base` is the share already stacked, and a rectangle is placed by its top edge, so y
        // takes base + share. With 10 of 40 runs at three stars and 20 at two, the bars span 0 to
        // 0.25 and 0.25 to 0.75. Runs with no star get no bar.
        double base = 0;
        for (int s = 3; s >= 1; --s) {
            const double share = p.runs ? double(p.star[s]) / p.runs : 0;
            o << "<rect x=\"" << x(p.level) - bw / 2 << "\" y=\"" << y(base + share)
              << "\" width=\"" << bw << "\" height=\"" << ph * share << "\" fill=\"" << colour[s]
              << "\"/>\n";
            base += share;
        }
    }
    o << "<polyline fill=\"none\" stroke=\"#1f5fbf\" stroke-width=\"2\" points=\"";
    for (const CurvePoint& p : points)
        o << x(p.level) << "," << y(p.runs ? double(p.wins) / p.runs : 0) << " ";
    o << "\"/>\n";
    for (const CurvePoint& p : points)
        o << "<circle cx=\"" << x(p.level) << "\" cy=\"" << y(p.runs ? double(p.wins) / p.runs : 0)
          << "\" r=\"2.5\" fill=\"#1f5fbf\"/>\n";
    const double lx = w - right - 330, ly = top + 6;
    o << "<line x1=\"" << lx << "\" x2=\"" << lx + 18 << "\" y1=\"" << ly << "\" y2=\"" << ly
      << "\" stroke=\"#1f5fbf\" stroke-width=\"2\"/><text x=\"" << lx + 22 << "\" y=\"" << ly + 4
      << "\">won</text>\n";
    for (int s = 1; s <= 3; ++s)
        o << "<rect x=\"" << lx + 20 + 70 * s << "\" y=\"" << ly - 6
          << "\" width=\"12\" height=\"12\" fill=\"" << colour[s] << "\"/><text x=\""
          << lx + 36 + 70 * s << "\" y=\"" << ly + 4 << "\">" << s << (s == 1 ? " star" : " stars")
          << "</text>\n";
    o << "</svg>\n";
    return o.str();
}

// Plays the levels exactly as they are on disk, always with the greedy bot. A level that cannot
// start ends the command before the picture is drawn.
int Curve(const Options& o) {
    const LevelsCommand& c = *o.levels;
    const int runs = c.runs > 0 ? c.runs : kCalibrationRuns;
    std::vector<std::string> others;
    const std::vector<int> numbers = LevelNumbers(ShippedOr(o), &others);
    if (numbers.empty()) {
        std::fprintf(stderr, "levels: %s: no level files (N.tmx)\n", ShippedOr(o).c_str());
        return 1;
    }
    // Open the picture first: a bad path should not wait for every level to be played.
    std::ofstream out(c.args[0], std::ios::binary);
    // Opening has already emptied an existing file of that name, so an older picture is lost even
    // if a later level fails.
    if (!out) {
        std::fprintf(stderr, "levels: cannot write %s\n", c.args[0].c_str());
        return 1;
    }
    std::vector<CurvePoint> points;
    std::printf("level  won  1+ stars  2+ stars  3 stars  (of %d runs from seed %llu)\n", runs,
                static_cast<unsigned long long>(c.seed));
    for (int n : numbers) {
        std::string error;
        // Passing levelsDir on unresolved is fine: PlayLevel takes "" as the shipped levels, the
        // same folder that was listed above.
        const std::vector<PlayResult> results = PlaySeeds(n, c.seed, runs, o.levelsDir, &error);
        if (results.empty()) {
            std::fprintf(stderr, "levels: level %d: %s\n", n, error.c_str());
            return 1;
        }
        CurvePoint p;
        p.level = n;
        p.runs = runs;
        for (const PlayResult& r : results) {
            p.wins += r.won;
            ++p.star[r.stars];
        }
        std::printf("%5d %4d %9d %9d %8d\n", n, p.wins, p.star[1] + p.star[2] + p.star[3],
                    p.star[2] + p.star[3], p.star[3]);
        // Shows each row as soon as its level is done, even when the output goes to a pipe or
        // file, where it would otherwise wait in a buffer.
        std::fflush(stdout);
        points.push_back(p);
    }
    out << SvgCurve(points);
    if (!out) {
        std::fprintf(stderr, "levels: cannot write %s\n", c.args[0].c_str());
        return 1;
    }
    return 0;
}

// ---- the level editor's tile pictures, from the game's own ball painter -------------------

// Halves a picture, averaging 2 x 2 pixels weighted by their alpha.
pf::Image Half(const pf::Image& big) {
    // With an odd width or height, the last column or row is dropped.
    pf::Image out(big.width / 2, big.height / 2);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float sum[4] = {};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const uint8_t* p = big.at(2 * x + dx, 2 * y + dy);
                    // Weighting by alpha keeps the hidden colour of clear pixels from darkening
                    // the edges. One opaque red pixel beside three clear black ones stays 255 red
                    // with alpha 64; a plain average would give red 64. Where all four are clear,
                    // the colour is set to 0 to avoid dividing by zero.
                    const float a = p[3] / 255.0f;
                    for (int i = 0; i < 3; ++i) sum[i] += p[i] * a;
                    sum[3] += a;
                }
            uint8_t* q = out.at(x, y);
            for (int i = 0; i < 3; ++i)
                q[i] = sum[3] > 0 ? static_cast<uint8_t>(std::lround(sum[i] / sum[3])) : 0;
            q[3] = static_cast<uint8_t>(std::lround(sum[3] / 4 * 255));
        }
    return out;
}

// A random cell: a wedge of each colour's ball.
pf::Image RandomTile(const std::vector<pf::Image>& colours) {
    pf::Image random = colours[0];
    const float c = random.width / 2.0f;
    const int n = static_cast<int>(colours.size());
    for (int y = 0; y < random.height; ++y)
        for (int x = 0; x < random.width; ++x) {
            const float a = std::atan2(y + 0.5f - c, x + 0.5f - c) + 3.14159265f;
            const int k = static_cast<int>(a / (2 * 3.14159265f) * n) % n;
            std::copy_n(colours[static_cast<size_t>(k)].at(x, y), 4, random.at(x, y));
        }
    return random;
}

// Each piece's tile in the picture the game draws it with; a random cell's from the colours.
int Tiles(const Options& o) {
    const std::string dir = o.levels->args[0];
    bool ok = true;
    std::vector<pf::Image> colours;
    for (const PieceRow& piece : Pieces())
        if (piece.kind == PieceKind::Colour)
            colours.push_back(Half(art::Make(std::string(piece.picture))));
    for (const PieceRow& piece : Pieces()) {
        if (piece.tile.empty()) continue;
        const pf::Image tile = piece.kind == PieceKind::Random
                                   ? RandomTile(colours)
                                   : Half(art::Make(std::string(piece.picture)));
        ok = pf::SavePng(tile, dir + "/" + std::string(piece.tile) + ".png") && ok;
    }
    return ok ? 0 : 1;
}

}  // namespace

// Returns 0 on success, 1 when a command fails or finds faults, and 2 for an unknown verb.
// `o.levels` must be set, and the arguments a verb needs must be present, because the handlers
// index them directly.
int RunLevelTool(const Options& o) {
    const std::string& verb = o.levels->verb;
    if (verb == "check") return Check(o);
    if (verb == "render") return Render(o);
    if (verb == "play") return Play(o);
    if (verb == "stars") return Stars(o);
    if (verb == "tiles") return Tiles(o);
    if (verb == "calibrate") return Calibrate(o);
    if (verb == "curve") return Curve(o);
    std::fprintf(stderr, "levels: unknown command '%s'\n", verb.c_str());
    return 2;
}

}  // namespace popfield::levels
