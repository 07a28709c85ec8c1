/*
 * Draws a sprite, or a solid rectangle without one, over the element's rectangle. DrawUI works out
 * rectangle and tint once, then each image type derives matching pairs of element rectangle and
 * source texels for DrawUIQuad: one pair for simple and filled images, up to nine for sliced ones.
 * Element y runs up while sprite rows run down, so vertical fills and slices pair the element's
 * bottom with the last source rows.
 */
#include "platform/ui/ui_image.hpp"

#include <algorithm>

#include "platform/core/scene_object.hpp"
#include "platform/ui/ui_rect.hpp"

namespace pf {

namespace {
// Canvas units per sprite pixel.
float UnitsPerPixel(const Sprite& s) {
    // At 100 pixels per unit a sprite pixel is one canvas unit; at 200 it is half of one.
    return 100.0f / s.pixelsPerUnit();
}
}  // namespace

void UIImage::SetNativeSize() {
    UIRect* r = rectTransform();
    if (!r || !sprite) return;
    const Rect sr = sprite->rect();
    const float k = UnitsPerPixel(*sprite);
    r->SetSize({sr.width * k, sr.height * k});
}

void UIImage::DrawUI(const UIDrawContext& ctx) {
    UIRect* r = rectTransform();
    if (!r) return;
    const Color tint = DrawColor();
    if (tint.a <= 0) return;
    Rect lr = r->rect();
    const Transform& t = transform();
    // Checked before the type, so without a sprite the rectangle is drawn whole and fillAmount has
    // no effect.
    if (!sprite || !sprite->texture()) {
        DrawUIQuad(ctx, t, lr.xMin(), lr.yMin(), lr.xMax(), lr.yMax(), nullptr, {}, tint);
        return;
    }
    const Texture* tex = sprite->texture().get();
    const Rect sr = sprite->rect();
    switch (type) {
        case ImageType::Simple: {
            if (preserveAspect && sr.width > 0 && sr.height > 0 && lr.width > 0 && lr.height > 0) {
                // The smaller ratio keeps the picture inside: a 200 x 100 sprite in a 300 x 300
                // rectangle gives k = 1.5, hence 300 x 150, centred.
                const float k = std::min(lr.width / sr.width, lr.height / sr.height);
                const Vector2 c = lr.center();
                lr = {c.x - sr.width * k * 0.5f, c.y - sr.height * k * 0.5f, sr.width * k,
                      sr.height * k};
            }
            DrawUIQuad(ctx, t, lr.xMin(), lr.yMin(), lr.xMax(), lr.yMax(), tex, sr, tint);
            return;
        }
        case ImageType::Filled: {
            const float f = Mathf::Clamp01(fillAmount);
            if (f <= 0) return;
            // Rectangle and texels are cut by the same fraction, so the picture is uncovered
            // rather than squeezed.
            Rect dst = lr, src = sr;
            if (fillMethod == FillMethod::Horizontal) {
                dst.width = lr.width * f;
                src.width = sr.width * f;
                if (fillOrigin == 1) {
                    dst.x = lr.xMax() - dst.width;
                    src.x = sr.xMax() - src.width;
                }
            } else {
                // Texels run top down, the element bottom up.
                dst.height = lr.height * f;
                src.height = sr.height * f;
                // Filling a 100-row sprite to 0.25 from the bottom takes its last 25 rows, so
                // src.y moves; from the top the first rows already fit and the rectangle moves
                // instead.
                if (fillOrigin == 1)
                    dst.y = lr.yMax() - dst.height;
                else
                    src.y = sr.yMax() - src.height;
            }
            DrawUIQuad(ctx, t, dst.xMin(), dst.yMin(), dst.xMax(), dst.yMax(), tex, src, tint);
            return;
        }
        case ImageType::Sliced: {
            SpriteBorder b = sprite->border();
            if (!b.any()) {
                DrawUIQuad(ctx, t, lr.xMin(), lr.yMin(), lr.xMax(), lr.yMax(), tex, sr, tint);
                return;
            }
            const float k = UnitsPerPixel(*sprite);
            float L = b.left * k, R = b.right * k, B = b.bottom * k, T = b.top * k;
            // A rectangle smaller than its corners shrinks them alike.
            if (L + R > lr.width && L + R > 0) {
                // Left and right of 40 each in a width of 60 give s = 0.75, so both become 30 and
                // the middle column vanishes. The texel borders stay unscaled.
                float s = lr.width / (L + R);
                L *= s, R *= s;
            }
            if (B + T > lr.height && B + T > 0) {
                float s = lr.height / (B + T);
                B *= s, T *= s;
            }
            const float xs[4] = {lr.xMin(), lr.xMin() + L, lr.xMax() - R, lr.xMax()};
            const float ys[4] = {lr.yMin(), lr.yMin() + B, lr.yMax() - T, lr.yMax()};
            const float sxs[4] = {sr.xMin(), sr.xMin() + b.left, sr.xMax() - b.right, sr.xMax()};
            // Source rows top down: the element's bottom slice is the texture's last rows.
            const float sys[4] = {sr.yMax(), sr.yMax() - b.bottom, sr.yMin() + b.top, sr.yMin()};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    // Skips slices without area, such as a middle column lost to the shrinking
                    // above or a side whose border is zero.
                    if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                    Rect src{sxs[i], sys[j + 1], sxs[i + 1] - sxs[i], sys[j] - sys[j + 1]};
                    if (src.width <= 0 || src.height <= 0) continue;
                    DrawUIQuad(ctx, t, xs[i], ys[j], xs[i + 1], ys[j + 1], tex, src, tint);
                }
            return;
        }
    }
}

}  // namespace pf
