// The boost buttons of the game HUD and the boost shop they open, on the real game scene:
// spending the stock, buying one boost with gems, too few gems, and the pause the shop holds.
#include <string>
#include <vector>

#include "field/grid.hpp"
#include "levelplay/game_play.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/level_data.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/init_script.hpp"
#include "tests/levelplay/game_fixture.hpp"
#include "ui/animation_manager.hpp"
#include "ui/boost_shop.hpp"
#include "ui/interstitials.hpp"
#include "sound/sound_base.hpp"

namespace popfield::test {

namespace {
constexpr BoostType kBoosts[] = {BoostType::FiveBallsBoost, BoostType::ColorBallBoost,
                                 BoostType::FireBallBoost};

const char* ButtonOf(BoostType b) {
    switch (b) {
        case BoostType::FiveBallsBoost:
            return "FiveBallsButton";
        case BoostType::ColorBallBoost:
            return "ColorBallButton";
        case BoostType::FireBallBoost:
            return "FireBallButton";
    }
    return "";
}
std::string Key(BoostType b) {
    return std::string(BoostTypeName(b));
}
int Played(const std::string& clip) {
    auto it = SoundBase::played().find(clip);
    return it == SoundBase::played().end() ? 0 : it->second;
}
pf::SceneObject* ShopObject() {
    pf::SceneObject* canvas = pf::Find("Canvas");
    pf::Transform* t = canvas ? canvas->transform().Find("BoostShop") : nullptr;
    return t ? &t->sceneObject() : nullptr;
}
BoostShop& Shop() {
    return *ShopObject()->GetComponent<BoostShop>();
}
bool ShopOpen() {
    return ShopObject()->activeSelf();
}
void PressBoost(BoostType b) {
    pf::Transform* t = pf::Find("CanvasHud")->transform().Find(ButtonOf(b));
    ASSERT_NE(t, nullptr) << ButtonOf(b);
    t->sceneObject().GetComponent<pf::UIButton>()->Click();
}
void PressBuy() {
    ShopObject()
        ->transform()
        .Find("Image/Buy")
        ->sceneObject()
        .GetComponent<pf::UIButton>()
        ->Click();
}
GameState State() {
    return GamePlay::Instance->GameStatus();
}
Grid& Catapult() {
    return *mainscript::Instance->boxCatapult->GetComponent<Grid>();
}
}  // namespace

class BoostShopTest : public GameTest {
  protected:
    // A level in play with a ball ready in the catapult.
    void StartPlaying(int moves = 20) {
        ASSERT_TRUE(Start(31, LevelText(0, moves, std::vector<int>(22, 1))));
        Play();
        for (int i = 0; i < 120 && !Catapult().Busy(); ++i) Frames(1);
        ASSERT_NE(Catapult().Busy(), nullptr);
        Frames(30);  // the ball has settled in the catapult
    }
    void SetGems(int gems) { InitScript::Instance->AddGems(gems - InitScript::Gems); }
    int Price(BoostType b) { return Shop().prices.at(static_cast<size_t>(b)); }
    // Stock already in the store, as a new record instance reads it.
    void StoreStock(BoostType b, int n) {
        pf::Prefs::SetInt(Key(b), n);
        InitScript::Instance->ReloadBoosts();
    }
    void Restart() {
        TearDown();
        SetUp();
    }
};

TEST_F(BoostShopTest, ButtonsDoNothingUnlessPlaying) {
    const GameState states[] = {GameState::Pause,          GameState::Win,
                                GameState::GameOver,       GameState::WaitAfterClose,
                                GameState::BlockedGame,    GameState::PreTutorial,
                                GameState::WaitForTarget2, GameState::Highscore};
    StartPlaying();
    for (int stock : {0, 1}) {
        for (BoostType b : kBoosts) {
            StoreStock(b, stock);
            for (GameState s : states) {
                SCOPED_TRACE(std::string(BoostTypeName(b)) + " stock " + std::to_string(stock) +
                             " state " + std::to_string(static_cast<int>(s)));
                GamePlay::Instance->gameStatus = s;  // held there, without its routines
                const int clicks = Played("click");
                PressBoost(b);
                EXPECT_EQ(Played("click"), clicks);
                EXPECT_FALSE(ShopOpen());
                EXPECT_EQ(InitScript::Instance->BoostCount(b), stock);
                EXPECT_EQ(LevelData::LimitAmount(), 20);
                EXPECT_FALSE(InitScript::Instance->BoostActivated);
                EXPECT_EQ(State(), s);
            }
            StoreStock(b, 0);
        }
    }
    // The same press while playing does act.
    GamePlay::Instance->gameStatus = GameState::Playing;
    const int clicks = Played("click");
    PressBoost(BoostType::FireBallBoost);
    EXPECT_EQ(Played("click"), clicks + 2);
    EXPECT_TRUE(ShopOpen());
}

TEST_F(BoostShopTest, EmptyStockOpensTheShopOnThatBoostWithTwoClicks) {
    StartPlaying();
    SetGems(30);
    for (BoostType b : kBoosts) {
        SCOPED_TRACE(BoostTypeName(b));
        const auto i = static_cast<size_t>(b);
        const int clicks = Played("click"), swishes = Played("swish0");
        PressBoost(b);
        EXPECT_EQ(Played("click"), clicks + 2);  // the button and the shop opening
        EXPECT_EQ(Played("swish0"), swishes + 1);
        ASSERT_TRUE(ShopOpen());
        EXPECT_EQ(State(), GameState::Pause);
        BoostShop& shop = Shop();
        EXPECT_EQ(shop.boostType, b);
        EXPECT_EQ(shop.icon->sprite, shop.icons.at(i));
        EXPECT_EQ(shop.title->text, shop.titles.at(i));
        EXPECT_EQ(shop.description->text, shop.descriptions.at(i));
        EXPECT_EQ(shop.price->text, std::to_string(shop.prices.at(i)));
        // The buy button's price label is the one that shows it.
        EXPECT_EQ(ShopObject()
                      ->transform()
                      .Find("Image/Buy/Price")
                      ->sceneObject()
                      .GetComponent<pf::UIText>()
                      ->text,
                  std::to_string(Price(b)));
        EXPECT_EQ(InitScript::Gems, 30);  // opening buys nothing
        ShopObject()
            ->transform()
            .Find("Image/Close")
            ->sceneObject()
            .GetComponent<pf::UIButton>()
            ->Click();
        EXPECT_FALSE(ShopOpen());
        EXPECT_EQ(State(), GameState::WaitAfterClose);
        Frames(62);
        EXPECT_EQ(State(), GameState::Playing);
        EXPECT_EQ(InitScript::Gems, 30);
        EXPECT_EQ(InitScript::Instance->BoostCount(b), 0);
    }
    // Every boost has its own name, line and price in the shop.
    const BoostShop& shop = Shop();
    ASSERT_EQ(shop.titles.size(), 3u);
    EXPECT_NE(shop.titles[0], shop.titles[1]);
    EXPECT_NE(shop.titles[1], shop.titles[2]);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(shop.icons.at(i), nullptr);
        EXPECT_FALSE(shop.descriptions.at(i).empty());
        EXPECT_GT(shop.prices.at(i), 0);
    }
}

