#pragma once
// Clipping a picture placed at a pixel offset to its target, for the software renderer: kept
// apart so the index arithmetic is checked on its own, with no pixel ever formed outside.
namespace pf {

// The rows [y0, y1) and columns [x0, x1) of a w x h picture with its top-left corner at
// (ox, oy) that land inside a tw x th target.
struct BlitClip {
    int y0 = 0, y1 = 0, x0 = 0, x1 = 0;
    bool empty() const { return y0 >= y1 || x0 >= x1; }
};

inline BlitClip ClipBlit(int w, int h, int ox, int oy, int tw, int th) {
    BlitClip c;
    c.y0 = oy < 0 ? -oy : 0;
    c.y1 = th - oy < h ? th - oy : h;
    c.x0 = ox < 0 ? -ox : 0;
    c.x1 = tw - ox < w ? tw - ox : w;
    return c;
}

// Index in the target of picture pixel (x, y). For a pixel inside the clip it lies in
// 0 .. tw * th - 1; the caller adds the column to the row itself, never the offset alone (with
// ox < 0 that would point before the buffer).
inline long long TargetIndex(int ox, int oy, int x, int y, int tw) {
    return static_cast<long long>(oy + y) * tw + (ox + x);
}

}  // namespace pf
