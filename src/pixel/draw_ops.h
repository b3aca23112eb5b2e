/* SPDX-License-Identifier: MIT */
// The draw modes as operators. Each operator is written once over a pixel
// layout and combines a destination pixel d with a pixel value s; the pixel
// writer, the span writer and every primitive that draws in a mode share them.
#pragma once

#include <cstdint>

#include "core/dispatch.h"
#include "core/layout.h"

namespace zarn {

// Operator indices.
enum class OpKind : uint8_t { None, Copy, InkAlpha, Half, Add, Sub, And, Or, Xor };

// Applies f(d_channel, s_channel, channel_max) to red, green and blue and
// packs the results; bits outside the channels become 0.
template <class L, class F>
constexpr uint32_t per_channel(uint32_t d, uint32_t s, F f) noexcept {
    return L::pack(f(L::red(d), L::red(s), L::kRed.max()), f(L::green(d), L::green(s), L::kGreen.max()),
                   f(L::blue(d), L::blue(s), L::kBlue.max()));
}

// Writes nothing: unknown modes, and ink alpha 0.
struct NoneOp {
    static constexpr OpKind kKind = OpKind::None;
    static constexpr bool kWrites = false;
    template <class L>
    static constexpr uint32_t apply(uint32_t d, uint32_t, int32_t) noexcept {
        return d;
    }
};

// result = s; the whole pixel, bits outside the channels included.
struct CopyOp {
    static constexpr OpKind kKind = OpKind::Copy;
    static constexpr bool kWrites = true;
    template <class L>
    static constexpr uint32_t apply(uint32_t, uint32_t s, int32_t) noexcept {
        return s;
    }
};

// result = d + floor((s - d) * a / 256) per channel, for 0 < a < 255; the
// product is signed and the shift arithmetic, so the result stays between d
// and s. Bits outside the channels become 0.
struct InkAlphaOp {
    static constexpr OpKind kKind = OpKind::InkAlpha;
    static constexpr bool kWrites = true;
    template <class L>
    static constexpr uint32_t apply(uint32_t d, uint32_t s, int32_t a) noexcept {
        return per_channel<L>(d, s, [a](uint32_t dc, uint32_t sc, uint32_t) {
            const int32_t di = static_cast<int32_t>(dc);
            return static_cast<uint32_t>(di + (((static_cast<int32_t>(sc) - di) * a) >> 8));
        });
    }
};

// result = floor((d + s) / 2) per channel.
struct HalfOp {
    static constexpr OpKind kKind = OpKind::Half;
    static constexpr bool kWrites = true;
    template <class L>
    static constexpr uint32_t apply(uint32_t d, uint32_t s, int32_t) noexcept {
        return per_channel<L>(d, s, [](uint32_t dc, uint32_t sc, uint32_t) { return (dc + sc) >> 1; });
    }
};

// result = min(d + s, max) per channel.
struct AddOp {
    static constexpr OpKind kKind = OpKind::Add;
    static constexpr bool kWrites = true;
    template <class L>
    static constexpr uint32_t apply(uint32_t d, uint32_t s, int32_t) noexcept {
        return per_channel<L>(d, s,
                              [](uint32_t dc, uint32_t sc, uint32_t max) { return dc + sc > max ? max : dc + sc; });
    }
};

// result = max(d - s, 0) per channel.
struct SubOp {
    static constexpr OpKind kKind = OpKind::Sub;
    static constexpr bool kWrites = true;
    template <class L>
    static constexpr uint32_t apply(uint32_t d, uint32_t s, int32_t) noexcept {
        return per_channel<L>(d, s, [](uint32_t dc, uint32_t sc, uint32_t) { return dc > sc ? dc - sc : 0u; });
    }
};

// Bitwise operators work on the whole stored value: the 16-bit or 32-bit word
// (bit 15 and the top byte take part), or the three bytes of a 3-byte pixel.
struct AndOp {
    static constexpr OpKind kKind = OpKind::And;
    static constexpr bool kWrites = true;
    template <class L>
    static constexpr uint32_t apply(uint32_t d, uint32_t s, int32_t) noexcept {
        return d & s;
    }
};
struct OrOp {
    static constexpr OpKind kKind = OpKind::Or;
    static constexpr bool kWrites = true;
    template <class L>
    static constexpr uint32_t apply(uint32_t d, uint32_t s, int32_t) noexcept {
        return d | s;
    }
};
struct XorOp {
    static constexpr OpKind kKind = OpKind::Xor;
    static constexpr bool kWrites = true;
    template <class L>
    static constexpr uint32_t apply(uint32_t d, uint32_t s, int32_t) noexcept {
        return d ^ s;
    }
};

// DrawOps lists the operators in OpKind order.
using DrawOps = TypeList<NoneOp, CopyOp, InkAlphaOp, HalfOp, AddOp, SubOp, AndOp, OrOp, XorOp>;
constexpr int kOpKindCount = static_cast<int>(DrawOps::kSize);
static_assert(static_cast<int>(OpKind::Xor) + 1 == kOpKindCount);

static_assert(kinds_in_order(DrawOps{}), "DrawOps must list the operators in OpKind order");

// The operator a draw mode stands for, decided once per call: the copy
// alternative and ink alpha 255 fold into copy, ink alpha 0 and every code
// outside the table into writing nothing. Ink alpha 128 is the average, as
// d + floor((s - d) / 2) = floor((d + s) / 2), which needs no products.
constexpr OpKind resolve_mode(int32_t mode, int32_t ink_alpha) noexcept {
    switch (mode) {
        case 1:
        case 2: return OpKind::Copy;
        case 16:
            if (ink_alpha <= 0) return OpKind::None;
            if (ink_alpha >= 255) return OpKind::Copy;
            if (ink_alpha == 128) return OpKind::Half;
            return OpKind::InkAlpha;
        case 32: return OpKind::Half;
        case 64: return OpKind::Add;
        case 128: return OpKind::Sub;
        case 256: return OpKind::And;
        case 512: return OpKind::Or;
        case 1024: return OpKind::Xor;
        default: return OpKind::None;
    }
}

}  // namespace zarn