TEST_F(BoostShopTest, BuyingWithExactlyThePriceAppliesTheBoostAndResumesOneSecondLater) {
    for (BoostType b : kBoosts) {
        SCOPED_TRACE(BoostTypeName(b));
        StartPlaying();
        LevelData::LimitAmount(2);
        const int price = Price(b);
        SetGems(price);
        const pf::SceneObject* ball = Catapult().Busy();
        PressBoost(b);
        ASSERT_TRUE(ShopOpen());
        const int coins = Played("coins");
        PressBuy();
        EXPECT_EQ(InitScript::Gems, 0);
        EXPECT_EQ(pf::Prefs::GetInt("Gems", -1), 0);
        EXPECT_EQ(Played("coins"), coins + 1);
        // Bought as one and used at once: nothing is left in the stock.
        EXPECT_EQ(pf::Prefs::GetInt(Key(b), -1), 0);
        EXPECT_EQ(InitScript::Instance->BoostCount(b), 0);
        EXPECT_TRUE(InitScript::Instance->BoostActivated);
        if (b == BoostType::FiveBallsBoost) {
            EXPECT_EQ(LevelData::LimitAmount(), 7);
        } else {
            // The ball waiting in the catapult is the one made the boost ball.
            EXPECT_EQ(LevelData::LimitAmount(), 2);
            EXPECT_EQ(Catapult().Busy(), ball);
            EXPECT_TRUE(ball->CompareTag("Ball"));  // a boost ball now: it matches no colour
        }
        EXPECT_FALSE(ShopOpen());
        EXPECT_EQ(State(), GameState::WaitAfterClose);
        Frames(58);
        EXPECT_EQ(State(), GameState::WaitAfterClose);
        Frames(4);
        EXPECT_EQ(State(), GameState::Playing);
        Restart();
    }
}

