#include "ui/pre_tutorial.hpp"

#include "state/game_status.hpp"
#include "levels/level_data.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/ui/ui_rect.hpp"
#include "sound/sound_base.hpp"

void PreTutorial::OnEnable() {
    // The image of the popup's first child, unless the scene named the picture's image itself.
    if (!image && transform().childCount() > 0)
        image = transform().GetChild(0)->sceneObject().GetComponent<pf::UIImage>();
    const size_t page = static_cast<size_t>(LevelData::Rules().introPage);
    if (image && page < pictures.size() && pictures[page]) {
        image->sprite = pictures[page];
        image->SetNativeSize();
        // Pictures smaller than the space are shown at a readable size.
        if (auto* r = image->rectTransform(); r && r->size().x < 120) r->SetSize({160, 160});
    }
    if (SoundBase* bank = SoundBase::Instance.get())
        if (!bank->swish.empty()) bank->PlayOneShot(bank->swish[0]);
}

void PreTutorial::Stop() {
    if (SoundBase* bank = SoundBase::Instance.get())
        if (bank->swish.size() > 1) bank->PlayOneShot(bank->swish[1]);
    SetGameState(GameState::Playing);
    sceneObject().SetActive(false);
}
