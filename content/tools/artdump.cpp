// popfield-artdump OUTDIR: writes every picture as PNG and every clip as WAV, plus a contact
// sheet and a mock game screen, so the art can be judged by eye and ear.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/art/art.hpp"
#include "content/sound/sound.hpp"

namespace {

using Clock = std::chrono::steady_clock;

bool SavePng(const pf::Image& img, const std::string& path) {
    if (img.empty()) return false;
    // The surface borrows the image's pixels instead of copying them, so img has to outlive it.
    // Freeing the surface leaves the pixels alone.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba.data()), img.width,
                                           img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// Low byte first, as WAV wants on any machine: 0x1234 is written as 34 12.
void Put16(std::ofstream& f, uint16_t v) {
    f.put(static_cast<char>(v & 255)).put(static_cast<char>(v >> 8));
}
void Put32(std::ofstream& f, uint32_t v) {
    Put16(f, static_cast<uint16_t>(v & 0xffff));
    Put16(f, static_cast<uint16_t>(v >> 16));
}

bool SaveWav(const pf::ClipData& clip, const std::string& path) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    // Two bytes a sample, with one channel.
    const uint32_t bytes = static_cast<uint32_t>(clip.samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size counts everything after its own first 8 bytes: 36 more header bytes plus the
    // samples.
    Put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, static_cast<uint32_t>(clip.sampleRate));
    // Bytes per second, 88,200 at 44.1 kHz. The next two fields are bytes per frame and bits per
    // sample; all three must change together if the format does.
    Put32(f, static_cast<uint32_t>(clip.sampleRate * 2));
    Put16(f, 2);
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, bytes);
    // The cast keeps the two's complement bits, so -2 goes out as FE FF.
    for (int16_t s : clip.samples) Put16(f, static_cast<uint16_t>(s));
    return static_cast<bool>(f);
}

// Straight-alpha canvas for composing previews.
struct Sheet {
    int w, h;
    std::vector<float> px;  // RGB, opaque
    Sheet(int w_, int h_, float r, float g, float b)
        : w(w_), h(h_), px(static_cast<size_t>(w_) * h_ * 3) {
        for (size_t i = 0; i < px.size(); i += 3) px[i] = r, px[i + 1] = g, px[i + 2] = b;
    }
    // Draws img with its centre at (cx, cy) pixels, scaled, bilinear.
    void Blit(const pf::Image& img, float cx, float cy, float scale) {
        if (img.empty()) return;
        float dw = img.width * scale, dh = img.height * scale;
        // The target rectangle is clipped to the canvas, so pictures may hang over an edge, as the
        // walls in the mock level can.
        int x0 = std::max(0, static_cast<int>(cx - dw / 2)),
            x1 = std::min(w, static_cast<int>(cx + dw / 2 + 1));
        int y0 = std::max(0, static_cast<int>(cy - dh / 2)),
            y1 = std::min(h, static_cast<int>(cy + dh / 2 + 1));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Maps the centre of a canvas pixel back to the source, where whole numbers are
                // texel centres. At scale 2 the leftmost pixel gives (0.5 / 2) - 0.5 = -0.25, a
                // quarter texel outside the first centre.
                float u = (x + 0.5f - (cx - dw / 2)) / scale - 0.5f;
                float v = (y + 0.5f - (cy - dh / 2)) / scale - 0.5f;
                // The picture reaches half a texel beyond its outermost centres; pixels outside
                // that are left untouched.
                if (u < -0.5f || v < -0.5f || u > img.width - 0.5f || v > img.height - 0.5f)
                    continue;
                int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
                float fu = u - iu, fv = v - iv;
                float acc[4] = {0, 0, 0, 0};
                for (int j = 0; j < 2; ++j) {
                    for (int i = 0; i < 2; ++i) {
                        // Neighbours beyond the border repeat the edge texel, which keeps the read
                        // inside the image.
                        int sx = std::min(std::max(iu + i, 0), img.width - 1);
                        int sy = std::min(std::max(iv + j, 0), img.height - 1);
                        const uint8_t* s = img.at(sx, sy);
                        // Each weight includes the texel's alpha, so the colour hidden in
                        // transparent texels does not bleed into the edges. The sum in acc is
                        // therefore premultiplied.
                        float wgt = (i ? fu : 1 - fu) * (j ? fv : 1 - fv) * s[3] / 255.0f;
                        for (int c = 0; c < 3; ++c) acc[c] += s[c] / 255.0f * wgt;
                        acc[3] += wgt;
                    }
                }
                float* d = &px[(static_cast<size_t>(y) * w + x) * 3];
                // acc already carries its alpha, so only the background is scaled. With a coverage
                // of 0.25, three quarters of the old colour remains.
                for (int c = 0; c < 3; ++c) d[c] = acc[c] + d[c] * (1 - acc[3]);
            }
        }
    }
    pf::Image ToImage() const {
        pf::Image img(w, h);
        for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
            for (int c = 0; c < 3; ++c)
                img.rgba[i * 4 + c] = static_cast<uint8_t>(
                    std::lround(std::min(1.0f, std::max(0.0f, px[i * 3 + c])) * 255));
            img.rgba[i * 4 + 3] = 255;
        }
        return img;
    }
};

