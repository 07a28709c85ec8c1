/*
 * Builds sprites as views onto shared textures and keeps the map from names to sprites. Creating
 * from an image makes a texture and goes on to the general Create. The map holds a shared
 * reference of its own, so a sprite dropped from it lives on for whoever still holds it, and
 * DropUnused can read the reference count to find entries nobody else uses.
 */
#include "platform/render/sprite.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "platform/core/log.hpp"

namespace pf {

std::shared_ptr<Sprite> Sprite::Create(const Image& image, std::string name) {
    // The name is copied here because the sprite takes it by move below.
    auto tex = Texture::Create(image, name);
    return Create(tex,
                  Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
                  {image.pivotX, image.pivotY}, image.pixelsPerUnit, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, std::string name, SpriteBorder border) {
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // A scale of zero or less becomes 100, since size() divides by it.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->name_ = std::move(name);
    s->border_ = border;
    return s;
}

Color Sprite::Sample(float u, float v) const {
    if (!texture_ || texture_->width() <= 0) return Color::clear();
    // Map into the texture's own coordinates (bottom-left origin there too).
    float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
    float tu = (rect_.x + u * rect_.width) / tw;
    // The rect counts rows from the top, v from the bottom. With a texture 100 high and a rect at
    // y 10, height 20, v = 0 gives (100 - 30) / 100 = 0.7 and v = 1 gives 0.9.
    float tv = (th - (rect_.y + rect_.height) + v * rect_.height) / th;
    return texture_->GetPixelBilinear(tu, tv);
}

namespace {
struct Library {
    std::map<std::string, std::shared_ptr<Sprite>> byName;
    std::set<std::string> reportedMissing;
};
Library& L() {
    // Never freed: sprites outliving main would tell texture observers that are gone.
    static auto* l = new Library();
    return *l;
}
}  // namespace

std::shared_ptr<Sprite> SpriteLibrary::Register(const std::string& name, const Image& image,
                                                SpriteBorder border) {
    if (image.empty()) Log("render", "sprite '" + name + "' has an empty image");
    auto s = Sprite::Create(image, name);
    s->SetBorder(border);
    Register(name, s);
    return s;
}

void SpriteLibrary::Register(const std::string& name, std::shared_ptr<Sprite> sprite) {
    L().byName[name] = std::move(sprite);
    // Forgetting the earlier report lets Get log again if the name is later dropped.
    L().reportedMissing.erase(name);
}

std::shared_ptr<Sprite> SpriteLibrary::Get(const std::string& name) {
    auto it = L().byName.find(name);
    if (it != L().byName.end()) return it->second;
    // The insert succeeds only for a name not reported yet, which limits the log to one line.
    if (L().reportedMissing.insert(name).second) Log("render", "no sprite named '" + name + "'");
    return nullptr;
}

bool SpriteLibrary::Has(const std::string& name) {
    return L().byName.count(name) != 0;
}

std::vector<std::string> SpriteLibrary::Names() {
    std::vector<std::string> out;
    for (auto& [n, s] : L().byName) out.push_back(n);
    return out;
}

size_t SpriteLibrary::DropUnused(const std::function<bool(const std::string&)>& remakeable) {
    size_t dropped = 0;
    auto& byName = L().byName;
    for (auto it = byName.begin(); it != byName.end();) {
        // A count of 1 is the map's own reference; remakeable is not asked about sprites still
        // held elsewhere.
        if (it->second.use_count() == 1 && remakeable(it->first)) {
            it = byName.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

void SpriteLibrary::Clear() {
    L().byName.clear();
    L().reportedMissing.clear();
}

}  // namespace pf
