#pragma once
// Whether the level of the game scene could start. A level file that cannot be loaded stops the
// level; the window build then goes back to the map (giving back the life that Play spent) and
// `sim` exits non-zero.
#include <string>

class LevelStart {
  public:
    enum class Outcome { None, Started, Failed };
    static void Fail(int level);
    static void Succeed(int level);
    static Outcome outcome() { return outcome_; }
    static int level() { return level_; }
    static void Reset() { outcome_ = Outcome::None; }

    // After a failed start: one log line, the life back when one was spent on it, and the map
    // loads at the end of the frame. False (and nothing done) unless a start failed.
    static bool ReturnToMap(bool giveLifeBack);

  private:
    static inline Outcome outcome_ = Outcome::None;
    static inline int level_ = 0;
};
