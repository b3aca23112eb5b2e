// SPDX-License-Identifier: MIT
// The plain gradient rows and the choice of the vector ones.
#include "pixel/gradient.h"

#include <array>

#include "core/simd_isa.h"

namespace zarn {

namespace {

template <class L>
void plain_row(uint8_t* p, int32_t n, const Rgb816& value, const Rgb816& step) noexcept {
    gouraud_run<L>(p, L::kBytes, n, Rgb816::read_apart(value), Rgb816::read_apart(step));
}

// Expands the format list in order, so entry k is the row for the format whose gradient_slot is k.
template <class... Ls>
constexpr std::array<GradientRowFn, sizeof...(Ls)> plain_table(LayoutList<Ls...>) noexcept {
    return {{&plain_row<Ls>...}};
}

constexpr auto kPlainRows = plain_table(GradientFormats{});

}  // namespace

// The slot is not range-checked; it must be 0 to kGradientFormatCount - 1, as gradient_slot gives.
GradientRowFn gradient_row_plain(int slot) noexcept { return kPlainRows[static_cast<std::size_t>(slot)]; }

GradientRowFn gradient_row_simd(const SimdSet* set, int slot) noexcept {
    return set ? set->gradient->rows[static_cast<std::size_t>(slot)] : nullptr;
}

GradientRowFn gradient_row(int slot) noexcept {
    // With no vector set chosen this is nullptr, and the plain row takes over.
    const GradientRowFn fast = gradient_row_simd(simd_set(), slot);
    return fast ? fast : gradient_row_plain(slot);
}

}  // namespace zarn
