// Pointer input on the UI: clicks reach the bound methods, what counts as over the UI, sliders.
#include "ui_fixture.hpp"

namespace pf::test {
namespace {

// A component with a method bound by name, as the game's menu components have.
struct Menu : Component {
    int plays = 0;
    void Awake() override {
        BindMethod("Play", [this] { ++plays; });
    }
};

class ButtonTest : public UITest {
  protected:
    // Set by SetUp for each test. The canvas, button and menu belong to the engine's scene, so the
    // fixture holds plain pointers and frees nothing.
    Canvas* canvas = nullptr;
    UIButton* button = nullptr;
    Menu* menu = nullptr;
    // Screen points on the 720 x 1280 screen. The 200 x 80 button is centred at (360, 640), so it
    // spans x 260 to 460 and y 600 to 680; `off` lies 220 above its top edge.
    const Vector2 on{360, 640}, off{360, 900};
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        UIImage* img = MakeImage(canvas->transform(), "Play", {0, 0}, {200, 80}, Color::white());
        button = img->sceneObject().AddComponent<UIButton>();
        menu = CreateObject("MenuPlay")->AddComponent<Menu>();
        button->onClick.AddListener(menu, "Play");
        Frames();
    }
};

TEST_F(ButtonTest, PressAndReleaseOnTheButtonCallsTheBoundMethodOnce) {
    Tap(on);
    EXPECT_EQ(menu->plays, 1);
    // The click belongs to the release, so further frames without input must not repeat it.
    Frames(5);
    EXPECT_EQ(menu->plays, 1);
    // Down and up in the same frame (a quick tap) is a click too.
    Input::QueuePointerDown(on);
    Input::QueuePointerUp(on);
    Frames();
    EXPECT_EQ(menu->plays, 2);
}

TEST_F(ButtonTest, OnlyAPressAndReleaseBothOnItClicks) {
    struct Case {
        const char* what;
        Vector2 down, up;
    } cases[] = {{"slid off before release", on, off},
                 {"pressed elsewhere, released on it", off, on}};
    for (const Case& c : cases) {
        Press(c.down);
        Frames(2);
        Release(c.up);
        // plays is not reset between cases, so 0 here means that no step so far has clicked; an
        // early failure shows up again in the later checks.
        EXPECT_EQ(menu->plays, 0) << c.what;
    }
    button->interactable = false;
    Tap(on);
    EXPECT_EQ(menu->plays, 0) << "not interactable";
    // Each obstacle is undone before the next is tried, so a missing click has just one cause.
    button->interactable = true;
    button->sceneObject().SetActive(false);
    Tap(on);
    EXPECT_EQ(menu->plays, 0) << "hidden";
    button->sceneObject().SetActive(true);
    // A panel shown over the button takes the press.
    MakeImage(canvas->transform(), "Popup", {0, 0}, {600, 600}, {0, 0, 0, 0.5f});
    // The popup covers x 60 to 660 and y 340 to 940, the whole button included. It is a later
    // sibling on the same canvas, so it lies on top, and being half transparent does not let the
    // press through.
    Tap(on);
    EXPECT_EQ(menu->plays, 0) << "covered";
}

TEST_F(ButtonTest, FunctionsAndPairsRunInOrderAndDestroyedTargetsAreSkipped) {
    std::vector<std::string> calls;
    // SetUp already added the pair (menu, "Play"); left in, it would put a second "pair" in front
    // of "first" on each click.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&] { calls.push_back("first"); });
    button->onClick.AddListener(menu, "Play");
    button->onClick.AddListener([&] { calls.push_back("last"); });
    // The listener was added before this binding, yet the click must run the new function: the
    // name is looked up when the button is clicked.
    menu->BindMethod("Play", [&] { calls.push_back("pair"); });
    Tap(on);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "pair", "last"}));
    Destroy(&menu->sceneObject());
    Frames();
    Tap(on);
    // The pair is still on the list when its target is gone. The second click passes over it and
    // goes on to the listener behind it, adding just "first" and "last".
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "pair", "last", "first", "last"}));
    // A method the target lacks is a log line, not a crash.
    LogCapture log;
    Menu* other = CreateObject("Other")->AddComponent<Menu>();
    // Menu binds only "Play", so this name leads nowhere. The message names the scene object,
    // which tells a maintainer which target to look at.
    button->onClick.AddListener(other, "Close");
    Tap(on);
    EXPECT_TRUE(log.Has("ui: button action: 'Other' has no method 'Close'"));
}

