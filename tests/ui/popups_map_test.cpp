// The map's popups on a small map scene of their own: the canvas with BuildMapPopups, the
// record and the sound bank, as the map scene holds them.
#include <gtest/gtest.h>

#include <string>

#include "content/assets/assets.hpp"
#include "content/scenes/popups_content.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/init_script.hpp"
#include "sound/sound_base.hpp"
#include "ui/animation_manager.hpp"
#include "ui/interstitials.hpp"
#include "ui/tutorial.hpp"

namespace popfield::test {

namespace {
void BuildTestMap() {
    pf::SceneObject* bank = pf::CreateObject("SoundBase");
    bank->AddComponent<pf::AudioSource>()->SetPlayOnAwake(false);
    auto* sb = bank->AddComponent<SoundBase>();
    sb->click = content::ClipNamed("click");
    sb->swish = {content::ClipNamed("swish0"), content::ClipNamed("swish1")};
    sb->coins = content::ClipNamed("coins");
    pf::CreateObject("Music")->AddComponent<pf::AudioSource>()->SetPlayOnAwake(false);
    pf::SceneObject* canvas = pf::CreateObject("Canvas");
    canvas->AddComponent<pf::Canvas>()->sortingOrder = 10;
    content::BuildMapPopups(*canvas);
    pf::CreateObject("Record")->AddComponent<InitScript>();
}

// Finds hidden popups too, which is how MenuPlay can be switched off and on again within one test.
// The pointer belongs to the current scene and has to be fetched again after a relaunch.
pf::SceneObject* Popup(const char* name) {
    pf::Transform* t = pf::Find("Canvas")->transform().Find(name);
    return t ? &t->sceneObject() : nullptr;
}
// A popup that does not exist counts as closed, so a false result alone does not prove that the
// name is right.
bool Open(const char* name) {
    pf::SceneObject* p = Popup(name);
    return p && p->activeSelf();
}
// The assertion leaves only this helper, not the test that called it: after a wrong path the test
// goes on without the click.
void Click(pf::SceneObject* root, const std::string& path) {
    pf::Transform* t = root->transform().Find(path);
    ASSERT_NE(t, nullptr) << path;
    t->sceneObject().GetComponent<pf::UIButton>()->Click();
}
}  // namespace

class PopupsMapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The engine and the store are both fresh before Launch, because popups read stored values
        // while the scene comes up.
        pf::Engine::Reset();
        pf::Prefs::OpenInMemory();
        Launch();
    }
    void TearDown() override {
        pf::Engine::Reset();
        pf::Prefs::Close();
    }
    // The map scene, as a run opens it.
    void Launch() {
        // Tests also call Launch after an Engine::Reset of their own, so the registration is
        // repeated each time instead of being expected to outlive the reset.
        pf::SceneManager::Register("map", BuildTestMap);
        ASSERT_TRUE(pf::SceneManager::LoadSceneNow("map"));
    }
    void Frames(int n) {
        // A fixed step keeps the timing independent of the machine: 20 frames are a third of a
        // second of game time.
        for (int i = 0; i < n; ++i) pf::Engine::Get().Tick(1.0 / 60.0);
    }
    void Choose(int level) {
        // The level has to be stored before the popup is shown, since AnimationManager::OnEnable
        // reads it at that moment to light the stars.
        pf::Prefs::SetInt("OpenLevel", level);
        Popup("MenuPlay")->SetActive(true);
        Frames(20);
    }
};

TEST_F(PopupsMapTest, PlayWithoutLivesOpensTheShopAndSpendsNothing) {
    // A new record starts with five lives, so this leaves none.
    InitScript::Instance->SpendLife(5);
    ASSERT_EQ(InitScript::Lifes, 0);
    Choose(4);
    // The request counter is a global that a reset of the engine does not touch, so the test
    // compares with the count before the click.
    const int ads = ads::Requested().admob;
    Click(Popup("MenuPlay"), "Image/Play");
    // A scene load takes effect on a later frame. Without these frames the check that the map is
    // still active could not catch a wrong load.
    Frames(2);
    EXPECT_TRUE(Open("LiveShop"));
    EXPECT_EQ(InitScript::Lifes, 0);
    EXPECT_EQ(pf::Prefs::GetInt("Lifes", -1), 0);
    EXPECT_EQ(pf::SceneManager::activeSceneName(), "map");
    EXPECT_EQ(ads::Requested().admob, ads + 1);  // the interstitial request still happens
}

TEST_F(PopupsMapTest, PlayWithALifeSpendsItAndLoadsTheGame) {
    // An empty scene is enough, as only the name of the active scene is checked.
    pf::SceneManager::Register("game", [] {});
    Choose(2);
    Click(Popup("MenuPlay"), "Image/Play");
    // The life is gone at the click itself, one frame before the scene changes.
    EXPECT_EQ(InitScript::Lifes, 4);
    Frames(1);
    EXPECT_EQ(pf::SceneManager::activeSceneName(), "game");
}

