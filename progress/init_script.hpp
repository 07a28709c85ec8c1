#pragma once
// `InitScript` (the player record): lives, gems, boosts. Every scene has its own instance; what
// must outlive a scene is class-wide or in the preferences store. The record itself arrives with
// the player-progress subsystem; this is the instance the level flow talks to.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace InitScriptName {

class InitScript : public pf::Component {
  public:
    static pf::Ref<InitScript> Instance;
    // Gives lives back (a won level returns the one its start took).
    void AddLife(int count);
    void Awake() override;
};

}  // namespace InitScriptName

using InitScriptName::InitScript;
