/*
 * Keeps one process-wide list of level-selected handlers, each known by a token, and calls them in
 * order when a level is raised.
 */
#include "platform/levelmap/level_map_events.hpp"

#include <algorithm>

namespace pf {

namespace {
// Starts at 1, which leaves 0 free to mean "not subscribed".
int nextToken = 1;
}

std::vector<LevelMap::Entry>& LevelMap::entries() {
    static std::vector<Entry> e;
    return e;
}

int LevelMap::SubscribeLevelSelected(LevelSelectedHandler handler) {
    const int token = nextToken++;
    entries().push_back({token, std::move(handler)});
    return token;
}

void LevelMap::UnsubscribeLevelSelected(int token) {
    auto& e = entries();
    e.erase(
        std::remove_if(e.begin(), e.end(), [token](const Entry& x) { return x.token == token; }),
        e.end());
}

// Suppose A, B and C are subscribed and A removes C and adds D: B still runs, C fails the check
// against the live list, and D waits for the next raise.
void LevelMap::RaiseLevelSelected(Object* sender, int levelNumber) {
    // A copy: handlers may subscribe or unsubscribe while we call them.
    const std::vector<Entry> snapshot = entries();
    const LevelReachedEventArgs args{levelNumber};
    for (const Entry& x : snapshot) {
        const auto& now = entries();
        bool still = std::any_of(now.begin(), now.end(),
                                 [&x](const Entry& y) { return y.token == x.token; });
        if (still && x.handler) x.handler(sender, args);
    }
}

int LevelMap::levelSelectedSubscribers() {
    return static_cast<int>(entries().size());
}

}  // namespace pf
