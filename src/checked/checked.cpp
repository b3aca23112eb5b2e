// SPDX-License-Identifier: MIT
// The checked library (libzarn-checked, and on Windows a "Zarn Library.dll"
// of its own folder): the same objects built with ZARN_CHECKED, so that every
// export's entry comes here first. Before passing the call on unchanged, it
// writes one line to stderr (and to the debugger on Windows) when the call
// will draw nothing because of an argument or the state, or when it breaks a
// duty of the caller that the library can see. It never changes what a call
// draws: it only reads the arguments and the state.
#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <tuple>
#include <type_traits>

#include "core/dispatch.h"
#include "core/entry.h"
#include "pixel/draw_ops.h"
#include "poly/texture_ops.h"
#include "shapes/shapes.h"
#include "state/state.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace zarn {

namespace {

// Parameter lists as the export list writes them, for the names in a report.
constexpr const char* kParams[] = {
#define ZARN_CHECKED_PARAMS(result, name, params, bytes) #params,
    ZARN_EXPORTS(ZARN_CHECKED_PARAMS)
#undef ZARN_CHECKED_PARAMS
};

// The first rule a call breaks; later ones are not reported.
struct Finding {
    // Null means that no rule has fired: fire() tests it to keep the first finding, and
    // checked_entry tests it to decide whether to report.
    const char* rule = nullptr;
    // A longer text is cut at 191 characters by vsnprintf, which still ends it with a NUL.
    char detail[192] = {};
};

// The rules as chainable predicates: each returns true once it has recorded a finding and false
// when the call may go on to the next rule. The order within a chain therefore decides which of
// several broken rules is reported, so the more basic ones, such as the destination, mostly come
// first.
class Checks {
public:
    Checks(const LibraryState& s, Finding& f) : s_(s), f_(f) {}

    // Returns true once a rule has fired, so that checks chain with ||.
    bool fire(const char* rule, const char* format, ...) __attribute__((format(printf, 3, 4))) {
        // Keeps the first finding even where a caller carries on after a true result.
        if (f_.rule != nullptr) return true;
        f_.rule = rule;
        va_list args;
        va_start(args, format);
        std::vsnprintf(f_.detail, sizeof f_.detail, format, args);
        va_end(args);
        return true;
    }

    // Names the calls that take destination types beyond the ordinary layouts: the shade box also
    // takes the two bytewise types, the Gouraud fillers also take type 5.
    enum class Served { Layouts, ShadeBox, Gouraud };

    // Slot 0 of layout_slot stands for every type code outside 1 to 4. A null buffer gets one of
    // three reports: with type 0 nothing was set at all, with an unserved type the type is named,
    // and with a served type the pointer itself is.
    bool destination(Served served = Served::Layouts) {
        const int32_t t = s_.dest_type;
        bool known = layout_slot(t) != 0;
        if (served == Served::ShadeBox) known = known || t == BUFTYPE_RGB32_BYTEWISE || t == BUFTYPE_RGB24_BYTEWISE;
        if (served == Served::Gouraud) known = known || t == 5;
        if (s_.dest_buffer == nullptr && t == 0)
            return fire("no-buffer", "no destination buffer set (ZARN_SetBuffer); the call draws nothing");
        if (!known)
            return fire("unknown-type", "destination type %d is not one this call draws into; it draws nothing", t);
        if (s_.dest_buffer == nullptr) return fire("null-buffer", "the destination buffer is NULL");
        return false;
    }

    bool draw_mode(int32_t mode) {
        // The fixed 255 keeps the current ink alpha out of this test, because an ink alpha of 0
        // has a rule of its own below.
        if (resolve_mode(mode, 255) == OpKind::None)
            return fire("unknown-mode",
                        "draw mode %d is none of 1, 2, 16, 32, 64, 128, 256, 512, 1024; the call draws nothing", mode);
        if (mode == DRAWMODE_INKALPHA && s_.ink_alpha <= 0)
            return fire("ink-alpha-zero", "DRAWMODE_INKALPHA with ink alpha 0 draws nothing");
        return false;
    }

