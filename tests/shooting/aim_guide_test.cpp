#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/assets/assets.hpp"
#include "field/creator_ball.hpp"
#include "field/grid.hpp"
#include "levelplay/mainscript.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/layers.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "shooting/draw_line.hpp"
#include "shooting/line_point.hpp"
#include "shooting/remain_line.hpp"
#include "tests/levelplay/game_fixture.hpp"

namespace popfield::test {

namespace {
using pf::Vector2;

constexpr float kWallFace = 3.8f;

// Dots a leg of length d shows with the given spacing: every i with i * spacing < d.
int DotsFor(float d, float spacing, int max) {
    int n = 0;
    for (int i = 0; i < max; ++i)
        if (i * spacing < d) ++n;
    return n;
}

Vector2 Pos(const pf::Ref<pf::SceneObject>& o) {
    return o->transform().position();
}

bool Shown(const pf::Ref<pf::SceneObject>& o) {
    return o->GetComponent<pf::SpriteRenderer>()->enabled();
}

class AimGuideTest : public GameTest {
  protected:
    // Row 0 full but for column 5, so a shot straight up passes between two balls.
    virtual std::string Level() const {
        std::vector<int> map(kMapCells, 0);
        for (int c = 0; c < 11; ++c) map[c] = c == 5 ? 0 : 1;
        return LevelText(0, 20, map, 1);
    }
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Start(61, Level()));
        Frames(5);
        guide = pf::FindObjectOfType<DrawLine>();
        ASSERT_NE(guide, nullptr);
        ASSERT_EQ(guide->pointers.size(), 15u);
        ASSERT_EQ(guide->pointers2.size(), 3u);
        start = guide->transform().position();
    }
    void TearDown() override {
        mainscript::StopControl = false;
        GameTest::TearDown();
    }
    // The ball ready to fly: the launcher's own, or one placed here while there is none.
    pf::SceneObject* CatapultBall(const std::string& sprite = "ball_red") {
        Grid* holder = mainscript::Instance->boxCatapult->GetComponent<Grid>();
        if (!holder->Busy()) {
            pf::SceneObject* b = pf::CreateObject("ball");
            b->transform().SetPosition(mainscript::Instance->boxCatapult->transform().position());
            b->SetLayer(17);
            b->AddComponent<pf::SpriteRenderer>()->sprite = content::SpriteNamed(sprite);
            b->AddComponent<pf::BoxCollider2D>()->SetSize({0.5f, 0.5f});
            holder->Busy(b);
        }
        return holder->Busy();
    }
    Vector2 Screen(Vector2 world) {
        return pf::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    }
    void Press(Vector2 world) {
        pf::Input::QueuePointerDown(Screen(world));
        Frames(1);
    }
    void Drag(Vector2 world) {
        pf::Input::QueuePointerMove(Screen(world));
        Frames(1);
    }
    void Release(Vector2 world) {
        pf::Input::QueuePointerUp(Screen(world));
        Frames(1);
    }
    pf::SceneObject* FieldBall(int row, int col) {
        return creatorBall::Instance->GetSquare(row, col)->GetComponent<Grid>()->Busy();
    }
    DrawLine* guide = nullptr;
    Vector2 start;
};
}  // namespace

TEST_F(AimGuideTest, DotsStayHiddenUntilPressedAndHideOnRelease) {
    CatapultBall();
    Frames(3);
    EXPECT_FALSE(guide->draw);
    EXPECT_EQ(guide->VisibleFirst() + guide->VisibleSecond(), 0);

    // A drag without a press is no aim.
    Drag({2, 0});
    EXPECT_EQ(guide->VisibleFirst() + guide->VisibleSecond(), 0);

    Press({2, 0});
    EXPECT_TRUE(guide->draw);
    EXPECT_GT(guide->VisibleFirst(), 0);
    Drag({2.5f, 0});
    EXPECT_GT(guide->VisibleFirst(), 0);
    Release({2.5f, 0});
    EXPECT_FALSE(guide->draw);
    EXPECT_EQ(guide->VisibleFirst() + guide->VisibleSecond(), 0);
    Frames(3);
    EXPECT_EQ(guide->VisibleFirst() + guide->VisibleSecond(), 0);

    // With the controls locked a press shows nothing; the release still hides.
    mainscript::StopControl = true;
    Press({-2, 0});
    EXPECT_EQ(guide->VisibleFirst() + guide->VisibleSecond(), 0);
    Release({-2, 0});
    EXPECT_EQ(guide->VisibleFirst() + guide->VisibleSecond(), 0);
}