TEST_F(BoostShopTest, TooFewGemsBuysNothingOffersAVideoAndStaysPaused) {
    StartPlaying();
    for (BoostType b : kBoosts) {
        SCOPED_TRACE(BoostTypeName(b));
        SetGems(Price(b) - 1);
        PressBoost(b);
        ASSERT_TRUE(ShopOpen());
        const int videos = ads::Requested().vidra, coins = Played("coins");
        PressBuy();
        EXPECT_EQ(ads::Requested().vidra, videos + 1);
        EXPECT_EQ(InitScript::Gems, Price(b) - 1);
        EXPECT_EQ(Played("coins"), coins);
        EXPECT_EQ(pf::Prefs::GetInt(Key(b), 0), 0);
        EXPECT_EQ(LevelData::LimitAmount(), 20);
        EXPECT_FALSE(InitScript::Instance->BoostActivated);
        EXPECT_TRUE(ShopOpen());
        Frames(120);
        EXPECT_TRUE(ShopOpen());
        EXPECT_EQ(State(), GameState::Pause);
        Shop().sceneObject().GetComponent<AnimationManager>()->CloseMenu();
        Frames(62);
        EXPECT_EQ(State(), GameState::Playing);
    }
}

TEST_F(BoostShopTest, StockOfTwoIsSpentByTwoPressesAndTheThirdOpensTheShop) {
    for (BoostType b : kBoosts) {
        SCOPED_TRACE(BoostTypeName(b));
        StartPlaying();
        SetGems(30);
        StoreStock(b, 2);
        for (int left : {1, 0}) {
            const int clicks = Played("click");
            PressBoost(b);
            EXPECT_EQ(Played("click"), clicks + 1);
            EXPECT_FALSE(ShopOpen());
            EXPECT_EQ(State(), GameState::Playing);
            EXPECT_EQ(InitScript::Instance->BoostCount(b), left);
            EXPECT_EQ(pf::Prefs::GetInt(Key(b), -1), left);
            EXPECT_TRUE(InitScript::Instance->BoostActivated);
            Frames(1);
        }
        EXPECT_EQ(LevelData::LimitAmount(), b == BoostType::FiveBallsBoost ? 30 : 20);
        EXPECT_EQ(InitScript::Gems, 30);  // the stock was already paid for
        PressBoost(b);
        EXPECT_TRUE(ShopOpen());
        EXPECT_EQ(Shop().boostType, b);
        EXPECT_EQ(InitScript::Gems, 30);
        Restart();
    }
}

