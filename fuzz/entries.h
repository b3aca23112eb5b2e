/* SPDX-License-Identifier: MIT */
// The fuzz target's table of calls, shared with the replay program: every
// export is one entry, a decoder that draws its arguments from the input and
// states what the call may touch, and the call itself. Arguments that the
// contract leaves to the caller (coordinates of the unclipped writers, source
// rectangles, texture coordinates, the row colour table) are mapped into
// their legal ranges; every other argument may be any 32-bit value.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>

#include "session.h"
#include "zarn.h"

namespace zarn_fuzz {
namespace {

struct Entry {
    const char* name;
    void (*decode)(Session&);     // records the arguments and what the call may touch
    int64_t (*invoke)(Session&);  // makes the call with the recorded arguments; its result
    // The result tells the processor (its MMX support), not the drawing: the
    // same on every twin, not on every build.
    bool tells_processor = false;
};

void nothing(Session&) {}
int64_t no_call(Session&) { return 0; }

// A result as a number: pointers by their address, nothing as 0.
template <class R>
int64_t result_of(R r) {
    if constexpr (std::is_pointer_v<R>)
        return static_cast<int64_t>(reinterpret_cast<uintptr_t>(r));
    else
        return static_cast<int64_t>(r);
}

// Calls the export with the recorded arguments, each converted to the type
// of its parameter.
template <class R, class... A>
int64_t call_with(R(ZARN_CALL* fn)(A...), Session& s) {
    return [&]<size_t... k>(std::index_sequence<k...>) {
        if constexpr (std::is_void_v<R>) {
            fn(s.as<A>(static_cast<int>(k))...);
            return int64_t{0};
        } else {
            return result_of(fn(s.as<A>(static_cast<int>(k))...));
        }
    }(std::index_sequence_for<A...>{});
}

template <auto kFn>
int64_t call(Session& s) {
    return call_with(kFn, s);
}

// Clipped pixel writers and boxes: the named pixels inside the viewport.
void decode_point(Session& s) {
    const int32_t x = s.arg("x", s.cx()), y = s.arg("y", s.cy());
    s.arg("colour", s.colour());
    s.arg("mode", s.mode());
    s.may_touch_dest(Rect::inclusive(x, y, x, y) & s.view(), s.dest_bytes());
}

// Lines: unclipped, so both endpoints inside the buffer; a line stays in
// the box its endpoints span.
void decode_line(Session& s) {
    const int32_t x1 = s.arg("x1", s.below(s.dest().width())), y1 = s.arg("y1", s.below(s.dest().height()));
    const int32_t x2 = s.arg("x2", s.below(s.dest().width())), y2 = s.arg("y2", s.below(s.dest().height()));
    s.arg("pixel", s.colour());
    s.arg("mode", s.mode());
    s.may_touch_dest(Rect::inclusive(x1, y1, x2, y2), s.dest_bytes());
}

// Clipped ellipses and circles (kRadii 2 or 1): any values.
template <int kRadii>
void decode_ellipse(Session& s) {
    const int32_t x = s.arg("cx", s.cx()), y = s.arg("cy", s.cy());
    const int32_t rx = s.arg(kRadii == 2 ? "rx" : "r", s.extent());
    const int32_t ry = kRadii == 2 ? s.arg("ry", s.extent()) : rx;
    s.arg("colour", s.colour());
    s.arg("mode", s.mode());
    s.may_touch_dest(s.ellipse_area(x, y, rx, ry), s.dest_bytes());
}

// ZARN_FilledEllipseNC fills rows cy - ry + 2 to cy + ry - 1 and columns
// cx - rx + 1 to cx + rx - 2: the caller keeps those inside the buffer.
void decode_filled_nc(Session& s) {
    const int w = s.dest().width(), h = s.dest().height();
    const int32_t x = s.arg("cx", s.below(w)), y = s.arg("cy", s.below(h));
    const int32_t rx = s.arg("rx", s.below(std::min(x + 1, w - x + 1) + 1));
    const int32_t ry = s.arg("ry", s.below(std::min(y + 2, h - y) + 1));
    s.arg("pixel", s.colour());
    s.arg("mode", s.mode());
    s.may_touch_dest({int64_t{x} - rx + 1, int64_t{y} - ry + 2, int64_t{x} + rx - 1, int64_t{y} + ry},
                     s.dest_bytes());
}

// ZARN_OpenEllipseFX: unclipped when its last argument is not 0, and then
// the outline, within rx - 1 and ry - 1 of the centre, inside the buffer.
void decode_outline_fx(Session& s) {
    const int32_t unclipped = s.in().u8() & 1 ? s.any() : 0;
    if (unclipped == 0) {
        decode_ellipse<2>(s);
    } else {
        const int w = s.dest().width(), h = s.dest().height();
        const int32_t x = s.arg("cx", s.below(w)), y = s.arg("cy", s.below(h));
        const int32_t rx = s.arg("rx", s.below(std::min(x, w - 1 - x) + 2));
        const int32_t ry = s.arg("ry", s.below(std::min(y, h - 1 - y) + 2));
        s.arg("colour", s.colour());
        s.arg("mode", s.mode());
        const int32_t wx = std::max(rx - 1, 0), wy = std::max(ry - 1, 0);
        s.may_touch_dest(Rect::inclusive(int64_t{x} - wx, int64_t{y} - wy, int64_t{x} + wx, int64_t{y} + wy),
                         s.dest_bytes());
    }
    s.arg("unclipped", unclipped);
}

// Bytes per pixel of the shaded box's destination codes: the four layouts,
// 44 (four bytes) and 333 (three bytes).
int shade_bytes(int32_t type) { return type == 44 || type == 333 ? layout_bytes(type) : served_bytes(type); }

// A texture coordinate pair in 16.16 inside the source: the caller's duty.
void texture_point(Session& s, const char* u, const char* v) {
    s.arg(u, s.below(int64_t{s.texels_wide()} * 65536));
    s.arg(v, s.below(int64_t{s.texels_high()} * 65536));
}

// A strip between two ends on the row or column `at`, clipped to the
// viewport; each end carries a texture point or a colour.
template <bool kHorizontal, bool kTexture>
void decode_strip(Session& s) {
    const auto end = [&s](const char* pos, const char* u, const char* v, const char* colour) {
        const int32_t p = s.arg(pos, kHorizontal ? s.cx() : s.cy());
        if (kTexture)
            texture_point(s, u, v);
        else
            s.arg(colour, s.colour());
        return p;
    };
    const int32_t a = end(kHorizontal ? "xa" : "ya", "ua", "va", "colour_a");
    const int32_t b = end(kHorizontal ? "xb" : "yb", "ub", "vb", "colour_b");
    const int32_t at = s.arg(kHorizontal ? "y" : "x", kHorizontal ? s.cy() : s.cx());
    const Rect run = kHorizontal ? Rect{std::min(a, b), at, std::max(a, b), int64_t{at} + 1}
                                 : Rect{at, std::min(a, b), int64_t{at} + 1, std::max(a, b)};
    s.may_touch_dest(run & s.view(), s.dest_bytes());
}

// What a vertex group carries besides x and y (and u, v for the textured kinds).
enum class Extra { kNone, kRgb, kShade };

// Vertices 0..n-1 of an entry point: x and y any values; u and v inside the
// source (the caller's duty); a colour word or an intensity (any value).
// The store mirror keeps what the call stores.
template <int kCount, bool kTexture, Extra kExtra>
void decode_vertices(Session& s) {
    static constexpr const char* kX[] = {"x0", "x1", "x2", "x3"};
    static constexpr const char* kY[] = {"y0", "y1", "y2", "y3"};
    static constexpr const char* kU[] = {"u0", "u1", "u2", "u3"};
    static constexpr const char* kV[] = {"v0", "v1", "v2", "v3"};
    static constexpr const char* kRgb[] = {"rgb0", "rgb1", "rgb2", "rgb3"};
    static constexpr const char* kShade[] = {"shade0", "shade1", "shade2", "shade3"};
    for (int k = 0; k < kCount; ++k) {
        const int32_t x = s.arg(kX[k], s.cx()), y = s.arg(kY[k], s.cy());
        s.store(k, x, y);
        if (kTexture) {
            const int32_t u = s.arg(kU[k], s.below(s.texels_wide())), v = s.arg(kV[k], s.below(s.texels_high()));
            s.store_uv(k, u, v);
        }
        if (kExtra == Extra::kRgb) s.arg(kRgb[k], s.colour());
        if (kExtra == Extra::kShade) s.arg(kShade[k], s.any());
    }
}

// Flat polygons: a pixel value and a mode after the vertices.
template <int kCount>
void decode_flat(Session& s) {
    decode_vertices<kCount, false, Extra::kNone>(s);
    s.arg("pixel", s.colour());
    s.arg("mode", s.mode());
    s.may_touch_dest(s.polygon_area(kCount), s.dest_bytes());
}

// The Gouraud polygons draw into the four layouts and into code 5 as 32-bit.
int gouraud_bytes(int32_t type) { return type == 5 ? 4 : served_bytes(type); }

template <int kCount>
void decode_gouraud(Session& s) {
    decode_vertices<kCount, false, Extra::kRgb>(s);
    s.arg("mode", s.mode());
    s.may_touch_dest(s.polygon_area(kCount), gouraud_bytes(s.dest().type()));
}

// Texture options: a texture mode of either textured filler family, or a
// neighbour, with the key bits; sometimes any value.
int32_t texture_options(Session& s) {
    static constexpr int32_t kModes[] = {0,    4,    8,     16,    32,  64,  1024, 2048,
                                         4096, 8192, 16384, 32768, 256, 512, 12,   128};
    const uint8_t pick = s.in().u8();
    return pick < 240 ? kModes[pick % std::size(kModes)] | (s.in().u8() & 3) : s.any();
}

// Options, key, colour and param of ZARN_DrawTexturedPoly: the row colour
// table's address when the mode recolours rows, any value otherwise.
void decode_texture_tail(Session& s) {
    const int32_t options = s.arg("options", texture_options(s));
    s.arg("key", s.colour());
    s.arg("colour", s.colour());
    s.call().add("param", (options & ~3) == TEXMODE_RECOLOUR_ROWS ? s.row_table() : s.any());
}

template <int kCount>
void decode_textured(Session& s) {
    decode_vertices<kCount, true, Extra::kNone>(s);
    decode_texture_tail(s);
    s.may_touch_dest(s.polygon_area(kCount), s.dest_bytes());
}

// The shaded (kShade) and Gouraud (kRgb) textured entry points: options and key.
template <int kCount, Extra kExtra>
void decode_lit_textured(Session& s) {
    decode_vertices<kCount, true, kExtra>(s);
    s.arg("options", kExtra == Extra::kShade ? s.any() : texture_options(s));
    s.arg("key", s.colour());
    s.may_touch_dest(s.polygon_area(kCount), s.dest_bytes());
}

// A textured filler called directly reads the texture coordinates that the
// entry points left in the store; it is called only while they address the
// current source.
void decode_textured_filler(Session& s, bool tail) {
    const int32_t count = s.arg("count", s.count());
    if (tail)
        decode_texture_tail(s);
    else {
        s.arg("options", texture_options(s));
        s.arg("key", s.colour());
    }
    if (!s.stored_texture_ok(count)) s.skip();
    s.may_touch_dest(s.polygon_area(count), s.dest_bytes());
}

void decode_walk(Session& s) {
    s.arg("start", s.count());
    s.arg("y", s.any());
    s.arg("count", s.count());
}

// Blits: the source rectangle inside the source (the caller's duty), the
// destination position any value. The destination rectangle inside the
// viewport may change, and when `source_too` the source pixels paired with it.
void decode_blit(Session& s, bool source_too) {
    const int32_t x1 = s.arg("src_x1", s.below(s.src().width() + 1)), y1 = s.arg("src_y1", s.below(s.src().height() + 1));
    const int32_t x2 = s.arg("src_x2", s.below(s.src().width() + 1)), y2 = s.arg("src_y2", s.below(s.src().height() + 1));
    const int32_t dx = s.arg("dest_x", s.cx()), dy = s.arg("dest_y", s.cy());
    const Rect target = Rect{dx, dy, int64_t{dx} + x2 - x1, int64_t{dy} + y2 - y1} & s.view();
    s.may_touch_dest(target, s.dest_bytes());
    const int64_t ox = int64_t{x1} - dx, oy = int64_t{y1} - dy;
    const Rect source{target.x1 + ox, target.y1 + oy, target.x2 + ox, target.y2 + oy};
    if (source_too) s.may_touch_src(source, s.src_bytes());
    // A copy between overlapping rectangles of one buffer has no result to
    // rely on: only where it writes is promised.
    if (s.src_is_dest() && !(target & source).empty()) s.leave_values_open();
}

int32_t effect(Session& s) {
    static constexpr int32_t kEffects[] = {0, 1, 64, 65, 128, 129, 2, 63, 66, 130, 256, -1};
    const uint8_t pick = s.in().u8();
    return pick < 240 ? kEffects[pick % std::size(kEffects)] : s.any();
}

// Add and subtract, whatever the low bit: they write the source too, and
// their MMX blocks saturate the top byte of 32-bit pixels.
bool saturating_effect(int32_t code) {
    const int32_t op = code & ~1;
    return op == BLITFX_ADD || op == BLITFX_SUB;
}

// The effect blit's entry is the one that makes this call.
bool is_effect_blit(const Entry& e) { return e.invoke == call<ZARN_BlitFX>; }

const Entry kEntries[] = {
    // Library state and colour values.
    {"ZARN_Init_Lib", nothing, call<ZARN_Init_Lib>},
    {"CPU_CheckMMX", nothing, call<CPU_CheckMMX>, true},
    {"ZARN_SetMMXState", [](Session& s) { s.arg("on", s.any()); }, call<ZARN_SetMMXState>, true},
    {"ZARN_GetMMXState", nothing, call<ZARN_GetMMXState>, true},
    {"ZARN_SetInkAlpha", [](Session& s) { s.arg("alpha", s.any()); }, call<ZARN_SetInkAlpha>},
    {"ZARN_GetInkAlpha", nothing, call<ZARN_GetInkAlpha>},
    {"ZARN_SetBuffer", [](Session& s) { s.set_dest(); }, no_call},
    // Not an export: the calls from here on use the process-wide state or
    // one of two contexts, made afresh when new or asked; all twins alike.
    {"(context)",
     [](Session& s) {
         const uint8_t pick = s.in().u8();
         const int32_t which = s.arg("state", pick % 3), fresh = s.arg("fresh", (pick >> 2) & 1);
         s.use_context(which, fresh != 0);
     },
     no_call},
    {"ZARN_SetSrcBuffer", [](Session& s) { s.set_src(); }, no_call},
    {"ZARN_SetSrcBuffer",
     [](Session& s) {
         s.arg("the destination", 1);
         s.set_src_to_dest();
     },
     no_call},
    {"ZARN_SetBufferViewPort",
     [](Session& s) {
         // The caller keeps the viewport inside the buffer; corners in any order.
         s.arg("x1", s.below(s.dest().width() + 1));
         s.arg("y1", s.below(s.dest().height() + 1));
         s.arg("x2", s.below(s.dest().width() + 1));
         s.arg("y2", s.below(s.dest().height() + 1));
     },
     [](Session& s) {
         s.set_view(s.i(0), s.i(1), s.i(2), s.i(3));
         return int64_t{0};
     }},
    {"ZARN_SetDebug", [](Session& s) { s.arg("index", s.any()); s.arg("value", s.any()); },
     call<ZARN_SetDebug>},
    {"ZARN_GetDebug", [](Session& s) { s.arg("index", s.any()); }, call<ZARN_GetDebug>},
    {"ZARN_BankPTR", [](Session& s) { s.arg("p", s.any()); },
     call<ZARN_BankPTR>},
    {"RGBto656", [](Session& s) { s.arg("colour", s.colour()); }, call<RGBto656>},
    {"RGBto555", [](Session& s) { s.arg("colour", s.colour()); }, call<RGBto555>},
    {"RGBForBuffer", [](Session& s) { s.arg("colour", s.colour()); s.arg("spare", s.any()); },
     call<RGBForBuffer>},
    {"RGBR", [](Session& s) { s.arg("colour", s.colour()); }, call<RGBR>},
    {"RGBG", [](Session& s) { s.arg("colour", s.colour()); }, call<RGBG>},
    {"RGBB", [](Session& s) { s.arg("colour", s.colour()); }, call<RGBB>},
    {"ZARN_Point", [](Session& s) { s.arg("x", s.cx()); s.arg("y", s.cy()); },
     call<ZARN_Point>},

    // Pixel and span writers.
    {"ZARN_DrawPixel",
     [](Session& s) {
         // Unclipped: the caller keeps (x, y) inside the buffer.
         const int32_t x = s.arg("x", s.below(s.dest().width())), y = s.arg("y", s.below(s.dest().height()));
         s.arg("pixel", s.colour());
         s.arg("mode", s.mode());
         s.may_touch_dest(Rect::inclusive(x, y, x, y), s.dest_bytes());
     },
     call<ZARN_DrawPixel>},
    {"ZARN_Dot", decode_point, call<ZARN_Dot>},
    {"ZARN_DrawStrip",
     [](Session& s) {
         // Unclipped: row y and columns x1 to x2 - 1 inside the buffer (x2 <= x1 draws nothing).
         const int32_t y = s.arg("y", s.below(s.dest().height()));
         const int32_t x1 = s.arg("x1", s.below(s.dest().width() + 1)), x2 = s.arg("x2", s.below(s.dest().width() + 1));
         s.arg("pixel", s.colour());
         s.arg("mode", s.mode());
         s.may_touch_dest(Rect{x1, y, x2, y + 1}, s.dest_bytes());
     },
     call<ZARN_DrawStrip>},
    {"ZARN_Box",
     [](Session& s) {
         const int32_t x1 = s.arg("x1", s.cx()), y1 = s.arg("y1", s.cy());
         const int32_t x2 = s.arg("x2", s.cx()), y2 = s.arg("y2", s.cy());
         s.arg("colour", s.colour());
         s.arg("mode", s.mode());
         s.may_touch_dest(Rect::spanned(x1, y1, x2, y2) & s.view(), s.dest_bytes());
     },
     call<ZARN_Box>},

    // Lines, ellipses and circles.
    {"ZARN_WriteLine", decode_line, call<ZARN_WriteLine>},
    {"ZARN_WriteDrawModeLine", decode_line,
     call<ZARN_WriteDrawModeLine>},
    {"ZARN_FilledEllipse", decode_ellipse<2>,
     call<ZARN_FilledEllipse>},
    {"ZARN_FilledEllipseNC", decode_filled_nc,
     call<ZARN_FilledEllipseNC>},
    {"ZARN_OpenEllipseFX", decode_outline_fx,
     call<ZARN_OpenEllipseFX>},
    {"ZARN_OpenEllipse", decode_ellipse<2>,
     call<ZARN_OpenEllipse>},
    {"ZARN_OpenCircle", decode_ellipse<1>,
     call<ZARN_OpenCircle>},
    {"ZARN_Ellipse", decode_ellipse<2>,
     call<ZARN_Ellipse>},
    {"ZARN_Circle", decode_ellipse<1>, call<ZARN_Circle>},

    // Shaded boxes and strips.
    {"ZARN_ShadeBox",
     [](Session& s) {
         const int32_t x1 = s.arg("x1", s.cx()), y1 = s.arg("y1", s.cy());
         const int32_t x2 = s.arg("x2", s.cx()), y2 = s.arg("y2", s.cy());
         for (const char* corner : {"colour_tl", "colour_tr", "colour_br", "colour_bl"}) s.arg(corner, s.colour());
         s.may_touch_dest(Rect::spanned(x1, y1, x2, y2) & s.view(), shade_bytes(s.dest().type()));
     },
     call<ZARN_ShadeBox>},
    {"ZARN_HoriTextureStrip", decode_strip<true, true>,
     call<ZARN_HoriTextureStrip>},
    {"ZARN_VertTextureStrip", decode_strip<false, true>,
     call<ZARN_VertTextureStrip>},
    {"ZARN_HoriGouraudStrip", decode_strip<true, false>,
     call<ZARN_HoriGouraudStrip>},
    {"ZARN_VertGouraudStrip", decode_strip<false, false>,
     call<ZARN_VertGouraudStrip>},

    // Polygons.
    {"Poly_GetFirstLeftVertex", decode_walk, call<Poly_GetFirstLeftVertex>},
    {"Poly_GetFirstRightVertex", decode_walk,
     call<Poly_GetFirstRightVertex>},
    {"ZARN_DrawPoly",
     [](Session& s) {
         const int32_t count = s.arg("count", s.count());
         s.arg("pixel", s.colour());
         s.arg("mode", s.mode());
         s.may_touch_dest(s.polygon_area(count), s.dest_bytes());
     },
     call<ZARN_DrawPoly>},
    {"ZARN_Tri", decode_flat<3>,
     call<ZARN_Tri>},
    {"ZARN_Quad", decode_flat<4>,
     call<ZARN_Quad>},
    {"ZARN_DrawGouraudPoly",
     [](Session& s) {
         const int32_t count = s.arg("count", s.count());
         s.arg("mode", s.mode());
         s.may_touch_dest(s.polygon_area(count), gouraud_bytes(s.dest().type()));
     },
     call<ZARN_DrawGouraudPoly>},
    {"ZARN_TriG", decode_gouraud<3>,
     call<ZARN_TriG>},
    {"ZARN_QuadG", decode_gouraud<4>,
     call<ZARN_QuadG>},

    // Textured polygons.
    {"ZARN_DrawTexturedPoly", [](Session& s) { decode_textured_filler(s, true); },
     call<ZARN_DrawTexturedPoly>},
    {"ZARN_TriT", decode_textured<3>,
     call<ZARN_TriT>},
    {"ZARN_QuadT", decode_textured<4>,
     call<ZARN_QuadT>},
    {"ZARN_DrawTexturedShadedPoly", [](Session& s) { decode_textured_filler(s, false); },
     call<ZARN_DrawTexturedShadedPoly>},
    {"ZARN_TriTI", decode_lit_textured<3, Extra::kShade>,
     call<ZARN_TriTI>},
    {"ZARN_QuadTI", decode_lit_textured<4, Extra::kShade>,
     call<ZARN_QuadTI>},
    {"ZARN_DrawTexturedGouraudPoly", [](Session& s) { decode_textured_filler(s, false); },
     call<ZARN_DrawTexturedGouraudPoly>},
    {"ZARN_TriTG", decode_lit_textured<3, Extra::kRgb>,
     call<ZARN_TriTG>},
    {"ZARN_QuadTG", decode_lit_textured<4, Extra::kRgb>,
     call<ZARN_QuadTG>},

    // Blits.
    {"ZARN_Blit",
     [](Session& s) {
         decode_blit(s, false);
         s.arg("halve", s.in().u8() < 200 ? s.in().u8() % 3 : s.any());
     },
     call<ZARN_Blit>},
    {"ZARN_BlitFX",
     [](Session& s) {
         // Peek at the effect first: it decides whether the source may change.
         const int32_t code = effect(s);
         decode_blit(s, code == BLITFX_MOVE || saturating_effect(code));
         s.arg("spare7", s.any());
         s.arg("spare8", s.any());
         s.arg("effect", code);
         s.arg("colour", s.colour());
         s.arg("spare11", s.any());
         s.arg("spare12", s.any());
     },
     call<ZARN_BlitFX>},
};

// Makes the call, an effect blit on its plain path, which every processor
// has: a session gives the same bytes on every build.
int64_t invoke_plain_effects(const Entry& e, Session& s) {
    if (!is_effect_blit(e)) return e.invoke(s);
    const int32_t mmx = ZARN_GetMMXState();
    ZARN_SetMMXState(0);
    const int64_t result = e.invoke(s);
    ZARN_SetMMXState(mmx);
    return result;
}

// The last byte of the set-up once chose the span loops, which each twin now
// fixes for the whole session; it stays, so that the corpus keeps its meaning.
const Entry kSpare = {"(spare)", [](Session& s) { s.arg("unused", s.in().u8() % 3); }, no_call};

const Entry& entry(const char* name) {
    for (const Entry& e : kEntries)
        if (std::string(e.name) == name) return e;
    std::abort();
}

// Plays the input: the resets that make every input start alike, the set-up
// calls, then the calls the input chooses. `make(entry, index)` makes each
// decoded call and checks it.
template <class Make>
void play(Session& s, Make&& make) {
    // The library state outlives one input: an empty viewport, a zeroed
    // vertex store (entries 4 to 9 are never written) and zeroed debug slots.
    ZARN_SetBufferViewPort(0, 0, 0, 0);
    ZARN_QuadTG(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ZARN_QuadTI(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (int i = 0; i < DEBUG_SLOT_COUNT; ++i) ZARN_SetDebug(i, 0);
    int index = 0;
    const auto run = [&](const Entry& e) {
        s.begin(e.name);
        e.decode(s);
        s.record(index);
        make(e, index++);
    };
    for (const char* setup : {"ZARN_SetBuffer", "ZARN_SetSrcBuffer", "ZARN_SetBufferViewPort", "ZARN_SetInkAlpha",
                              "ZARN_SetMMXState"})
        run(entry(setup));
    run(kSpare);
    while (index < kMaxCalls && !s.in().empty()) run(kEntries[s.in().u8() % std::size(kEntries)]);
}

}  // namespace
}  // namespace zarn_fuzz