    // The filled ellipse writers draw modes below 16 as a copy.
    bool fill_mode(int32_t mode) {
        // Only the blending bits choose the mode here: mode 3 has none and is checked as a copy,
        // while mode 17 is checked as 16. A report from draw_mode therefore shows the masked
        // value, while the argument list in the same line shows the mode as passed.
        const int32_t blend = mode & DRAWMODE_BLEND_MASK;
        return draw_mode(blend == 0 ? DRAWMODE_COPY_ALT : blend);
    }

    // Without a blending bit this raises no finding, unlike the rule of ZARN_OpenEllipseFX, which
    // reports that case. With one, only the masked bits are checked.
    bool outline_mode(int32_t mode) {
        const int32_t blend = mode & DRAWMODE_BLEND_MASK;
        return blend != 0 && draw_mode(blend);
    }

    // The right and bottom edges are exclusive, so equal edges already mean empty: x from 0 to 320
    // holds 320 columns, x from 10 to 10 holds none.
    bool viewport() {
        if (s_.view_x1 >= s_.view_x2 || s_.view_y1 >= s_.view_y2)
            return fire("empty-viewport", "the viewport (%d, %d)-(%d, %d) is empty; the call draws nothing", s_.view_x1,
                        s_.view_y1, s_.view_x2, s_.view_y2);
        return false;
    }

    // Unclipped writers trust their coordinates to lie in the buffer; the
    // viewport, which must lie in the buffer, is what the library can see.
    bool inside(int32_t x, int32_t y) {
        if (!s_.in_viewport(x, y))
            return fire(
                "outside-viewport",
                "(%d, %d) lies outside the viewport (%d, %d)-(%d, %d); an unclipped writer trusts the caller to "
                "keep it inside the buffer",
                x, y, s_.view_x1, s_.view_y1, s_.view_x2, s_.view_y2);
        return false;
    }

    // Anything but Inside fires, so a figure that only crosses an edge of the viewport is reported
    // as well as one that lies wholly outside.
    bool ellipse_inside(int32_t cx, int32_t cy, int32_t rx, int32_t ry) {
        if (classify_ellipse_clip(s_, cx, cy, rx, ry) != ClipClass::Inside)
            return fire("outside-viewport",
                        "the figure (%d +- %d, %d +- %d) is not inside the viewport (%d, %d)-(%d, %d); an unclipped "
                        "writer trusts the caller to keep it inside the buffer, radii not negative",
                        cx, rx, cy, ry, s_.view_x1, s_.view_y1, s_.view_x2, s_.view_y2);
        return false;
    }

    // Textured fills pass true because they read texels in the destination's layout, so the two
    // types must agree. The blits pass false, since they convert between some types and test the
    // pairs themselves.
    bool source(bool destination_layout) {
        if (s_.src_buffer == nullptr) return fire("no-source", "no source buffer set (ZARN_SetSrcBuffer)");
        if (destination_layout && s_.src_type != s_.dest_type)
            return fire("source-layout",
                        "the source has type %d, the destination %d; texels are read in the "
                        "destination's layout",
                        s_.src_type, s_.dest_type);
        return false;
    }

    // Polygon exports run this before the destination rule, so a bad count is what gets reported
    // when both are wrong.
    bool count(int32_t n) {
        if (n < 1 || n > MAX_POLY_VERTICES)
            return fire("poly-count", "vertex count %d is outside 1..%d; the filler draws nothing", n,
                        MAX_POLY_VERTICES);
        return false;
    }

    // The plain textured filler's options and param.
    bool textured(int32_t options, intptr_t param) {
        // The parameter is an amount for some modes and the address of a table for another. The
        // amount is its low 32 bits, whereas the table test compares the full width, since an
        // address may have 32 low zero bits without being null.
        const bool keyed = (options & TEXOPT_KEY) != 0;
        const int32_t amount = static_cast<int32_t>(param);
        const TexModeKind kind = texture_mode_kind(options);
        if (destination()) return true;
        if (kind == TexModeKind::None)
            return fire("unknown-texture-mode", "options %d name no texture mode; the call draws nothing", options);
        if (kind == TexModeKind::Alpha && amount <= 0)
            return fire("texture-alpha-zero", "TEXMODE_ALPHA with param %d draws nothing", amount);
        if (kind == TexModeKind::RecolourRows && param == 0)
            return fire("null-row-table", "TEXMODE_RECOLOUR_ROWS with a null row colour table draws nothing");
        // Flat fills read no texel, so they need no source buffer: an unkeyed solid fill, or an
        // unkeyed tint with an amount of 0 or less. With a key the texels must be read to be
        // compared, so the source rule applies again.
        const bool flat = !keyed && (kind == TexModeKind::Solid || (kind == TexModeKind::Tint && amount <= 0));
        return (!flat && source(true)) || viewport();
    }

