#pragma once
// `BoostShop`: the popup "BoostShop" that sells one boost for gems when a boost button finds
// the stock empty. The scene fills its four tables, indexed by `BoostType`; the popup's own
// `AnimationManager` does the buying and the closing. While it is open, play stays paused.
#include <memory>
#include <string>
#include <vector>

#include "levels/game_types.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"

class BoostShop : public pf::Component {
  public:
    // By `BoostType`: FiveBallsBoost, ColorBallBoost, FireBallBoost.
    std::vector<std::shared_ptr<pf::Sprite>> icons;
    std::vector<std::string> titles;
    std::vector<std::string> descriptions;
    std::vector<int> prices;
    // Where the chosen boost is shown.
    pf::Ref<pf::UIImage> icon;
    pf::Ref<pf::UIText> title, description, price;
    BoostType boostType = BoostType::FiveBallsBoost;

    // Pauses play, shows the popup and fills it with `type`.
    void SetBoost(BoostType type);
    // The buy button.
    void BuyBoost();

    // Pause again every frame, also after the routines and tweens of the frame ran, so nothing
    // that resumes play (a scroll's end, a pending resume) gets a frame of play while it is open.
    void Update() override;
    void LateUpdate() override;

  private:
    // The price of the boost on offer; false (with a log line) when the tables lack it.
    bool PriceOf(BoostType type, int* out) const;
    static void HoldPause();
};
