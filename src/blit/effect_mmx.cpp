// SPDX-License-Identifier: MIT
// The MMX loops of the effect blits. Only this file is built with MMX
// enabled; ZARN_BlitFX chooses it at run time from mmx_enabled.
#include "blit/effect_rows.h"

#if ZARN_HAVE_MMX_PATH

#ifndef __MMX__
#error "the effect blits' MMX loops need the compiler's MMX support (-mmmx)"
#endif

// On x86-64 GCC would otherwise carry MMX intrinsics out in SSE registers;
// without SSE2 here they stay MMX instructions on all x86 builds. Clang keeps
// them MMX instructions by itself and has no such pragma.
#if defined(__x86_64__) && !defined(__clang__)
#pragma GCC target("no-sse2")
#endif
#include <mmintrin.h>

#include "core/vec_mmx.h"

namespace zarn {

namespace {

using T = Mmx::T;

// Hands the MMX registers back to floating point whenever the loops return,
// so that the host's floating-point code works after the call.
struct EmptyMmxStateOnExit {
    EmptyMmxStateOnExit() = default;
    EmptyMmxStateOnExit(const EmptyMmxStateOnExit&) = delete;
    EmptyMmxStateOnExit& operator=(const EmptyMmxStateOnExit&) = delete;
    ~EmptyMmxStateOnExit() { Mmx::empty(); }
};

// One 64-bit step of a block: two 32-bit or four 16-bit pixels.
template <FxKind K>
struct QuadStep;

// Move: the destination gets the source quadword, the source the operand.
template <>
struct QuadStep<FxKind::Move> {
    static void run(uint8_t* d, uint8_t* s, T operand) noexcept {
        Mmx::store(d, Mmx::in_register(Mmx::load(s)));
        Mmx::store(s, Mmx::in_register(operand));
    }
};

// Add and subtract: a byte-wise unsigned saturating operation on all four
// bytes of each pixel, the top byte included; the result goes to the source
// and the destination.
template <class Bytewise>
struct SaturateStep {
    static void run(uint8_t* d, uint8_t* s, T operand) noexcept {
        const T r = Bytewise{}(Mmx::load(s), operand);
        Mmx::store(s, r);
        Mmx::store(d, r);
    }
};

struct AddBytes {
    T operator()(T a, T b) const noexcept { return Mmx::adds8u(a, b); }
};
struct SubBytes {
    T operator()(T a, T b) const noexcept { return Mmx::subs8u(a, b); }
};

template <>
struct QuadStep<FxKind::Add> : SaturateStep<AddBytes> {};
template <>
struct QuadStep<FxKind::Sub> : SaturateStep<SubBytes> {};

}  // namespace

template <FxKind K, int PixelBytes>
void mmx_effect_rows(const FxRows& rows) noexcept {
    constexpr int kBlockPixels = 8;
    constexpr int kBlockBytes = kBlockPixels * PixelBytes;  // two or four quadwords
    static_assert(kBlockBytes % 8 == 0);
    const EmptyMmxStateOnExit empty_on_exit;
    const T operand = Mmx::load(rows.operand);
    const int32_t blocks = rows.w / kBlockPixels;
    const int32_t rest = rows.w % kBlockPixels;
    for (int32_t i = 0; i < rows.h; ++i) {
        uint8_t* d = rows.dest + static_cast<intptr_t>(i) * rows.dest_pitch;
        uint8_t* s = rows.src + static_cast<intptr_t>(i) * rows.src_pitch;
        // Blocks of 8 pixels.
        for (int32_t b = 0; b < blocks; ++b, d += kBlockBytes, s += kBlockBytes)
            for (int q = 0; q < kBlockBytes; q += 8) QuadStep<K>::run(d + q, s + q, operand);
        // The remainder goes through the plain loop, top byte 0 for add and subtract.
        if (rest > 0) rows.remainder(d, s, rest, rows.value);
    }
}

template void mmx_effect_rows<FxKind::Move, 2>(const FxRows&) noexcept;
template void mmx_effect_rows<FxKind::Move, 4>(const FxRows&) noexcept;
template void mmx_effect_rows<FxKind::Add, 4>(const FxRows&) noexcept;
template void mmx_effect_rows<FxKind::Sub, 4>(const FxRows&) noexcept;

}  // namespace zarn

#endif  // ZARN_HAVE_MMX_PATH