// Every picture in a grid of 220 px cells on a checkerboard, in the order of art::Names().
pf::Image ContactSheet(const std::vector<pf::Image>& pics) {
    const int cell = 220, cols = 8;
    // Rounds up, so 17 pictures take 3 rows.
    int rows = static_cast<int>((pics.size() + cols - 1) / cols);
    Sheet s(cols * cell, rows * cell, 0, 0, 0);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            float v = ((x / 16 + y / 16) % 2) ? 0.55f : 0.42f;
            float* d = &s.px[(static_cast<size_t>(y) * s.w + x) * 3];
            d[0] = v, d[1] = v, d[2] = v;
        }
    for (size_t i = 0; i < pics.size(); ++i) {
        const pf::Image& p = pics[i];
        // An empty picture keeps its blank cell, so the others stay in the order of the names.
        if (p.empty()) continue;
        // Large pictures shrink to leave a 6 px margin, while small ones keep their size. One 400
        // px wide and no taller is drawn at 208 / 400 = 0.52.
        float scale = std::min(1.0f, (cell - 12.0f) / std::max(p.width, p.height));
        // Pictures under 16 px wide would be hard to see and are enlarged eight times.
        if (p.width < 16) scale = 8;
        s.Blit(p, (i % cols) * cell + cell / 2.0f, (i / cols) * cell + cell / 2.0f, scale);
    }
    return s.ToImage();
}

// A mock level screen at 90 px a unit (720x1280) to judge how the pieces sit together.
pf::Image MockScreen() {
    const float ppu = 90.0f;
    Sheet s(720, 1280, 0, 0, 0);
    auto world = [&](const std::string& name, float wx, float wy, float size = 1.0f) {
        pf::Image img = popfield::art::Make(name);
        // World units have their origin at the screen centre with y pointing up, hence the minus.
        // A height of 5.45 lands at 640 - 490.5 = 149.5 px. Dividing by the picture's own pixels
        // per unit gives it its true world size.
        s.Blit(img, 360 + wx * ppu, 640 - wy * ppu, ppu / img.pixelsPerUnit * size);
    };
    auto ui = [&](const std::string& name, float px, float py) {
        pf::Image img = popfield::art::Make(name);
        s.Blit(img, px, py, 1.0f);
    };
    // Later calls paint over earlier ones, so the order from here on is the stacking order.
    world("background", 0, 0);
    for (float y = -7.0f; y < 8.0f; y += 2.0f) {
        world("wall", -3.85f, y);
        world("wall", 3.85f, y);
    }
    const char* balls[5] = {"ball_blue", "ball_green", "ball_red", "ball_violet", "ball_yellow"};
    unsigned seed = 7;
    for (int row = 0; row < 9; ++row) {
        int n = row % 2 ? 10 : 11;
        for (int col = 0; col < n; ++col) {
            // A small fixed-seed generator gives the same board on every run. The colour comes
            // from the upper bits because the low bits of such a generator repeat quickly.
            seed = seed * 1103515245u + 12345u;
            // Odd rows hold one ball fewer and shift by half the 0.67 spacing, so the balls nest.
            // The row step of 0.58 is 0.67 times the sine of 60 degrees.
            float x = -3.35f + col * 0.67f + (row % 2 ? 0.335f : 0.0f);
            float y = 4.9f - row * 0.58f;
            std::string name = balls[(seed >> 16) % 5];
            // Column 5 of an 11-ball row falls at x = 0, the middle of the field.
            if (row == 4 && col == 5) name = "ball_centerball";
            world(name, x, y);
        }
    }
    world("topbar", 0, 5.45f);
    world("spider", 1.2f, 0.3f);
    world("butterfly", -2.2f, -0.6f);
    world("hint_arrow", -1.0f, -1.6f);
    for (int i = 0; i < 9; ++i) world("dot", -0.15f * i, -4.6f + 0.45f * i);
    for (int i = 0; i < 5; ++i) world("pot", -3.0f + 1.5f * i, -6.55f);
    world("launcher", 0, -5.0f);
    world("ball_fireball", 0, -5.0f);
    world("target_star", 2.6f, 2.0f);
    ui("ui_topbar", 360, 70);
    ui("ui_icon_moves", 60, 56);
    ui("ui_icon_target", 660, 56);
    ui("ui_star_bar_bg", 360, 40);
    ui("ui_boost_five", 560, 1160);
    ui("ui_boost_color", 650, 1160);
    ui("ui_boost_fire", 650, 1060);
    return s.ToImage();
}

