// The launcher: new launcher balls, their colour, the swap and the boost entry.
#include "field/color_ball_script.hpp"
#include "field/creator_ball.hpp"
#include "field/grid.hpp"
#include "state/game_status.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/level_data.hpp"
#include "levels/names.hpp"
#include "platform/core/check.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/render/animation.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween.hpp"
#include "field/ball.hpp"
#include "shooting/bouncer.hpp"
#include "sound/sound_base.hpp"

namespace {
constexpr float kSwapSeconds = 0.3f;
}  // namespace

Grid& mainscript::Catapult() const {
    Grid* holder = boxCatapult ? boxCatapult->GetComponent<Grid>() : nullptr;
    PF_CHECK(holder, "no Grid on the catapult in a started level");
    return *holder;
}

pf::SceneObject* mainscript::CatapultBall() const {
    return Catapult().Busy();
}

void mainscript::GetColorsInGame() {
    // The list only changes with the field (balls joining, leaving, recoloured or destroyed):
    // it is worked out again then, and otherwise the last result is handed back.
    const std::uint64_t revision = pf::SceneRevision();
    if (colorsCacheValid_ && colorsCacheRevision_ == revision && colorsCacheField_ == Balls.get()) {
        if (colorsDict != colorsCache_) colorsDict = colorsCache_;
        return;
    }
    colorsDict.clear();
    int k = 0;
    for (pf::Transform* t : Balls->transform().children()) {
        const std::string& tag = t->sceneObject().tag();
        if (tag == tag::CenterBall || tag == tag::Empty || tag == tag::FreeBall) continue;
        BallColor v = BallColorFromName(tag);
        int n = static_cast<int>(v);
        if (n <= 0 || n >= 7) continue;  // not a colour tag
        bool have = false;
        for (auto& [key, c] : colorsDict) have |= c == v;
        if (have) continue;
        // A popping ball is leaving the field: its colour is no longer on offer. Looked up only
        // for a colour not yet found, as the look-up costs more than the rest on a full field.
        if (auto* b = t->sceneObject().GetComponent<ball>(); b && b->destroyed) continue;
        colorsDict[k++] = v;
    }
    colorsCache_ = colorsDict;
    colorsCacheRevision_ = revision;
    colorsCacheField_ = Balls.get();
    colorsCacheValid_ = true;
}

void mainscript::SetColorsForNewBall() {
    if (colorsDict.empty()) return;
    pf::SceneObject* b = CatapultBall();
    if (!b) return;                            // right after a launch
    if (b->CompareTag(tag::FreeBall)) return;  // a boost ball keeps its looks
    auto* cbs = b->GetComponent<ColorBallScript>();
    if (!cbs) return;
    for (auto& [key, c] : colorsDict)
        if (c == cbs->mainColor) return;
    if (const auto c = DrawColor(colorsDict)) cbs->SetColor(*c);
}

BallColor mainscript::NewBallColor() {
    BallColor c = BallColor::blue;
    if (!colorsDict.empty() && CurrentGameState() == GameState::Playing) {
        GetColorsInGame();
        // No coloured ball left on the field while still playing: fall back on the level's.
        if (const auto drawn = DrawColor(colorsDict)) return *drawn;
    }
    return DrawColor(LevelData::colorsDict).value_or(c);
}

pf::SceneObject* mainscript::createFirstBall(pf::Vector3 position) {
    const BallColor c = NewBallColor();
    pf::SceneObject* b = creatorBall_->MakeBall(position, c);
    if (!b) return nullptr;
    creatorBall_->ToLauncher(*b);
    // In front of the launcher's frame.
    if (auto* sr = b->GetComponent<pf::SpriteRenderer>()) sr->sortingOrder = 20;
    return b;
}

void mainscript::ChangeBoost() {
    Grid* cat = &Catapult();
    Grid* sec = boxSecond->GetComponent<Grid>();
    pf::SceneObject* s = sec->Busy();
    pf::SceneObject* c = cat->Busy();
    // Right after a launch the next ball belongs to both boxes, and with no moves left the
    // second box may be empty: nothing to swap then, and nothing left waiting.
    if (!s || !c || s == c) return;
    ball* cb = c->GetComponent<ball>();
    if (cb && cb->setTarget) return;
    if (SoundBase* bank = SoundBase::Instance.get())
        if (!bank->swish.empty()) bank->PlayOneShot(bank->swish[0]);
    Grid::waitForAnim = true;
    if (cb) cb->newBall = false;
    // A swap pressed during a swap starts from where the balls are now.
    pf::Tween::CancelAll(s);
    pf::Tween::CancelAll(c);
    pf::Ref<pf::SceneObject> sr(s);
    pf::Tween::Move(s, boxCatapult->transform().position(), kSwapSeconds, pf::Ease::Linear, [sr] {
        if (sr)
            if (auto* bo = sr->GetComponent<bouncer>()) bo->newBall();
    });
    pf::Tween::Move(c, boxSecond->transform().position(), kSwapSeconds, pf::Ease::Linear);
    sec->Busy(c);
    cat->Busy(s);
}

void mainscript::UseBoost(BoostType type) {
    if (type == BoostType::FiveBallsBoost) {
        LevelData::LimitAmount(LevelData::LimitAmount() + 5);
        return;
    }
    pf::SceneObject* c = CatapultBall();
    // Right after a launch the catapult is empty for a frame: the boost then reaches no ball.
    if (!c) return;
    if (ball* b = c->GetComponent<ball>()) b->SetBoost(type);
}
