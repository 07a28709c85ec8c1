// The parallax on the real engine: which source the device gets, the drift back to rest, the
// layers' offsets and limits, the bent mesh and the manager's coming and going.
#include <gtest/gtest.h>

#include "parallax/parallax_3d.hpp"
#include "parallax/parallax_action_recenter.hpp"
#include "parallax/parallax_layer.hpp"
#include "parallax/parallax_manager.hpp"
#include "parallax/parallax_sliced_image.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/resources.hpp"
#include "platform/input/input.hpp"
#include "platform/input/sensors.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui.hpp"
#include "tests/platform/log_capture.hpp"

namespace {
using namespace Parallax;
using pf::Quaternion;
using pf::Vector2;
using pf::Vector3;

// The device attitude that a gyroscope source started flat reads as (x, y) degrees of tilt.
Quaternion Tilted(float xDeg, float yDeg) {
    // Pitch is negated because a positive pitch points the view down, while a positive yDeg should
    // read as up. Negating z and w is its own inverse, so a source that does the same to the
    // device attitude gets v back.
    const Quaternion v = Quaternion::Euler(-yDeg, xDeg, 0);
    return {v.x, v.y, -v.z, -v.w};
}

// The engine, screen, input, UI, sensors and resource texts are global, so the fixture resets them
// around each test. A test then adds the sensors it wants, builds its layers and steps frames by
// hand.
class ParallaxTest : public ::testing::Test {
  protected:
    // Also called directly by the source table test to start each row afresh, so it must work when
    // repeated within one test. The empty settings text is set after ClearTexts, which would
    // otherwise remove it.
    void SetUp() override {
        pf::Engine::Reset();
        pf::Screen::ResetState();
        pf::Input::ResetState();
        pf::Input::Install();
        pf::UI::ResetState();
        pf::UI::Install();
        pf::Sensors::ResetState();
        pf::Resources::ClearTexts();
        // No settings file: the defaults.
        pf::Resources::SetText(ParallaxSettings::kResource, "");
    }
    void TearDown() override {
        pf::Engine::Reset();
        pf::Sensors::ResetState();
        pf::Resources::ClearTexts();
    }
    // Steps of a fixed 1/60 s make time exact: 60 frames are one second, whatever the real clock
    // does.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) pf::Engine::Get().Tick(1.0 / 60.0);
    }
    // A screen layer filling a full-screen canvas.
    Parallax_Layer* ScreenLayer(float depth) {
        auto* c = pf::CreateObject("Canvas")->AddComponent<pf::Canvas>();
        pf::SceneObject* o = pf::CreateObject("Leaves", &c->transform());
        o->AddComponent<pf::UIRect>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // Switched off before the layer is added, so a test can set depth, limits and expansion
        // first. The layer takes part only after the caller activates the object.
        o->SetActive(false);
        auto* l = o->AddComponent<Parallax_Layer>();
        l->_Depth = depth;
        return l;
    }
    // Looks the manager up without creating one, so asking for the source does not change what is
    // tested. Null means either no manager or a manager without a source, and SourceName reports
    // both as "none".
    static Parallax_ViewDirController* Source() {
        Parallax_Manager* m = Parallax_Manager::TryGetSingleton();
        return m ? m->mController : nullptr;
    }
    static std::string SourceName() {
        auto* s = Source();
        return s ? s->Name() : "none";
    }
};

