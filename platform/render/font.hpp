#pragma once
// The game's font (DejaVu Sans Bold, SDL2_ttf) and the cache of rendered text. Text is
// rendered white at the exact pixel size it is shown at, and tinted when drawn, so one picture
// serves every colour. Without the font file text draws nothing (one log line says why).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/texture.hpp"

namespace pf {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
// 0 left / 1 centre / 2 right, and 0 top / 1 middle / 2 bottom.
inline int AnchorColumn(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
inline int AnchorRow(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

class Font {
  public:
    // Looked up at first use: $POPFIELD_FONT, <resources>/Fonts/DejaVuSans-Bold.ttf, then the
    // system's fonts-dejavu-core copy.
    static bool available();
    static const std::string& path();
    // Uses another file from now on ("" looks it up again); for tests of a missing font.
    static void SetPath(const std::string& path);

    // Width and height in pixels of one line at `pixelSize` (0, 0 without the font).
    static Vector2 Measure(const std::string& line, int pixelSize);
    // Distance between two lines' tops.
    static int LineSkip(int pixelSize);
    // Splits at '\n', and at spaces where a line would grow wider than maxWidth (<= 0: never).
    static std::vector<std::string> WrapLines(const std::string& text, int pixelSize,
                                              float maxWidth);

    // The white picture of one line (alpha is the coverage); with outline > 0, the picture of
    // the line grown by `outline` pixels all around. None for empty text or no font.
    static std::shared_ptr<Texture> Render(const std::string& line, int pixelSize, int outline = 0);
    // Drops rendered lines not used for a while; the renderer calls it once a frame.
    static void TrimCache();
    static size_t cachedCount();
};

}  // namespace pf
