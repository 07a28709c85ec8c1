#pragma once
// The output the game draws into: size in drawable pixels and the HiDPI scale. The window sets
// it; without a window (sim, tests) it is the portrait 720 x 1280 of a phone.
namespace pf {

class Screen {
  public:
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;
    static int width();
    static int height();
    // Drawable pixels per window point (2 on a HiDPI screen).
    static float dpiScale();
    static void SetSize(int width, int height, float dpiScale = 1.0f);
    static void ResetState();
};

// Draws at another size for a while (screenshots at 720 x 1280 from a window of another size).
class ScopedScreenSize {
  public:
    ScopedScreenSize(int width, int height);
    ~ScopedScreenSize();
    ScopedScreenSize(const ScopedScreenSize&) = delete;
    ScopedScreenSize& operator=(const ScopedScreenSize&) = delete;

  private:
    int w_, h_;
    float dpi_;
};

}  // namespace pf
