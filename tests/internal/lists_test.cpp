// SPDX-License-Identifier: MIT
// The lists that the public suites walk by hand (tests/support/reference.h,
// canvas.h) checked at compile time against the library's own lists: a
// layout or draw mode added to the library and not to them fails to build.
#include <cstddef>
#include <cstdint>

#include "canvas.h"
#include "core/layout.h"
#include "pixel/draw_ops.h"
#include "poly/texture_ops.h"
#include "reference.h"
#include "texture_reference.h"

namespace {

// kAllTypes is every buffer type of AllLayouts, in order, and each type's
// bytes and fields in the suites' support are the layout's.
template <class... Ls>
constexpr bool types_are_the_layouts(zarn::LayoutList<Ls...>) {
    constexpr std::size_t n = sizeof(zarn_test::kAllTypes) / sizeof(zarn_test::kAllTypes[0]);
    if (n != sizeof...(Ls)) return false;
    std::size_t i = 0;
    bool ok = true;
    const auto same_fields = [](const zarn_test::Fields& f, zarn::Channel r, zarn::Channel g, zarn::Channel b) {
        return f.shift[0] == r.shift && f.shift[1] == g.shift && f.shift[2] == b.shift && f.bits[0] == r.bits &&
               f.bits[1] == g.bits && f.bits[2] == b.bits;
    };
    ((ok = ok && zarn_test::kAllTypes[i++] == Ls::kType && zarn_test::bytes_per_pixel(Ls::kType) == Ls::kBytes &&
           zarn_test::fields_of(Ls::kType).value_mask == Ls::kValueMask &&
           same_fields(zarn_test::fields_of(Ls::kType), Ls::kRed, Ls::kGreen, Ls::kBlue)),
     ...);
    return ok;
}
static_assert(types_are_the_layouts(zarn::AllLayouts{}), "kAllTypes, bytes_per_pixel and fields_of follow AllLayouts");

// kAllModes is every draw mode code that resolve_mode draws with (at an ink
// alpha that draws), and kNoModes none of them.
constexpr bool draws(int32_t mode) { return zarn::resolve_mode(mode, 100) != zarn::OpKind::None; }
constexpr bool modes_are_the_draw_modes() {
    int listed = 0;
    for (const int mode : zarn_test::kAllModes) {
        if (!draws(mode)) return false;
        ++listed;
    }
    for (const int mode : zarn_test::kNoModes)
        if (draws(mode)) return false;
    // Every code up to 4096 and every power of two beyond (the mode codes are
    // bits), within the compilers' constant-evaluation limits.
    int drawing = 0;
    for (int32_t mode = 0; mode <= 4096; ++mode) drawing += draws(mode);
    for (int bit = 13; bit < 31; ++bit) drawing += draws(int32_t{1} << bit);
    return drawing == listed;
}
static_assert(modes_are_the_draw_modes(), "kAllModes holds every draw mode code of resolve_mode");

// kAllTexModes names each texture mode of TextureOps that draws, once.
template <class... Ops>
constexpr bool tex_modes_are_the_drawing_modes(zarn::TypeList<Ops...>) {
    constexpr bool writes[] = {Ops::kWrites...};
    for (std::size_t kind = 0; kind < sizeof...(Ops); ++kind) {
        int named = 0;
        for (const int mode : zarn_test::kAllTexModes)
            named += static_cast<std::size_t>(zarn::texture_mode_kind(mode)) == kind;
        if (named != (writes[kind] ? 1 : 0)) return false;
    }
    for (const int mode : zarn_test::kAllTexModes)
        if (zarn::texture_mode_kind(mode) == zarn::TexModeKind::None) return false;
    return true;
}
static_assert(tex_modes_are_the_drawing_modes(zarn::TextureOps{}), "kAllTexModes names every texture mode that draws");

}  // namespace
