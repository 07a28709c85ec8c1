// The window opens on SDL's dummy display, runs frames, and quits; without a display it says so.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/core/application.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/screen.hpp"
#include "platform/window/window.hpp"

namespace pf::test {
namespace {

TEST(WindowTest, WithoutADisplayOpenFailsWithAMessage) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    std::string keep = old ? old : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    SetLogSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_FALSE(Window::Open());
    SetLogSink({});
    if (old)
        setenv("SDL_VIDEODRIVER", keep.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("window: no display", 0), 0u) << lines[0];
    EXPECT_FALSE(Window::isOpen());
}

TEST(WindowTest, TicksFramesUntilQuit) {
    Engine::Reset();
    ASSERT_TRUE(Window::Open({480, 640, "test", false, false}))
        << "SDL_VIDEODRIVER=dummy has a display";
    EXPECT_NE(Renderer::backend(), nullptr);
    EXPECT_GT(Screen::width(), 0);
    const long long before = Time::frameCount();
    // Nothing waits for a display here, yet frames come no faster than a display shows them
    // (60 a second when it does not say): not hundreds a second.
    const uint64_t t0 = SDL_GetPerformanceCounter();
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(Window::Tick());
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - t0) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    EXPECT_EQ(Time::frameCount(), before + 7);
    EXPECT_GE(seconds, 6 / 60.0 - 0.01);
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    EXPECT_FALSE(Window::Tick());
    EXPECT_TRUE(Application::quitRequested());
    Window::Close();
    EXPECT_EQ(Renderer::backend(), nullptr);
    Engine::Reset();
}

}  // namespace
}  // namespace pf::test
