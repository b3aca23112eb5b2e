// SPDX-License-Identifier: MIT
// Textured triangles of about 5,000 pixels on every layout: every texture
// mode keyed and not (alpha, tint and scale by 128), intensity-shaded keyed
// and not, and tinted by vertex colours in both tint modes keyed and not.
#include <string>
#include <vector>

#include "bench_support.h"

namespace zarn_bench {
namespace {

// Selects the library call: ZARN_TriT with a colour and a parameter, ZARN_TriTI with a shade per
// vertex, or ZARN_TriTG with an rgb per vertex.
enum class TexKind { Textured, Shaded, GouraudTextured };

// Times one texture variant over the whole triangle set. Only the Textured kind uses colour and
// param; the other two ignore them.
void TexturedTriangles(benchmark::State& state, int type, TexKind kind, int options, uint32_t colour,
                       intptr_t param) {
    Surface surface(type, kShapeWidth, kShapeHeight), texture(type, kTextureSize, kTextureSize);
    // Texture and destination share one layout. The key flag in options also decides how the
    // texture is filled, so the data always suits the mode being timed.
    fill_texture(texture, (options & TEXOPT_KEY) != 0);
    // Destination and source are bound separately, and both must be in place before the first
    // triangle is drawn.
    surface.bind_dest();
    texture.bind_src();
    ZARN_Init_Lib();
    const TriangleSet& set = triangle_set();
    for (auto _ : state) {
        for (const Triangle& t : set.triangles) {
            const Vertex &a = t.v[0], &b = t.v[1], &c = t.v[2];
            switch (kind) {
                case TexKind::Textured:
                    // kKeyColour is passed for unkeyed runs too; the TEXOPT_KEY bit in options
                    // tells the two apart.
                    ZARN_TriT(a.x, a.y, a.u, a.v, b.x, b.y, b.u, b.v, c.x, c.y, c.u, c.v, options, kKeyColour, colour,
                              param);
                    break;
                case TexKind::Shaded:
                    ZARN_TriTI(a.x, a.y, a.u, a.v, a.shade, b.x, b.y, b.u, b.v, b.shade, c.x, c.y, c.u, c.v, c.shade,
                               options, kKeyColour);
                    break;
                case TexKind::GouraudTextured:
                    ZARN_TriTG(a.x, a.y, a.u, a.v, a.rgb, b.x, b.y, b.u, b.v, b.rgb, c.x, c.y, c.u, c.v, c.rgb, options,
                               kKeyColour);
                    break;
            }
        }
        benchmark::ClobberMemory();
    }
    expect_drawn(state, surface);
    report_pixels(state, set.pixels);
}

// The row colour table of TEXMODE_RECOLOUR_ROWS: an entry for every row.
const uint32_t* row_colours() {
    // Built on the first call and kept until the process ends. That matters because the pointer is
    // stored at registration and used only when the benchmark runs.
    static const std::vector<uint32_t> table = [] {
        std::vector<uint32_t> t(kShapeHeight);
        // Row 2 gets 0x020406. The bytes carry into each other once 3 * y passes 255: a row 100
        // would get 0x64C92C.
        for (int y = 0; y < kShapeHeight; ++y) t[y] = 0x010203u * static_cast<uint32_t>(y);
        return t;
    }();
    return table.data();
}

// Registers 15 variants, each with and without the key, which makes 30 benchmarks per layout.
const int kRegistered = [] {
    const struct {
        const char* name;
        TexKind kind;
        int options;
        uint32_t colour;
        // What param holds depends on the mode: a strength of 128, a second colour for
        // TEXMODE_RECOLOUR, or the address of the row table cast to an integer.
        intptr_t param;
    } variants[] = {
        {"tex_copy", TexKind::Textured, TEXMODE_COPY, 0, 0},
        {"tex_alpha", TexKind::Textured, TEXMODE_ALPHA, 0, 128},
        {"tex_half", TexKind::Textured, TEXMODE_HALF, 0, 0},
        {"tex_add", TexKind::Textured, TEXMODE_ADD, 0, 0},
        {"tex_sub", TexKind::Textured, TEXMODE_SUB, 0, 0},
        {"tex_scale", TexKind::Textured, TEXMODE_SCALE, 0, 128},
        {"tex_solid", TexKind::Textured, TEXMODE_SOLID, kColour, 0},
        {"tex_tint", TexKind::Textured, TEXMODE_TINT, kColour, 128},
        {"tex_addcolour", TexKind::Textured, TEXMODE_ADDCOLOUR, kColour, 0},
        {"tex_subcolour", TexKind::Textured, TEXMODE_SUBCOLOUR, kColour, 0},
        {"tex_recolour", TexKind::Textured, TEXMODE_RECOLOUR, kColour, 0x654321},
        {"tex_recolour_rows", TexKind::Textured, TEXMODE_RECOLOUR_ROWS, kColour,
         reinterpret_cast<intptr_t>(row_colours())},
        {"shaded", TexKind::Shaded, 0, 0, 0},
        {"gouraud_tex", TexKind::GouraudTextured, TEXMODE_GOURAUD_HALF, 0, 0},
        {"gouraud_tex_add", TexKind::GouraudTextured, TEXMODE_GOURAUD_ADD, 0, 0},
    };
    for (int type : kLayouts) {
        for (auto v : variants) {
            // The name test checks the kind as well as the options, so that "shaded", whose
            // options are 0, can never be taken for the plain copy and becomes "shaded_key".
            for (const bool keyed : {false, true}) {
                // The key runs beside each mode as "<mode>_key" (tex_key for the copy).
                const std::string name =
                    keyed ? (v.options == TEXMODE_COPY && v.kind == TexKind::Textured ? std::string("tex_key")
                                                                                      : std::string(v.name) + "_key")
                          : std::string(v.name);
                // TEXOPT_KEY is added here and not in the table, so TexturedTriangles sees the
                // same bit that chose the name.
                benchmark::RegisterBenchmark(("Tri/" + name + "/" + layout_name(type)).c_str(), TexturedTriangles, type,
                                             v.kind, v.options | (keyed ? TEXOPT_KEY : 0), v.colour, v.param);
            }
        }
    }
    return 0;
}();

}  // namespace
}  // namespace zarn_bench
