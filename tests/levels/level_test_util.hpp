#pragma once
// Level texts built in memory, and a fixture that starts every test from a fresh run.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "levels/level_data.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"

namespace levels_test {

using Props = std::vector<std::pair<std::string, std::string>>;

// A TMX map as Tiled writes it; `cells` gives the first gids, the rest of `tiles` are 0.
inline std::string Tmx(const Props& props, const std::vector<int>& cells = {},
                       int tiles = kMapCells) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.10\" orientation=\"orthogonal\" width=\"11\" height=\"70\">\n"
        " <properties>\n";
    for (const auto& [name, value] : props)
        s += "  <property name=\"" + name + "\" type=\"int\" value=\"" + value + "\"/>\n";
    s += " </properties>\n <tileset firstgid=\"1\" source=\"balls.tsx\"/>\n"
         " <layer name=\"Field\" width=\"11\" height=\"70\">\n  <data>\n";
    for (int i = 0; i < tiles; ++i)
        s += "   <tile gid=\"" + std::to_string(i < static_cast<int>(cells.size()) ? cells[i] : 0) +
             "\"/>\n";
    return s + "  </data>\n </layer>\n</map>\n";
}

// A map with the given values at (row, column).
inline std::vector<int> Cells(const std::vector<std::pair<std::pair<int, int>, int>>& at) {
    std::vector<int> cells(kMapCells, 0);
    for (const auto& [rc, v] : at) cells[rc.first * kColumns + rc.second] = v;
    return cells;
}

class LevelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LevelData::ResetToStartValues();
        pf::Resources::ClearTexts();
        pf::SetLogSink([this](const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        pf::SetLogSink({});
        pf::Resources::ClearTexts();
        LevelData::ResetToStartValues();
    }
    bool Load(int level, const std::string& text) {
        pf::Resources::SetText(LevelData::LevelPath(level), text);
        return LevelData::LoadDataFromXML(level);
    }
    std::vector<std::string> logs;
};

}  // namespace levels_test
