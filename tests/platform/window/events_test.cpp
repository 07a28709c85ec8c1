// SDL events become the engine's input and application notifications.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/application.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/window/sdl_events.hpp"

namespace pf::test {
namespace {

// Feeds hand-made SDL events to a translator, without a window. Handle passes them on at once, but
// Input answers for the current frame, so tests call Frame between an event and a question to
// Input.
class EventsTest : public ::testing::Test {
  protected:
    // A new translator for each test, so no held finger or back-key setting carries over.
    SdlEventTranslator tr;
    void SetUp() override {
        Engine::Reset();
        Input::ResetState();
        Input::Install();
        // A HiDPI window: 360 x 640 points, 720 x 1280 pixels.
        tr.SetSizes(360, 640, 720, 1280);
    }
    void TearDown() override {
        Engine::Reset();
        Input::ResetState();
    }
    void Frame() { Engine::Get().Tick(1.0 / 60.0); }
    // SDL_Event is a union, so the coordinates must go into the member that `type` selects. They
    // are in window points with y down, not in pixels.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0,
                           Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
        } else {
            e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = button;
        }
        return e;
    }
    // SDL gives touch positions as fractions of the window, 0 to 1 with y down, so unlike mouse
    // positions they do not depend on its size in points.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
    // Builds only the press. The tests send no matching key up, so a later press of the same key
    // arrives with the key still down.
    static SDL_Event KeyDown(SDL_Keycode k, Uint16 mod = 0, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event WindowEvent(Uint8 ev) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = ev;
        return e;
    }
};

TEST_F(EventsTest, MouseBecomesThePointerInDrawablePixelsYUp) {
    tr.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 90, 160));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::mousePosition().x, 181, 0.01f);  // (90 + 0.5) x 2
    EXPECT_NEAR(Input::mousePosition().y, 959, 0.01f);  // 1280 - (160 + 0.5) x 2
    tr.Handle(Mouse(SDL_MOUSEMOTION, 100, 0));
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The topmost row of points gives 1280 - (0 + 0.5) x 2 = 1279, which still lies on the screen;
    // without the half point it would be 1280, just outside.
    EXPECT_NEAR(Input::mousePosition().y, 1279, 0.01f);
    // The right button and mouse events made up from touches are not the pointer.
    tr.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 0, 0, SDL_BUTTON_RIGHT));
    // SDL also sends mouse events for touches. Taking them would count each touch twice, once as a
    // finger and once as a mouse.
    tr.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 0, SDL_TOUCH_MOUSEID));
    Frame();
    // If either release above had been taken for the pointer's, the button would read as up here.
    EXPECT_TRUE(Input::GetMouseButton(0));
    tr.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 0));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(EventsTest, FirstFingerIsThePointerOthersAreIgnored) {
    tr.Handle(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    tr.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Finger 7 is at 0.25 x 720 = 180 and (1 - 0.75) x 1280 = 320. Finger 8, though it came later,
    // would have put the pointer at (648, 1152).
    EXPECT_NEAR(Input::mousePosition().x, 180, 0.01f);
    EXPECT_NEAR(Input::mousePosition().y, 320, 0.01f);
    tr.Handle(Finger(SDL_FINGERMOTION, 8, 0.5f, 0.5f));
    tr.Handle(Finger(SDL_FINGERUP, 8, 0.5f, 0.5f));
    Frame();
    // Neither the movement nor the lifting of the second finger may move or end the first one's
    // press.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_NEAR(Input::mousePosition().x, 180, 0.01f);
    tr.Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    tr.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Movement and release came in the same frame, and both count: the release is seen at the new
    // place, 0.5 x 720 = 360.
    EXPECT_NEAR(Input::mousePosition().x, 360, 0.01f);
    // The next touch may be any finger.
    tr.Handle(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));
    Frame();
    // Finger 8 was ignored only while finger 7 held the pointer; once that is lifted, a new touch
    // by it takes over.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(EventsTest, WheelNotchesAddUpForOneFrameOnly) {
    auto wheel = [](float y, Uint32 dir = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        // The whole-number field drops fractions: half a notch becomes 0 here and survives only in
        // preciseY. The sum of 3.5 below therefore holds only if the translator reads preciseY.
        e.wheel.y = static_cast<Sint32>(y);
        e.wheel.preciseY = y;
        e.wheel.direction = dir;
        e.wheel.which = which;
        return e;
    };
    tr.Handle(wheel(1));
    tr.Handle(wheel(2));
    tr.Handle(wheel(0.5f));
    Frame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 3.5f);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().x, 0);
    Frame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0);  // nothing turned in this frame
    // A "natural scrolling" system reports flipped values: away from the user is still up.
    tr.Handle(wheel(-1, SDL_MOUSEWHEEL_FLIPPED));
    Frame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 1);
    // Wheel events made up from touches are not the wheel.
    tr.Handle(wheel(4, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0);
    // The pointer is untouched by the wheel.
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(EventsTest, KeysAndFullscreenToggles) {
    using A = SdlEventTranslator::Action;
    // `queued` says whether the game sees the key, `action` what Handle tells its caller to do.
    // The two are independent: F11 does both, while Alt+Enter toggles fullscreen and is kept from
    // the game.
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        Key expect;
        bool queued;
        A action;
    } cases[] = {
        {SDLK_ESCAPE, 0, Key::Escape, true, A::None},
        {SDLK_AC_BACK, 0, Key::Back, true, A::None},
        {SDLK_w, 0, Key::W, true, A::None},
        {SDLK_l, 0, Key::L, true, A::None},
        {SDLK_d, 0, Key::D, true, A::None},
        {SDLK_m, 0, Key::M, true, A::None},
        {SDLK_RETURN, 0, Key::Enter, true, A::None},
        {SDLK_RETURN, KMOD_LALT, Key::Enter, false, A::ToggleFullscreen},
        {SDLK_F11, 0, Key::F11, true, A::ToggleFullscreen},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tr.Handle(KeyDown(c.key, c.mod)), c.action) << c.key;
        // A frame for each case, because GetKeyDown is true only in the frame of the press.
        // Otherwise the plain Enter would still be seen in the Alt+Enter case after it, which
        // expects none.
        Frame();
        EXPECT_EQ(Input::GetKeyDown(c.expect), c.queued) << c.key;
    }
    tr.Handle(KeyDown(SDLK_AC_BACK));
    Frame();
    // The back key was already pressed in the table and never released; a second down that is not
    // marked as a repeat still counts as a press.
    EXPECT_TRUE(Input::backPressed());
    tr.Handle(KeyDown(SDLK_ESCAPE, 0, 1));  // held down: a repeat is no new press
    Frame();
    EXPECT_FALSE(Input::backPressed());
}

