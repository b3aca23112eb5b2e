// SPDX-License-Identifier: MIT
// The same boxes, blits, lines, circles and triangles done by Allegro 4 on
// memory bitmaps of the same pixel formats: its colour shifts are set to the
// layouts' (5-6-5, 5-5-5, red-green-blue bytes, 0xXXRRGGBB). Blended boxes and
// lines use its drawing modes (translucent for the ink alpha and the average,
// the add blender for the saturating add, XOR); it has no saturating-subtract,
// AND or OR fill. Triangles: triangle() flat, polygon3d() Gouraud
// (POLYTYPE_GRGB), affine textured (ATEX), masked (ATEX_MASK, the colour key),
// translucent (ATEX_TRANS, the blending texture mode) and lit toward black
// (ATEX_LIT, the shaded triangles), each of the last two also masked
// (ATEX_MASK_TRANS, ATEX_MASK_LIT). It has no colour-combining texture mode
// like the tint, nor texels tinted by vertex colours.
// Its circles of radius r span 2r + 1 pixels, Zarn's 2r - 1 (outline) or 2r
// (filled); both are counted with the same nominal pixels, which favours it.
#ifdef ZARN_BENCH_ALLEGRO4
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"

#define ALLEGRO_NO_MAGIC_MAIN
#include <allegro.h>