TEST_F(ButtonTest, PointerOverUIFollowsWhatIsShownAndHittable) {
    UIImage* img = button->sceneObject().GetComponent<UIImage>();
    Input::QueuePointerMove(on);
    Frames();
    EXPECT_TRUE(UI::IsPointerOverUI());
    Input::QueuePointerMove(off);
    Frames();
    EXPECT_FALSE(UI::IsPointerOverUI());
    // Raycast takes the point as an argument, so it finds the button's image although the pointer
    // itself now rests at `off`.
    EXPECT_TRUE(UI::Raycast(on) == img);
    img->raycastTarget = false;
    // No frame runs between the change and the question: Raycast must read the current flags, not
    // a result kept from the last frame.
    EXPECT_EQ(UI::Raycast(on), nullptr);
    img->raycastTarget = true;
    canvas->sceneObject().SetActive(false);
    EXPECT_EQ(UI::Raycast(on), nullptr);
    canvas->sceneObject().SetActive(true);
    canvas->blocksRaycasts = false;
    EXPECT_EQ(UI::Raycast(on), nullptr);
    canvas->blocksRaycasts = true;
    // A text on the button is hit first and still leads to the button.
    UIRect* label =
        MakeRect(button->transform(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* text = label->sceneObject().AddComponent<UIText>();
    text->text = "Play";
    EXPECT_TRUE(UI::Raycast(on) == text);
    // The text has no button of its own; ButtonAt has to go from the element that was hit up to
    // its parent.
    EXPECT_EQ(UI::ButtonAt(on), button);
    Tap(on);
    EXPECT_EQ(menu->plays, 1);
}

TEST_F(ButtonTest, HeldLookDarkensAndShrinksUntilRelease) {
    Camera* cam = CreateObject("cam")->AddComponent<Camera>();
    // Black behind a white button makes a pixel that the button no longer covers easy to tell from
    // one that is merely darkened.
    cam->backgroundColor = Color::black();
    // Edge of the button: inside normally, outside once it shrinks by 6 %.
    const Vector2 edge{360 + 97, 640};
    Image up = Render();
    EXPECT_TRUE(Near(ScreenPixel(up, on), Color::white()));
    EXPECT_TRUE(Near(ScreenPixel(up, edge), Color::white()));
    Press(on);
    EXPECT_TRUE(button->isHeld());
    Image held = Render();
    Color c = ScreenPixel(held, on);
    // The bounds ask for a visible darkening of white without tying the test to an exact tint.
    EXPECT_LT(c.r, 0.8f);
    EXPECT_GT(c.r, 0.5f);
    // The point is 97 from the centre: inside the normal half width of 100, outside the shrunken
    // one of 100 x 0.94 = 94.
    EXPECT_TRUE(Near(ScreenPixel(held, edge), Color::black()));
    // Sliding off lets it go back while still pressed.
    Input::QueuePointerMove(off);
    Frames();
    EXPECT_FALSE(button->isHeld());
    Release(off);
    EXPECT_TRUE(Near(ScreenPixel(Render(), on), Color::white()));
    button->interactable = false;
    EXPECT_LT(ScreenPixel(Render(), on).r, 0.7f);
}

TEST_F(UITest, SliderFollowsTheDragAndMovesItsFill) {
    Canvas* cv = MakeCanvas();
    // Centred, the track spans x 160 to 560 and y 620 to 660; the pointer positions below are
    // counted from its left end at 160.
    UIRect* track = MakeRect(cv->transform(), "Volume", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                             {0, 0}, {400, 40});
    track->sceneObject().AddComponent<UIImage>()->color = {0.3f, 0.3f, 0.3f, 1};
    // Anchored to the left edge at full height with no width of its own, so any width seen later
    // was given by the slider.
    UIRect* fill = MakeRect(track->transform(), "Fill", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    fill->sceneObject().AddComponent<UIImage>();
    auto* slider = track->sceneObject().AddComponent<UISlider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->fillRect = fill;
    std::vector<float> heard;
    slider->onValueChanged.push_back([&](float v) { heard.push_back(v); });
    Frames();
    Press({160 + 100, 640});  // a quarter along
    EXPECT_NEAR(slider->value(), 2.5f, 1e-3f);
    Input::QueuePointerMove({160 + 300, 660});  // drifting off the track vertically still drags
    Frames();
    EXPECT_NEAR(slider->value(), 7.5f, 1e-3f);
    Input::QueuePointerMove({900, 640});
    Frames();
    // (900 - 160) / 400 = 1.85 is past the end, so it is held at 1, which gives the maximum of 10.
    EXPECT_NEAR(slider->value(), 10, 1e-3f);
    Release({900, 640});
    // Three changes, three calls: the release at the same place changes nothing and is not
    // reported.
    EXPECT_EQ(heard, (std::vector<float>{2.5f, 7.5f, 10}));
    ExpectRect(fill->screenRect(), {160, 620, 400, 40});
    slider->wholeNumbers = true;
    slider->SetNormalizedValue(0.33f);
    EXPECT_EQ(slider->value(), 3);
    // 0.33 x 10 = 3.3 is rounded to 3, and the fill follows the rounded value: 3 / 10 x 400 = 120,
    // not 132.
    ExpectRect(fill->screenRect(), {160, 620, 120, 40});
    slider->interactable = false;
    Press({560, 640});
    EXPECT_EQ(slider->value(), 3);
}

}  // namespace
}  // namespace pf::test