    // Takes the tint modes only. The source is needed for each of them, so there is no flat case
    // as in textured().
    bool tinted(int32_t options) {
        return destination() ||
               (tint_mode_kind(options) == TintModeKind::None &&
                fire("unknown-texture-mode", "options %d name no tint mode (0, 256, 512); the call draws nothing",
                     options)) ||
               source(true) || viewport();
    }

    // ZARN_TriTI and ZARN_QuadTI: shades are clamped, then choose the filler.
    bool shaded_entry(std::initializer_list<int32_t> shades, int32_t options, bool black_shortcut) {
        // The sum of the clamped shades picks the path. For a triangle, shades 300, 255 and 400
        // clamp to 765, which is 3 * 255 and means full brightness, so the rules of the plain
        // textured filler apply with param 0. Shades -5, 0 and 1 add up to 1, which with options 0
        // takes the black shortcut and needs no source. Everything between is a shaded fill, which
        // reads texels.
        int32_t sum = 0;
        for (int32_t v : shades) sum += v <= 0 ? 0 : (v >= 255 ? 255 : v);
        if (black_shortcut && sum <= 1 && options == 0) return destination() || viewport();
        if (sum == 255 * static_cast<int32_t>(shades.size())) return textured(options, 0);
        return destination() || source(true) || viewport();
    }

    // Which type pairs ZARN_Blit copies or converts.
    bool blit(int32_t src_x1, int32_t src_x2, int32_t halve) {
        // Repeats the pairs that blit_rows.h serves: equal layouts, 3-byte to 5-6-5, and 5-6-5,
        // 5-5-5 or 3-byte to 32-bit. A conversion added to kConverts must be added here too, or
        // working calls will be reported as drawing nothing.
        const int32_t st = s_.src_type, dt = s_.dest_type;
        if (destination() || source(false)) return true;
        const bool same = st == dt && layout_slot(st) != 0;
        const bool converts =
            (st == BUFTYPE_RGB24 && dt == BUFTYPE_RGB565) ||
            (dt == BUFTYPE_RGB32 && (st == BUFTYPE_RGB565 || st == BUFTYPE_RGB555 || st == BUFTYPE_RGB24));
        if (!same && !converts)
            return fire("blit-types",
                        "the blit does not convert source type %d to destination type %d; it draws nothing", st, dt);
        // Elsewhere source_column ignores halve, so its value matters only between two 32-bit
        // buffers.
        if (same && st == BUFTYPE_RGB32 && halve != 0 && halve != 1)
            return fire("unknown-halve", "halve %d is neither 0 nor 1 for a 32-bit copy; it draws nothing", halve);
        return source_width(src_x1, src_x2) || viewport();
    }

    // A plain copy follows the rules of ZARN_Blit with halve 0, just as the real call does.
    bool blit_fx(int32_t src_x1, int32_t src_x2, int32_t effect) {
        if (effect == BLITFX_COPY) return blit(src_x1, src_x2, 0);
        // Bit 0 is dropped as in decode_effect: 65 becomes 64 and is an add, while 3 becomes 2 and
        // is unknown. Effect 0 has already left above, so a kind of 0 here means effect 1, the
        // move.
        const int32_t kind = effect & ~1;
        if (destination()) return true;
        if (kind != 0 && kind != BLITFX_ADD && kind != BLITFX_SUB)
            return fire("unknown-effect", "effect %d is none of 0, 1, 64, 65, 128, 129; the call draws nothing",
                        effect);
        if (source(false)) return true;
        const int32_t st = s_.src_type, dt = s_.dest_type;
        // Mirrors effect_entry: the move needs equal types and has no 3-byte loop, while add and
        // subtract work from 32-bit to 32-bit only. The two must change together.
        const bool served = kind == 0
                                ? st == dt && (st == BUFTYPE_RGB565 || st == BUFTYPE_RGB555 || st == BUFTYPE_RGB32)
                                : st == BUFTYPE_RGB32 && dt == BUFTYPE_RGB32;
        if (!served)
            return fire("blit-types",
                        "effect %d does not serve source type %d with destination type %d; it draws nothing", effect,
                        st, dt);
        return source_width(src_x1, src_x2) || viewport();
    }

