/*
 * Sets up the level controller and keeps the launcher ball's colour in step with the field. Awake
 * finds the scene objects, applies the stored volumes and starts two endless routines; the first
 * OnEnable publishes the instance, clears the score and blocks a GamePlay that is already live.
 * The colour routine then gathers the colours under `Balls` into `colorsDict` and recolours a
 * catapult ball whose colour is not in it.
 */
#include "levelplay/mainscript.hpp"

#include "field/color_ball_script.hpp"
#include "field/creator_ball.hpp"
#include "field/grid.hpp"
#include "levelplay/game_play.hpp"
#include "levels/level_data.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/prefs/prefs.hpp"
#include "progress/init_script.hpp"
#include "shooting/ball.hpp"
#include "ui/sound_base.hpp"

pf::Ref<mainscript> mainscript::Instance;
int mainscript::score = 0;
int mainscript::doubleScore = 1;
std::map<int, BallColor> mainscript::colorsDict;
pf::Vector3 mainscript::lastBall;
bool mainscript::ElectricBoost = false;
bool mainscript::StopControl = false;

void mainscript::Awake() {
    // Opened without passing through the map: the level still needs a player record.
    if (!InitScript::Instance) sceneObject().AddComponent<InitScript>();
    currentLevel = pf::Prefs::GetInt("OpenLevel", 1);
    // A static outlives the level, so a lock left on by the previous one would carry over without
    // this.
    StopControl = false;
    animTable.clear();
    if (pf::SceneObject* music = pf::Find("Music"))
        if (auto* src = music->GetComponent<pf::AudioSource>())
            src->SetVolume(static_cast<float>(pf::Prefs::GetInt("Music", 0)));
    if (SoundBase* bank = SoundBase::Instance.get())
        if (auto* src = bank->sceneObject().GetComponent<pf::AudioSource>())
            src->SetVolume(static_cast<float>(pf::Prefs::GetInt("Sound", 0)));
    if (pf::SceneObject* creator = pf::Find("Creator"))
        creatorBall_ = creator->GetComponent<creatorBall>();
    StartRoutine(ShowArrows());
    StartRoutine(CheckColors());
}

void mainscript::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    Instance = this;
    score = 0;
    if (pf::Prefs::GetInt("noSound", 0) == 1) noSound = true;
    if (GamePlay* gp = GamePlay::Instance.get()) gp->GameStatus(GameState::BlockedGame);
}

// One round takes 33 s: 30 hidden, then 3 shown if the game is in play at that moment. Hiding does
// not depend on the state, so the arrows also go away when play stopped meanwhile.
pf::Routine mainscript::ShowArrows() {
    for (;;) {
        co_await pf::Wait(30);
        GamePlay* gp = GamePlay::Instance.get();
        if (arrows && gp && gp->GameStatus() == GameState::Playing) arrows->SetActive(true);
        co_await pf::Wait(3);
        if (arrows) arrows->SetActive(false);
    }
}

pf::Routine mainscript::CheckColors() {
    for (;;) {
        GetColorsInGame();
        // The only wait in the loop; without it the routine would never give control back.
        co_await pf::EndOfFrame();
        SetColorsForNewBall();
    }
}

void mainscript::CheckLosing() {
    fixedBalls.clear();
    for (pf::SceneObject* o : pf::AllObjects()) fixedBalls.emplace_back(o);
}

void mainscript::CheckBallsBorderCross() {
    if (!Balls) return;
    // The children are copied before any check runs, so the loop does not depend on the live child
    // list, and a ball gone before its turn is skipped.
    std::vector<pf::Ref<pf::SceneObject>> kids;
    for (pf::Transform* t : Balls->transform().children()) kids.emplace_back(&t->sceneObject());
    for (auto& k : kids)
        if (k)
            if (auto* b = k->GetComponent<ball>()) b->CheckBallCrossedBorder();
}

void mainscript::GetColorsInGame() {
    colorsDict.clear();
    if (!Balls) return;
    // Keys run from 0 without gaps: balls tagged red, blue, red give {0: red, 1: blue}.
    // SetColorsForNewBall draws a key by the map's size and relies on this.
    int k = 0;
    for (pf::Transform* t : Balls->transform().children()) {
        // A popping ball is leaving the field: its colour is no longer on offer.
        if (auto* b = t->sceneObject().GetComponent<ball>(); b && b->destroyed) continue;
        const std::string& tag = t->sceneObject().tag();
        if (tag == "centerball" || tag == "empty" || tag == "Ball") continue;
        BallColor v = BallColorFromName(tag);
        int n = static_cast<int>(v);
        if (n <= 0 || n >= 7) continue;  // not a colour tag
        bool have = false;
        for (auto& [key, c] : colorsDict) have |= c == v;
        if (!have) colorsDict[k++] = v;
    }
}

void mainscript::SetColorsForNewBall() {
    // With no colours gathered there is nothing to draw from, so the ball keeps the one it has.
    if (!boxCatapult || colorsDict.empty()) return;
    Grid* holder = boxCatapult->GetComponent<Grid>();
    pf::SceneObject* b = holder ? holder->Busy() : nullptr;
    if (!b || b->CompareTag("Ball")) return;  // a boost ball keeps its looks
    auto* cbs = b->GetComponent<ColorBallScript>();
    if (!cbs) return;
    for (auto& [key, c] : colorsDict)
        if (c == cbs->mainColor) return;
    cbs->SetColor(colorsDict[pf::Random::Range(0, static_cast<int>(colorsDict.size()))]);
}
