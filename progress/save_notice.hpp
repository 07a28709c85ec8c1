#pragma once
// `SaveNotice`: a small line on screen while the player's progress cannot be saved (a full
// disk, a read-only or locked store). While it shows it asks the store to try again every few
// seconds, so progress is saved as soon as it can be, without waiting for the next change.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene_object.hpp"

class SaveNotice : public pf::Component {
  public:
    pf::Ref<pf::SceneObject> notice;  // what the player sees (set in the scene)
    float retryEvery = 2;             // seconds

    bool shown() const;
    void Update() override;

  private:
    double nextRetry_ = 0;
};