// The browser build: Escape and the back key are the window's to handle, never game keys.
TEST_F(EventsTest, BackAsActionKeepsEscapeFromTheGame) {
    tr.SetBackAsAction(true);
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        EXPECT_EQ(tr.Handle(KeyDown(k)), SdlEventTranslator::Action::Back) << k;
        Frame();
        // The frame has run, so a queued key would show by now: the press went to the caller as an
        // action and nowhere else.
        EXPECT_FALSE(Input::backPressed()) << k;
    }
    // Other keys are untouched, and turning it off gives the keys back.
    EXPECT_EQ(tr.Handle(KeyDown(SDLK_w)), SdlEventTranslator::Action::None);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    // The setting can change at any time and applies from the next event on.
    tr.SetBackAsAction(false);
    EXPECT_EQ(tr.Handle(KeyDown(SDLK_ESCAPE)), SdlEventTranslator::Action::None);
    Frame();
    EXPECT_TRUE(Input::backPressed());
}

TEST_F(EventsTest, WindowAndAppEventsPauseResumeAndQuit) {
    // Keeps each notification in order, so a doubled or missing one shows as well as a wrong
    // value.
    struct Listener : Component {
        std::vector<bool> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p); }
    };
    auto* l = CreateObject("listener")->AddComponent<Listener>();
    tr.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    // No frame is run in this part: pausing takes effect inside Handle.
    EXPECT_TRUE(Application::paused());
    // Restoring does two things: it resumes the application and reports Resized, so that the
    // caller takes up the window's size again.
    EXPECT_EQ(tr.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED)),
              SdlEventTranslator::Action::Resized);
    EXPECT_FALSE(Application::paused());
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    tr.Handle(bg);
    bg.type = SDL_APP_DIDENTERFOREGROUND;
    tr.Handle(bg);
    // One pair comes from minimising and restoring, the other from the background and foreground
    // events; both ways lead to the same notification.
    EXPECT_EQ(l->seen, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(tr.Handle(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)),
              SdlEventTranslator::Action::Resized);
    EXPECT_FALSE(Application::quitRequested());
    tr.Handle(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(Application::quitRequested());
    // SDL_QUIT gets a fresh engine, apart from the close request above. The listener belonged to
    // the old world, so `l` must not be used from here on.
    Engine::Reset();
    SDL_Event q{};
    q.type = SDL_QUIT;
    tr.Handle(q);
    EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
}  // namespace pf::test
