// The level's record and its events, without a scene: who hears what, in which order, and how
// long the record stays handed out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "state/level_state.hpp"

namespace {

TEST(LevelEvents, EachEventReachesItsOwnSubscribersInTheOrderTheySubscribed) {
    LevelEvents events;
    std::vector<std::string> heard;
    events.Subscribe<ShotMatched>(
        [&](const ShotMatched& e) { heard.push_back("combo " + std::to_string(e.group)); });
    events.Subscribe<PointsScored>(
        [&](const PointsScored& e) { heard.push_back("score " + std::to_string(e.points)); });
    events.Subscribe<PointsScored>([&](const PointsScored& e) {
        heard.push_back("pop ended " + std::to_string(e.popStartFrame));
    });
    events.Subscribe<ShotMatched>([&](const ShotMatched&) { heard.push_back("spiders"); });

    events.Publish(ShotMatched{nullptr, 4});
    events.Publish(PointsScored{40, {}, 7});
    events.Publish(BallsDetached{3});  // nobody follows it
    EXPECT_EQ(heard, (std::vector<std::string>{"combo 4", "spiders", "score 40", "pop ended 7"}));

    events.Clear();
    events.Publish(ShotMatched{nullptr, 5});
    EXPECT_EQ(heard.size(), 4u);
}

// Queued subscribers hear nothing until the frame loop drains, then every event in the order
// it was published, across kinds; what they publish in turn comes in the same drain. The
// immediate ones hear each event where it is published.
TEST(LevelEvents, QueuedSubscribersHearAtTheDrainInPublicationOrder) {
    LevelEvents events;
    std::vector<std::string> heard;
    events.Subscribe<GroupPopped>(
        [&](const GroupPopped& e) { heard.push_back("now pop " + std::to_string(e.size)); });
    events.SubscribeQueued<GroupPopped>(
        [&](const GroupPopped& e) { heard.push_back("hud pop " + std::to_string(e.size)); });
    events.SubscribeQueued<BallsDetached>([&](const BallsDetached& e) {
        heard.push_back("hud fall " + std::to_string(e.count));
        events.Publish(GoalReached{true});
    });
    events.SubscribeQueued<GoalReached>(
        [&](const GoalReached& e) { heard.push_back(e.centrePiece ? "ad centre" : "ad"); });

    events.Publish(GroupPopped{3});
    events.Publish(BallsDetached{2});
    events.Publish(GroupPopped{4});
    EXPECT_EQ(heard, (std::vector<std::string>{"now pop 3", "now pop 4"}));
    events.Drain();
    EXPECT_EQ(heard, (std::vector<std::string>{"now pop 3", "now pop 4", "hud pop 3", "hud fall 2",
                                               "hud pop 4", "ad centre"}));
    events.Drain();  // each event is heard once
    EXPECT_EQ(heard.size(), 6u);

    // A level that ends drops what its frame had not delivered yet.
    events.Publish(GroupPopped{5});
    events.Clear();
    events.Drain();
    EXPECT_EQ(heard.size(), 7u);  // only the immediate subscriber heard it
}

class LevelRecord : public ::testing::Test {
  protected:
    void SetUp() override { pf::Engine::Reset(); }
    void TearDown() override { pf::Engine::Reset(); }
};

TEST_F(LevelRecord, IsHandedOutUntilItsOwnerGoesOrAnotherIsHanded) {
    struct Owner : pf::Component, LevelState {};
    Owner* first = pf::CreateObject("first")->AddComponent<Owner>();
    BindLevel(*first, *first);
    EXPECT_EQ(LevelOrNull(), first);
    EXPECT_EQ(&Level(), first);

    Owner* second = pf::CreateObject("second")->AddComponent<Owner>();
    BindLevel(*second, *second);
    EXPECT_EQ(LevelOrNull(), second);

    pf::Destroy(&second->sceneObject());
    pf::Engine::Get().Tick(1.0 / 60.0);
    EXPECT_EQ(LevelOrNull(), nullptr);  // not the first again: it was handed over
}

TEST(LevelRecordState, ControlArrayTakesABallOnceUntilEmptied) {
    pf::Engine::Reset();
    LevelState s;
    pf::SceneObject* a = pf::CreateObject("a");
    unsigned mark = 0;
    EXPECT_TRUE(s.AddToControlArray(*a, mark));
    EXPECT_FALSE(s.AddToControlArray(*a, mark));
    EXPECT_EQ(s.controlArray.size(), 1u);
    s.ClearControlArray();
    EXPECT_TRUE(s.controlArray.empty());
    EXPECT_TRUE(s.AddToControlArray(*a, mark));  // a new sweep: a stale mark is no membership
    pf::Engine::Reset();
}

}  // namespace
