// The score, the combo and the stars of a level in play.
#include "scoring/score.hpp"

#include <algorithm>
#include <string>

#include "clearing/bug.hpp"
#include "field/creator_ball.hpp"
#include "levels/level_data.hpp"
#include "platform/core/check.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/ui/ui_text.hpp"
#include "scoring/progress_bar_script.hpp"
#include "sound/sound_base.hpp"

void AddPoints(LevelState& level, int value, pf::Vector3 pos) {
    LevelState::score += value;
    pf::SceneObject* popup = pf::Instantiate(level.popupScore, pos, pf::Quaternion::identity());
    if (!popup) return;
    if (auto* text = popup->GetComponentInChildren<pf::UIText>(true))
        text->text = std::to_string(value);
    pf::SceneObject* overlay = pf::Find("CanvasScore");
    PF_CHECK(overlay, "the scene lost \"CanvasScore\"");
    popup->transform().SetParent(&overlay->transform(), true);
    popup->transform().SetLocalScale({1, 1, 1});
    pf::Destroy(popup, 1);
}

void SetCombo(LevelState& level, int value) {
    level._ComboCount = value;
    SoundBase* bank = SoundBase::Instance.get();
    if (value < 1) {
        SendBugsAway();
        level.FireEffect->SetActive(false);
        LevelState::doubleScore = 1;
        return;
    }
    if (bank && !bank->combo.empty()) {
        const int k = std::clamp(value - 1, 0, 5);
        if (k < static_cast<int>(bank->combo.size())) bank->PlayOneShot(bank->combo[k]);
    }
    if (creatorBall* builder = creatorBall::Instance.get())
        builder->CreateBug(LevelState::lastBall, value);
    if (value >= 6) {
        if (bank && bank->combo.size() > 6) bank->PlayOneShot(bank->combo[6]);
        level.FireEffect->SetActive(true);
        LevelState::doubleScore = 2;
    }
}

void LightStars(LevelState& level) {
    const int score = LevelState::score;
    const int s1 = LevelData::star1, s2 = LevelData::star2, s3 = LevelData::star3;
    if (ProgressBarScript* bar = ProgressBarScript::Instance.get()) {
        // Equals score / star3; a level without thresholds keeps an empty bar.
        if (s1 != 0 && s3 != 0) {
            const float f1 = static_cast<float>(s1);
            const float f = (score * 100.0f / ((f1 / (f1 * 100.0f / s3)) * 100.0f)) / 100.0f;
            bar->UpdateDisplay(f);
        }
    }
    int& stars = level.stars;
    if (score >= s1 && stars < 1) stars = 1;
    if (score >= s2 && stars < 2) stars = 2;
    if (score >= s3 && stars < 3) stars = 3;
    const int thresholds[3] = {s1, s2, s3};
    for (int i = 0; i < 3 && i < static_cast<int>(level.starsObject.size()); ++i)
        if (score >= thresholds[i]) level.starsObject[i]->SetActive(true);
}

void GrantWinStar(LevelState& level) {
    if (level.stars >= 1) return;
    level.stars = 1;
    if (!level.starsObject.empty()) level.starsObject[0]->SetActive(true);
}
