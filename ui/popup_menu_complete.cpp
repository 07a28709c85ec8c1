// "MenuComplete", the won level: the stars light one by one and the score counts up; closing it
// goes to the map.
#include <string>

#include "levelplay/mainscript.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/ui_text.hpp"
#include "ui/animation_manager.hpp"
#include "ui/popup_behaviour.hpp"
#include "sound/sound_base.hpp"

namespace {
// The score counts up by this much a frame; a star shows this long after the last one's sound.
constexpr int kScoreStep = 500;
constexpr double kStarPause = 0.5;

pf::Routine ShowStars(AnimationManager& m) {
    const mainscript* level = mainscript::Instance.get();
    const int stars = level ? level->stars : 0;
    for (int i = 1; i <= stars && i <= 3; ++i) {
        if (pf::SceneObject* s = popup::Child(m.sceneObject(), "Image/Star" + std::to_string(i)))
            s->SetActive(true);
        co_await pf::Wait(kStarPause);
        if (SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->hit);
    }
}

pf::Routine CountScore(AnimationManager& m) {
    pf::SceneObject* scores = popup::Child(m.sceneObject(), "Image/Scores");
    pf::UIText* text = scores ? scores->GetComponent<pf::UIText>() : nullptr;
    if (!text) co_return;
    for (int i = 0; i <= mainscript::Score(); i += kScoreStep) {
        text->text = std::to_string(i);
        co_await pf::NextFrame();
    }
    text->text = std::to_string(mainscript::Score());
}

void Opened(AnimationManager& m) {
    popup::ShowStarSlots(m.sceneObject(), 0);  // the win routine lights them one by one
}

void Finished(AnimationManager& m) {
    m.StartRoutine(ShowStars(m));
    m.StartRoutine(CountScore(m));
}

void Closed(AnimationManager&) {
    pf::SceneManager::LoadScene("map");
}
}  // namespace

extern const PopupBehaviour kMenuCompleteBehaviour{
    .opened = Opened, .finished = Finished, .closed = Closed};
