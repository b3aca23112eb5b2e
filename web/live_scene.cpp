// SPDX-License-Identifier: MIT
// The playground's animated scene: one frame per call, drawn by the library
// into a buffer of the chosen layout. A spinning cube of Gouraud-shaded and
// tinted textured quads over a shaded sky, blended boxes and circles, a spinning
// Gouraud star, and a sprite blitted plain, halved and with effects.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "font.h"
#include "scene.h"
#include "zarn.h"

namespace {

constexpr int32_t kTex = 64;  // texture side, texels
constexpr int32_t kSprite = 40;

struct Surface {
    int32_t type = 0, width = 0, height = 0, pitch = 0;
    std::vector<uint8_t> bytes;

    void resize(int32_t t, int32_t w, int32_t h) {
        if (t == type && w == width && h == height) return;
        type = t;
        width = w;
        height = h;
        pitch = w * gallery::bytes_per_pixel(t);
        bytes.assign(static_cast<size_t>(pitch) * static_cast<size_t>(h), 0);
    }
    void set_destination() {
        ZARN_SetBuffer(bytes.data(), pitch, type);
        ZARN_SetBufferViewPort(0, 0, width, height);
    }
    void set_source() { ZARN_SetSrcBuffer(bytes.data(), pitch, type); }
};

Surface g_frame, g_texture, g_sprite;
bool g_started = false;

// Gradient under a checker, a frame and a word: turning and tinting show.
void draw_texture() {
    g_texture.set_destination();
    ZARN_ShadeBox(0, 0, kTex, kTex, 0xF04838, 0xF0D040, 0x38C060, 0x4058E8);
    for (int32_t y = 0; y < kTex; y += 8) {
        for (int32_t x = (y / 8 % 2) * 8; x < kTex; x += 16) ZARN_Box(x, y, x + 8, y + 8, 0xFFFFFF, DRAWMODE_HALF);
    }
    ZARN_Box(0, 0, kTex, 3, 0x202020, DRAWMODE_COPY);
    ZARN_Box(0, kTex - 3, kTex, kTex, 0x202020, DRAWMODE_COPY);
    ZARN_Box(0, 3, 3, kTex - 3, 0x202020, DRAWMODE_COPY);
    ZARN_Box(kTex - 3, 3, kTex, kTex - 3, 0x202020, DRAWMODE_COPY);
    ZARN_Box(3, 25, kTex - 3, 39, 0x000000, DRAWMODE_COPY);
    gallery::draw_text((kTex - gallery::text_width("ZARN")) / 2, 29, "ZARN", 0xFFFFFF);
}

// A glowing ring on black: the add effect brightens it, the move effect
// leaves its fill colour behind in the source.
void draw_sprite(int32_t t) {
    g_sprite.set_destination();
    ZARN_Box(0, 0, kSprite, kSprite, 0x000000, DRAWMODE_COPY);
    ZARN_Circle(kSprite / 2, kSprite / 2, 17, 0x203060, DRAWMODE_COPY);
    ZARN_Circle(kSprite / 2, kSprite / 2, 12 + (t / 120) % 4, 0x3070C0, DRAWMODE_ADD);
    ZARN_OpenCircle(kSprite / 2, kSprite / 2, 18, 0xE0F0FF, DRAWMODE_COPY);
    ZARN_Box(kSprite / 2 - 3, kSprite / 2 - 3, kSprite / 2 + 3, kSprite / 2 + 3, 0xFFFFFF, DRAWMODE_COPY);
}

uint32_t rgb(double r, double g, double b) {
    auto c = [](double v) { return static_cast<uint32_t>(std::lround(std::fmin(std::fmax(v, 0.0), 255.0))); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}

struct Vec3 {
    double x, y, z;
};

void draw_cube(double a, int32_t cx, int32_t cy, double size) {
    static const Vec3 kCorners[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                     {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    static const int kFaces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7}, {1, 5, 6, 2}, {4, 5, 1, 0}, {3, 2, 6, 7}};
    static const uint32_t kHue[6] = {0, 0, 0, 0, 0xFF8030, 0x3080FF};  // top and bottom glow
    // Turning about the vertical axis, tilted toward the viewer so that a
    // lid and two sides show.
    const double tilt = 0.6 + 0.25 * std::sin(a * 0.5);
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(tilt), sb = std::sin(tilt);
    int32_t px[8], py[8];
    double light[8];
    for (int i = 0; i < 8; ++i) {
        const Vec3 v = kCorners[i];
        const double x1 = v.x * ca - v.z * sa, z1 = v.x * sa + v.z * ca;
        const double y2 = v.y * cb - z1 * sb, z2 = v.y * sb + z1 * cb;
        const double w = 4.0 / (5.0 + z2);
        px[i] = cx + static_cast<int32_t>(std::lround(x1 * size * w));
        py[i] = cy + static_cast<int32_t>(std::lround(y2 * size * w));
        // Corner normals lit from the viewer's upper left.
        light[i] = std::fmin(1.0, std::fmax(0.12, (-x1 * 0.4 - y2 * 0.5 - z2 * 0.77) / std::sqrt(3.0) + 0.45));
    }
    // Texture corners in the order of each face's corners. Every face's
    // corners run clockwise as seen from outside, so the word never shows
    // mirrored; the sides' first corner is the top left, so it stands upright.
    constexpr int32_t kUV[4][2] = {{0, 0}, {kTex - 1, 0}, {kTex - 1, kTex - 1}, {0, kTex - 1}};
    for (int f = 0; f < 6; ++f) {
        const int *q = kFaces[f];
        const int64_t cross = int64_t{px[q[1]] - px[q[0]]} * (py[q[2]] - py[q[0]]) -
                              int64_t{py[q[1]] - py[q[0]]} * (px[q[2]] - px[q[0]]);
        if (cross <= 0) continue;  // facing away
        // The lid and the base turn under the viewer, so their texture
        // corners turn with them: by the quarter turn that lays the word's
        // left-to-right edge (texture corner 0 to corner 1) most nearly left to
        // right on the screen, so that it never shows upside down.
        int turn = 0;
        if (f >= 4) {
            int32_t best = INT32_MIN;
            for (int r = 0; r < 4; ++r) {
                const int32_t dx = px[q[(5 - r) & 3]] - px[q[(4 - r) & 3]];
                if (dx > best) {
                    best = dx;
                    turn = r;
                }
            }
        }
        int32_t u[4], v[4];
        for (int k = 0; k < 4; ++k) {
            u[k] = kUV[(k + turn) & 3][0];
            v[k] = kUV[(k + turn) & 3][1];
        }
        // The sides: the texture darkened by the intensity at each corner;
        // top and bottom: the texture with a coloured glow added.
        if (f < 4) {
            int32_t i[4];
            for (int k = 0; k < 4; ++k) i[k] = static_cast<int32_t>(std::lround(light[q[k]] * 255));
            ZARN_QuadTI(px[q[0]], py[q[0]], u[0], v[0], i[0], px[q[1]], py[q[1]], u[1], v[1], i[1], px[q[2]], py[q[2]], u[2],
                        v[2], i[2], px[q[3]], py[q[3]], u[3], v[3], i[3], 0, 0);
            continue;
        }
        uint32_t c[4];
        for (int k = 0; k < 4; ++k) {
            const double l = light[q[k]] * 0.6;
            c[k] = rgb(((kHue[f] >> 16) & 255) * l, ((kHue[f] >> 8) & 255) * l, (kHue[f] & 255) * l);
        }
        ZARN_QuadTG(px[q[0]], py[q[0]], u[0], v[0], c[0], px[q[1]], py[q[1]], u[1], v[1], c[1], px[q[2]], py[q[2]], u[2],
                    v[2], c[2], px[q[3]], py[q[3]], u[3], v[3], c[3], TEXMODE_GOURAUD_ADD, 0);
    }
}

void draw_star(double a, int32_t cx, int32_t cy, int32_t r) {
    constexpr int kPoints = 5;
    constexpr uint32_t kTips[kPoints] = {0xFF4040, 0xFFD040, 0x40FF60, 0x40A0FF, 0xD060FF};
    for (int i = 0; i < kPoints; ++i) {
        const double t0 = a + i * 2 * std::numbers::pi / kPoints, t1 = t0 + std::numbers::pi / kPoints, tm = t0 - std::numbers::pi / kPoints;
        const auto at = [&](double t, double rr, int32_t &x, int32_t &y) {
            x = cx + static_cast<int32_t>(std::lround(std::cos(t) * rr));
            y = cy + static_cast<int32_t>(std::lround(std::sin(t) * rr));
        };
        int32_t x0, y0, x1, y1, x2, y2;
        at(t0, r, x0, y0);
        at(t1, r * 0.42, x1, y1);
        at(tm, r * 0.42, x2, y2);
        ZARN_TriG(x0, y0, kTips[i], x1, y1, 0xFFFFFF, x2, y2, 0xFFFFFF, 0);
        ZARN_TriG(cx, cy, 0xFFFFFF, x1, y1, 0xFFFFFF, x2, y2, kTips[(i + 2) % kPoints], 0);
    }
}

void draw_frame(int32_t t) {
    const int32_t w = g_frame.width, h = g_frame.height, type = g_frame.type;
    const double s = t / 1000.0;
    g_frame.set_destination();
    // Sky and ground.
    const double hue = s * 0.3;
    ZARN_ShadeBox(0, 0, w, h * 2 / 3, rgb(30 + 30 * std::sin(hue), 30, 90), rgb(90, 40 + 30 * std::cos(hue), 110),
                  0xF0A060, 0xE07050);
    ZARN_ShadeBox(0, h * 2 / 3, w, h, 0x302018, 0x302018, 0x080808, 0x080808);
    for (int32_t i = 1; i < 10; ++i) {
        const int32_t y = h * 2 / 3 + (i * i * (h / 3)) / 100;
        ZARN_HoriGouraudStrip(0, 0x102030, w, 0x80A0F0, y);
    }

    // Blended boxes and circles drifting behind the cube.
    constexpr uint32_t kInks[] = {0xFF5030, 0x30E070, 0x3070FF, 0xFFE040};
    constexpr int32_t kModes[] = {DRAWMODE_INKALPHA, DRAWMODE_ADD, DRAWMODE_HALF, DRAWMODE_INKALPHA};
    ZARN_SetInkAlpha(110);
    for (int i = 0; i < 4; ++i) {
        const int32_t x = static_cast<int32_t>(w / 2 + std::sin(s * (0.7 + 0.2 * i) + i * 1.7) * w * 0.38);
        const int32_t y = static_cast<int32_t>(h / 2 + std::cos(s * (0.5 + 0.15 * i) + i) * h * 0.3);
        ZARN_Box(x - 34, y - 22, x + 34, y + 22, kInks[i], kModes[i]);
        const int32_t r = 14 + static_cast<int32_t>(10 * (1 + std::sin(s * 2 + i)));
        ZARN_Circle(w - x, h - y, r, kInks[(i + 1) % 4], i % 2 ? DRAWMODE_ADD : DRAWMODE_INKALPHA);
        ZARN_OpenCircle(w - x, h - y, r + 3, 0xFFFFFF, DRAWMODE_HALF);
    }
    ZARN_SetInkAlpha(255);

    draw_star(-s * 1.3, w / 6, h / 4, 26);
    g_texture.set_source();
    draw_cube(s * 1.1, w / 2, h / 2 - 6, h * 0.3);

    // The sprite: a plain blit, then the effects each layout has (the add
    // effect needs 32-bit pixels on both sides; the move effect fills the
    // source, which is drawn anew before the next blit).
    for (int i = 0; i < 3; ++i) {
        draw_sprite(t + i * 200);
        g_frame.set_destination();
        g_sprite.set_source();
        const int32_t x = static_cast<int32_t>((s * 60 + i * w / 3.0)) % (w + kSprite) - kSprite;
        const int32_t y = h - kSprite - 6 - static_cast<int32_t>(std::fabs(std::sin(s * 3 + i)) * 24);
        if (i == 0) {
            ZARN_Blit(0, 0, kSprite, kSprite, x, y, 0);
        } else if (i == 1) {
            const uint32_t glow = rgb(60 + 60 * std::sin(s * 4), 40, 80);
            ZARN_BlitFX(0, 0, kSprite, kSprite, x, y, 0, 0, type == 4 ? BLITFX_ADD : BLITFX_MOVE, glow, 0, 0);
        } else {
            ZARN_Blit(0, 0, kSprite, kSprite, x, y, type == 4 ? 1 : 0);
        }
    }
    gallery::draw_text(6, 6, "ZARN - LIVE", 0xFFFFFF);
}

}  // namespace

extern "C" {

// Draws the scene at `time_ms` into a `width` x `height` buffer of layout
// `type` (a BufferType code) and returns the buffer's address; its pitch is
// width times the layout's bytes per pixel. The buffer stays valid until a
// call with another layout or size.
uint8_t *playground_live_frame(int32_t type, int32_t width, int32_t height, int32_t time_ms) {
    if (type < 1 || type > 4 || width < 64 || height < 64 || width > 2048 || height > 2048) return nullptr;
    if (!g_started) {
        ZARN_Init_Lib();
        ZARN_SetMMXState(0);
        g_started = true;
    }
    const bool relayout = g_frame.type != type;
    g_frame.resize(type, width, height);
    g_texture.resize(type, kTex, kTex);
    g_sprite.resize(type, kSprite, kSprite);
    if (relayout) draw_texture();
    draw_frame(time_ms);
    return g_frame.bytes.data();
}

}  // extern "C"
