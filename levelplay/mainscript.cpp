#include "levelplay/mainscript.hpp"

#include "field/ball.hpp"
#include "field/color_ball_script.hpp"
#include "field/creator_ball.hpp"
#include "field/grid.hpp"
#include "levelplay/field_start.hpp"
#include "levels/level_data.hpp"
#include "levels/names.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/check.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/prefs/prefs.hpp"
#include "progress/init_script.hpp"
#include "shooting/launcher.hpp"
#include "sound/sound_base.hpp"
#include "state/game_status.hpp"

pf::Ref<mainscript> mainscript::Instance;

namespace {
// The field's builder starts the level when it wakes.
[[maybe_unused]] const bool kBuilderStartsLevel =
    (creatorBall::levelStart = &StartLevelOnField, true);
}  // namespace

mainscript& mainscript::Live() {
    PF_CHECK(Instance, "no level controller in a started level");
    return *Instance;
}

std::string mainscript::MissingSceneValue() const {
    const std::pair<bool, const char*> needs[] = {
        {static_cast<bool>(creatorBall_), "mainscript.creatorBall (\"Creator\")"},
        {static_cast<bool>(Balls), "mainscript.Balls"},
        {static_cast<bool>(TopBorder), "mainscript.TopBorder"},
        {static_cast<bool>(boxCatapult), "mainscript.boxCatapult"},
        {boxCatapult && boxCatapult->GetComponent<Grid>(), "a Grid on mainscript.boxCatapult"},
        {static_cast<bool>(boxSecond), "mainscript.boxSecond"},
        {boxSecond && boxSecond->GetComponent<Grid>(), "a Grid on mainscript.boxSecond"},
        {static_cast<bool>(popupScore), "mainscript.popupScore"},
        {static_cast<bool>(perfect), "mainscript.perfect"},
        {static_cast<bool>(FireEffect), "mainscript.FireEffect"},
        {static_cast<bool>(arrows), "mainscript.arrows"},
        {TotalTargets > 0, "mainscript.TotalTargets (above 0)"},
    };
    for (const auto& [there, name] : needs)
        if (!there) return name;
    for (size_t i = 0; i < 3; ++i)
        if (i >= starsObject.size() || !starsObject[i])
            return "mainscript.starsObject[" + std::to_string(i) + "]";
    return "";
}

void mainscript::Awake() {
    InstallBallFlight();
    // Opened without passing through the map: the level still needs a player record.
    if (!InitScript::Instance) sceneObject().AddComponent<InitScript>();
    currentLevel = pf::Prefs::GetInt(key::OpenLevel, 1);
    StopControl = false;
    animTable.clear();
    if (pf::SceneObject* music = pf::Find("Music"))
        if (auto* src = music->GetComponent<pf::AudioSource>())
            src->SetVolume(static_cast<float>(pf::Prefs::GetInt(key::Music, 0)));
    if (SoundBase* bank = SoundBase::Instance.get())
        if (auto* src = bank->sceneObject().GetComponent<pf::AudioSource>())
            src->SetVolume(static_cast<float>(pf::Prefs::GetInt(key::Sound, 0)));
    if (pf::SceneObject* creator = pf::Find("Creator"))
        creatorBall_ = creator->GetComponent<creatorBall>();
    // A scene that lacks a value is refused when the builder starts the level (it names what is
    // missing); the routines rely on every value, so they do not start on such a scene.
    if (!MissingSceneValue().empty()) return;
    StartRoutine(ShowArrows());
    StartRoutine(CheckColors());
}

void mainscript::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    Instance = this;
    BindLevel(*this, *this);
    SubscribeToLevel();
    score = 0;
    if (pf::Prefs::GetInt(key::NoSound, 0) == 1) noSound = true;
    SetGameState(GameState::BlockedGame);
}

pf::Routine mainscript::ShowArrows() {
    for (;;) {
        co_await pf::Wait(30);
        if (CurrentGameState() == GameState::Playing) arrows->SetActive(true);
        co_await pf::Wait(3);
        arrows->SetActive(false);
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