// The first leg ends where the ball's edge meets the wall's face (its centre one radius, 0.3,
// short of the face) and the second leg leaves from there with x reversed, from both sides; the
// catapult ball the cast starts in does not stop it.
TEST_F(AimGuideTest, WallBounceMirrorsTheFirstLeg) {
    CatapultBall();
    struct Case {
        Vector2 pointer;
        float wallX;
    } cases[] = {{{2.0f, -2.0f}, kWallFace},    // steep-ish, right
                 {{-3.0f, -3.2f}, -kWallFace},  // flat, left
                 {{1.5f, -1.0f}, kWallFace}};   // steep, right: long first leg
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pointer " << c.pointer.x << "," << c.pointer.y);
        Press(c.pointer);
        Vector2 dir = (c.pointer - start).normalized();
        const auto& w = DrawLine::waypoints;
        EXPECT_NEAR(w[0].x, start.x, 1e-5);
        EXPECT_NEAR(w[0].y, start.y, 1e-5);
        // The ball's centre turns one radius short of the face.
        const float turnX = c.wallX - (c.wallX > 0 ? 0.3f : -0.3f);
        float t = (turnX - start.x) / dir.x;
        Vector2 hit = start + dir * t;
        EXPECT_NEAR(w[1].x, hit.x, 1e-3);
        EXPECT_NEAR(w[1].y, hit.y, 1e-3);
        Vector2 out = (w[2] - w[1]).normalized();
        EXPECT_NEAR(out.x, -dir.x, 1e-4);
        EXPECT_NEAR(out.y, dir.y, 1e-4);
        EXPECT_GE((w[2] - w[1]).magnitude(), 10.0f);  // a far point, not a short offset

        int first = DotsFor(t, 1 / 1.5f, 15);
        EXPECT_EQ(guide->placedFirst, first);
        EXPECT_EQ(guide->placedSecond, 3);
        for (int i = 0; i < first; ++i) {
            Vector2 want = start + dir * (i / 1.5f);
            Vector2 got = guide->pointers[i]->GetComponent<LinePoint>()->startPoint;
            EXPECT_NEAR(got.x, want.x, 1e-4) << "dot " << i;
            EXPECT_NEAR(got.y, want.y, 1e-4) << "dot " << i;
        }
        for (int i = 0; i < 3; ++i) {
            Vector2 want = hit + out * (i * 0.5f);
            Vector2 got = guide->pointers2[i]->GetComponent<LinePoint>()->startPoint;
            EXPECT_NEAR(got.x, want.x, 1e-3) << "second leg dot " << i;
            EXPECT_NEAR(got.y, want.y, 1e-3) << "second leg dot " << i;
        }
        // Nothing beyond the counts shows.
        for (int i = first; i < 15; ++i) EXPECT_FALSE(Shown(guide->pointers[i])) << i;
        Release(c.pointer);
    }
}

