#include "levelplay/game_play.hpp"

#include <string>
#include <vector>

#include "field/ball.hpp"
#include "field/grid.hpp"
#include "levelplay/mainscript.hpp"
#include "levelplay/scene_contract.hpp"
#include "levels/level_data.hpp"
#include "levels/names.hpp"
#include "platform/core/application.hpp"
#include "platform/core/check.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/prefs/prefs.hpp"
#include "progress/init_script.hpp"
#include "scoring/score.hpp"
#include "sound/sound_base.hpp"

pf::Ref<GamePlay> GamePlay::Instance;

void SetPopupActive(const char* parent, const char* child, bool on) {
    pf::SceneObject* p = pf::Find(parent);
    pf::Transform* t = p ? p->transform().Find(child) : nullptr;
    PF_CHECK(t, std::string("no \"") + parent + "/" + child + "\" in the scene");
    if (t) t->sceneObject().SetActive(on);
}

namespace {
void PlayClip(std::shared_ptr<pf::AudioClip> SoundBase::*clip) {
    if (SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->*clip);
}

std::vector<ball*> BallsBelow(pf::SceneObject& parent) {
    return parent.GetComponentsInChildren<ball>(true);
}
}  // namespace

void GamePlay::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    Instance = this;
    BindGameStatus(*this,
                   {[this] { return GameStatus(); }, [this](GameState s) { GameStatus(s); }});
}

GameState GamePlay::GameStatus() const {
    return Instance ? Instance->gameStatus : gameStatus;
}

GameState GamePlay::Current(GameState none) {
    return CurrentGameState(none);
}

void GamePlay::SetCurrent(GameState value) {
    SetGameState(value);
}

void GamePlay::GameStatus(GameState value) {
    GamePlay* self = Instance ? Instance.get() : this;
    const GameState s = self->gameStatus;
    // Setting the state already held does nothing, so a repeated GameOver does not start a second
    // loss sequence. WaitAfterClose is the exception: each request starts its own one-second
    // pause.
    if (value == s) {
        if (value == GameState::WaitAfterClose) self->StartRoutine(self->WaitAfterClose());
        return;
    }
    switch (value) {
        case GameState::GameOver:
            self->StartRoutine(self->LoseAction());
            break;
        case GameState::Win:
            // `winStarted` stays set once the sequence has begun, so a Win reached again by way of
            // another state does not pay out a second life.
            if (!self->winStarted) self->StartRoutine(self->WinAction());
            break;
        case GameState::WaitAfterClose:
            self->StartRoutine(self->WaitAfterClose());
            break;
        case GameState::PreTutorial:
            if (s != GameState::Playing) self->ShowPreTutorial();
            break;
        case GameState::Tutorial:
            // Coming from PreTutorial, for instance, Tutorial is stored as Playing; only a change
            // from Playing keeps it as Tutorial.
            if (s != GameState::Playing) value = GameState::Playing;
            break;
        default:
            break;
    }
    self->gameStatus = value;
}

void GamePlay::ShowPreTutorial() {
    SetPopupActive("Canvas", "PreTutorial", true);
}

pf::Routine GamePlay::WaitAfterClose() {
    co_await pf::Wait(1);
    GameStatus(GameState::Playing);
}

bool GamePlay::StoreBest(int stars, int score) {
    const int level = mainscript::Live().currentLevel;
    bool wrote = false;
    if (InitScriptName::StoredStars(level) < stars) {
        pf::Prefs::SetInt(InitScriptName::StarsKey(level), stars);
        wrote = true;
    }
    if (InitScriptName::StoredScore(level) < score) {
        pf::Prefs::SetInt(InitScriptName::ScoreKey(level), score);
        wrote = true;
    }
    return wrote;
}

void GamePlay::StoreWin() {
    mainscript* m = &mainscript::Live();
    m->UpdateStars();  // the frame loop lights this frame's stars only after the end rules
    GrantWinStar(*m);
    StoreBest(m->stars, mainscript::Score());
    // What the player earned must survive a crash, a quit or a closed window from now on.
    pf::Prefs::Flush();
}

void GamePlay::LateUpdate() {
    // The bonus shots of the win sequence light more stars and raise the score for seconds: each
    // is stored in the frame the HUD first shows it, so a quit or a kill keeps what was seen.
    if (winStarted && StoreBest(mainscript::Live().stars, mainscript::Score())) pf::Prefs::Flush();
}

