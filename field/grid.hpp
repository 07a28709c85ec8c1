#pragma once
// A cell of the field (and, on "boxCatapult", "boxSecond" and "boxFirst", a launcher holder):
// it knows the ball that sits in it. A destroyed ball reads as none, so the cell is then free.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene_object.hpp"

struct LevelState;

class Grid : public pf::Component {
  public:
    pf::Ref<pf::SceneObject> busy;
    float offset = 0;  // the row's horizontal shift, 0 or 0.33
    pf::Ref<pf::SceneObject> boxSecond;
    static bool waitForAnim;

    pf::SceneObject* Busy() const { return busy.get(); }
    // Also sorts the ball's drawing by height and links the ball back to this cell.
    void Busy(pf::SceneObject* v);

    // On the launcher holders: the refill and release rule.
    void Update() override;
    // Exchanges this holder's ball with that of `box`.
    void BounceFrom(pf::SceneObject* box);

    void OnCollisionStay2D(pf::Collision2D& collision) override;

  private:
    enum class Role { Cell, Catapult, Second, First };
    Role role_ = Role::Cell;
    std::uint32_t roleNameRevision_ = 0;
    bool roleKnown_ = false;
};

// The catapult's holder, and the ball in it (none for a frame right after a launch).
Grid& CatapultHolder(const LevelState& level);
pf::SceneObject* BallInCatapult(const LevelState& level);
