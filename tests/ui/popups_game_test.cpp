// The game scene's popups through their buttons: the continue offer, giving up, the pause
// panel, quitting a level, the win popup's stars and score, and a tap that hurries the win.
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "levelplay/game_play.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/level_data.hpp"
#include "platform/core/scene.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/init_script.hpp"
#include "tests/levelplay/game_fixture.hpp"
#include "ui/animation_manager.hpp"
#include "ui/interstitials.hpp"
#include "sound/sound_base.hpp"

namespace popfield::test {

namespace {
// Twenty-two cells of colour 1 make two full rows of 11 columns.
std::vector<int> SmallField() {
    return std::vector<int>(22, 1);
}
// Gives null when the canvas or the popup is absent. Closed popups are found too, which lets tests
// switch one on through the result.
pf::SceneObject* Popup(const char* name) {
    pf::SceneObject* canvas = pf::Find("Canvas");
    pf::Transform* t = canvas ? canvas->transform().Find(name) : nullptr;
    return t ? &t->sceneObject() : nullptr;
}
// A popup that cannot be found counts as closed.
bool Open(const char* name) {
    pf::SceneObject* p = Popup(name);
    return p && p->activeSelf();
}
// The popup must exist and carry an AnimationManager, since neither lookup is checked here.
AnimationManager& Manager(const char* name) {
    return *Popup(name)->GetComponent<AnimationManager>();
}
// Gives a running total for the clip, 0 if it has no entry yet, so tests note the number before an
// action and compare the growth.
int Played(const std::string& clip) {
    auto it = SoundBase::played().find(clip);
    return it == SoundBase::played().end() ? 0 : it->second;
}
// The path is relative to root. A missing button fails the test, but ASSERT_NE leaves only this
// helper and the caller carries on.
void Click(pf::SceneObject* root, const std::string& path) {
    pf::Transform* t = root->transform().Find(path);
    ASSERT_NE(t, nullptr) << path;
    t->sceneObject().GetComponent<pf::UIButton>()->Click();
}
// Stars are numbered from 1, as in "Image/Star1". A star that is absent counts as not shown.
bool StarShown(const char* popup, int i) {
    pf::Transform* t = Popup(popup)->transform().Find("Image/Star" + std::to_string(i));
    return t && t->sceneObject().activeSelf();
}
}  // namespace

class PopupsGameTest : public GameTest {
  protected:
    // Replaces the level's 20 moves with the given number, then enters GameOver through the
    // setter, whose routines bring up the offer. Writing the gameStatus field directly would skip
    // them.
    void StartLost(int moves = 0) {
        ASSERT_TRUE(Start(31, LevelText(0, 20, SmallField())));
        Play();
        LevelData::LimitAmount(static_cast<float>(moves));
        GamePlay::Instance->GameStatus(GameState::GameOver);
        Frames(100);  // the banner, then the offer
        ASSERT_TRUE(Open("MenuPreGameOver"));
    }
};

TEST_F(PopupsGameTest, ContinueOfferCostsExactlyItsPrice) {
    struct Case {
        int gems;
        bool continues;
    };
    // Twelve gems is the exact price and leaves 0, 11 is one short, and 40 leaves 28.
    for (Case c : {Case{12, true}, Case{11, false}, Case{40, true}}) {
        SCOPED_TRACE(c.gems);
        StartLost();
        // AddGems takes a change, not a balance: holding 20 and wanting 12 adds -8.
        InitScript::Instance->AddGems(c.gems - InitScript::Gems);
        // A variable called ads does not hide the namespace: a name before :: is looked up among
        // namespaces and types only, so ads::Requested() still works below.
        const int ads = ads::Requested().total();
        const int videos = ads::Requested().vidra;
        Click(Popup("MenuPreGameOver"), "Image/Continue");
        if (c.continues) {
            EXPECT_EQ(InitScript::Gems, c.gems - 12);
            EXPECT_EQ(LevelData::LimitAmount(), 12);
            EXPECT_FALSE(Open("MenuPreGameOver"));
            EXPECT_EQ(GamePlay::Instance->GameStatus(), GameState::WaitAfterClose);
            Frames(62);
            EXPECT_EQ(GamePlay::Instance->GameStatus(), GameState::Playing);
        } else {
            EXPECT_EQ(InitScript::Gems, c.gems);
            EXPECT_EQ(LevelData::LimitAmount(), 0);
            EXPECT_TRUE(Open("MenuPreGameOver"));
            EXPECT_EQ(ads::Requested().vidra, videos + 1);  // a video is offered instead
        }
        EXPECT_GT(ads::Requested().total(), ads);  // every Play asks for an interstitial
        // Gives the next case a fresh game. Ending on SetUp keeps the pair balanced, as the
        // framework calls TearDown once more after the test.
        TearDown();
        SetUp();
    }
}

TEST_F(PopupsGameTest, GivingUpOpensTheLostPopupAndItsPlayGoesToTheMap) {
    StartLost();
    // Read once the offer is open, so sounds played while losing the level are not counted.
    const int lost = Played("gameOver"), closing = Played("swish1");
    const int lives = InitScript::Lifes;
    Click(Popup("MenuPreGameOver"), "Image/Close");
    EXPECT_FALSE(Open("MenuPreGameOver"));
    // No frame runs after the click, so the offer has to close and the lost popup open within the
    // click itself.
    EXPECT_TRUE(Open("MenuGameOver"));
    EXPECT_EQ(Played("gameOver"), lost + 1);
    EXPECT_EQ(Played("swish1"), closing + 1);
    Click(Popup("MenuGameOver"), "Image/Play");
    Frames(1);
    EXPECT_EQ(pf::SceneManager::activeSceneName(), "map");
    EXPECT_EQ(InitScript::Lifes, lives);  // the life stays spent
}

TEST_F(PopupsGameTest, PausePanelHoldsPlayAndClosingItResumesOneSecondLater) {
    ASSERT_TRUE(Start(31, LevelText(0, 20, SmallField())));
    Play();
    pf::SceneObject* hud = pf::Find("CanvasHud");
    ASSERT_NE(hud, nullptr);
    Click(hud, "PauseButton");
    EXPECT_TRUE(Open("Settings"));
    EXPECT_EQ(GamePlay::Instance->GameStatus(), GameState::Pause);
    Click(Popup("Settings"), "Image/Resume");
    EXPECT_FALSE(Open("Settings"));
    EXPECT_EQ(GamePlay::Instance->GameStatus(), GameState::WaitAfterClose);
    // Brackets the one-second wait: still waiting after 58 frames, playing after 62, which allows
    // two frames either side of 60.
    Frames(58);
    EXPECT_EQ(GamePlay::Instance->GameStatus(), GameState::WaitAfterClose);
    Frames(4);
    EXPECT_EQ(GamePlay::Instance->GameStatus(), GameState::Playing);

    // Closing a popup in any other state leaves the state alone.
    for (GameState s : {GameState::Playing, GameState::GameOver, GameState::PreTutorial}) {
        // Written to the field so that the state's routines do not start; entering GameOver
        // through the setter would bring up the continue offer.
        GamePlay::Instance->gameStatus = s;
        Popup("Settings")->SetActive(true);
        Manager("Settings").CloseMenu();
        // Longer than the one-second resume, so a late change to Playing would be caught.
        Frames(70);
        EXPECT_EQ(GamePlay::Instance->GameStatus(), s);
    }
    // The pause button does nothing while a level is being won or lost.
    GamePlay::Instance->gameStatus = GameState::GameOver;
    Click(hud, "PauseButton");
    EXPECT_FALSE(Open("Settings"));
}

TEST_F(PopupsGameTest, QuittingALevelGivesTheLifeBackAndLoadsTheMap) {
    ASSERT_TRUE(Start(31, LevelText(0, 20, SmallField())));
    Play();
    InitScript::Instance->SpendLife(1);  // as Play on the map did
    // Read after the life is spent, so one more means exactly that life came back. The click
    // returns it before any frame runs.
    const int lives = InitScript::Lifes;
    Click(pf::Find("CanvasHud"), "PauseButton");
    Click(Popup("Settings"), "Image/Quit");
    EXPECT_EQ(InitScript::Lifes, lives + 1);
    Frames(1);
    EXPECT_EQ(pf::SceneManager::activeSceneName(), "map");
}

TEST_F(PopupsGameTest, WinPopupLightsTheStarsOneByOneWithAHitEach) {
    struct Case {
        int score, stars;
    };
    // Against thresholds of 100, 200 and 300, a score of 50 reaches none, 250 passes two and 400
    // passes all three.
    for (Case c : {Case{50, 0}, Case{250, 2}, Case{400, 3}}) {
        SCOPED_TRACE(c.stars);
        ASSERT_TRUE(Start(31, LevelText(0, 20, SmallField(), 3, {100, 200, 300})));
        Play();
        mainscript::Score(c.score);  // the stars follow the score
        Frames(1);
        ASSERT_EQ(mainscript::Instance->stars, c.stars);
        const int hits = Played("hit");
        // Opened directly instead of through a win, so no bonus shots add to the score set above.
        Popup("MenuComplete")->SetActive(true);
        Frames(14);  // the opening animation
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(StarShown("MenuComplete", i), i == 1 && c.stars > 0);
        EXPECT_EQ(Played("hit"), hits);  // the sound comes half a second after the star
        // Two seconds, or four half-second waits: one for each of up to three hits and one to
        // spare.
        Frames(30 * 4);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(StarShown("MenuComplete", i), i <= c.stars);
        EXPECT_EQ(Played("hit"), hits + c.stars);
        TearDown();
        SetUp();
    }
}

TEST_F(PopupsGameTest, WinScoreCountsUpByFiveHundredAFrameThenShowsTheExactScore) {
    struct Case {
        int score;
        std::vector<std::string> shown;
    };
    // The count shows each multiple of 500 up to the score, then the exact score. So 2150 follows
    // 2000, while 1000 and 0 appear twice, once as a step and once as the final value.
    const Case cases[] = {{2150, {"0", "500", "1000", "1500", "2000", "2150"}},
                          {0, {"0", "0"}},
                          {1000, {"0", "500", "1000", "1000"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        ASSERT_TRUE(Start(31, LevelText(0, 20, SmallField())));
        Play();
        mainscript::Score(c.score);
        pf::SceneObject* popup = Popup("MenuComplete");
        auto* text =
            popup->transform().Find("Image/Scores")->sceneObject().GetComponent<pf::UIText>();
        // Marks the label as not yet written. It must be set before the popup opens, so the loop
        // can skip the frames before the count starts.
        text->text = "-";
        popup->SetActive(true);
        // From the first frame of the count: one step a frame, then the exact score stays.
        std::vector<std::string> seen;
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            if (text->text != "-") seen.push_back(text->text);
        }
        // Checked before the resize, which would pad a short list with empty strings. The resize
        // itself drops the repeats of the final score.
        ASSERT_GE(seen.size(), c.shown.size());
        seen.resize(c.shown.size());
        EXPECT_EQ(seen, c.shown);
        EXPECT_EQ(text->text, std::to_string(c.score));
        TearDown();
        SetUp();
    }
}

// A tap while the bonus shots fly brings the popup sooner, with the same shots, score and stars.
// Each win runs in a child process of its own, so both start from the same state.
TEST_F(PopupsGameTest, TapDuringTheBonusShotsHurriesTheWinButKeepsItsResult) {
    // Travels through the pipe as raw bytes, so it may hold only plain values, no strings or
    // pointers. A field still at -1 was not filled in.
    struct Outcome {
        int score = -1, stars = -1, shots = -1, frames = -1;
    };
    auto win = [this](bool tap) {
        Outcome o;
        int fd[2];
        if (pipe(fd) != 0) return o;
        // The child gets a copy of the parent's memory. The parent starts no level itself, so the
        // first win leaves nothing behind for the second.
        const pid_t pid = fork();
        if (pid == 0) {
            close(fd[0]);
            Outcome c;
            c.frames = 0;
            if (Start(1, LevelText(0, 12, std::vector<int>(44, 1), 3, {100, 200, 300}))) {
                Play();
                GamePlay::Instance->GameStatus(GameState::Win);
                // Gives up after 2400 frames, 40 seconds of play, if the popup does not open.
                for (; c.frames < 60 * 40 && !Open("MenuComplete"); ++c.frames) {
                    // Pressed at frame 180, three seconds into the win, and released one frame
                    // later.
                    if (tap && c.frames == 60 * 3) pf::Input::QueuePointerDown({360, 640});
                    if (tap && c.frames == 60 * 3 + 1) pf::Input::QueuePointerUp({360, 640});
                    Frames(1);
                }
                c.score = mainscript::Score();
                c.stars = mainscript::Instance->stars;
                c.shots = GamePlay::Instance->bonusShots;
            }
            const ssize_t n = write(fd[1], &c, sizeof c);
            // Ends the child on the spot; returning would let it carry on with the rest of the
            // test run as a second copy.
            _exit(n == sizeof c ? 0 : 1);
        }
        // With this end left open, read would wait forever if the child died before writing.
        // Closed, read returns 0 and the size check fails.
        close(fd[1]);
        const ssize_t n = read(fd[0], &o, sizeof o);
        close(fd[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_EQ(n, static_cast<ssize_t>(sizeof o));
        return o;
    };
    const Outcome calm = win(false), hurried = win(true);
    // One bonus shot for each of the level's 12 moves, none of which was played.
    EXPECT_EQ(calm.shots, 12);
    EXPECT_EQ(hurried.shots, calm.shots);
    EXPECT_EQ(hurried.score, calm.score);
    EXPECT_EQ(hurried.stars, calm.stars);
    // Must be more than 30 frames, half a second, sooner, so a difference of a few frames does not
    // pass.
    EXPECT_LT(hurried.frames, calm.frames - 30) << "not sooner";
}

}  // namespace popfield::test
