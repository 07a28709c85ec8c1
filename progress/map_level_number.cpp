/*
 * Start works out the number, its place and its unlocked colour once; Update picks the colour anew
 * each frame, so a lock removed later shows without further calls.
 */
#include "progress/map_level_number.hpp"

#include <string>

#include "platform/core/scene_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/text_mesh.hpp"

int MapLevelNumber::NumberFromName(const std::string& name) {
    std::string digits = name;
    for (size_t at; (at = digits.find("Level")) != std::string::npos;) digits.erase(at, 5);
    // Nine digits at most keep stoi within int. "Level12" leaves "12"; "Map3" still holds letters
    // and gives 0.
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(digits);
}

void MapLevelNumber::Start() {
    auto* text = sceneObject().GetComponent<pf::TextMesh>();
    if (text) {
        text->sortingOrder = 3;
        openColor_ = text->color;
    }
    pf::Transform* parent = transform().parent();
    number = parent ? NumberFromName(parent->sceneObject().name()) : 0;
    if (text) text->text = std::to_string(number);
    pf::Vector3 p = transform().localPosition();
    if (number >= 10) p.x -= 0.1f;
    // The nudges add up: 11 moves by -0.1 + 0.05 = -0.05.
    if (number == 1 || number == 11) p.x += 0.05f;
    transform().SetLocalPosition(p);
}

void MapLevelNumber::Update() {
    pf::Transform* parent = transform().parent();
    if (!parent) return;
    pf::Transform* lock = parent->Find("Lock");
    // A button without a "Lock" child counts as open.
    const bool locked = lock && lock->sceneObject().activeSelf();
    if (auto* text = sceneObject().GetComponent<pf::TextMesh>())
        text->color = locked ? lockedColor : openColor_;
}