TEST_F(PopupsMapTest, MenuPlayShowsTheStoredStarsOfTheChosenLevel) {
    for (int stars : {0, 1, 3}) {
        pf::Prefs::SetInt(InitScriptName::StarsKey(6), stars);
        Choose(6);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(Popup("MenuPlay")
                          ->transform()
                          .Find("Image/Star" + std::to_string(i))
                          ->sceneObject()
                          .activeSelf(),
                      i <= stars)
                << stars << " stars, slot " << i;
        // Hidden so that the next Choose shows it anew and the stars are read again.
        Popup("MenuPlay")->SetActive(false);
    }
}

TEST_F(PopupsMapTest, LifeShopRefillsForThePriceOnItsButton) {
    struct Case {
        int gems;
        bool bought;
    };
    pf::SceneObject* shop = Popup("LiveShop");
    // Read from the same text that BuyLife parses, so the test follows the price when the content
    // changes.
    const int price = std::stoi(
        shop->transform().Find("Image/Buy/Price")->sceneObject().GetComponent<pf::UIText>()->text);
    // One gem too few, then exactly enough. Each round starts from two lives (5 - 3), below the
    // cap, so the shop can open.
    for (Case c : {Case{price - 1, false}, Case{price, true}}) {
        InitScript::Instance->RestoreLifes();
        InitScript::Instance->SpendLife(3);
        // Adds the difference to land on c.gems exactly: the second round still holds price - 1
        // gems and gets one more.
        InitScript::Instance->AddGems(c.gems - InitScript::Gems);
        Popup("MenuPlay")->SetActive(false);
        shop->GetComponent<AnimationManager>()->BuyLifeShop();
        ASSERT_TRUE(Open("LiveShop"));
        Click(shop, "Image/Buy");
        EXPECT_EQ(InitScript::Lifes, c.bought ? 5 : 2) << c.gems;
        EXPECT_EQ(InitScript::Gems, c.bought ? 0 : c.gems) << c.gems;
        EXPECT_EQ(Open("LiveShop"), !c.bought) << c.gems;
        shop->SetActive(false);
    }
    // With every life there, the shop does not open.
    InitScript::Instance->RestoreLifes();
    shop->GetComponent<AnimationManager>()->BuyLifeShop();
    EXPECT_FALSE(Open("LiveShop"));
}

TEST_F(PopupsMapTest, SoundAndMusicTogglesAreStoredAndShownAfterARestart) {
    pf::SceneObject* settings = Popup("Settings");
    Click(pf::Find("CanvasMenuButtons"), "SettingsButton");
    ASSERT_TRUE(Open("Settings"));
    pf::SceneObject* soundOff = &settings->transform().Find("Image/SoundOff/Off")->sceneObject();
    pf::SceneObject* musicOff = &settings->transform().Find("Image/MusicOff/Off")->sceneObject();
    EXPECT_FALSE(soundOff->activeSelf());
    Click(settings, "Image/SoundOff");
    EXPECT_TRUE(soundOff->activeSelf());
    EXPECT_EQ(pf::Prefs::GetInt("Sound", -1), 0);
    EXPECT_EQ(SoundBase::Instance->sceneObject().GetComponent<pf::AudioSource>()->volume(), 0);
    // The first click stores 0 and the second stores 1, so the final value shows that the toggle
    // goes both ways.
    Click(settings, "Image/MusicOff");
    Click(settings, "Image/MusicOff");  // on again
    EXPECT_FALSE(musicOff->activeSelf());
    EXPECT_EQ(pf::Prefs::GetInt("Music", -1), 1);

    // A new map scene (the store stays): the markers follow the stored values.
    pf::Engine::Reset();
    Launch();
    Click(pf::Find("CanvasMenuButtons"), "SettingsButton");
    // The earlier pointers went with the old scene, so the popup is looked up again.
    settings = Popup("Settings");
    EXPECT_TRUE(settings->transform().Find("Image/SoundOff/Off")->sceneObject().activeSelf());
    EXPECT_FALSE(settings->transform().Find("Image/MusicOff/Off")->sceneObject().activeSelf());
    // The direction of the toggle comes from its marker, so storing 1 here shows that the marker
    // was restored from the store and not just drawn.
    Click(settings, "Image/SoundOff");
    EXPECT_EQ(pf::Prefs::GetInt("Sound", -1), 1);
}

TEST_F(PopupsMapTest, HelpShowsThePageOfTheLevelLastChosen) {
    struct Case {
        int level;
        int page;
    };
    // Page -1 means that the level has no help page. Info switches the popup on in any case, so
    // for these levels it has to end up closed again.
    for (Case c : {Case{1, 0}, Case{8, 7}, Case{11, 8}, Case{41, 12}, Case{9, -1}, Case{12, -1}}) {
        SCOPED_TRACE(c.level);
        pf::Engine::Reset();
        pf::Prefs::SetInt("OpenLevel", c.level);
        Launch();
        Popup("Tutorial")->GetComponent<AnimationManager>()->Info();
        auto* t = Popup("Tutorial")->GetComponent<Tutorial>();
        EXPECT_EQ(t->page(), c.page);
        EXPECT_EQ(Open("Tutorial"), c.page >= 0);
        if (c.page >= 0) {
            EXPECT_EQ(t->label->text, t->labels[static_cast<size_t>(c.page)]);
            EXPECT_EQ(t->picture->sprite, t->pictureOf(c.page));
            // Without this the comparison above would also pass with two null pictures.
            EXPECT_NE(t->picture->sprite, nullptr);
        }
    }
}

}  // namespace popfield::test
