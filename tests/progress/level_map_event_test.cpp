// The level map's level-selected event, and the record's subscription to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/levelmap/level_map_events.hpp"
#include "progress/init_script.hpp"
#include "tests/progress/record_store.hpp"

namespace {

using pf::LevelMap;

// Each handler appends its own letter and the level number to one list, so the list shows who was
// called, in what order and with which number.
TEST(LevelSelected, ReachesEverySubscriberInOrderUntilUnsubscribed) {
    std::vector<std::string> calls;
    // Used only as an address to compare; the handlers here never read through it.
    pf::Object* sender = reinterpret_cast<pf::Object*>(&calls);
    // Counts are compared with this starting value, so the test does not depend on there being no
    // other subscribers.
    const int base = LevelMap::levelSelectedSubscribers();
    int a =
        LevelMap::SubscribeLevelSelected([&](pf::Object* s, const pf::LevelReachedEventArgs& e) {
            // Appended step by step: g++ 12 -O3 warns falsely (-Wrestrict) on "a" + to_string(n).
            std::string call = "a";
            call += std::to_string(e.Number);
            if (s != sender) call += "?";
            calls.push_back(call);
        });
    int b = LevelMap::SubscribeLevelSelected([&](pf::Object*, const pf::LevelReachedEventArgs& e) {
        std::string call = "b";
        call += std::to_string(e.Number);
        calls.push_back(call);
    });
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    LevelMap::RaiseLevelSelected(sender, 4);
    LevelMap::UnsubscribeLevelSelected(a);
    LevelMap::UnsubscribeLevelSelected(a);  // twice, and unknown tokens: ignored
    LevelMap::UnsubscribeLevelSelected(0);
    LevelMap::RaiseLevelSelected(sender, 12);
    LevelMap::UnsubscribeLevelSelected(b);
    LevelMap::RaiseLevelSelected(sender, 1);
    // Level 4 reaches both handlers, 12 only b, and 1 neither.
    EXPECT_EQ(calls, (std::vector<std::string>{"a4", "b4", "b12"}));
    EXPECT_EQ(LevelMap::levelSelectedSubscribers(), base);
}

TEST(LevelSelected, AHandlerMayUnsubscribeAnotherDuringTheRaise) {
    // Declared ahead of the handlers because they capture these by reference. The first handler
    // reads the token in "later" when it runs, after the second subscription has filled it in.
    int later = 0, laterCalls = 0, firstCalls = 0, added = 0;
    int first =
        LevelMap::SubscribeLevelSelected([&](pf::Object*, const pf::LevelReachedEventArgs&) {
            ++firstCalls;
            LevelMap::UnsubscribeLevelSelected(later);
            added = LevelMap::SubscribeLevelSelected(
                [](pf::Object*, const pf::LevelReachedEventArgs&) {});
        });
    later = LevelMap::SubscribeLevelSelected(
        [&](pf::Object*, const pf::LevelReachedEventArgs&) { ++laterCalls; });
    const int before = LevelMap::levelSelectedSubscribers();
    LevelMap::RaiseLevelSelected(nullptr, 3);
    EXPECT_EQ(firstCalls, 1);
    // The second handler was still waiting its turn when the first removed it, so a removal must
    // take effect within the raise already under way.
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(LevelMap::levelSelectedSubscribers(), before);  // one gone, one new
    // The first handler refers to this test's local variables, so it must be gone before they are.
    LevelMap::UnsubscribeLevelSelected(first);
    LevelMap::UnsubscribeLevelSelected(added);
}

using RecordSubscription = popfield::test::RecordStoreTest;

// The record adds one subscription when created, drops it when its object is switched off or
// destroyed, and takes it up again when switched on.
TEST_F(RecordSubscription, HeldWhileTheRecordIsEnabled) {
    const int base = LevelMap::levelSelectedSubscribers();
    InitScript& r = NewRecord();
    EXPECT_EQ(LevelMap::levelSelectedSubscribers(), base + 1);
    r.sceneObject().SetActive(false);
    EXPECT_EQ(LevelMap::levelSelectedSubscribers(), base);
    r.sceneObject().SetActive(true);
    // Repeated on purpose: switching on an object that is already on must not subscribe a second
    // time.
    r.sceneObject().SetActive(true);
    EXPECT_EQ(LevelMap::levelSelectedSubscribers(), base + 1);
    pf::Destroy(&r.sceneObject());
    // A frame runs before the count is read, so the subscription need not end inside Destroy
    // itself.
    pf::Engine::Get().Tick(1.0 / 60);
    EXPECT_EQ(LevelMap::levelSelectedSubscribers(), base);
    LevelMap::RaiseLevelSelected(nullptr, 2);  // nobody left to call: no crash
}

}  // namespace