pf::Routine GamePlay::WinAction() {
    winStarted = true;
    // The sequence lasts many seconds: the win is the player's from its first moment.
    StoreWin();
    if (InitScript* record = InitScript::Instance.get()) record->AddLife(1);
    SetPopupActive("Canvas", "LevelCleared", true);
    scene_contract::Need("Music")->SetActive(false);
    PlayClip(&SoundBase::winSound);
    co_await pf::Wait(1);

    if (LevelData::Rules().winUncoversPots) {
        co_await pf::Wait(1);
        SetPopupActive("CanvasPots", "Black", false);
        co_await pf::Wait(0.5);
    }

    for (pf::SceneObject* o : pf::FindObjectsWithTag(tag::FreeBall))
        if (auto* b = o->GetComponent<ball>()) b->StartFall();
    std::vector<pf::Ref<ball>> fieldBalls;
    for (ball* b : BallsBelow(*scene_contract::Need("-Ball"))) {
        b->StartFall();
        fieldBalls.emplace_back(b);
    }

    // One bonus shot per move left, one per frame as the launcher refills the catapult.
    std::vector<pf::Ref<pf::SceneObject>> fired;
    while (LevelData::LimitAmount() > 0) {
        mainscript* m = &mainscript::Live();
        Grid* holder = &m->Catapult();
        if (pf::SceneObject* shot = holder->Busy()) {
            const bool again = ball::findInArray(fired, shot);
            holder->Busy(nullptr);
            // A ball already on its way costs no second move.
            if (!again) {
                fired.emplace_back(shot);
                ++bonusShots;
                LevelData::LimitAmount(LevelData::LimitAmount() - 1);
                shot->transform().SetParent(&m->Balls->transform());
                shot->SetTag(tag::FreeBall);
                if (auto* b = shot->GetComponent<ball>()) b->PushBallAFterWin();
            }
        }
        co_await pf::EndOfFrame();
    }
    for (auto& b : fieldBalls)
        if (b) b->StartFall();
    // Waited in short steps, so a tap now still cuts it short.
    const double settleFrom = pf::Time::time();
    while (pf::Time::time() - settleFrom < (hurried ? kHurriedSettleWait : kSettleWait))
        co_await pf::NextFrame();

    for (;;) {
        if (pf::FindObjectsWithTag(tag::FreeBall).empty()) {
            PlayClip(&SoundBase::aplauds);
            StoreWin();  // the bonus shots may have raised the score
            SetPopupActive("Canvas", "LevelCleared", false);
            SetPopupActive("Canvas", "MenuComplete", true);
            co_return;
        }
        if (hurried)
            co_await pf::NextFrame();
        else
            co_await pf::Wait(0.1);
    }
}

pf::Routine GamePlay::LoseAction() {
    PlayClip(&SoundBase::OutOfMoves);
    SetPopupActive("Canvas", "OutOfMoves", true);
    co_await pf::Wait(1.5);
    SetPopupActive("Canvas", "OutOfMoves", false);
    // Moves are counted again after the pause, so any gained in those 1.5 s keep this menu closed.
    if (LevelData::LimitAmount() <= 0) SetPopupActive("Canvas", "MenuPreGameOver", true);
    co_await pf::Wait(0.1);
}

void GamePlay::Update() {
    if (winStarted && !hurried && gameStatus == GameState::Win && pf::Input::GetMouseButtonDown(0))
        hurried = true;
    // Desktop development only (--dev), never on the phone.
    if (!pf::Application::isDevMode()) return;
    if (pf::Input::GetKeyDown(pf::Key::W)) GameStatus(GameState::Win);
    if (pf::Input::GetKeyDown(pf::Key::L)) {
        // Moves go to zero first, because the loss sequence opens its menu only when none are
        // left.
        LevelData::LimitAmount(0);
        GameStatus(GameState::GameOver);
    }
    if (pf::Input::GetKeyDown(pf::Key::D)) {
        // Destroying all field balls belongs to the popping subsystem (destroyAllballs).
        mainscript::Live().destroyAllballs();
    }
    if (pf::Input::GetKeyDown(pf::Key::M)) LevelData::LimitAmount(1);
}
