#include "ui/boost_shop.hpp"

#include <string>

#include "state/game_status.hpp"
#include "platform/core/log.hpp"
#include "ui/animation_manager.hpp"

namespace {
template <class T>
const T* At(const std::vector<T>& table, BoostType type) {
    const auto i = static_cast<size_t>(type);
    // A type beyond the end of a table gives null, and SetBoost then leaves that field as it was.
    return i < table.size() ? &table[i] : nullptr;
}
}  // namespace

void BoostShop::SetBoost(BoostType type) {
    SetGameState(GameState::Pause);
    boostType = type;
    sceneObject().SetActive(true);
    if (icon)
        if (const auto* s = At(icons, type)) icon->sprite = *s;
    if (title)
        if (const auto* s = At(titles, type)) title->text = *s;
    if (description)
        if (const auto* s = At(descriptions, type)) description->text = *s;
    int p = 0;
    if (price && PriceOf(type, &p)) price->text = std::to_string(p);
}

void BoostShop::BuyBoost() {
    int p = 0;
    if (!PriceOf(boostType, &p)) return;
    if (auto* m = sceneObject().GetComponent<AnimationManager>()) m->BuyBoost(boostType, p);
}

bool BoostShop::PriceOf(BoostType type, int* out) const {
    const int* p = At(prices, type);
    // A price of 0 is valid; a negative entry counts as no price.
    if (!p || *p < 0) {
        pf::Log("ui", "the boost shop has no price for " + std::string(BoostTypeName(type)) +
                          "; nothing is sold");
        return false;
    }
    *out = *p;
    return true;
}

void BoostShop::HoldPause() {
    if (CurrentGameState() != GameState::Pause) SetGameState(GameState::Pause);
}

void BoostShop::Update() {
    HoldPause();
}

void BoostShop::LateUpdate() {
    HoldPause();
}
