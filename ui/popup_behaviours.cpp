// The table of popups: every popup and panel under "Canvas", by name, with its behaviour.

#include "platform/core/check.hpp"
#include "ui/popup_behaviour.hpp"

// Each in its own unit.
extern const PopupBehaviour kMenuPlayBehaviour;
extern const PopupBehaviour kMenuCompleteBehaviour;
extern const PopupBehaviour kContinueOfferBehaviour;
extern const PopupBehaviour kMenuGameOverBehaviour;
extern const PopupBehaviour kPlayMainBehaviour;

namespace {
// A popup whose buttons do only what every popup's do.
const PopupBehaviour kPlain{};

struct PopupRow {
    const char* name;
    const PopupBehaviour* behaviour;
};
const PopupRow kPopups[] = {
    {"MenuPlay", &kMenuPlayBehaviour},
    {"LiveShop", &kPlain},
    {"MenuComplete", &kMenuCompleteBehaviour},
    {"LevelCleared", &kPlain},
    {"OutOfMoves", &kPlain},
    {"MenuPreGameOver", &kContinueOfferBehaviour},
    {"MenuGameOver", &kMenuGameOverBehaviour},
    {"BoostShop", &kPlain},
    {"Tutorial", &kPlain},
    {"PreTutorial", &kPlain},
    {"Settings", &kPlain},
    {"PlayMain", &kPlayMainBehaviour},
};
}  // namespace

const PopupBehaviour* FindPopupBehaviour(std::string_view popup) {
    for (const PopupRow& row : kPopups)
        if (popup == row.name) return row.behaviour;
    return nullptr;
}

const PopupBehaviour& PopupBehaviourOf(const std::string& popup) {
    const PopupBehaviour* b = FindPopupBehaviour(popup);
    PF_CHECK(b, "no popup named \"" + popup + "\" in the table of popups");
    return b ? *b : kPlain;
}

namespace popup {
pf::SceneObject* Child(pf::SceneObject& o, const std::string& path) {
    pf::Transform* t = o.transform().Find(path);
    return t ? &t->sceneObject() : nullptr;
}

void ShowStarSlots(pf::SceneObject& popup, int shown) {
    for (int i = 1; i <= 3; ++i)
        if (pf::SceneObject* s = Child(popup, "Image/Star" + std::to_string(i)))
            s->SetActive(i <= shown);
}
}  // namespace popup
