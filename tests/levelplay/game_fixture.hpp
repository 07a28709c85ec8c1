#pragma once
// Starts the real game scene headless on a level, as `popfield sim --level N` does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "levelplay/game_play.hpp"
#include "levels/level_data.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"

namespace popfield::test {

// `map` (padded to the whole map) with a creature in row 0, by default in column 10: an Animals
// level needs one, and there the top holds it, out of the way of the tests that use Animals as
// a level whose goal their shots never reach.
inline std::vector<int> WithCreature(std::vector<int> map, int column = kColumns - 1) {
    map.resize(kMapCells, 0);
    map[column] = kCreatureValue;
    return map;
}

// A level file with the given properties and 770 map values.
inline std::string LevelText(int gm, int lmt, const std::vector<int>& map, int colors = 3,
                             std::vector<int> stars = {}) {
    std::string t = "<map><properties>";
    for (size_t i = 0; i < stars.size() && i < 3; ++i)
        t += "<property name=\"STAR" + std::to_string(i + 1) + "\" value=\"" +
             std::to_string(stars[i]) + "\"/>";
    t += "<property name=\"GM\" value=\"" + std::to_string(gm) + "\"/>";
    t += "<property name=\"LMT\" value=\"" + std::to_string(lmt) + "\"/>";
    t += "<property name=\"COLORS\" value=\"" + std::to_string(colors) + "\"/>";
    t += "</properties><layer><data>";
    for (int i = 0; i < kMapCells; ++i)
        t +=
            "<tile gid=\"" + std::to_string(i < static_cast<int>(map.size()) ? map[i] : 0) + "\"/>";
    return t + "</data></layer></map>";
}

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::Engine::Reset();
        pf::SetLogSink([this](const std::string& l) { logs.push_back(l); });
    }
    void TearDown() override {
        StopGame();
        pf::Engine::Reset();
        pf::Resources::ClearTexts();
        pf::SetLogSink({});
    }
    // Starts level `number` from `text` (a level file), as if chosen on the map.
    bool Start(int number, const std::string& text) {
        pf::Resources::SetText("Levels/" + std::to_string(number), text);
        Options o;
        o.level = number;
        std::string error;
        return StartGame(o, true, &error);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) pf::Engine::Get().Tick(1.0 / 60.0);
    }
    // Past the slide-in and the goal popup, as the player would be (at most 10 s of the intro).
    void Play() {
        for (int i = 0; i < 600 && GamePlay::Instance->GameStatus() != GameState::PreTutorial; ++i)
            Frames(1);
        ASSERT_EQ(GamePlay::Instance->GameStatus(), GameState::PreTutorial);
        GamePlay::Instance->GameStatus(GameState::Playing);
    }
    std::vector<std::string> logs;
};

}  // namespace popfield::test