// A hit on a field ball ends the guide there, and so does the top bar, where the ball stops too;
// the game-over line is no border to bounce from.
TEST_F(AimGuideTest, OtherHits) {
    CatapultBall();
    const auto& w = DrawLine::waypoints;

    // Toward the ball in row 0, column 6.
    pf::SceneObject* target = FieldBall(0, 6);
    ASSERT_NE(target, nullptr);
    Vector2 tp = target->transform().position();
    Press(tp);
    EXPECT_EQ(w[1], w[2]);
    float d = (w[1] - start).magnitude();
    EXPECT_LT(d, (tp - start).magnitude());
    EXPECT_GT(d, (tp - start).magnitude() - 0.4f);  // on the ball's box, not short of it
    EXPECT_EQ(guide->placedFirst, DotsFor(d, 1 / 1.5f, 15));
    EXPECT_EQ(guide->placedSecond, 0);
    Release(tp);

    // Through the gap in row 0 to the top bar, straight and slanted: the guide ends on the bar's
    // underside with no way back down.
    pf::SceneObject* top = pf::Find("TopBorder");
    const float face = top->transform().position().y - 0.2f;
    for (float x : {start.x, start.x + 0.12f}) {
        SCOPED_TRACE(x);
        Press({x, 0});
        Vector2 dir = (Vector2{x, 0} - start).normalized();
        Vector2 hit = start + dir * ((face - start.y) / dir.y);
        EXPECT_NEAR(w[1].x, hit.x, 1e-3);
        EXPECT_NEAR(w[1].y, face, 1e-3);
        EXPECT_EQ(w[2], w[1]);
        EXPECT_EQ(guide->placedFirst, DotsFor((hit - start).magnitude(), 1 / 1.5f, 15));
        EXPECT_EQ(guide->placedSecond, 0);
        Frames(2);
        EXPECT_EQ(guide->VisibleSecond(), 0);
        Release({x, 0});
    }

    // A line on the Border layer named as a non-bouncing border, across the aim: the guide passes
    // it and bounces off the wall behind.
    for (const char* name : {"GameOverBorder", "borderForRoundedLevels"}) {
        SCOPED_TRACE(name);
        pf::SceneObject* line = pf::CreateObject(name);
        line->SetLayer(pf::Layers::NameToLayer("Border"));
        line->transform().SetPosition({0, -2.5f, 0});
        line->AddComponent<pf::BoxCollider2D>()->SetSize({7.6f, 0.1f});
        Press({2, -2});
        EXPECT_NEAR(w[1].x, kWallFace - 0.3f, 1e-3);
        EXPECT_EQ(guide->placedSecond, 3);
        Release({2, -2});
        pf::Destroy(line);
        Frames(1);
    }
}

TEST_F(AimGuideTest, FirstLegNeverPassesFifteenDots) {
    CatapultBall();
    // A long leg: the whole 10 units of the cast cannot be longer than 15 dots of 2/3.
    guide->Aim({start.x + 0.3f, start.y + 9});
    EXPECT_LE(guide->placedFirst, 15);
    DrawLine::waypoints[1] = start + Vector2{0, 9.9f};
    DrawLine::waypoints[2] = DrawLine::waypoints[1] + Vector2{0, 50};
    guide->GeneratePositionsPoints();
    EXPECT_EQ(guide->placedFirst, 15);
    EXPECT_EQ(guide->placedSecond, 3);
    // A leg shorter than a spacing shows only its first dot.
    DrawLine::waypoints[1] = start + Vector2{0, 0.5f};
    DrawLine::waypoints[2] = DrawLine::waypoints[1] + Vector2{0, 0.3f};
    guide->GeneratePositionsPoints();
    EXPECT_EQ(guide->placedFirst, 1);
    EXPECT_EQ(guide->placedSecond, 1);
}

// Hue in degrees (0 red, 120 green, 240 blue) and chroma (0 grey .. 1 pure) of a colour.
struct Hue {
    float degrees, chroma;
};
Hue HueOf(pf::Color c) {
    float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), d = hi - lo;
    if (d <= 0) return {0, 0};
    float h = hi == c.r   ? std::fmod((c.g - c.b) / d + 6, 6.0f)
              : hi == c.g ? (c.b - c.r) / d + 2
                          : (c.r - c.g) / d + 4;
    return {h * 60, d};
}