    bool source_width(int32_t src_x1, int32_t src_x2) {
        // The difference is taken in 64 bits because it can exceed 32: from -2000000000 to
        // 2000000000 it is 4000000000. Width 65535 passes and 65536 fires; an empty or reversed
        // rectangle raises nothing.
        if (int64_t{src_x2} - src_x1 >= 65536)
            return fire("source-width", "the source rectangle is %lld pixels wide; the blits take below 65536",
                        static_cast<long long>(int64_t{src_x2} - src_x1));
        return false;
    }

private:
    // A const reference to the live state, not a copy, so the rules see what the call itself will
    // see and cannot alter it.
    const LibraryState& s_;
    Finding& f_;
};

// Unpacks the raw words of a call into a tuple typed by the signature of the export, for
// structured bindings or std::get.
template <auto Impl>
auto args_of(const EntryCall& call) noexcept {
    return entry_arguments<Impl>(call.words);
}
// Expects a local named call, so it works only inside check() and is undefined right after it.
#define ZARN_ARGS(name) args_of<&exports::name>(call)

// The rules of each export; exports without any are passed on untouched.
void check(const EntryCall& call, Checks& c) noexcept {
    using Served = Checks::Served;
    // The results of the chains are dropped, since fire() has already stored the finding. Cases
    // that bind every argument by name stop compiling when the parameter count changes; those that
    // use std::get with a number do not, so their indexes must be checked by hand.
    switch (call.id) {
        case Export::ZARN_DrawPixel: {
            [[maybe_unused]] const auto [x, y, pixel, mode] = ZARN_ARGS(ZARN_DrawPixel);
            // This writer does not clip, so the pixel itself must lie in the viewport. The clipped
            // exports, such as ZARN_Dot, only need a viewport that is not empty.
            c.destination() || c.draw_mode(mode) || c.inside(x, y);
            break;
        }
        case Export::ZARN_Dot: {
            [[maybe_unused]] const auto [x, y, colour, mode] = ZARN_ARGS(ZARN_Dot);
            c.destination() || c.draw_mode(mode) || c.viewport();
            break;
        }
        case Export::ZARN_DrawStrip: {
            [[maybe_unused]] const auto [y, x1, x2, pixel, mode] = ZARN_ARGS(ZARN_DrawStrip);
            // The strip ends before x2: from 10 to 20 the pixels 10 and 19 are tested, and the two
            // ends vouch for the whole row. A strip with x2 <= x1 has no pixel and raises no
            // position rule.
            c.destination() || c.draw_mode(mode) || (x2 > x1 && (c.inside(x1, y) || c.inside(x2 - 1, y)));
            break;
        }
        case Export::ZARN_Box: {
            [[maybe_unused]] const auto [x1, y1, x2, y2, colour, mode] = ZARN_ARGS(ZARN_Box);
            c.destination() || c.draw_mode(mode) || c.viewport();
            break;
        }
        case Export::ZARN_WriteLine: {
            // Only a horizontal line goes through the draw mode.
            [[maybe_unused]] const auto [x1, y1, x2, y2, pixel, mode] = ZARN_ARGS(ZARN_WriteLine);
            // Both end points are part of the line. As the viewport is a rectangle, two ends
            // inside it keep everything between them inside as well.
            c.destination() || (y1 == y2 && c.draw_mode(mode)) || c.inside(x1, y1) || c.inside(x2, y2);
            break;
        }
        case Export::ZARN_WriteDrawModeLine: {
            [[maybe_unused]] const auto [x1, y1, x2, y2, pixel, mode] = ZARN_ARGS(ZARN_WriteDrawModeLine);
            c.destination() || c.draw_mode(mode) || c.inside(x1, y1) || c.inside(x2, y2);
            break;
        }
        case Export::ZARN_FilledEllipse: {
            [[maybe_unused]] const auto [cx, cy, rx, ry, pixel, mode] = ZARN_ARGS(ZARN_FilledEllipse);
            c.destination() || c.fill_mode(mode) || c.viewport();
            break;
        }
        case Export::ZARN_FilledEllipseNC: {
            // Rows cy - ry + 2 .. cy + ry - 1: nothing at all for ry <= 1.
            [[maybe_unused]] const auto [cx, cy, rx, ry, pixel, mode] = ZARN_ARGS(ZARN_FilledEllipseNC);
            c.destination() || c.fill_mode(mode) || (ry > 1 && c.ellipse_inside(cx, cy, rx, ry));
            break;
        }
        case Export::ZARN_OpenEllipseFX: {
            [[maybe_unused]] const auto [cx, cy, rx, ry, colour, mode, unclipped] = ZARN_ARGS(ZARN_OpenEllipseFX);
            // The last argument chooses the position rule: nonzero demands that the whole figure
            // lie inside, zero only a viewport that is not empty. A negative radius in the
            // unclipped case raises nothing.
            c.destination() ||
                ((mode & DRAWMODE_BLEND_MASK) == 0 &&
                 c.fire("no-blend-mode", "mode %d has no blending bit (mode & 0xFFF0 is 0); the outline draws nothing",
                        mode)) ||
                c.draw_mode(mode & DRAWMODE_BLEND_MASK) ||
                (unclipped != 0 ? (rx >= 0 && ry >= 0 && c.ellipse_inside(cx, cy, rx, ry)) : c.viewport());
            break;
        }
        case Export::ZARN_OpenEllipse: {
            [[maybe_unused]] const auto [cx, cy, rx, ry, colour, mode] = ZARN_ARGS(ZARN_OpenEllipse);
            c.destination() || c.outline_mode(mode) || c.viewport();
            break;
        }
        case Export::ZARN_OpenCircle: {
            [[maybe_unused]] const auto [cx, cy, r, colour, mode] = ZARN_ARGS(ZARN_OpenCircle);
            c.destination() || c.outline_mode(mode) || c.viewport();
            break;
        }
        case Export::ZARN_Ellipse: {
            [[maybe_unused]] const auto [cx, cy, rx, ry, colour, mode] = ZARN_ARGS(ZARN_Ellipse);
            // Bit 0 of the mode chooses between outline and fill: 17 is an outline blended with
            // mode 16, 16 a fill with the same mode, and 0 a fill drawn as a copy.
            c.destination() || ((mode & 1) != 0 ? c.outline_mode(mode) : c.fill_mode(mode)) || c.viewport();
            break;
        }
        case Export::ZARN_Circle: {
            [[maybe_unused]] const auto [cx, cy, r, colour, mode] = ZARN_ARGS(ZARN_Circle);
            c.destination() || ((mode & 1) != 0 ? c.outline_mode(mode) : c.fill_mode(mode)) || c.viewport();
            break;
        }
        case Export::ZARN_ShadeBox: c.destination(Served::ShadeBox) || c.viewport(); break;
        case Export::ZARN_HoriTextureStrip:
        case Export::ZARN_VertTextureStrip: c.destination() || c.source(true) || c.viewport(); break;
        case Export::ZARN_HoriGouraudStrip:
        case Export::ZARN_VertGouraudStrip: c.destination() || c.viewport(); break;
        case Export::ZARN_DrawPoly: {
            [[maybe_unused]] const auto [count, pixel, mode] = ZARN_ARGS(ZARN_DrawPoly);
            c.count(count) || c.destination() || c.draw_mode(mode) || c.viewport();
            break;
        }
        // Tuple indexes count parameters from 0. The mode is at 7 here and at 9 for the quad,
        // whose fourth corner adds two coordinates.
        case Export::ZARN_Tri: c.destination() || c.draw_mode(std::get<7>(ZARN_ARGS(ZARN_Tri))) || c.viewport(); break;
        case Export::ZARN_Quad:
            c.destination() || c.draw_mode(std::get<9>(ZARN_ARGS(ZARN_Quad))) || c.viewport();
            break;
        case Export::ZARN_DrawGouraudPoly:
            c.count(std::get<0>(ZARN_ARGS(ZARN_DrawGouraudPoly))) || c.destination(Served::Gouraud) || c.viewport();
            break;
        case Export::ZARN_TriG:
        case Export::ZARN_QuadG: c.destination(Served::Gouraud) || c.viewport(); break;
        case Export::ZARN_DrawTexturedPoly: {
            [[maybe_unused]] const auto [count, options, key, colour, param] = ZARN_ARGS(ZARN_DrawTexturedPoly);
            c.count(count) || c.textured(options, param);
            break;
        }
        case Export::ZARN_TriT: {
            const auto a = ZARN_ARGS(ZARN_TriT);
            // Options and param sit at 12 and 15; the fourth corner of ZARN_QuadT moves them by
            // four, to 16 and 19.
            c.textured(std::get<12>(a), std::get<15>(a));
            break;
        }
        case Export::ZARN_QuadT: {
            const auto a = ZARN_ARGS(ZARN_QuadT);
            c.textured(std::get<16>(a), std::get<19>(a));
            break;
        }
        case Export::ZARN_DrawTexturedShadedPoly:
            c.count(std::get<0>(ZARN_ARGS(ZARN_DrawTexturedShadedPoly))) || c.destination() || c.source(true) ||
                c.viewport();
            break;
        case Export::ZARN_TriTI: {
            const auto a = ZARN_ARGS(ZARN_TriTI);
            // Each corner takes five parameters with its shade last, hence 4, 9 and 14, and the
            // options follow at 15. Only the triangle has the black shortcut; the quad below
            // passes false, so its source is checked even when all shades are 0.
            c.shaded_entry({std::get<4>(a), std::get<9>(a), std::get<14>(a)}, std::get<15>(a), true);
            break;
        }
        case Export::ZARN_QuadTI: {
            const auto a = ZARN_ARGS(ZARN_QuadTI);
            c.shaded_entry({std::get<4>(a), std::get<9>(a), std::get<14>(a), std::get<19>(a)}, std::get<20>(a), false);
            break;
        }
        case Export::ZARN_DrawTexturedGouraudPoly: {
            [[maybe_unused]] const auto [count, options, key] = ZARN_ARGS(ZARN_DrawTexturedGouraudPoly);
            c.count(count) || c.tinted(options);
            break;
        }
        case Export::ZARN_TriTG: c.tinted(std::get<15>(ZARN_ARGS(ZARN_TriTG))); break;
        case Export::ZARN_QuadTG: c.tinted(std::get<20>(ZARN_ARGS(ZARN_QuadTG))); break;
        case Export::ZARN_Blit: {
            [[maybe_unused]] const auto [sx1, sy1, sx2, sy2, dx, dy, halve] = ZARN_ARGS(ZARN_Blit);
            // Of the rectangle only the two x values matter, for the width rule. A blit clipped
            // away entirely is not reported.
            c.blit(sx1, sx2, halve);
            break;
        }
        case Export::ZARN_BlitFX: {
            const auto a = ZARN_ARGS(ZARN_BlitFX);
            c.blit_fx(std::get<0>(a), std::get<2>(a), std::get<8>(a));
            break;
        }
        // Exports without a case have no rule, so they go on with no finding.
        default: break;
    }
}
#undef ZARN_ARGS

// Appends to `out` as snprintf would, keeping the text cut at its end.
void append(char* out, std::size_t size, std::size_t& at, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void append(char* out, std::size_t size, std::size_t& at, const char* format, ...) {
    // Without this test size - at could wrap round to a huge length.
    if (at >= size) return;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(out + at, size - at, format, args);
    va_end(args);
    // vsnprintf returns the length the full text would have had, so the position is held at the
    // closing NUL. With size 1024, at 1000 and n 50 the sum 1050 is too large and at becomes 1023;
    // later calls then add nothing. A negative n, an encoding error, leaves at where it was.
    if (n > 0) at = at + static_cast<std::size_t>(n) < size ? at + static_cast<std::size_t>(n) : size - 1;
}

// The i-th parameter of a list "(type name, ...)": its name, and whether it
// is printed as a word in hex (colours, pixel values, addresses).
struct Param {
    // Points into the parameter string and is not NUL-terminated, so it must be printed with its
    // length.
    const char* name;
    int length;
    bool hex;
};
// Finds a parameter by counting commas, so no type in the export list may contain a comma or a
// closing bracket. For "(int32_t x, uint32_t pixel)" and index 1 it skips one comma and the space,
// stops at the bracket, then walks back over identifier characters to get "pixel", length 5, in
// hex because the type starts with u.
Param parameter(const char* params, int index) noexcept {
    const char* p = params + 1;
    for (int i = 0; i < index && *p; ++p)
        if (*p == ',') ++i;
    while (*p == ' ') ++p;
    const char* end = p;
    while (*end && *end != ',' && *end != ')') ++end;
    const char* name = end;
    while (name > p && (name[-1] == '_' || (name[-1] >= 'a' && name[-1] <= 'z') ||
                        (name[-1] >= 'A' && name[-1] <= 'Z') || (name[-1] >= '0' && name[-1] <= '9')))
        --name;
    // The fourth letter tells intptr_t from int32_t, which is printed in decimal.
    const bool hex = p[0] == 'u' || p[0] == 'v' || (p[0] == 'i' && p[3] == 'p');  // uint32_t, void *, intptr_t
    return {name, static_cast<int>(end - name), hex};
}

template <auto Impl>
void format_arguments(const EntryCall& call, const char* params, char* out, std::size_t size,
                      std::size_t& at) noexcept {
    // The fold over the comma operator runs from left to right, so the counter i stays in step
    // with the argument being printed and finds its name in the list.
    std::apply(
        [&](auto... a) {
            [[maybe_unused]] int i = 0;
            (
                [&](auto v) {
                    const Param p = parameter(params, i);
                    append(out, size, at, "%s%.*s=", i ? ", " : "", p.length, p.name);
                    // Real pointers are printed with %p whatever their hex flag. Other hex values
                    // pass through uintptr_t first, so that on a 32-bit target an intptr_t of -1
                    // shows as 0xFFFFFFFF and is not widened with its sign.
                    if constexpr (std::is_pointer_v<decltype(v)>)
                        append(out, size, at, "%p", static_cast<const void*>(v));
                    else if (p.hex)
                        append(out, size, at, "0x%llX", static_cast<unsigned long long>(static_cast<uintptr_t>(v)));
                    else
                        append(out, size, at, "%lld", static_cast<long long>(v));
                    ++i;
                }(a),
                ...);
        },
        entry_arguments<Impl>(call.words));
}

using FormatFn = void (*)(const EntryCall&, const char*, char*, std::size_t, std::size_t&) noexcept;
// Built from the same list as kParams, so one index serves both tables. report() takes that index
// from the Export value, which must follow the order of the list.
constexpr FormatFn kFormat[] = {
#define ZARN_CHECKED_FORMAT(result, name, params, bytes) &format_arguments<&exports::name>,
    ZARN_EXPORTS(ZARN_CHECKED_FORMAT)
#undef ZARN_CHECKED_FORMAT
};

// Builds the whole line before writing it, in the form "zarn-checked: NAME(arg=value, ...): rule:
// detail".
void report(const EntryCall& call, const Finding& f) noexcept {
    char line[1024];
    std::size_t at = 0;
    const auto id = static_cast<std::size_t>(call.id);
    append(line, sizeof line, at, "zarn-checked: %s(", export_name(call.id));
    kFormat[id](call, kParams[id], line, sizeof line, at);
    append(line, sizeof line, at, "): %s: %s\n", f.rule, f.detail);
    // One line even when cut short.
    if (at == sizeof line - 1) line[at - 1] = '\n';
    std::fputs(line, stderr);
#if defined(_WIN32)
    OutputDebugStringA(line);
#endif
}

}  // namespace

// Runs ahead of every export. The report is written before the call is passed on, so it is already
// out if the call then crashes, and the rules see the state as it was before the call. A finding
// never holds the call back.
void checked_entry(EntryCall& call) noexcept {
    // A fresh finding for each call, so a rule broken repeatedly is reported each time.
    Finding f;
    Checks c(state(), f);
    check(call, c);
    if (f.rule != nullptr) report(call, f);
    pass_entry(call);
}

}  // namespace zarn