pf::Image MockPopup() {
    Sheet s(720, 1280, 0, 0, 0);
    pf::Image bg = popfield::art::Make("background");
    s.Blit(bg, 360, 640, 1.0f);
    pf::Image shade = popfield::art::Make("ui_shadow");
    // The shade goes over the background and under the panel, so it must be drawn between them.
    s.Blit(shade, 360, 640, 180.0f);
    s.Blit(popfield::art::Make("ui_panel"), 360, 620, 1.0f);
    s.Blit(popfield::art::Make("star_on"), 250, 380, 1.0f);
    s.Blit(popfield::art::Make("star_on"), 360, 350, 1.0f);
    s.Blit(popfield::art::Make("star_off"), 470, 380, 1.0f);
    s.Blit(popfield::art::Make("ui_button"), 360, 820, 1.0f);
    s.Blit(popfield::art::Make("ui_button_blue"), 250, 920, 0.7f);
    s.Blit(popfield::art::Make("ui_button_red"), 470, 920, 0.7f);
    s.Blit(popfield::art::Make("ui_close"), 620, 330, 1.0f);
    const char* icons[5] = {"ui_icon_music", "ui_icon_sound", "ui_icon_settings", "ui_icon_pause",
                            "ui_icon_plus"};
    for (int i = 0; i < 5; ++i) {
        s.Blit(popfield::art::Make("ui_button_round"), 160 + i * 100.0f, 640, 0.9f);
        s.Blit(popfield::art::Make(icons[i]), 160 + i * 100.0f, 636, 0.55f);
    }
    s.Blit(popfield::art::Make("ui_icon_heart"), 200, 520, 0.8f);
    s.Blit(popfield::art::Make("ui_icon_gem"), 300, 520, 0.8f);
    pf::Image bar = popfield::art::Make("ui_star_bar_bg"),
              fill = popfield::art::Make("ui_star_bar_fill");
    s.Blit(bar, 400, 520, 0.7f);
    // Crop the fill to 60 % the way the game will.
    pf::Image part(fill.width * 6 / 10, fill.height);
    for (int y = 0; y < fill.height; ++y)
        for (int x = 0; x < part.width; ++x)
            for (int c = 0; c < 4; ++c) part.at(x, y)[c] = fill.at(x, y)[c];
    // Moves the centre left so the cropped fill keeps the left edge of the full one. The 0.35 is
    // half the 0.7 scale: a 100 px fill cropped to 60 is centred at 386 and still starts at 365.
    s.Blit(part, 400 - (fill.width - part.width) * 0.35f, 520, 0.7f);
    return s.ToImage();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: popfield-artdump OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::error_code ec;
    // With an error code the call reports failure without throwing, and a directory that already
    // exists is not an error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "artdump: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    int failures = 0;
    std::vector<pf::Image> pics;
    double artMs = 0;
    size_t artBytes = 0;
    for (const std::string& name : popfield::art::Names()) {
        auto t0 = Clock::now();
        pf::Image img = popfield::art::Make(name);
        // The clock stops before the PNG is written, so the figure covers drawing alone.
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        artMs += ms;
        artBytes += img.rgba.size();
        std::printf("%-22s %5dx%-5d ppu %7.2f  %6.2f ms\n", name.c_str(), img.width, img.height,
                    img.pixelsPerUnit, ms);
        // An empty picture counts as a failure too, since SavePng refuses it. The run carries on,
        // so one bad file does not hide the rest.
        if (!SavePng(img, dir + "/" + name + ".png")) {
            std::fprintf(stderr, "artdump: could not write %s.png\n", name.c_str());
            ++failures;
        }
        // Moved only after the last use of img, and kept even if saving failed, so the contact
        // sheet still shows it.
        pics.push_back(std::move(img));
    }
    double soundMs = 0;
    for (const std::string& name : popfield::sound::Names()) {
        auto t0 = Clock::now();
        pf::ClipData clip = popfield::sound::Make(name);
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        soundMs += ms;
        std::printf("%-22s %6.2f s  %6.2f ms\n", name.c_str(), clip.seconds(), ms);
        if (!SaveWav(clip, dir + "/" + name + ".wav")) {
            std::fprintf(stderr, "artdump: could not write %s.wav\n", name.c_str());
            ++failures;
        }
    }
    SavePng(ContactSheet(pics), dir + "/_contact_sheet.png");
    SavePng(MockScreen(), dir + "/_mock_level.png");
    SavePng(MockPopup(), dir + "/_mock_popup.png");
    std::printf("art: %zu pictures, %.1f ms, %.1f MB; sound: %zu clips, %.1f ms\n", pics.size(),
                artMs, artBytes / 1048576.0, popfield::sound::Names().size(), soundMs);
    // Exit code 1 means that at least one picture or clip file failed; 2 is kept for wrong usage.
    return failures == 0 ? 0 : 1;
}
