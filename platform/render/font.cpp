/*
 * Finds one font file, reads it into memory, opens it at each size and outline asked for, and
 * turns lines of text into white textures. Measuring and rendering go through FontAt, which
 * triggers the file search on first use, and they share the single State. Render stamps its cached
 * textures with the current tick, and TrimCache advances that tick and drops the stale ones, so
 * ages count calls of TrimCache, not time.
 */
#include "platform/render/font.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <unordered_map>

#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"

namespace pf {

namespace {
constexpr const char* kFileName = "DejaVuSans-Bold.ttf";
constexpr const char* kSystemPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kMaxPixelSize = 512;

struct CacheEntry {
    std::shared_ptr<Texture> texture;
    uint64_t lastUsed = 0;
};

struct State {
    bool looked = false;
    bool ok = false;
    std::string overridePath;
    std::string path;
    std::vector<char> data;                          // the file, shared by every size
    std::map<std::pair<int, int>, TTF_Font*> fonts;  // (size, outline)
    std::unordered_map<std::string, CacheEntry> cache;
    uint64_t tick = 0;
};
State& S() {
    // Never freed: fonts and cached text stay reachable until the process ends.
    static auto* s = new State();
    return *s;
}

bool ReadFile(const std::string& p, std::vector<char>& out) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !out.empty();
}

void CloseFonts() {
    for (auto& [k, f] : S().fonts) TTF_CloseFont(f);
    S().fonts.clear();
}

bool EnsureLoaded() {
    State& s = S();
    if (s.looked) return s.ok;
    // Set before the search, so a failure is remembered too: later calls return ok without
    // searching or logging again until SetPath resets it.
    s.looked = true;
    std::vector<std::string> candidates;
    if (!s.overridePath.empty()) {
        // An override is the sole candidate, so a bad path leaves the font missing instead of
        // falling back to an installed copy.
        candidates.push_back(s.overridePath);
    } else {
        if (const char* env = std::getenv("POPFIELD_FONT"); env && *env) candidates.push_back(env);
        if (!Resources::root().empty())
            candidates.push_back(Resources::root() + "/Fonts/" + kFileName);
        candidates.push_back(kSystemPath);
    }
    for (const auto& c : candidates)
        if (ReadFile(c, s.data)) {
            s.path = c;
            break;
        }
    if (s.path.empty()) {
        std::string tried;
        for (const auto& c : candidates) tried += (tried.empty() ? "" : ", ") + c;
        Log("render", std::string("font ") + kFileName + " not found (tried " + tried +
                          "); text will not be drawn");
        return false;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log("render",
            std::string("cannot start SDL_ttf: ") + TTF_GetError() + "; text will not be drawn");
        return false;
    }
    s.ok = true;
    return true;
}

TTF_Font* FontAt(int size, int outline) {
    if (!EnsureLoaded()) return nullptr;
    size = std::clamp(size, 1, kMaxPixelSize);
    auto key = std::make_pair(size, outline);
    auto it = S().fonts.find(key);
    if (it != S().fonts.end()) return it->second;
    // SDL reads straight from this buffer without copying it, so data must stay unchanged while a
    // font is open. The 1 passed below makes SDL_ttf close the stream along with the font.
    SDL_RWops* rw = SDL_RWFromConstMem(S().data.data(), static_cast<int>(S().data.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (!f) {
        Log("render", std::string("cannot open the font at size ") + std::to_string(size) + ": " +
                          TTF_GetError());
        // From here FontAt returns null for every size, even those already open, until SetPath
        // starts over; pictures already in the cache are still served.
        S().ok = false;
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    S().fonts[key] = f;
    return f;
}
}  // namespace

bool Font::available() {
    return EnsureLoaded();
}
const std::string& Font::path() {
    EnsureLoaded();
    return S().path;
}

void Font::SetPath(const std::string& p) {
    // Fonts go first because they still read from data, which is cleared below.
    CloseFonts();
    S().cache.clear();
    S().data.clear();
    S().path.clear();
    S().overridePath = p;
    S().looked = false;
    S().ok = false;
}

Vector2 Font::Measure(const std::string& line, int pixelSize) {
    TTF_Font* f = FontAt(pixelSize, 0);
    if (!f || line.empty()) return {0, f ? static_cast<float>(TTF_FontHeight(f)) : 0.0f};
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0) return {0, 0};
    return {static_cast<float>(w), static_cast<float>(h)};
}

int Font::LineSkip(int pixelSize) {
    TTF_Font* f = FontAt(pixelSize, 0);
    return f ? TTF_FontLineSkip(f) : 0;
}

std::vector<std::string> Font::WrapLines(const std::string& text, int pixelSize, float maxWidth) {
    std::vector<std::string> out;
    size_t start = 0;
    // The <= lets an empty last line through: "a\n" gives "a" and "", and an empty text gives one
    // empty line.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string para =
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (maxWidth <= 0 || Measure(para, pixelSize).x <= maxWidth) {
            out.push_back(para);
        } else {
            // Greedy by words; a single word wider than the line stays whole.
            std::string line;
            size_t i = 0;
            while (i < para.size()) {
                size_t sp = para.find(' ', i);
                std::string word =
                    para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                std::string candidate = line.empty() ? word : line + " " + word;
                // With room for five equally wide characters, "aa bb cc" puts out "aa bb" when
                // "cc" no longer fits, and "cc" starts the next line. The check for an empty line
                // stops a too wide first word from putting out a blank line before it.
                if (!line.empty() && Measure(candidate, pixelSize).x > maxWidth) {
                    out.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                if (sp == std::string::npos) break;
                i = sp + 1;
            }
            out.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

std::shared_ptr<Texture> Font::Render(const std::string& line, int pixelSize, int outline) {
    if (line.empty() || pixelSize <= 0) return nullptr;
    State& s = S();
    std::string key = line;
    // The separator keeps the text apart from the size: without it "A1" at 24 and "A" at 124 would
    // share a key.
    key += '\x1f';
    key += std::to_string(pixelSize);
    key += '/';
    key += std::to_string(outline);
    auto it = s.cache.find(key);
    if (it != s.cache.end()) {
        it->second.lastUsed = s.tick;
        return it->second.texture;
    }
    TTF_Font* f = FontAt(pixelSize, outline);
    if (!f) return nullptr;
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surf) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surf);
    if (!argb) return nullptr;
    Image img(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch, which can be larger than width * 4 because of padding.
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            uint8_t* d = img.at(x, y);
            d[0] = d[1] = d[2] = 255;
            // ARGB8888 holds alpha in the top byte of the word, whatever the machine's byte order.
            d[3] = static_cast<uint8_t>(row[x] >> 24);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    auto tex = Texture::Create(std::move(img), "text");
    s.cache[key] = {tex, s.tick};
    return tex;
}

void Font::TrimCache() {
    State& s = S();
    ++s.tick;
    // Lines unseen for about five seconds go; a steady HUD keeps its few.
    if (s.tick % 60 != 0) return;
    for (auto it = s.cache.begin(); it != s.cache.end();) {
        // Because the sweep runs on every 60th call, a line goes 301 to 360 ticks after its last
        // use: one used at tick 59 goes at 360, one used at 60 stays until 420.
        if (it->second.lastUsed + 300 < s.tick)
            it = s.cache.erase(it);
        else
            ++it;
    }
}

size_t Font::cachedCount() {
    return S().cache.size();
}

}  // namespace pf