TEST_F(ParallaxTest, TheDeviceDecidesTheSource) {
    struct Case {
        const char* what;
        bool gyro, accel, mouse;
        const char* settings;
        const char* want;
    };
    // The order of preference is gyroscope, accelerometer, mouse. Turning _UseGyro off rules out
    // the accelerometer as well: that row has one available and still expects the mouse.
    const Case cases[] = {
        {"gyroscope over the mouse", true, true, true, "", "gyroscope"},
        {"only an accelerometer", false, true, true, "", "accelerometer"},
        {"a desktop with a mouse", false, false, true, "", "mouse"},
        {"neither", false, false, false, "", "none"},
        {"gyroscope turned off in the settings", true, true, true, "_UseGyro = false", "mouse"},
        {"nothing allowed", true, false, true, "_UseGyro = false\n_UseMouse = false", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh engine for each row, otherwise the manager of the row before would still hold
        // the source it had chosen.
        SetUp();
        // Settings and sensors come before the layer is activated, because that brings up the
        // manager that reads them.
        pf::Resources::SetText(ParallaxSettings::kResource, c.settings);
        pf::Sensors::SetGyroscopeAvailable(c.gyro);
        pf::Sensors::SetAccelerometerAvailable(c.accel);
        pf::Sensors::SetMousePresent(c.mouse);
        Parallax_Layer* l = ScreenLayer(10);
        l->sceneObject().SetActive(true);
        Frames(2);
        EXPECT_EQ(SourceName(), c.want);
    }
}

TEST_F(ParallaxTest, NoSourceLeavesLayersAtRest) {
    Parallax_Layer* l = ScreenLayer(10);
    l->sceneObject().SetActive(true);
    // The pointer moves, but no mouse is reported as present, so the movement must not reach the
    // layer.
    pf::Input::QueuePointerMove({700, 1200});
    Frames(3);
    EXPECT_EQ(l->transform().localPosition(), Vector3(0, 0, 0));
}

TEST_F(ParallaxTest, MouseMapsTheScreenOntoMinusOneToOne) {
    pf::Sensors::SetMousePresent(true);
    Parallax_Layer* l = ScreenLayer(10);
    l->sceneObject().SetActive(true);
    // The layer's shift for a view of 1: depth 10 scaled by the screen's DPI over 100. The view
    // runs from -1 to 1, so this is also the furthest it goes.
    const float k = ScreenDpi() / 100.0f * 10;
    struct Case {
        Vector2 pointer, view;
    };
    // Each axis maps as 2 * pointer / size - 1 on the 720 x 1280 screen: 360 gives 0 and 320 of
    // 1280 gives -0.5. Positions outside the screen are held at the ends, so (-500, 5000) reads as
    // (-1, 1).
    for (const Case& c : {Case{{360, 640}, {0, 0}}, Case{{720, 1280}, {1, 1}},
                          Case{{0, 320}, {-1, -0.5f}}, Case{{-500, 5000}, {-1, 1}}}) {
        pf::Input::QueuePointerMove(c.pointer);
        Frames();
        Vector3 v = Parallax_Manager::TryGetSingleton()->GetViewPosition();
        EXPECT_NEAR(v.x, c.view.x, 1e-4f);
        EXPECT_NEAR(v.y, c.view.y, 1e-4f);
        EXPECT_NEAR(l->transform().localPosition().x, c.view.x * k, 1e-3f);
        EXPECT_NEAR(l->transform().localPosition().y, c.view.y * k, 1e-3f);
    }
}

TEST_F(ParallaxTest, GyroscopeFollowsTheTiltFromWhereItStarted) {
    // The flat attitude has to be there for the first frame, as the source takes its first reading
    // as the rest.
    pf::Sensors::SetGyroscope(Tilted(0, 0), {});
    Parallax_Layer* l = ScreenLayer(10);
    l->sceneObject().SetActive(true);
    Frames();
    pf::Sensors::SetGyroscope(Tilted(30, -20), {});
    Frames();
    Vector3 v = Parallax_Manager::TryGetSingleton()->GetViewPosition();
    // The view is the x and y of the direction looked in, not the angles: 30 and -20 degrees give
    // about 0.470 and -0.342. The cosine is there because tilting up or down shortens the sideways
    // part.
    EXPECT_NEAR(v.x, std::sin(30 * pf::Mathf::Deg2Rad) * std::cos(20 * pf::Mathf::Deg2Rad), 1e-3f);
    EXPECT_NEAR(v.y, -std::sin(20 * pf::Mathf::Deg2Rad), 1e-3f);
    // Recenter makes the present attitude the rest at once, for every layer.
    Parallax_Action_Recenter::Recenter();
    // The device attitude has not changed since, so a view of zero can only come from the new
    // rest.
    Frames();
    v = Parallax_Manager::TryGetSingleton()->GetViewPosition();
    EXPECT_NEAR(v.x, 0, 1e-3f);
    EXPECT_NEAR(v.y, 0, 1e-3f);
    EXPECT_NEAR(l->transform().localPosition().x, 0, 1e-2f);
}

TEST_F(ParallaxTest, StillnessForMoreThanTheDelayDriftsBackToRest) {
    pf::Sensors::SetGyroscope(Tilted(0, 0), {});
    ScreenLayer(10)->sceneObject().SetActive(true);
    Frames();
    pf::Sensors::SetGyroscope(Tilted(40, 0), {});
    Frames();
    // sin 40° is about 0.64. The check below makes sure there is something to drift back from.
    const float start = Parallax_Manager::TryGetSingleton()->GetViewPosition().x;
    ASSERT_GT(start, 0.5f);
    // Within the delay the picture holds still.
    Frames(100);  // 1.67 s
    EXPECT_NEAR(Parallax_Manager::TryGetSingleton()->GetViewPosition().x, start, 1e-4f);
    // Past it, it drifts toward the rest position, a little each frame.
    Frames(60);
    // 160 frames after the tilt, about 2.67 s, which is past the default delay of 2 s. The view
    // must have begun to fall, but need not be near rest yet.
    const float later = Parallax_Manager::TryGetSingleton()->GetViewPosition().x;
    EXPECT_LT(later, start - 0.01f);
    // Ten more seconds, after which less than a fifth may be left. The test fixes no exact curve,
    // so the drift speed can be tuned within these bounds.
    Frames(600);
    EXPECT_LT(Parallax_Manager::TryGetSingleton()->GetViewPosition().x, later * 0.2f);
}

TEST_F(ParallaxTest, MovementKeepsTheViewFromDrifting) {
    pf::Sensors::SetGyroscope(Tilted(0, 0), {});
    // An accelerometer next to the gyroscope, as on a real phone; the gyroscope stays the source.
    pf::Sensors::SetAccelerometerAvailable(true);
    ScreenLayer(10)->sceneObject().SetActive(true);
    Frames();
    // Swaying by more than the still threshold every few frames for 4 s.
    for (int i = 0; i < 240; ++i) {
        // Two frames at 20 degrees, then two at 30, so the attitude jumps by 10 degrees every
        // other frame. The 240 frames last twice the default delay, and the view would drift if
        // these jumps did not restart it.
        pf::Sensors::SetGyroscope(Tilted(i % 4 < 2 ? 20.0f : 30.0f, 0), {});
        Frames();
    }
    pf::Sensors::SetGyroscope(Tilted(30, 0), {});
    Frames();
    // Still sin 30° = 0.5: any drift during the swaying would have pulled it toward zero.
    EXPECT_NEAR(Parallax_Manager::TryGetSingleton()->GetViewPosition().x,
                std::sin(30 * pf::Mathf::Deg2Rad), 2e-3f);
}

TEST_F(ParallaxTest, AccelerometerMovesAgainstTheChangeAndRecentresWhenStill) {
    // Gravity straight through the screen is the resting reading. With no gyroscope set, the
    // accelerometer becomes the source.
    pf::Sensors::SetAccelerometer({0, 0, -1});
    ScreenLayer(10)->sceneObject().SetActive(true);
    Frames();
    ASSERT_EQ(SourceName(), "accelerometer");
    // About a 30 degree tilt. Gravity's x rises, and the view is expected to go the other way,
    // below zero.
    pf::Sensors::SetAccelerometer({0.5f, 0, -0.86f});
    Frames(30);
    const float moved = Parallax_Manager::TryGetSingleton()->GetViewPosition().x;
    EXPECT_LT(moved, -0.02f);
    Frames(300);
    // Both values are negative, so greater means nearer to rest: from -0.1 the view has to be
    // above -0.05 after these five seconds.
    EXPECT_GT(Parallax_Manager::TryGetSingleton()->GetViewPosition().x, moved * 0.5f);
}

TEST_F(ParallaxTest, ConstrainedLayerNeverUncoversItsParentsEdge) {
    pf::Sensors::SetMousePresent(true);
    Parallax_Layer* l = ScreenLayer(30);
    l->_Constrain_Left = true;
    // Half a shift of extra picture on the left. A view to the right can use up that half, and
    // then the constraint has to stop the layer.
    l->_AutoExpand_Left = 0.5f;
    l->sceneObject().SetActive(true);
    // Activation puts a parent object between the canvas and the layer, so the canvas is one level
    // above mTransform_Parent.
    pf::UIRect* canvas = l->mTransform_Parent->parentRect();
    ASSERT_NE(canvas, nullptr);
    // From full left to full right; 2000 is beyond the screen and counts as 720.
    for (float x : {0.0f, 100.0f, 360.0f, 500.0f, 720.0f, 2000.0f}) {
        SCOPED_TRACE(x);
        pf::Input::QueuePointerMove({x, 640});
        Frames();
        Vector3 child[4], parent[4];
        l->mTransform_Child->GetWorldCorners(child);
        canvas->GetWorldCorners(parent);
        // Corner 0 is bottom left. The layer's left edge may lie outside the canvas or on its
        // edge, but not inside, where a gap would show.
        EXPECT_LE(child[0].x, parent[0].x + 1e-3f);
    }
    // It still moves the other way, by its full depth.
    pf::Input::QueuePointerMove({0, 640});
    Frames();
    const float left = l->transform().localPosition().x;
    // Measured from mChildOffset, since a layer widened on one side does not rest at zero. At view
    // -1 it moves the whole 30 units of depth, so the constraint costs nothing in this direction.
    EXPECT_NEAR(left, l->mChildOffset.x - ScreenDpi() / 100.0f * 30, 1e-2f);
}

TEST_F(ParallaxTest, AutoExpandGrowsOnTheChosenSideOnly) {
    Parallax_Layer* l = ScreenLayer(10);
    // Expansion is counted in full shifts of the layer, not in pixels: 1 covers the furthest it
    // can move, 2 twice that.
    l->_AutoExpand_Right = 1;
    l->_AutoExpand_Bottom = 2;
    l->sceneObject().SetActive(true);
    Frames();
    const float k = ScreenDpi() / 100.0f * 10;
    Vector3 c[4];
    l->mTransform_Child->GetWorldCorners(c);  // at rest: no source
    pf::UIRect* canvas = l->mTransform_Parent->parentRect();
    Vector3 p[4];
    canvas->GetWorldCorners(p);
    // Corner 0 is bottom left and corner 2 top right, so these two are enough to check all four
    // edges.
    EXPECT_NEAR(c[0].x, p[0].x, 1e-2f);          // left edge kept
    EXPECT_NEAR(c[2].x, p[2].x + k, 1e-2f);      // right grown by one unit of shift
    EXPECT_NEAR(c[2].y, p[2].y, 1e-2f);          // top kept
    EXPECT_NEAR(c[0].y, p[0].y - 2 * k, 1e-2f);  // bottom grown by two
    // The inserted parent carries the layer's own name in brackets, which keeps it recognisable in
    // the scene.
    EXPECT_EQ(l->mTransform_Parent->sceneObject().name(), "P_Layer (Leaves)");
}

TEST_F(ParallaxTest, ZeroSizedLayerWaitsForItsSize) {
    pf::Sensors::SetMousePresent(true);
    auto* c = pf::CreateObject("Canvas")->AddComponent<pf::Canvas>();
    pf::SceneObject* o = pf::CreateObject("Late", &c->transform());
    auto* r = o->AddComponent<pf::UIRect>();
    // The object is active from the start, so the layer is enabled while its size is still zero
    // and has nothing to measure.
    r->SetSize({0, 0});
    auto* l = o->AddComponent<Parallax_Layer>();
    l->_Depth = 10;
    Frames();
    // No parent is made yet: one built from a zero size would keep the wrong measurements.
    EXPECT_FALSE(l->mTransform_Parent);
    r->SetSize({200, 100});
    Frames();
    ASSERT_TRUE(l->mTransform_Parent);
    // Once there is a size, the next frame puts the parent between the canvas and the layer,
    // without the layer being enabled again.
    EXPECT_EQ(o->transform().parent(), &l->mTransform_Parent->transform());
}

TEST_F(ParallaxTest, LastLayerDisabledRemovesTheManagerAtTheEndOfTheFrame) {
    pf::Sensors::SetMousePresent(true);
    Parallax_Layer* a = ScreenLayer(10);
    Parallax_Layer* b = ScreenLayer(10);
    a->sceneObject().SetActive(true);
    b->sceneObject().SetActive(true);
    Frames();
    ASSERT_TRUE(Parallax_Manager::HasSingletonInstance());
    // One layer is still active, so the manager has to stay.
    a->sceneObject().SetActive(false);
    Frames();
    EXPECT_TRUE(Parallax_Manager::HasSingletonInstance());
    b->sceneObject().SetActive(false);
    // Removal waits for the end of a frame, so the result shows only after this step.
    Frames();
    EXPECT_FALSE(Parallax_Manager::HasSingletonInstance());
    // The whole object goes, not just its component.
    EXPECT_EQ(pf::Find("[singleton] Parallax_Manager"), nullptr);
    // The next layer makes a new one.
    b->sceneObject().SetActive(true);
    Frames();
    EXPECT_TRUE(Parallax_Manager::HasSingletonInstance());
}

TEST_F(ParallaxTest, ManagerIsOneAndOutlivesTheScene) {
    // An active layer keeps the manager alive through the frame below.
    ScreenLayer(10)->sceneObject().SetActive(true);
    Parallax_Manager* m = Parallax_Manager::singleton();
    EXPECT_EQ(m->sceneObject().name(), "[singleton] Parallax_Manager");
    pf::SceneObject* extra = pf::CreateObject("second");
    // A second manager, made by hand, has to give way: after a frame its entire object is gone,
    // and the first one is still the singleton.
    extra->AddComponent<Parallax_Manager>();
    Frames();
    EXPECT_EQ(Parallax_Manager::singleton(), m);
    EXPECT_EQ(pf::Find("second"), nullptr);
    EXPECT_TRUE(m->sceneObject().survivesSceneLoad());
}

TEST_F(ParallaxTest, ObjectLayerShiftsItsChildByItsDepthAndNeedsOneChild) {
    pf::Sensors::SetMousePresent(true);
    pf::SceneObject* cam = pf::CreateObject("Main Camera");
    // A layer in the world needs a camera to turn its shift from pixels into world units, and the
    // tag makes this the main one.
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<pf::Camera>();
    std::vector<std::pair<Parallax_3DObject*, pf::Transform*>> layers;
    // The signs are opposite, so the two layers move opposite ways, the second four times as far.
    for (float depth : {10.0f, -40.0f}) {
        pf::SceneObject* o = pf::CreateObject("Layer");
        o->transform().SetPosition({1, 2, 5});
        pf::SceneObject* child = pf::CreateObject("Picture", &o->transform());
        // Off until the depth is set. The child already exists by then, as the layer needs it when
        // it is enabled.
        o->SetActive(false);
        auto* l = o->AddComponent<Parallax_3DObject>();
        l->_Depth = depth;
        o->SetActive(true);
        layers.push_back({l, &child->transform()});
    }
    pf::Input::QueuePointerMove({720, 640});  // view (1, 0)
    Frames();
    // Screen pixels to one world unit. Dividing the shift by it makes a layer of the same depth
    // move equally far on screen as a UI layer.
    const float ppu = camera->PixelsPerUnit(pf::Screen::width(), pf::Screen::height());
    for (auto& [l, child] : layers) {
        SCOPED_TRACE(l->_Depth);
        // Only the child moves, starting from its parent's position (1, 2, 5). The pointer is at
        // mid-height, so y stays, and depth sets the size of the shift without touching z.
        EXPECT_NEAR(child->position().x, 1 + ScreenDpi() / 100.0f * l->_Depth / ppu, 1e-3f);
        EXPECT_NEAR(child->position().y, 2, 1e-3f);
        EXPECT_NEAR(child->position().z, 5, 1e-3f);
    }
    pf::test::LogCapture log;
    pf::SceneObject* bare = pf::CreateObject("Bare");
    // The object is active and has no child, so the complaint comes at once, without a frame.
    bare->AddComponent<Parallax_3DObject>();
    EXPECT_TRUE(log.Has("Layer Bare needs to have 1 child"));
    // The refused layer is not registered: only the two good ones are counted.
    EXPECT_EQ(Parallax_Manager::TryGetSingleton()->mLayers.size(), 2u);
}

TEST_F(ParallaxTest, CameraSwingsAroundAPointInFrontAndLooksAtIt) {
    pf::Sensors::SetMousePresent(true);
    pf::SceneObject* cam = pf::CreateObject("Cam");
    cam->transform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<pf::Camera>();
    auto* c = cam->AddComponent<Parallax_3DCamera>();
    // Disabled while its fields are set, so that it starts with this depth and these extents.
    c->SetEnabled(false);
    c->_Depth = 5;
    c->_Extends = {2, 3};
    c->SetEnabled(true);
    pf::Input::QueuePointerMove({720, 1280});  // view (1, 1)
    Frames();
    // The horizontal extent is scaled by width over height: on this upright screen 2 becomes 2 *
    // 0.5625 = 1.125. The vertical extent is used as it is.
    const float aspect = 720.0f / 1280.0f;
    Vector3 p = cam->transform().localPosition();
    EXPECT_NEAR(p.x, 2 * aspect, 1e-3f);
    EXPECT_NEAR(p.y, 3, 1e-3f);
    EXPECT_NEAR(p.z, -10, 1e-3f);
    // It looks at the pivot 5 in front of its rest place.
    Vector3 toPivot = (Vector3{0, 0, -5} - p).normalized();
    Vector3 f = cam->transform().forward();
    // Both vectors have length 1, so a dot product of 1 means the same direction. The pivot is at
    // z = -10 + 5 = -5.
    EXPECT_NEAR(Vector3::Dot(f, toPivot), 1, 1e-4f);
}

TEST_F(ParallaxTest, SlicedImageMovesInnerAndOuterCornersAndSubdivides) {
    pf::SceneObject* o = pf::CreateObject("Glow");
    o->AddComponent<pf::UIRect>()->SetSize({100, 100});
    o->SetActive(false);
    auto* img = o->AddComponent<Parallax_SlicedImage>();
    img->_DepthOut = 10;
    img->_DepthIn = 20;
    img->_Slice_Left = 0.25f;
    img->_Slice_Right = 0;
    img->_Constrain_Right = true;
    o->SetActive(true);
    // The view is set by hand and the mesh built directly, so this test needs neither a source nor
    // a frame.
    img->mPerspDir = {1, 0, 0};
    img->ModifyMesh(img->ImageQuad());
    const float s = ScreenDpi() / 100.0f;
    // Four outer corners come first, then the four inner ones. The quad is 100 wide around its
    // centre, so its sides are at -50 and 50.
    ASSERT_EQ(img->mVertices.size(), 8u);
    // Outer corners move by the outer depth; the right ones too, as the view goes right.
    EXPECT_NEAR(img->mVertices[0].position.x, -50 + 10 * s, 1e-3f);
    EXPECT_NEAR(img->mVertices[2].position.x, 50 + 10 * s, 1e-3f);
    // The inner left corner (slice) by the inner depth; the inner right (no slice) by the outer.
    EXPECT_NEAR(img->mVertices[4].position.x, -25 + 20 * s, 1e-3f);
    // Without a slice the inner right corner lies on the outer one at 50. It must move by the same
    // depth, or the two would come apart.
    EXPECT_NEAR(img->mVertices[7].position.x, 50 + 10 * s, 1e-3f);
    // Texture coordinates keep the slice fraction while positions move, which is what bends the
    // picture.
    EXPECT_NEAR(img->mVertices[4].uv.x, 0.25f, 1e-5f);
    // Centre, left, top, bottom quads: two triangles each; no right quad without a slice.
    EXPECT_EQ(img->mIndices.size(), 4u * 6);
    // Toward the constrained right edge: the right side holds at rest.
    img->mPerspDir = {-1, 0, 0};
    // The same settings with the view reversed. Moving left would pull the right edge off its
    // place, so that edge stays at 50 while the free left side goes on moving.
    img->ModifyMesh(img->ImageQuad());
    EXPECT_NEAR(img->mVertices[2].position.x, 50, 1e-3f);
    EXPECT_NEAR(img->mVertices[0].position.x, -50 - 10 * s, 1e-3f);
    // One level of subdivision: every quad becomes four, each adding five vertices.
    img->_Subdivisions = 1;
    img->ModifyMesh(img->ImageQuad());
    EXPECT_EQ(img->mIndices.size(), 4u * 4 * 6);
    // The five are four edge midpoints and a centre. Neighbouring quads do not share midpoints, so
    // four quads add 20, for 28 in all.
    EXPECT_EQ(img->mVertices.size(), 8u + 4 * 5);
    pf::test::LogCapture log;
    // A single vertex instead of the quad's four stands for a mesh of another shape.
    img->ModifyMesh({img->ImageQuad()[0]});
    EXPECT_TRUE(log.Has("Image Glow has to be a non-sliced image"));
}

TEST_F(ParallaxTest, SettingsFileIsCheckedLineByLine) {
    pf::test::LogCapture log;
    // Five lines: two good ones, then a bad value, an unknown field and a line without "=". A bad
    // line is reported and skipped, and the others still count.
    auto s = ParallaxSettings::Parse(
        "_UseMouse = false\n_Controller_Mouse._Sensitivity = 2 0.5\n"
        "_Controller_Gyro._AutoRecenter_Delay = soon\n_Nope = 1\nno equals\n",
        "ParallaxSettings");
    EXPECT_FALSE(s->_UseMouse);
    // Not mentioned in the text, so it keeps its default.
    EXPECT_TRUE(s->_UseGyro);
    EXPECT_EQ(s->_Controller_Mouse._Sensitivity, Vector2(2, 0.5f));
    // The value that could not be read leaves the default of 2 seconds in place.
    EXPECT_FLOAT_EQ(s->_Controller_Gyro._AutoRecenter_Delay, 2);
    // Lines are counted from 1, so the number matches what an editor shows.
    EXPECT_TRUE(log.Has("ParallaxSettings line 3: bad value 'soon'"));
    EXPECT_TRUE(log.Has("line 4: unknown field '_Nope'"));
    EXPECT_TRUE(log.Has("line 5: expected 'field = value'"));
    // The shipped file reads without a complaint.
    pf::Resources::ClearTexts();
    pf::Resources::SetRoot(std::string(std::getenv("POPFIELD_SOURCE_DIR")) + "/content");
    // The first parse left its complaints here; once they are cleared, a line found below can only
    // be about the shipped settings.
    log.lines.clear();
    ASSERT_TRUE(ParallaxSettings::GetSettings());
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
