// A level that cannot start sends the window build's player back to the map, with the life
// Play spent on it.
#include <gtest/gtest.h>

#include "levelplay/level_start.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "tests/progress/record_store.hpp"

namespace popfield::test {
namespace {

class LevelReturnTest : public RecordStoreTest {
  protected:
    void SetUp() override {
        RecordStoreTest::SetUp();
        pf::SceneManager::Register("map", [] { pf::CreateObject("MapMarker"); });
        LevelStart::Reset();
    }
    void TearDown() override {
        LevelStart::Reset();
        RecordStoreTest::TearDown();
    }
};

TEST_F(LevelReturnTest, AFailedStartGivesTheLifeBackAndLoadsTheMap) {
    Returning(3, 5);
    NewRecord();  // the game scene's record, after Play spent a life
    LevelStart::Fail(7);
    EXPECT_TRUE(LevelStart::ReturnToMap(true));
    EXPECT_EQ(InitScript::Lifes, 4);
    EXPECT_EQ(CommittedInt("Lifes"), 4);
    pf::Engine::Get().Tick(1.0 / 60.0);
    EXPECT_EQ(pf::SceneManager::activeSceneName(), "map");
    EXPECT_NE(pf::Find("MapMarker"), nullptr);
    EXPECT_TRUE(logs.size() >= 1 && logs[0].find("level 7 could not start") != std::string::npos);
    // Handled once: the next frames do not load the map again or give more lives.
    EXPECT_FALSE(LevelStart::ReturnToMap(true));
    EXPECT_EQ(InitScript::Lifes, 4);
}

TEST_F(LevelReturnTest, AStartNotPaidForGivesNothingBack) {
    Returning(3, 5);
    NewRecord();
    LevelStart::Fail(2);
    EXPECT_TRUE(LevelStart::ReturnToMap(false));
    EXPECT_EQ(InitScript::Lifes, 3);
}

TEST_F(LevelReturnTest, ALevelThatStartedStaysWhereItIs) {
    Returning(3, 5);
    NewRecord();
    LevelStart::Succeed(2);
    EXPECT_FALSE(LevelStart::ReturnToMap(true));
    EXPECT_EQ(InitScript::Lifes, 3);
    EXPECT_EQ(LevelStart::outcome(), LevelStart::Outcome::Started);
}

}  // namespace
}  // namespace popfield::test
