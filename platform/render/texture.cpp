/*
 * Owns a picture's pixels, samples them, and tells observers when the texture is destroyed. The
 * constructor and SetImage both run NoteFlat, so the flat colour follows the image; SetImage also
 * raises the version while the id stays. Once TakePixels has emptied the buffer, sampling returns
 * clear until SetImage supplies new pixels.
 */
#include "platform/render/texture.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace pf {

namespace {
std::vector<TextureObserver*>& Observers() {
    // Never freed: textures held by other statics may die after it otherwise.
    static auto* v = new std::vector<TextureObserver*>();
    return *v;
}
uint64_t g_nextTextureId = 1;
}  // namespace

void AddTextureObserver(TextureObserver* o) {
    Observers().push_back(o);
}
void RemoveTextureObserver(TextureObserver* o) {
    auto& v = Observers();
    v.erase(std::remove(v.begin(), v.end(), o), v.end());
}

Texture::Texture(Image image, std::string name)
    : image_(std::move(image)), name_(std::move(name)), id_(g_nextTextureId++) {
    // The buffer must hold exactly width * height * 4 bytes, with negative sizes counted as 0;
    // anything else is replaced by a default image.
    if (image_.rgba.size() !=
        static_cast<size_t>(std::max(image_.width, 0)) * std::max(image_.height, 0) * 4)
        image_ = Image();
    NoteFlat();
}

void Texture::NoteFlat() {
    flat_ = false;
    const std::vector<uint8_t>& px = image_.rgba;
    if (px.size() < 4) return;
    // Within two levels on every channel reads as one colour: a dim dithered against banding
    // is still a fill, drawn in its mean colour.
    constexpr int kSpread = 2;
    uint8_t lo[4], hi[4];
    uint64_t sum[4] = {0, 0, 0, 0};
    for (int c = 0; c < 4; ++c) lo[c] = hi[c] = px[static_cast<size_t>(c)];
    for (size_t i = 0; i < px.size(); i += 4)
        for (int c = 0; c < 4; ++c) {
            const uint8_t v = px[i + static_cast<size_t>(c)];
            lo[c] = std::min(lo[c], v);
            hi[c] = std::max(hi[c], v);
            // Leaves at the first channel that spreads too far: values 10 to 12 pass, 10 to 13 do
            // not. flatColor_ is not updated then, so it has meaning only while flat_ is set.
            if (hi[c] - lo[c] > kSpread) return;
            sum[c] += v;
        }
    flat_ = true;
    // Texel count times 255, which turns each sum into a mean in 0..1: texels 10 and 12 give 22 /
    // 510, about 0.043.
    const double n = static_cast<double>(px.size() / 4) * 255.0;
    flatColor_ = {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n),
                  static_cast<float>(sum[2] / n), static_cast<float>(sum[3] / n)};
}

std::shared_ptr<Texture> Texture::Create(Image image, std::string name) {
    return std::shared_ptr<Texture>(new Texture(std::move(image), std::move(name)));
}

Texture::~Texture() {
    // An observer must not add or remove observers from this callback, as that changes the list
    // being walked.
    for (TextureObserver* o : Observers()) o->OnTextureDestroyed(id_);
}

void Texture::SetImage(Image image) {
    image_ = std::move(image);
    taken_ = false;
    NoteFlat();
    ++version_;
}

std::vector<uint8_t> Texture::TakePixels() const {
    taken_ = true;
    // Width and height stay as they were, so the samplers need taken_ to know that no pixels are
    // behind them.
    return std::exchange(image_.rgba, {});
}

Color Texture::GetPixel(int x, int y) const {
    if (image_.empty() || taken_) return Color::clear();
    x = std::clamp(x, 0, image_.width - 1);
    y = std::clamp(y, 0, image_.height - 1);
    // Rows are stored top first: with height 4, y = 0 reads row 3.
    const uint8_t* p = image_.at(x, image_.height - 1 - y);
    return {FromByte(p[0]), FromByte(p[1]), FromByte(p[2]), FromByte(p[3])};
}

Color Texture::GetPixelBilinear(float u, float v) const {
    if (image_.empty() || taken_) return Color::clear();
    // Texel centres sit at (i + 0.5) / size.
    float fx = u * static_cast<float>(image_.width) - 0.5f;
    // With a size of 4, a coordinate of 0.125 lands on the centre of texel 0. At 0 it gives -0.5,
    // so the pair is texels -1 and 0, and GetPixel clamps both to the edge texel.
    float fy = v * static_cast<float>(image_.height) - 0.5f;
    float x0f = std::floor(fx), y0f = std::floor(fy);
    float tx = fx - x0f, ty = fy - y0f;
    int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
    Color c00 = GetPixel(x0, y0), c10 = GetPixel(x0 + 1, y0);
    Color c01 = GetPixel(x0, y0 + 1), c11 = GetPixel(x0 + 1, y0 + 1);
    auto mix = [](Color a, Color b, float t) {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                     a.a + (b.a - a.a) * t};
    };
    return mix(mix(c00, c10, tx), mix(c01, c11, tx), ty);
}

}  // namespace pf
