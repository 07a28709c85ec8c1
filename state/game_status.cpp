#include "state/game_status.hpp"

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace {
pf::Ref<pf::Component> owner_;
GameStatusOwner* status_ = nullptr;
}  // namespace

void BindGameStatus(pf::Component& owner, GameStatusOwner& status) {
    owner_ = &owner;
    status_ = &status;
}

GameState CurrentGameState(GameState none) {
    return owner_ ? status_->GameStatus() : none;
}

void SetGameState(GameState value) {
    if (owner_) status_->GameStatus(value);
}
