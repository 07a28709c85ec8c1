#include "app/game_setup.hpp"

#include <cstdlib>

#include "ads/sim_fields.hpp"
#include "app/sim/ui_hooks.hpp"
#include "clearing/bug.hpp"
#include "content/scenes/scenes.hpp"
#include "levelplay/level_start.hpp"
#include "levelplay/sim_fields.hpp"
#include "levels/names.hpp"
#include "parallax/sim_fields.hpp"
#include "platform/app/open_url.hpp"
#include "platform/app/paths.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/application.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/scene.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/render/renderer.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/ui.hpp"
#include "progress/sim_fields.hpp"
#include "scoring/score_sim_fields.hpp"
#include "shooting/aim_guide_sim.hpp"
#include "shooting/sim_fields.hpp"

#ifndef POPFIELD_CONTENT_DIR
// A relative fallback, so it depends on the working directory.
#define POPFIELD_CONTENT_DIR "content"
#endif

namespace popfield {

namespace {
// Headless runs start at a fixed device time unless --clock says otherwise.
constexpr const char* kSimDefaultClock = "2026-01-01T12:00:00Z";

std::string ContentDir() {
    const char* env = std::getenv("POPFIELD_CONTENT_DIR");
    // A variable that is set but empty counts as unset.
    return env && *env ? env : POPFIELD_CONTENT_DIR;
}
}  // namespace

bool StartGame(const Options& o, bool headless, std::string* error) {
    pf::Application::SetDevMode(o.dev);
    pf::Random::Seed(o.seed);
    if (o.clock) {
        pf::DeviceClock::SetSimulated(*o.clock);
    } else if (headless) {
        double t = 0;
        pf::DeviceClock::ParseIso(kSimDefaultClock, &t);
        pf::DeviceClock::SetSimulated(t);
    }
    pf::Resources::SetRoot(ContentDir());
    pf::Resources::SetLevelsDir(o.levelsDir);

    if (!o.dataDir.empty())
        pf::Prefs::Open(o.dataDir);
    else if (headless)
        pf::Prefs::OpenInMemory();
    else
        pf::Prefs::Open(pf::DefaultDataDir());

    pf::Input::Install();
    pf::Tween::Install();
    pf::Physics2D::Install();
    pf::Renderer::Install();
    pf::UI::Install();
    pf::Audio::Init(headless);
    // A headless run shows which pages it would open instead of opening them.
    pf::KeepUrlsInsteadOfOpening(headless);
    pf::adsdk::Setup ads;
    if (headless) ads.display = ads.video = pf::adsdk::Fill::None;
    pf::adsdk::LocalNetworks::Get().Reset(o.ads.value_or(ads));
    content::RegisterScenes();
    RegisterLevelSimFields();
    RegisterGoalSimFields();
    RegisterScoreSimFields();
    RegisterBugSimFields();
    RegisterRecordSimFields();
    RegisterAimGuideSimFields();
    RegisterShootingSimFields();
    RegisterParallaxSimFields();
    RegisterAdsSimFields();
    sim::InstallUiHooks();

    if (o.level) {
        // As if the level had been chosen on the map.
        pf::Prefs::SetInt(key::OpenLevel, *o.level);
        pf::Prefs::Flush();
        if (!pf::SceneManager::LoadSceneNow("game")) {
            *error = "the game scene is missing";
            return false;
        }
        // A player in the window goes to the map instead; no life was spent on this start.
        if (!headless && LevelStart::ReturnToMap(false)) return true;
        if (LevelStart::outcome() == LevelStart::Outcome::Failed) {
            *error =
                "level " + std::to_string(*o.level) + " could not start (see the log line above)";
            return false;
        }
    } else if (!pf::SceneManager::LoadSceneNow("loading")) {
        *error = "the loading scene is missing";
        return false;
    }
    return true;
}

// Also called after a StartGame that failed, as the level bot does, so it must cope with a game
// that is only partly up.
void StopGame() {
    pf::Application::Quit();
    // Tear the scene down while the store is open: components save what they hold when disabled.
    pf::Engine::Reset();
    // Closed only after the reset, since components may still write to the store while they are
    // torn down.
    pf::Prefs::Close();
    pf::Audio::Shutdown();
}

}  // namespace popfield
