// Score popups, the combo's sounds and pot factor, the stars and the star bar.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "levelplay/mainscript.hpp"
#include "levels/level_data.hpp"
#include "platform/audio/null_backend.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/transform.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "scoring/perfect.hpp"
#include "scoring/progress_bar_script.hpp"
#include "tests/levelplay/game_fixture.hpp"

namespace {

// Shared setup for the scoring tests. StartLevel builds and starts a small level, and the tests
// then drive mainscript directly, run frames and read back the score, stars, bar and popups.
// NewSounds compares the audio backend's voices with seen_, so a call before a step sets the
// baseline for the next one.
class Scoring : public popfield::test::GameTest {
  protected:
    // A small level with the star thresholds 300 / 600 / 900.
    mainscript& StartLevel() {
        std::string text = popfield::test::LevelText(
            2, 10, popfield::test::WithCreature(std::vector<int>(11, 1)), 3);
        const std::string extra =
            "<property name=\"STAR1\" value=\"300\"/><property name=\"STAR2\" value=\"600\"/>"
            "<property name=\"STAR3\" value=\"900\"/></properties>";
        // The 13 characters replaced are exactly "</properties>", and extra ends with the same
        // tag, so the three thresholds land inside the block and it is still closed.
        text.replace(text.find("</properties>"), 13, extra);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
        // return a reference.
        EXPECT_TRUE(Start(1, text));
        Frames(2);
        return *mainscript::Instance;
    }
    // Names of the clips started since the last call.
    std::vector<std::string> NewSounds() {
        std::vector<std::string> out;
        // The cast is to a reference, so any other backend throws here instead of giving an empty
        // list. An id already in seen_ is skipped, so a voice still listed from an earlier call is
        // not reported twice.
        for (const auto& v : dynamic_cast<pf::NullAudioBackend&>(pf::Audio::backend()).voices())
            if (seen_.insert(v.id).second) out.push_back(v.clipName);
        return out;
    }
    std::set<pf::VoiceId> seen_;
};

TEST_F(Scoring, PopupScoreAddsPointsAndShowsThemForOneSecond) {
    mainscript& m = StartLevel();
    ASSERT_EQ(mainscript::Score(), 0);
    pf::SceneObject* canvas = pf::Find("CanvasScore");
    ASSERT_NE(canvas, nullptr);
    // Children present before the popups; new ones are expected behind them, so kids[before] is
    // the 60 popup.
    const size_t before = canvas->transform().children().size();

    m.PopupScore(60, {1, 2, 0});
    m.PopupScore(100, {-1, 0, 0});
    EXPECT_EQ(mainscript::Score(), 160);

    const auto& kids = canvas->transform().children();
    ASSERT_EQ(kids.size(), before + 2);
    pf::Transform* first = kids[before];
    EXPECT_NEAR(first->position().x, 1, 1e-4);
    EXPECT_NEAR(first->position().y, 2, 1e-4);
    EXPECT_EQ(first->localScale().x, 1);
    auto* text = first->sceneObject().GetComponentInChildren<pf::UIText>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "60");

    // The popups are still there after 50 frames and gone by 70. Removing them leaves the score at
    // 160.
    Frames(50);
    EXPECT_EQ(canvas->transform().children().size(), before + 2);
    Frames(20);
    EXPECT_EQ(canvas->transform().children().size(), before);
    EXPECT_EQ(mainscript::Score(), 160);
}

TEST_F(Scoring, ComboSoundsFireAndDoubleScore) {
    mainscript& m = StartLevel();
    ASSERT_NE(m.FireEffect.get(), nullptr);
    mainscript::doubleScore = 1;
    // Drops the sounds of the level's start, so the first step sees only its own.
    NewSounds();
    // Clips are compared in order. From a combo of 6 on, two clips start at once, the factor
    // becomes 2 and the fire shows; 0 breaks the combo and undoes both.
    const struct {
        int combo;
        std::vector<std::string> sounds;
        int doubleScore;
        bool fire;
    } steps[] = {
        {1, {"combo1"}, 1, false},
        {2, {"combo2"}, 1, false},
        {3, {"combo3"}, 1, false},
        {4, {"combo4"}, 1, false},
        {5, {"combo5"}, 1, false},
        {6, {"combo6", "combo7"}, 2, true},
        {7, {"combo6", "combo7"}, 2, true},
        {8, {"combo6", "combo7"}, 2, true},
        {0, {"bugDissapier", "bugDissapier"}, 1, false},  // two spiders leave
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.combo);
        m.ComboCount(s.combo);
        EXPECT_EQ(m.ComboCount(), s.combo);
        EXPECT_EQ(NewSounds(), s.sounds);
        EXPECT_EQ(mainscript::doubleScore, s.doubleScore);
        EXPECT_EQ(m.FireEffect->activeSelf(), s.fire);
    }
}

