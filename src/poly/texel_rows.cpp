// The row loop tables of the textured fillers, indexed by destination type,
// pixel kind and key setting.
#include "poly/texel_rows.h"

#include "core/dispatch.h"
#include "core/simd_isa.h"

namespace zarn {

namespace {

template <template <class> class Wrap, class... Ts>
constexpr TypeList<Wrap<Ts>...> wrap_each(TypeList<Ts...>) noexcept {
    return {};
}

using TexturedPixels = decltype(wrap_each<ModePixel>(TextureOps{}));
using TintedPixels = decltype(wrap_each<TintedPixel>(TintOps{}));
using ShadedPixels = TypeList<ShadedPixel>;

template <std::size_t N>
void row_nothing(uint8_t*, int32_t, int32_t, TexelAttrs<N>, TexelAttrs<N>, const TexelRowArgs&) noexcept {}

// [key off, key on][layout slot][pixel kind]
template <std::size_t N, class Pixels>
constexpr auto build_rows() noexcept {
    return std::array{
        build_layout_table<TexelRowFn<N>, RowEntry<false, N>::template For, Pixels>(&row_nothing<N>, AllLayouts{}),
        build_layout_table<TexelRowFn<N>, RowEntry<true, N>::template For, Pixels>(&row_nothing<N>, AllLayouts{})};
}

constexpr auto kTexturedRows = build_rows<2, TexturedPixels>();
constexpr auto kShadedRows = build_rows<3, ShadedPixels>();
constexpr auto kTintedRows = build_rows<5, TintedPixels>();

}  // namespace

TexelRowFn<2> textured_row_plain(int32_t dest_type, TexModeKind mode, bool keyed) noexcept {
    return kTexturedRows[keyed][layout_slot(dest_type)][static_cast<std::size_t>(mode)];
}

TexelRowFn<2> textured_row_fn(int32_t dest_type, TexModeKind mode, bool keyed) noexcept {
    const TexelRowFn<2> fast =
        mode == TexModeKind::Copy ? simd_entry(&textured_copy_row_avx2, &textured_copy_row_sse2, dest_type, keyed)
                                  : nullptr;
    return fast ? fast : textured_row_plain(dest_type, mode, keyed);
}

TexelRowFn<3> shaded_row_fn(int32_t dest_type, bool keyed) noexcept {
    return kShadedRows[keyed][layout_slot(dest_type)][0];
}

TexelRowFn<5> tinted_row_fn(int32_t dest_type, TintModeKind mode, bool keyed) noexcept {
    return kTintedRows[keyed][layout_slot(dest_type)][static_cast<std::size_t>(mode)];
}

}  // namespace zarn
