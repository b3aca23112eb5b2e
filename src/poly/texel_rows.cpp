// SPDX-License-Identifier: MIT
// The row loop tables of the textured fillers, indexed by destination type,
// pixel kind and key setting.
#include "poly/texel_rows.h"

#include "core/simd_isa.h"

namespace zarn {

namespace {

// Fills layout slot 0, so a destination type outside 1 to 4 yields a loop that can be called like
// the others and leaves the row untouched.
template <std::size_t N>
void row_nothing(uint8_t*, int32_t, int32_t, TexelAttrs<N>, TexelAttrs<N>, const TexelRowArgs&) noexcept {}

// Built at compile time, so choosing a loop is three array lookups. The number is the accumulator
// count: u and v here, one more for the intensity below, three more for the tint.
constexpr auto kTexturedRows = build_row_tables<2, TexturedPixels, RowEntry>(&row_nothing<2>);
constexpr auto kShadedRows = build_row_tables<3, ShadedPixels, RowEntry>(&row_nothing<3>);
constexpr auto kTintedRows = build_row_tables<5, TintedPixels, RowEntry>(&row_nothing<5>);

}  // namespace

// The mode's enum value is the last index and goes unchecked, so it must be a real enumerator:
// keyed Alpha reads [1][slot][2].
TexelRowFn<2> textured_row_plain(int32_t dest_type, TexModeKind mode, bool keyed) noexcept {
    return row_entry(kTexturedRows, dest_type, static_cast<std::size_t>(mode), keyed);
}

TexelRowFn<3> shaded_row_plain(int32_t dest_type, bool keyed) noexcept {
    return row_entry(kShadedRows, dest_type, 0, keyed);
}

TexelRowFn<5> tinted_row_plain(int32_t dest_type, TintModeKind mode, bool keyed) noexcept {
    return row_entry(kTintedRows, dest_type, static_cast<std::size_t>(mode), keyed);
}

// A null set and an entry without a vector form both give nullptr. A non-null set must have its
// texel tables in place.
TexelRowFn<2> textured_row_simd(const SimdSet* set, int32_t dest_type, TexModeKind mode, bool keyed) noexcept {
    return set ? row_entry(set->texel->textured, dest_type, static_cast<std::size_t>(mode), keyed) : nullptr;
}

TexelRowFn<3> shaded_row_simd(const SimdSet* set, int32_t dest_type, bool keyed) noexcept {
    return set ? row_entry(set->texel->shaded, dest_type, 0, keyed) : nullptr;
}

TexelRowFn<5> tinted_row_simd(const SimdSet* set, int32_t dest_type, TintModeKind mode, bool keyed) noexcept {
    return set ? row_entry(set->texel->tinted, dest_type, static_cast<std::size_t>(mode), keyed) : nullptr;
}

// Mode None has no vector entry, so it falls through to the plain table, whose loop writes
// nothing.
TexelRowFn<2> textured_row_fn(int32_t dest_type, TexModeKind mode, bool keyed) noexcept {
    const TexelRowFn<2> fast = textured_row_simd(simd_set(), dest_type, mode, keyed);
    return fast ? fast : textured_row_plain(dest_type, mode, keyed);
}

TexelRowFn<3> shaded_row_fn(int32_t dest_type, bool keyed) noexcept {
    const TexelRowFn<3> fast = shaded_row_simd(simd_set(), dest_type, keyed);
    return fast ? fast : shaded_row_plain(dest_type, keyed);
}

TexelRowFn<5> tinted_row_fn(int32_t dest_type, TintModeKind mode, bool keyed) noexcept {
    const TexelRowFn<5> fast = tinted_row_simd(simd_set(), dest_type, mode, keyed);
    return fast ? fast : tinted_row_plain(dest_type, mode, keyed);
}

}  // namespace zarn