// For a frame after a launch the catapult is empty: a colour or fire boost would reach no ball,
// so neither the stock nor gems are spent on it then.
TEST_F(BoostShopTest, BallBoostsWaitForABallInTheCatapult) {
    StartPlaying();
    SetGems(30);
    Grid& cat = Catapult();
    pf::SceneObject* ball = cat.Busy();
    cat.busy = nullptr;  // as right after a launch
    StoreStock(BoostType::FireBallBoost, 1);
    PressBoost(BoostType::FireBallBoost);
    EXPECT_EQ(InitScript::Instance->BoostCount(BoostType::FireBallBoost), 1);
    EXPECT_FALSE(InitScript::Instance->BoostActivated);
    // The five moves need no ball.
    StoreStock(BoostType::FiveBallsBoost, 1);
    PressBoost(BoostType::FiveBallsBoost);
    EXPECT_EQ(LevelData::LimitAmount(), 25);

    PressBoost(BoostType::ColorBallBoost);
    ASSERT_TRUE(ShopOpen());
    PressBuy();
    EXPECT_EQ(InitScript::Gems, 30);
    EXPECT_TRUE(ShopOpen());
    cat.busy = ball;  // the next ball arrived
    PressBuy();
    EXPECT_EQ(InitScript::Gems, 30 - Price(BoostType::ColorBallBoost));
    EXPECT_FALSE(ShopOpen());
}

TEST_F(BoostShopTest, OpenShopHoldsPauseEveryFrame) {
    StartPlaying();
    PressBoost(BoostType::ColorBallBoost);
    ASSERT_TRUE(ShopOpen());
    // Whatever sets another state, the next frame is paused again.
    for (GameState s : {GameState::Playing, GameState::WaitForTarget2, GameState::BlockedGame}) {
        SCOPED_TRACE(static_cast<int>(s));
        GamePlay::Instance->GameStatus(s);
        Frames(1);
        EXPECT_EQ(State(), GameState::Pause);
    }
    // A resume already on its way (it sets Playing after the frame's updates) never leaves a
    // frame of play behind it.
    GamePlay::Instance->GameStatus(GameState::WaitAfterClose);
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        ASSERT_EQ(State(), GameState::Pause) << "frame " << i;
    }
    EXPECT_TRUE(ShopOpen());
}

// Every boost button takes presses over at least a finger's width, side by side without
// overlapping one another, the pause button or the launcher's cart, and stays on the screen.
TEST_F(BoostShopTest, BoostButtonsAreFingerSizedAndKeepClearOfTheLauncher) {
    StartPlaying();
    // One reference pixel of the 720 x 1280 layout on this screen.
    const float px = static_cast<float>(pf::Screen::width()) / 720.0f;
    // The cart's right edge on the screen.
    pf::SceneObject* cart = pf::Find("Launcher");
    ASSERT_NE(cart, nullptr);
    const auto& sprite = cart->GetComponent<pf::SpriteRenderer>()->sprite;
    const float half =
        sprite->rect().width / sprite->pixelsPerUnit() / 2 * cart->transform().lossyScale().x;
    const float cartRight =
        pf::Camera::main()
            ->WorldToScreenPoint(cart->transform().position() + pf::Vector3{half, 0, 0})
            .x;
    const pf::Rect pause = pf::Find("PauseButton")->GetComponent<pf::UIRect>()->screenRect();
    auto overlap = [](const pf::Rect& a, const pf::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    std::vector<pf::Rect> rects;
    for (BoostType b : kBoosts) {
        SCOPED_TRACE(ButtonOf(b));
        pf::SceneObject* o = pf::Find(ButtonOf(b));
        ASSERT_NE(o, nullptr);
        const auto* image = o->GetComponent<pf::UIImage>();
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->raycastTarget);  // the whole square takes the press
        const pf::Rect r = o->GetComponent<pf::UIRect>()->screenRect();
        EXPECT_GE(r.width, 96 * px - 0.5f);
        EXPECT_GE(r.height, 96 * px - 0.5f);
        EXPECT_GE(r.x, cartRight - 0.5f);  // the cart picture, margins and all, is not covered
        EXPECT_LE(r.x + r.width, pf::Screen::width() + 0.5f);
        EXPECT_FALSE(overlap(r, pause));
        for (const pf::Rect& other : rects) EXPECT_FALSE(overlap(r, other));
        rects.push_back(r);
    }
}

}  // namespace popfield::test