// Dots take the catapult ball's colour, plainly that colour and not its white shine; with the
// holder empty they keep the last one.
TEST_F(AimGuideTest, DotsTakeTheCatapultBallsColour) {
    struct Case {
        const char* sprite;
        float hueLo, hueHi;  // where the colour's name lies on the colour wheel
    } cases[] = {{"ball_blue", 195, 235},
                 {"ball_green", 95, 140},
                 {"ball_red", -15, 10},
                 {"ball_violet", 260, 295},
                 {"ball_yellow", 35, 60}};
    pf::SceneObject* b = CatapultBall();
    auto* sr = b->GetComponent<pf::SpriteRenderer>();
    pf::Color last;
    float x = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        sr->sprite = content::SpriteNamed(c.sprite);
        x += 0.1f;  // a new aim each time: a still pointer lays no dots afresh
        Press({x, -2});
        for (const auto* leg : {&guide->pointers, &guide->pointers2}) {
            pf::Color got = (*leg)[0]->GetComponent<pf::SpriteRenderer>()->color;
            Hue h = HueOf(got);
            float deg = h.degrees > 180 + c.hueHi ? h.degrees - 360 : h.degrees;
            EXPECT_GE(deg, c.hueLo) << got.r << " " << got.g << " " << got.b;
            EXPECT_LE(deg, c.hueHi) << got.r << " " << got.g << " " << got.b;
            EXPECT_GE(h.chroma, 0.5f) << got.r << " " << got.g << " " << got.b;
            EXPECT_FLOAT_EQ(got.a, 1);
            last = got;
        }
        Release({x, -2});
    }

    mainscript::Instance->boxCatapult->GetComponent<Grid>()->Busy(nullptr);
    Press({-2, -2});
    pf::Color kept = guide->pointers2[0]->GetComponent<pf::SpriteRenderer>()->color;
    EXPECT_EQ(kept, last);
}

// A quick tap, pressed and released within one frame, shoots and leaves no guide on screen.
TEST_F(AimGuideTest, TapWithinOneFrameLeavesNoDots) {
    CatapultBall();
    for (Vector2 at : {Vector2{2, -2}, Vector2{0.5f, 1}}) {
        pf::Input::QueuePointerDown(Screen(at));
        pf::Input::QueuePointerUp(Screen(at));
        Frames(1);
        EXPECT_FALSE(guide->draw);
        EXPECT_EQ(guide->VisibleFirst() + guide->VisibleSecond(), 0);
        Frames(10);
        EXPECT_EQ(guide->VisibleFirst() + guide->VisibleSecond(), 0);
    }
    // An ordinary aim afterwards still draws.
    Press({2, -2});
    EXPECT_GT(guide->VisibleFirst(), 0);
    Release({2, -2});
    EXPECT_EQ(guide->VisibleFirst() + guide->VisibleSecond(), 0);
}

// After a placement each dot glides to its successor's place and stays; the last dot of each leg
// hides. A still pointer lays nothing new.
TEST_F(AimGuideTest, DotsGlideOneStepThenRest) {
    CatapultBall();
    Press({2, -2});
    int first = guide->placedFirst;
    ASSERT_GE(first, 3);
    std::vector<Vector2> placed;
    for (int i = 0; i < first; ++i)
        placed.push_back(guide->pointers[i]->GetComponent<LinePoint>()->startPoint);
    Vector2 hit = DrawLine::waypoints[1];

    Frames(2);  // part way: 2 frames at 5 units/s is well short of 2/3
    Vector2 mid = Pos(guide->pointers[0]);
    EXPECT_GT((mid - placed[0]).magnitude(), 0.05f);
    EXPECT_LT((mid - placed[0]).magnitude(), 0.5f);

    Frames(20);  // pointer held still the whole time
    for (int i = 0; i + 1 < first; ++i) {
        EXPECT_TRUE(Shown(guide->pointers[i])) << i;
        EXPECT_NEAR(Pos(guide->pointers[i]).x, placed[i + 1].x, 1e-4) << i;
        EXPECT_NEAR(Pos(guide->pointers[i]).y, placed[i + 1].y, 1e-4) << i;
    }
    EXPECT_FALSE(Shown(guide->pointers[first - 1]));
    EXPECT_TRUE(Shown(guide->pointers2[0]));
    EXPECT_TRUE(Shown(guide->pointers2[1]));
    EXPECT_FALSE(Shown(guide->pointers2[2]));
    // The second leg glides on its own: its first dot went to its second's place, not the wall's.
    EXPECT_GT((Pos(guide->pointers2[0]) - hit).magnitude(), 0.4f);

    // Moving the pointer lays the dots afresh from the launcher.
    Drag({2.2f, -2});
    Vector2 again = guide->pointers[0]->GetComponent<LinePoint>()->startPoint;
    EXPECT_NEAR(again.x, start.x, 1e-4);
    EXPECT_NEAR(again.y, start.y, 1e-4);
    EXPECT_LT((Pos(guide->pointers[0]) - start).magnitude(), 0.1f);
}

