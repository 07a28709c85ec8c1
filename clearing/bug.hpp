#pragma once
// `Bug`: a spider in the row "Spiders" under the field. Combos bring spiders (up to six in
// place) or promote one; a broken combo sends two away. Falling balls bounce off a spider in
// place and score on every hit; a golden spider also spits out a bonus ball.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/render/sprite.hpp"

namespace pf {
struct Collision2D;
}

// Sends up to two spiders away (a broken combo).
void SendBugsAway();

class Bug : public pf::Component {
  public:
    // How many spiders may sit in the row at once; further combos promote one instead.
    static constexpr int kMaxInPlace = 6;

    pf::Ref<pf::SceneObject> spiders;                   // "Spiders"
    std::vector<std::shared_ptr<pf::Sprite>> textures;  // plain, promoted, golden
    int color = 0;                                      // 0 plain, 1 promoted, 2 golden
    int score = 25;                                     // points per hit

    void Awake() override;
    void OnCollisionEnter2D(pf::Collision2D& collision) override;
    // A ball that comes to rest on a spider (held up by others in a heap) is rolled off.
    void OnCollisionStay2D(pf::Collision2D& collision) override;

    void ChangeColor(int i);
    // Hops into `slot` (already its parent), then stands solid so falling balls bounce off.
    pf::Routine MoveToPlace(pf::Transform* slot);
    // Leaves its slot and flies off the top of the screen.
    void MoveOut();

    // The spiders in place or walking in: the first child of every occupied slot.
    static std::vector<Bug*> InPlace();
    // The row's slots, in order (for the sim snapshot).
    static std::vector<pf::Transform*> Slots();

  private:
    pf::Routine Knock(pf::Vector3 from);
    pf::Routine SoundCounter();
    pf::Routine FlyOut();
    bool leaving_ = false;
    pf::RoutineHandle knock_;
};

// The decoration's own random numbers (spider slots and hops, butterflies): they never draw
// from the game's stream, so a seed deals the same colours with or without them.
namespace decor {
void Seed(uint64_t seed);
int Range(int lo, int hi);        // lo included, hi excluded; lo when hi <= lo
float Range(float lo, float hi);  // closed interval
}  // namespace decor

// Adds `spiders` to the sim snapshot: per slot, null or the spider's colour level.
void RegisterBugSimFields();
