#include "state/game_status.hpp"

#include <utility>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace {
pf::Ref<pf::Component> owner_;
GameStatusHooks hooks_;
}  // namespace

void BindGameStatus(pf::Component& owner, GameStatusHooks hooks) {
    owner_ = &owner;
    hooks_ = std::move(hooks);
}

GameState CurrentGameState(GameState none) {
    return owner_ ? hooks_.read() : none;
}

void SetGameState(GameState value) {
    if (owner_) hooks_.change(value);
}