TEST_F(Scoring, DoubleScoreFromAnEarlierLevelLastsUntilTheComboBreaks) {
    mainscript& m = StartLevel();
    mainscript::doubleScore = 2;  // left by the level before
    // Combos 1 to 5 leave the factor as they find it; only the 0 below puts it back to 1.
    for (int v = 1; v <= 5; ++v) {
        m.ComboCount(v);
        EXPECT_EQ(mainscript::doubleScore, 2) << v;
    }
    m.ComboCount(0);
    EXPECT_EQ(mainscript::doubleScore, 1);
}

TEST_F(Scoring, StarsRiseOnlyAndTheBarFollowsTheScore) {
    mainscript& m = StartLevel();
    ProgressBarScript* bar = ProgressBarScript::Instance.get();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(m.starsObject.size(), 3u);
    const float w = bar->GetComponent<pf::UIRect>()->rect().width;
    const float s1x = bar->transform().Find("Star1")->localPosition().x;
    const float s2x = bar->transform().Find("Star2")->localPosition().x;
    // Positions count from the bar's centre, hence the minus w / 2. 300 of 900 is 33.3 percent,
    // cut to 33, which gives -0.17 w; 600 of 900 is cut to 66, which gives 0.16 w.
    EXPECT_NEAR(s1x, w * 33 / 100 - w / 2, 1e-3);  // a third, in whole percent
    EXPECT_NEAR(s2x, w * 66 / 100 - w / 2, 1e-3);
    EXPECT_EQ(bar->slider->value(), 0);

    // Score with an argument sets the total, it does not add. 450 of 900 fills half the bar and
    // passes 300 but not 600, so one star.
    mainscript::Score(450);
    Frames(1);
    EXPECT_NEAR(bar->slider->value() / bar->maxWidth, 0.5f, 1e-4);
    EXPECT_EQ(m.stars, 1);
    EXPECT_TRUE(m.starsObject[0]->activeSelf());
    EXPECT_FALSE(m.starsObject[1]->activeSelf());
    EXPECT_FALSE(m.starsObject[2]->activeSelf());

    mainscript::Score(5000);  // past every threshold in one jump
    Frames(1);
    EXPECT_EQ(m.stars, 3);
    for (auto& icon : m.starsObject) EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(bar->slider->value(), bar->maxWidth);

    mainscript::Score(450);  // stars and icons never go back
    Frames(1);
    EXPECT_EQ(m.stars, 3);
    for (auto& icon : m.starsObject) EXPECT_TRUE(icon->activeSelf());
}

TEST_F(Scoring, StarBarHelpers) {
    StartLevel();
    ProgressBarScript* bar = ProgressBarScript::Instance.get();
    ASSERT_NE(bar, nullptr);
    bar->UpdateDisplay(0.25f);
    // AddValue builds on the fraction already shown: 0.25 + 0.5 = 0.75.
    bar->AddValue(0.5f);
    EXPECT_NEAR(bar->slider->value(), bar->maxWidth * 0.75f, 1e-4);
    EXPECT_FALSE(bar->IsFull());
    // A fraction above 1 is held at the full width. The slider has to be read before IsFull, which
    // resets it when it returns true.
    bar->UpdateDisplay(3);
    EXPECT_EQ(bar->slider->value(), bar->maxWidth);
    EXPECT_TRUE(bar->IsFull());  // and empties it
    EXPECT_EQ(bar->slider->value(), 0);
}

TEST_F(Scoring, PraiseKeepsItsPictureWhileShownAndHidesAfterTwoSeconds) {
    mainscript& m = StartLevel();
    pf::SceneObject* praise = m.perfect.get();
    ASSERT_NE(praise, nullptr);
    auto* img = praise->GetComponent<pf::UIImage>();
    ASSERT_NE(img, nullptr);
    ASSERT_FALSE(praise->GetComponent<Perfect>()->images.empty());

    praise->SetActive(true);
    ASSERT_NE(img->sprite, nullptr);
    Frames(60);
    // The null sprite is a marker: activating an object that is already active must not draw a new
    // picture over it.
    img->sprite = nullptr;  // a second draw would replace this
    praise->SetActive(true);
    EXPECT_EQ(img->sprite, nullptr);
    // 125 frames after the first showing, but only 65 after the second call, so that call did not
    // restart the two seconds.
    Frames(65);
    EXPECT_FALSE(praise->activeSelf());

    // Once hidden, the next activation draws a picture again and gets its own full time.
    praise->SetActive(true);
    EXPECT_NE(img->sprite, nullptr);
    Frames(125);
    EXPECT_FALSE(praise->activeSelf());
}

TEST_F(Scoring, EachLevelStartsFromZero) {
    StartLevel();
    mainscript::Score(700);
    // The game is stopped before the engine is reset, and m is taken only from the second start,
    // so nothing from the first level is used afterwards.
    popfield::StopGame();
    pf::Engine::Reset();
    mainscript& m = StartLevel();
    EXPECT_EQ(mainscript::Score(), 0);
    EXPECT_EQ(m.stars, 0);
    for (auto& icon : m.starsObject) EXPECT_FALSE(icon->activeSelf());
}

}  // namespace
