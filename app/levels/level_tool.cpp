#include "app/levels/level_tool.hpp"

#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/game_setup.hpp"
#include "app/levels/bot.hpp"
#include "content/art/pictures.hpp"
#include "levelplay/game_play.hpp"
#include "levels/level_data.hpp"
#include "levels/names.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/render/png.hpp"
#include "platform/sim/sim_hooks.hpp"

#ifndef POPFIELD_CONTENT_DIR
#define POPFIELD_CONTENT_DIR "content"
#endif

namespace popfield::levels {

namespace {

constexpr int kDefaultRuns = 20;
// The largest map value with a meaning: 1-5 colours, 6 random, 7 centre piece, 8 creature,
// 9 light, 10 cloud, 11 black hole.
constexpr int kLastValue = 11;

std::string LevelsDir(const Options& o) {
    return o.levels->args.empty() ? std::string(POPFIELD_CONTENT_DIR) + "/Levels"
                                  : o.levels->args[0];
}

// Level numbers of the N.tmx files in `dir`, in order.
std::vector<int> LevelNumbers(const std::string& dir, std::vector<std::string>* others) {
    std::vector<int> out;
    DIR* d = opendir(dir.c_str());
    if (!d) return out;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() < 5 || name.compare(name.size() - 4, 4, ".tmx") != 0) continue;
        const std::string stem = name.substr(0, name.size() - 4);
        long long n = 0;
        if (ParseInt(stem, &n) && n >= 1 && n <= 1000000 && stem[0] != '0' && stem[0] != '+')
            out.push_back(static_cast<int>(n));
        else
            others->push_back(name);
    }
    closedir(d);
    std::sort(out.begin(), out.end());
    return out;
}

// Balls no chain of neighbours links to the top row (or the centre piece) fall at once.
int Unanchored(const std::array<int, kMapCells>& map, bool rounded) {
    std::vector<bool> seen(kMapCells, false);
    std::vector<int> todo;
    for (int i = 0; i < kMapCells; ++i)
        if (rounded ? map[i] == static_cast<int>(BallColor::centerball)
                    : i < kColumns && map[i] > 0) {
            seen[i] = true;
            todo.push_back(i);
        }
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        const int r = i / kColumns, c = i % kColumns, lo = r % 2 ? c : c - 1;
        const int n[6][2] = {{r, c - 1},      {r, c + 1},  {r - 1, lo},
                             {r - 1, lo + 1}, {r + 1, lo}, {r + 1, lo + 1}};
        for (const auto& [nr, nc] : n) {
            if (nr < 0 || nr >= kRows || nc < 0 || nc >= kColumns) continue;
            const int k = nr * kColumns + nc;
            if (!seen[k] && map[k] > 0) {
                seen[k] = true;
                todo.push_back(k);
            }
        }
    }
    int loose = 0;
    for (int i = 0; i < kMapCells; ++i) loose += map[i] > 0 && !seen[i];
    return loose;
}

// Every fault of one level file, each one line.
std::vector<std::string> CheckFile(const std::string& file) {
    std::vector<std::string> faults;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    if (!in && !in.eof()) return {"cannot be read"};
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
    const bool rounded = LevelData::mode == ModeGame::Rounded;
    int centres = 0, balls = 0, emptyTop = 0;
    for (int i = 0; i < kMapCells; ++i) {
        const int v = LevelData::map[i];
        if (v < 0 || v > kLastValue)
            faults.push_back("row " + std::to_string(i / kColumns) + ", column " +
                             std::to_string(i % kColumns) + ": value " + std::to_string(v) +
                             " is no piece");
        centres += v == static_cast<int>(BallColor::centerball);
        balls += v > 0;
        emptyTop += i < kColumns && v == 0;
    }
    if (rounded && centres != 1)
        faults.push_back(std::to_string(centres) + " centre pieces, a Rounded level needs 1");
    if (!rounded && centres > 0) faults.push_back("a centre piece outside a Rounded level");
    if (balls == centres) faults.push_back("no balls");
    if (LevelData::mode == ModeGame::Vertical && emptyTop >= 6)
        faults.push_back("starts won: " + std::to_string(emptyTop) + " top cells are empty");
    if (const int loose = Unanchored(LevelData::map, rounded))
        faults.push_back(std::to_string(loose) + " balls hang from nothing");
    return faults;
}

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
        for (const std::string& f : CheckFile(file)) {
            std::printf("%s: %s\n", file.c_str(), f.c_str());
            ++faults;
        }
    }
    std::printf("%zu levels, %d faults\n", numbers.size(), faults);
    return faults ? 1 : 0;
}