// In a Rounded level the ball passes the top bar, which stays as a bare collider, and turns back
// by code further up: the guide is neither stopped nor bent there.
class RoundedAimGuideTest : public AimGuideTest {
  protected:
    // The centre piece with a ring of balls around it, near the field's turning point.
    std::string Level() const override {
        std::vector<int> map(kMapCells, 0);
        const int centre = 8 * 11 + 5;
        for (int i : {centre - 11, centre - 10, centre - 1, centre + 1, centre + 11, centre + 12})
            map[i] = 1;
        map[centre] = 7;
        return LevelText(1, 20, map, 1);
    }
};

TEST_F(RoundedAimGuideTest, TopBarIsNoStopNorBounce) {
    CatapultBall();
    pf::SceneObject* top = pf::Find("TopBorder");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->GetComponent<pf::BoxCollider2D>(), nullptr);
    const float face = top->transform().position().y - 0.2f;
    const auto& w = DrawLine::waypoints;
    // Steep enough to pass the cluster on its right and reach the bar's height within the cast.
    Vector2 pointer{1.2f, 0};
    Vector2 dir = (pointer - start).normalized();
    ASSERT_LT((face - start.y) / dir.y, DrawLine::kCastLength);
    Press(pointer);
    Vector2 end = start + dir * DrawLine::kCastLength;
    EXPECT_NEAR(w[1].x, end.x, 1e-3);
    EXPECT_NEAR(w[1].y, end.y, 1e-3);
    EXPECT_EQ(w[2], w[1]);
    EXPECT_EQ(guide->placedFirst, 15);
    EXPECT_EQ(guide->placedSecond, 0);
    Release(pointer);
}

class RemainLineTest : public ::testing::Test {
  protected:
    void SetUp() override { pf::Engine::Reset(); }
    void TearDown() override { pf::Engine::Reset(); }
};

TEST_F(RemainLineTest, SitsByCameraSizeAndShortensFromBothEnds) {
    struct Case {
        float size, y;
    } cases[] = {{5, 5.8f}, {6, 6.7f}, {7, 1.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        pf::Engine::Reset();
        pf::SceneObject* cam = pf::CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<pf::Camera>()->orthographicSize = c.size;
        pf::SceneObject* o = pf::CreateObject("RemainLine");
        o->transform().SetPosition({3, 1.25f, 0});
        auto* line = o->AddComponent<pf::LineRenderer>();
        auto* rl = o->AddComponent<RemainLine>();
        pf::Engine::Get().Tick(1.0 / 60);
        EXPECT_NEAR(o->transform().position().y, c.y, 1e-5);
        ASSERT_EQ(line->positionCount(), 2);
        EXPECT_EQ(line->GetPosition(0), pf::Vector3(-8, c.y, 0));
        EXPECT_EQ(line->GetPosition(1), pf::Vector3(8, c.y, 0));
        rl->UpdateLine(3);
        EXPECT_EQ(line->GetPosition(0), pf::Vector3(-6.5f, c.y, 0));
        EXPECT_EQ(line->GetPosition(1), pf::Vector3(6.5f, c.y, 0));
        rl->ResetLine();
        EXPECT_EQ(line->GetPosition(0), pf::Vector3(-8, c.y, 0));
    }
}

}  // namespace popfield::test
