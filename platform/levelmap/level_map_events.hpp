#pragma once
// The level-map package's class-wide "level selected" event: raised when the player taps an
// unlocked level on the map. Whoever cares (the player record) subscribes while it is enabled.
#include <functional>
#include <vector>

namespace pf {

class Object;

struct LevelReachedEventArgs {
    int Number = 0;  // the level tapped
};

class LevelMap {
  public:
    using LevelSelectedHandler = std::function<void(Object* sender, const LevelReachedEventArgs&)>;
    // Returns a token for Unsubscribe; tokens are never 0 and never reused in a run.
    static int SubscribeLevelSelected(LevelSelectedHandler handler);
    // Unknown or already removed tokens are ignored.
    static void UnsubscribeLevelSelected(int token);
    // Calls every handler subscribed when the raise began, in subscription order; a handler
    // removed by an earlier one during the raise is skipped.
    static void RaiseLevelSelected(Object* sender, int levelNumber);
    static int levelSelectedSubscribers();

  private:
    struct Entry {
        int token;
        LevelSelectedHandler handler;
    };
    static std::vector<Entry>& entries();
};

}  // namespace pf
