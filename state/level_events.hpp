#pragma once
// The level's events, in the order a frame meets them. The part where a thing happens publishes
// it; the parts that follow it (score, HUD, sound, spiders, goals, ads) subscribe when the level
// starts. Two ways to hear an event:
// - Subscribe: at once, where it is published, in the order of subscription. For what changes
//   play in the step: a pop's effects draw from the one random sequence and read each other's
//   marks, so they must run exactly where and in the order the pop reaches them.
// - SubscribeQueued: once a frame, when the frame loop drains the queue (Drain), in the order
//   the events were published. For what only follows play (the HUD, sound, ads): it runs at one
//   fixed point, never in the middle of a pop.
#include <functional>
#include <tuple>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace pf {
class SceneObject;
}
enum class BoostType : int;

// The landed shot's colour was matched: `group` balls of its colour touch (the shot among them);
// 3 or more pop. Published before the pop begins.
struct ShotMatched {
    pf::SceneObject* shot = nullptr;
    int group = 0;
};
// A group of `size` balls has begun to pop (or, `size` 0, every ball was popped at once).
struct GroupPopped {
    int size = 0;
};
// The landed shot's checks are done: its group, its lights and clouds.
struct ShotSettled {
    pf::SceneObject* shot = nullptr;
};
// Points earned at `where`; `popStartFrame` is the frame a group's pop began, or -1 for points
// that end no group pop (a single pop).
struct PointsScored {
    int points = 0;
    pf::Vector3 where;
    long long popStartFrame = -1;
};
// `count` balls cut off from the top have begun to fall.
struct BallsDetached {
    int count = 0;
};
// A falling ball dropped into a pot worth `points` at `where`.
struct BallPotted {
    int points = 0;
    pf::Vector3 where;
};
// A goal ball left the field: a creature of an Animals level fell free.
struct TargetFreed {
    pf::SceneObject* target = nullptr;
};
// A colour ball's burst or a light's row counts as one more popping shot for the combo.
struct ComboRaised {};
// A light's row has dropped: what it leaves hanging must be swept as after a shot.
struct RowStruck {};
// A fire ball's shot is spent without a cell; what it burnt may have freed the centre piece.
struct FireShotSpent {
    pf::SceneObject* shot = nullptr;
};

// What a shot in flight or at its end asks of the clearing, where it asks it.
// The shot is lost (off the play area, or no cell was found): it pops on its own, unscored.
struct ShotLost {
    pf::SceneObject* shot = nullptr;
};
// `ball` goes on its own for no points: a shot swallowed by a piece, a field ball over a border.
struct BallRemoved {
    pf::SceneObject* ball = nullptr;
};
// A fire ball touched the field ball `other`.
struct FireBallTouched {
    pf::SceneObject* shot = nullptr;
    pf::SceneObject* other = nullptr;
};
// A fire ball's shot ends without a cell (off the screen, swallowed).
struct FireShotEnded {
    pf::SceneObject* shot = nullptr;
};
// A fire ball reached the top bar: what it burnt pops.
struct FireShotAtTop {
    pf::SceneObject* shot = nullptr;
};
// A colour ball stopped: it bursts where it is.
struct ColourBallStopped {
    pf::SceneObject* shot = nullptr;
};
// The shot took its cell: the field's neighbour lists are built again.
struct ShotLanded {
    pf::SceneObject* shot = nullptr;
};
// The second launcher box at `where` is empty while shots remain: it wants a new ball, which the
// handler puts in `*ball`.
struct LauncherBoxEmpty {
    pf::Vector3 where;
    pf::Ref<pf::SceneObject>* ball = nullptr;
};
// A bonus shot of the win has flown its moment: it falls out of the field.
struct WinShotReleased {
    pf::SceneObject* shot = nullptr;
};
// The level's goal is met: its last target counted (the top's cells, the creatures) or, for the
// centre piece, the piece has flown home.
struct GoalReached {
    bool centrePiece = false;
};
// The player spent a boost from the record during the level.
struct BoostUsed {
    BoostType type;
};

template <class... Events>
class EventChannels {
  public:
    template <class E>
    void Subscribe(std::function<void(const E&)> handler) {
        std::get<Handlers<E>>(handlers_).push_back(std::move(handler));
    }
    template <class E>
    void SubscribeQueued(std::function<void(const E&)> handler) {
        std::get<Handlers<E>>(queuedHandlers_).push_back(std::move(handler));
    }
    template <class E>
    void Publish(const E& event) const {
        for (const auto& handler : std::get<Handlers<E>>(handlers_)) handler(event);
        for (const auto& handler : std::get<Handlers<E>>(queuedHandlers_))
            pending_.push_back([handler, event] { handler(event); });
    }
    // Delivers the queued events, oldest first; what they publish in turn is delivered too.
    void Drain() {
        for (size_t i = 0; i < pending_.size(); ++i) {
            const std::function<void()> deliver = std::move(pending_[i]);
            deliver();
        }
        pending_.clear();
    }
    void Clear() {
        handlers_ = {};
        queuedHandlers_ = {};
        pending_.clear();
    }

  private:
    template <class E>
    using Handlers = std::vector<std::function<void(const E&)>>;
    std::tuple<Handlers<Events>...> handlers_;
    std::tuple<Handlers<Events>...> queuedHandlers_;
    mutable std::vector<std::function<void()>> pending_;
};

// One event a line, so that events added side by side merge.
// clang-format off
using LevelEvents = EventChannels<
    ShotMatched,
    GroupPopped,
    ShotSettled,
    PointsScored,
    BallsDetached,
    BallPotted,
    TargetFreed,
    ShotLost,
    BallRemoved,
    FireBallTouched,
    FireShotEnded,
    FireShotAtTop,
    ColourBallStopped,
    ShotLanded,
    WinShotReleased,
    LauncherBoxEmpty,
    ComboRaised,
    RowStruck,
    FireShotSpent,
    GoalReached,
    BoostUsed
>;
// clang-format on