namespace zarn_bench {
namespace {

int depth_of(int type) { return type == 1 ? 16 : type == 2 ? 15 : type == 3 ? 24 : 32; }

void start_allegro() {
    static const bool started = [] {
        install_allegro(SYSTEM_NONE, &errno, atexit);
        _rgb_r_shift_15 = 10, _rgb_g_shift_15 = 5, _rgb_b_shift_15 = 0;
        _rgb_r_shift_16 = 11, _rgb_g_shift_16 = 5, _rgb_b_shift_16 = 0;
        _rgb_r_shift_24 = 0, _rgb_g_shift_24 = 8, _rgb_b_shift_24 = 16;  // bytes red, green, blue
        _rgb_r_shift_32 = 16, _rgb_g_shift_32 = 8, _rgb_b_shift_32 = 0;
        return true;
    }();
    (void)started;
}

struct Bitmap {
    BITMAP* bmp;
    Bitmap(int type, int w, int h) {
        start_allegro();
        bmp = create_bitmap_ex(depth_of(type), w, h);
        clear_to_color(bmp, makecol_depth(depth_of(type), 0x5A, 0x5A, 0x5A));
    }
    // Copies a Surface of the same layout and size, row by row.
    Bitmap(Surface& s) : Bitmap(s.type, s.width, s.height) {
        for (int y = 0; y < s.height; ++y) std::memcpy(bmp->line[y], s.row(y), static_cast<size_t>(s.pitch));
    }
    ~Bitmap() { destroy_bitmap(bmp); }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    // Whether anything was drawn since the bitmap was cleared.
    bool changed() const {
        const int background = makecol_depth(bitmap_color_depth(bmp), 0x5A, 0x5A, 0x5A);
        for (int y = 0; y < bmp->h; ++y)
            for (int x = 0; x < bmp->w; ++x)
                if (getpixel(bmp, x, y) != background) return true;
        return false;
    }
    int colour(uint32_t c) const {
        return makecol_depth(bitmap_color_depth(bmp), (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    }
};

enum class Blend { Solid, Trans, Add, Xor };

void set_blend(Blend blend, int alpha) {
    switch (blend) {
        case Blend::Solid: drawing_mode(DRAW_MODE_SOLID, nullptr, 0, 0); break;
        case Blend::Xor: drawing_mode(DRAW_MODE_XOR, nullptr, 0, 0); break;
        case Blend::Trans:
            set_trans_blender(0, 0, 0, alpha);
            drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
            break;
        case Blend::Add:
            set_add_blender(0, 0, 0, alpha);
            drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
            break;
    }
}

void AllegroBox(benchmark::State& state, int type, Blend blend, int alpha, int width, int height) {
    Bitmap target(type, width, height);
    const int c = target.colour(kColour);
    set_blend(blend, alpha);
    for (auto _ : state) {
        rectfill(target.bmp, 0, 0, width - 1, height - 1, c);
        benchmark::ClobberMemory();
    }
    set_blend(Blend::Solid, 0);
    report_pixels(state, int64_t{width} * height);
}

void AllegroBlit(benchmark::State& state, int src_type, int dest_type, int width, int height) {
    Bitmap src(src_type, width, height), dest(dest_type, width, height);
    set_color_conversion(COLORCONV_TOTAL);
    for (auto _ : state) {
        blit(src.bmp, dest.bmp, 0, 0, 0, 0, width, height);
        benchmark::ClobberMemory();
    }
    report_pixels(state, int64_t{width} * height);
}

enum class Shape { Line, FastLine, FilledCircle, OutlineCircle, FlatTriangle };

void AllegroShape(benchmark::State& state, int type, Shape shape, Blend blend, int alpha) {
    Bitmap target(type, kShapeWidth, kShapeHeight);
    const int c = target.colour(kColour);
    set_blend(blend, alpha);
    BITMAP* b = target.bmp;
    int64_t pixels = 0;
    for (auto _ : state) {
        switch (shape) {
            case Shape::Line:
                for (const Line& l : line_set().lines) line(b, l.x1, l.y1, l.x2, l.y2, c);
                pixels = line_set().pixels;
                break;
            case Shape::FastLine:
                for (const Line& l : line_set().lines) fastline(b, l.x1, l.y1, l.x2, l.y2, c);
                pixels = line_set().pixels;
                break;
            case Shape::FilledCircle:
                for (Point p : circle_centres()) circlefill(b, p.x, p.y, kRadius, c);
                pixels = kCircleCount * kFilledCirclePixels;
                break;
            case Shape::OutlineCircle:
                for (Point p : circle_centres()) circle(b, p.x, p.y, kRadius, c);
                pixels = kCircleCount * kOutlineCirclePixels;
                break;
            case Shape::FlatTriangle:
                for (const Triangle& t : triangle_set().triangles)
                    triangle(b, t.v[0].x, t.v[0].y, t.v[1].x, t.v[1].y, t.v[2].x, t.v[2].y, c);
                pixels = triangle_set().pixels;
                break;
        }
        benchmark::ClobberMemory();
    }
    set_blend(Blend::Solid, 0);
    if (!target.changed()) state.SkipWithError("Allegro 4 drew nothing on this pixel format");
    report_pixels(state, pixels);
}

// polygon3d over the shared triangles; `alpha` feeds the translucent and lit
// blenders.
void AllegroPolygon3d(benchmark::State& state, int type, int polytype, bool keyed) {
    Bitmap target(type, kShapeWidth, kShapeHeight);
    Surface texels(type, kTextureSize, kTextureSize);
    fill_texture(texels, keyed);
    Bitmap texture(texels);
    if (polytype == POLYTYPE_ATEX_TRANS || polytype == POLYTYPE_ATEX_MASK_TRANS) set_trans_blender(0, 0, 0, 128);
    if (polytype == POLYTYPE_ATEX_LIT || polytype == POLYTYPE_ATEX_MASK_LIT) set_trans_blender(0, 0, 0, 0);
    const TriangleSet& set = triangle_set();
    std::vector<V3D> vertices;
    for (const Triangle& t : set.triangles)
        for (const Vertex& v : t.v)
            vertices.push_back({itofix(v.x), itofix(v.y), itofix(1), itofix(v.u), itofix(v.v),
                                polytype == POLYTYPE_GRGB ? static_cast<int>(v.rgb) : v.shade});
    for (auto _ : state) {
        for (size_t i = 0; i < vertices.size(); i += 3) {
            V3D* corners[3] = {&vertices[i], &vertices[i + 1], &vertices[i + 2]};
            polygon3d(target.bmp, polytype, texture.bmp, 3, corners);
        }
        benchmark::ClobberMemory();
    }
    if (!target.changed()) state.SkipWithError("Allegro 4 drew nothing on this pixel format");
    report_pixels(state, set.pixels);
}

const int kRegistered = [] {
    const struct {
        int mode;
        Blend blend;
        int alpha;
    } modes[] = {{1, Blend::Solid, 0}, {16, Blend::Trans, kInkAlpha}, {32, Blend::Trans, 128},
                 {64, Blend::Add, 255}, {1024, Blend::Xor, 0}};
    for (Size size : kBoxSizes) {
        for (int type : kLayouts)
            for (auto m : modes)
                benchmark::RegisterBenchmark(("Peer/allegro4/" + box_name(type, m.mode, size)).c_str(), AllegroBox,
                                             type, m.blend, m.alpha, size.w, size.h);
        for (BlitPair p : kBlitPairs)
            benchmark::RegisterBenchmark(("Peer/allegro4/" + blit_name(p, size)).c_str(), AllegroBlit, p.src, p.dest,
                                         size.w, size.h);
    }
    const struct {
        const char* name;
        Shape shape;
    } shapes[] = {{"allegro4/Line/WriteLine", Shape::Line},
                  {"allegro4_fastline/Line/WriteLine", Shape::FastLine},
                  {"allegro4/Circle/filled", Shape::FilledCircle},
                  {"allegro4/Circle/outline", Shape::OutlineCircle},
                  {"allegro4/Tri/flat", Shape::FlatTriangle}};
    const struct {
        const char* name;
        int polytype;
        bool keyed;
    } polys[] = {{"gouraud", POLYTYPE_GRGB, false},           {"tex_copy", POLYTYPE_ATEX, false},
                 {"tex_key", POLYTYPE_ATEX_MASK, true},       {"tex_alpha", POLYTYPE_ATEX_TRANS, false},
                 {"shaded", POLYTYPE_ATEX_LIT, false},        {"tex_alpha_key", POLYTYPE_ATEX_MASK_TRANS, true},
                 {"shaded_key", POLYTYPE_ATEX_MASK_LIT, true}};
    for (int type : kLayouts) {
        const std::string layout = layout_name(type);
        for (auto s : shapes)
            benchmark::RegisterBenchmark(("Peer/" + std::string(s.name) + "/" + layout).c_str(), AllegroShape, type,
                                         s.shape, Blend::Solid, 0);
        for (auto m : {modes[1], modes[3]})
            benchmark::RegisterBenchmark(
                ("Peer/allegro4/Line/WriteDrawModeLine/" + layout + "/mode" + std::to_string(m.mode)).c_str(),
                AllegroShape, type, Shape::Line, m.blend, m.alpha);
        for (auto p : polys)
            benchmark::RegisterBenchmark(("Peer/allegro4/Tri/" + std::string(p.name) + "/" + layout).c_str(),
                                         AllegroPolygon3d, type, p.polytype, p.keyed);
    }
    return 0;
}();

}  // namespace
}  // namespace zarn_bench
#endif
