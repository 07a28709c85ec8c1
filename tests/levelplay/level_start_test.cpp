// A game scene that lacks a value the level needs is refused when the level starts, by name,
// before anything runs on it (a scene without the catapult box used to start and then loop for
// ever in the win sequence).
#include <functional>

#include "content/scenes/game_scene.hpp"
#include "field/color_ball_script.hpp"
#include "field/creator_ball.hpp"
#include "field/grid.hpp"
#include "levelplay/level_start.hpp"
#include "levelplay/mainscript.hpp"
#include "levelplay/scene_contract.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "tests/levelplay/game_fixture.hpp"
#include "sound/sound_base.hpp"

namespace popfield::test {

namespace {

// The smallest scene the level start accepts: the controller and the builder with every value
// they need, each a plain object. `spoil` then takes one away.
void BuildSmallScene(const std::function<void(mainscript&, creatorBall&)>& spoil) {
    auto* ms = pf::CreateObject("Main Camera")->AddComponent<mainscript>();
    pf::SceneObject* meshes = pf::CreateObject("-Meshes");
    auto* builder = pf::CreateObject("Creator", &meshes->transform())->AddComponent<creatorBall>();
    ms->Balls = pf::CreateObject("-Ball", &meshes->transform());
    builder->ball_hd = pf::Template("ball", [](pf::SceneObject&) {});
    builder->cellTemplate = pf::Template("Mesh", [](pf::SceneObject&) {});
    ms->TopBorder = pf::CreateObject("TopBorder");
    ms->boxCatapult = pf::CreateObject("boxCatapult");
    ms->boxCatapult->AddComponent<Grid>();
    ms->boxSecond = pf::CreateObject("boxSecond");
    ms->boxSecond->AddComponent<Grid>();
    ms->popupScore = pf::Template("PopupScore", [](pf::SceneObject&) {});
    ms->perfect = pf::CreateObject("Perfect");
    ms->FireEffect = pf::CreateObject("FireEffect");
    ms->arrows = pf::CreateObject("arrows");
    for (int i = 0; i < 3; ++i) ms->starsObject.emplace_back(pf::CreateObject("StarIcon"));
    ms->TotalTargets = 6;
    spoil(*ms, *builder);
}

struct Case {
    const char* lacks;  // as the log line names it
    std::function<void(mainscript&, creatorBall&)> spoil;
};

}  // namespace

TEST_F(GameTest, SceneLackingAValueTheLevelNeedsIsRefusedByName) {
    // The real start-up (prefs, physics, the scenes), then our scene in place of "game".
    Options o;
    std::string error;
    ASSERT_TRUE(StartGame(o, true, &error)) << error;

    const Case cases[] = {
        {"mainscript.boxCatapult", [](mainscript& m, creatorBall&) { m.boxCatapult.reset(); }},
        {"a Grid on mainscript.boxCatapult",
         [](mainscript& m, creatorBall&) { m.boxCatapult = pf::CreateObject("bareBox"); }},
        {"mainscript.boxSecond", [](mainscript& m, creatorBall&) { m.boxSecond.reset(); }},
        {"mainscript.Balls", [](mainscript& m, creatorBall&) { m.Balls.reset(); }},
        {"mainscript.TopBorder", [](mainscript& m, creatorBall&) { m.TopBorder.reset(); }},
        {"mainscript.popupScore", [](mainscript& m, creatorBall&) { m.popupScore = {}; }},
        {"mainscript.starsObject[2]",
         [](mainscript& m, creatorBall&) { m.starsObject.pop_back(); }},
        {"mainscript.TotalTargets (above 0)",
         [](mainscript& m, creatorBall&) { m.TotalTargets = 0; }},
        {"creatorBall.cellTemplate", [](mainscript&, creatorBall& b) { b.cellTemplate = {}; }},
        {"creatorBall.ball_hd", [](mainscript&, creatorBall& b) { b.ball_hd = {}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lacks);
        logs.clear();
        LevelStart::Reset();
        pf::SceneManager::Register("small", [&c] { BuildSmallScene(c.spoil); });
        ASSERT_TRUE(pf::SceneManager::LoadSceneNow("small"));
        EXPECT_EQ(LevelStart::outcome(), LevelStart::Outcome::Failed);
        const std::string want = std::string("level: the scene lacks ") + c.lacks + ";";
        bool logged = false;
        for (const std::string& l : logs) logged |= l.rfind(want, 0) == 0;
        EXPECT_TRUE(logged) << "no log line starting \"" << want << "\"";
        // Refused before the level file was read: no field was built.
        EXPECT_TRUE(pf::FindObjectsWithTag("Mesh").empty());
    }
}

// The game scene with one object its code finds by name taken away (renamed, so that nothing
// else changes) is refused at the level start, naming that object. A scene without "Canvas" used
// to start and then end a won level on nothing: no popup, no line.
TEST_F(GameTest, SceneLackingAnObjectTheCodeFindsByNameIsRefusedByName) {
    Options o;
    std::string error;
    ASSERT_TRUE(StartGame(o, true, &error)) << error;
    for (const char* path : scene_contract::kGameScene) {
        SCOPED_TRACE(path);
        logs.clear();
        LevelStart::Reset();
        pf::SceneManager::Register("spoilt", [path] {
            content::BuildGameScene();
            pf::SceneObject* gone = scene_contract::At(path);
            ASSERT_NE(gone, nullptr);
            gone->SetName("taken away");
        });
        ASSERT_TRUE(pf::SceneManager::LoadSceneNow("spoilt"));
        EXPECT_EQ(LevelStart::outcome(), LevelStart::Outcome::Failed);
        const std::string name = std::string("\"") + path + "\"";
        bool logged = false;
        for (const std::string& l : logs)
            logged |=
                l.rfind("level: the scene lacks ", 0) == 0 && l.find(name) != std::string::npos;
        EXPECT_TRUE(logged) << "no refusal naming " << name;
        EXPECT_TRUE(pf::FindObjectsWithTag("Mesh").empty());
    }
}

// Pictures only the last scene showed are let go once the next scene is built, and come back
// the same when a scene asks for them again.
TEST_F(GameTest, AScenesPicturesGoWithItAndComeBackWhenAskedFor) {
    Options o;
    std::string error;
    ASSERT_TRUE(StartGame(o, true, &error)) << error;
    ASSERT_TRUE(pf::SpriteLibrary::Has("background"));  // the loading screen's backdrop
    const std::vector<uint8_t> bytes =
        pf::SpriteLibrary::Get("background")->texture()->image().rgba;
    ASSERT_TRUE(pf::SceneManager::LoadSceneNow("map"));
    EXPECT_FALSE(pf::SpriteLibrary::Has("background"));
    EXPECT_TRUE(pf::SpriteLibrary::Has("map_background"));
    ASSERT_TRUE(pf::SceneManager::LoadSceneNow("loading"));
    ASSERT_TRUE(pf::SpriteLibrary::Has("background"));
    EXPECT_TRUE(pf::SpriteLibrary::Get("background")->texture()->image().rgba == bytes);
}

TEST_F(GameTest, ShippedSceneGivesEveryValueTheLevelNeeds) {
    ASSERT_TRUE(Start(5, LevelText(0, 20, std::vector<int>(22, 1))));
    EXPECT_EQ(LevelStart::outcome(), LevelStart::Outcome::Started);
    EXPECT_EQ(mainscript::Instance->MissingSceneValue(), "");
    EXPECT_EQ(creatorBall::Instance->MissingSceneValue(), "");
    EXPECT_EQ(scene_contract::MissingInGameScene(), "");
    // The ball every piece is made from has the picture of every piece the field can hold.
    pf::SceneObject* b = creatorBall::Instance->createBall({0, 0, 0}, BallColor::blue, false, 0);
    ASSERT_NE(b, nullptr);
    auto* looks = b->GetComponent<ColorBallScript>();
    ASSERT_NE(looks, nullptr);
    for (const char* piece : {"blue", "green", "red", "violet", "yellow", "centerball", "light",
                              "cloud", "black_hole"}) {
        looks->ShowAs(piece, std::string("ball_") + piece);
        EXPECT_NE(b->GetComponent<pf::SpriteRenderer>()->sprite, nullptr) << piece;
    }
    for (const std::string& l : logs) EXPECT_EQ(l.find("no picture"), std::string::npos) << l;
    // Every clip of the sound bank is a made sound.
    SoundBase* bank = SoundBase::Instance.get();
    ASSERT_NE(bank, nullptr);
    for (const auto& clip :
         {bank->click, bank->hit, bank->gameOver, bank->alert, bank->coins, bank->winSound,
          bank->aplauds, bank->OutOfMoves, bank->bug, bank->bugDissapier, bank->pops, bank->boiling,
          bank->kreakWheel, bank->spark, bank->scoringStar, bank->scoring, bank->Boom,
          bank->black_hole})
        EXPECT_NE(clip, nullptr);
    EXPECT_EQ(bank->swish.size(), 2u);
    EXPECT_EQ(bank->combo.size(), 7u);
    for (const auto& clip : bank->swish) EXPECT_NE(clip, nullptr);
    for (const auto& clip : bank->combo) EXPECT_NE(clip, nullptr);
}

}  // namespace popfield::test