bool StartAt(const Options& o, int level, std::string* error) {
    Options run = o;
    run.level = level;
    run.levels.reset();
    pf::Engine::Reset();
    if (!StartGame(run, true, error)) return false;
    for (int i = 0; i < 900 && GamePlay::Instance &&
                    GamePlay::Instance->GameStatus() != GameState::PreTutorial;
         ++i)
        pf::Engine::Get().Tick(1.0 / 60.0);
    if (!GamePlay::Instance || GamePlay::Instance->GameStatus() != GameState::PreTutorial) {
        *error = "level " + std::to_string(level) + " never reached its goal popup";
        return false;
    }
    GamePlay::Instance->GameStatus(GameState::Playing);
    SetPopupActive("Canvas", "PreTutorial", false);
    for (int i = 0; i < 30; ++i) pf::Engine::Get().Tick(1.0 / 60.0);
    return true;
}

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
    StopGame();
    pf::Engine::Reset();
    return rc;
}

// The value below which `share` of the sorted values lie (nearest rank).
int Percentile(std::vector<int> v, double share) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t k = static_cast<size_t>(std::ceil(share * static_cast<double>(v.size())));
    return v[std::min(v.size() - 1, k == 0 ? 0 : k - 1)];
}

struct Runs {
    int level = 0, runs = 0, wins = 0, moves = 0;
    std::vector<int> movesWon, scoresWon, scores, stars;
};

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

int Play(const Options& o) {
    Runs r;
    if (!PlayRuns(o, &r)) return 1;
    int stars[4] = {};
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

int RoundDown(int v, int step) {
    return v / step * step;
}

int Stars(const Options& o) {
    Runs r;
    if (!PlayRuns(o, &r)) return 1;
    std::printf("level %d: the bot won %d of %d\n", r.level, r.wins, r.runs);
    if (r.wins == 0) {
        std::printf("  no win to take thresholds from\n");
        return 1;
    }
    // STAR1 nearly every win reaches, STAR3 about the best fifth; STAR2 between them.
    const int s1 = std::max(50, RoundDown(Percentile(r.scoresWon, 0.05), 50));
    const int s3 = std::max(s1 + 100, RoundDown(Percentile(r.scoresWon, 0.8), 50));
    const int s2 = std::max(s1 + 50, RoundDown((s1 + s3) / 2, 50));
    std::printf("  STAR1 %d, STAR2 %d, STAR3 %d (now %d, %d, %d)\n", s1, s2, s3, LevelData::star1,
                LevelData::star2, LevelData::star3);
    return 0;
}

// ---- the level editor's tile pictures, from the game's own ball painter -------------------

// Halves a picture, averaging 2 x 2 pixels weighted by their alpha.
pf::Image Half(const pf::Image& big) {
    pf::Image out(big.width / 2, big.height / 2);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float sum[4] = {};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const uint8_t* p = big.at(2 * x + dx, 2 * y + dy);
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

int Tiles(const Options& o) {
    const std::string dir = o.levels->args[0];
    using art::BallKind;
    const std::pair<const char*, BallKind> plain[] = {{"blue", BallKind::Blue},
                                                      {"green", BallKind::Green},
                                                      {"red", BallKind::Red},
                                                      {"violet", BallKind::Violet},
                                                      {"yellow", BallKind::Yellow}};
    bool ok = true;
    std::vector<pf::Image> balls;
    for (const auto& [name, kind] : plain) {
        balls.push_back(Half(art::MakeBall(kind)));
        ok = pf::SavePng(balls.back(), dir + "/ball_" + name + ".png") && ok;
    }
    // A random cell: a wedge of each of the five balls.
    pf::Image random = balls[0];
    const float c = random.width / 2.0f;
    for (int y = 0; y < random.height; ++y)
        for (int x = 0; x < random.width; ++x) {
            const float a = std::atan2(y + 0.5f - c, x + 0.5f - c) + 3.14159265f;
            const int k = static_cast<int>(a / (2 * 3.14159265f) * 5) % 5;
            std::copy_n(balls[k].at(x, y), 4, random.at(x, y));
        }
    ok = pf::SavePng(random, dir + "/ball_random.png") && ok;
    ok = pf::SavePng(Half(art::MakeCenterBall()), dir + "/ball_centerball.png") && ok;
    // The special pieces, in the pictures the game draws them with.
    const std::pair<const char*, pf::Image (*)()> pieces[] = {
        {"animal", art::MakeCreature},
        {"light", art::MakeLightBall},
        {"cloud", art::MakeCloudBall},
        {"black_hole", art::MakeBlackHoleBall}};
    for (const auto& [name, make] : pieces)
        ok = pf::SavePng(Half(make()), dir + "/ball_" + std::string(name) + ".png") && ok;
    return ok ? 0 : 1;
}

}  // namespace

int RunLevelTool(const Options& o) {
    const std::string& verb = o.levels->verb;
    if (verb == "check") return Check(o);
    if (verb == "render") return Render(o);
    if (verb == "play") return Play(o);
    if (verb == "stars") return Stars(o);
    if (verb == "tiles") return Tiles(o);
    std::fprintf(stderr, "levels: unknown command '%s'\n", verb.c_str());
    return 2;
}

}  // namespace popfield::levels
