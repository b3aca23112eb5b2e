/* SPDX-License-Identifier: MIT */
// The texture modes of ZARN_DrawTexturedPoly as operators, each written once
// over a pixel layout: apply<L>(d, t, p) is the pixel written for texel t over
// destination pixel d, both as L::load returns them. The textured fillers
// share these and the colour-key rule below.
#pragma once

#include <cstdint>

#include "core/dispatch.h"
#include "core/layout.h"
#include "core/wrap.h"
#include "pixel/draw_ops.h"
#include "zarn.h"

namespace zarn {

// Values a textured call derives once from its `colour` and `param`.
struct TexParams {
    // `colour` as a pixel value: the fill of SOLID, the channels K of TINT,
    // ADDCOLOUR and SUBCOLOUR (dropping low bits is what the conversion does),
    // and the match value of the recolour modes.
    uint32_t colour = 0;
    // The recolour modes' replacement pixel value (for RECOLOUR_ROWS, the
    // current row's table entry).
    uint32_t replace = 0;
    // `param` as a number: the weight of ALPHA and TINT, the factor of SCALE.
    int32_t amount = 0;
};

// floor(c * a / 256) per channel, keeping the channel's low bits; any a. The
// product wraps, which leaves the kept bits exact. Bits outside the channels
// become 0.
template <class L>
constexpr uint32_t scale_channels(uint32_t t, int32_t a) noexcept {
    return per_channel<L>(t, t, [a](uint32_t c, uint32_t, uint32_t) {
        return static_cast<uint32_t>(wrap_mul(static_cast<int32_t>(c), a) >> 8);
    });
}

// result = floor(d / 2) + floor(s / 2) per channel: each operand drops its
// low bit before the sum, so 3 and 3 give 2.
struct HalvesOp {
    static constexpr bool kWrites = true;
    template <class L>
    static constexpr uint32_t apply(uint32_t d, uint32_t s, int32_t) noexcept {
        return per_channel<L>(d, s, [](uint32_t dc, uint32_t sc, uint32_t) { return (dc >> 1) + (sc >> 1); });
    }
};

// Operator indices, each operator's kKind; TextureOps lists the operators in
// this order.
enum class TexModeKind : uint8_t {
    None,
    Copy,
    Alpha,
    Half,
    Add,
    Sub,
    Scale,
    Solid,
    Tint,
    AddColour,
    SubColour,
    Recolour,
    RecolourRows
};

// What the row loop needs of a texture mode besides its formula: whether it
// writes at all, reads the destination pixel, or only moves and compares
// whole pixels (so that the two 16-bit layouts can share its loop).
template <bool Writes, bool ReadsDest, bool WholePixel>
struct TexOpTraits {
    static constexpr bool kWrites = Writes;
    static constexpr bool kReadsDest = ReadsDest;
    static constexpr bool kWholePixel = WholePixel;
};
using WholePixelOp = TexOpTraits<true, false, true>;
using DestChannelOp = TexOpTraits<true, true, false>;    // texel with destination, per channel
using TexelChannelOp = TexOpTraits<true, false, false>;  // texel with `colour` or `param`, per channel

// Writes nothing: texture modes outside the table.
struct TexNoneOp : TexOpTraits<false, false, true> {
    static constexpr TexModeKind kKind = TexModeKind::None;
    template <class L>
    static constexpr uint32_t apply(uint32_t d, uint32_t, const TexParams&) noexcept {
        return d;
    }
};

// result = t, the whole texel: a 32-bit texel keeps its top byte.
struct TexCopyOp : WholePixelOp {
    static constexpr TexModeKind kKind = TexModeKind::Copy;
    template <class L>
    static constexpr uint32_t apply(uint32_t, uint32_t t, const TexParams&) noexcept {
        return t;
    }
};

// result = d + floor((t - d) * A / 256) per channel; the filler keeps A in
// 1..254 (0 and below draw nothing, 255 and above copy).
struct TexAlphaOp : DestChannelOp {
    static constexpr TexModeKind kKind = TexModeKind::Alpha;
    template <class L>
    static constexpr uint32_t apply(uint32_t d, uint32_t t, const TexParams& p) noexcept {
        return InkAlphaOp::apply<L>(d, t, p.amount);
    }
};

// 5- and 6-bit channels: floor((d + t) / 2); 8-bit channels:
// floor(d / 2) + floor(t / 2).
struct TexHalfOp : DestChannelOp {
    static constexpr TexModeKind kKind = TexModeKind::Half;
    template <class L>
    static constexpr uint32_t apply(uint32_t d, uint32_t t, const TexParams&) noexcept {
        if constexpr (L::kRed.bits == 8 && L::kGreen.bits == 8 && L::kBlue.bits == 8)
            return HalvesOp::apply<L>(d, t, 0);
        else
            return HalfOp::apply<L>(d, t, 0);
    }
};

// result = min(M, d + t) per channel.
struct TexAddOp : DestChannelOp {
    static constexpr TexModeKind kKind = TexModeKind::Add;
    template <class L>
    static constexpr uint32_t apply(uint32_t d, uint32_t t, const TexParams&) noexcept {
        return AddOp::apply<L>(d, t, 0);
    }
};

// result = max(0, t - d) per channel: the destination is taken from the texel.
struct TexSubOp : DestChannelOp {
    static constexpr TexModeKind kKind = TexModeKind::Sub;
    template <class L>
    static constexpr uint32_t apply(uint32_t d, uint32_t t, const TexParams&) noexcept {
        return SubOp::apply<L>(t, d, 0);
    }
};

// result = floor(t * A / 256) per channel, keeping the channel's low bits: A
// 256 reproduces the texel's channels, larger factors wrap.
struct TexScaleOp : TexelChannelOp {
    static constexpr TexModeKind kKind = TexModeKind::Scale;
    template <class L>
    static constexpr uint32_t apply(uint32_t, uint32_t t, const TexParams& p) noexcept {
        return scale_channels<L>(t, p.amount);
    }
};

// result = the colour pixel value wherever a texel is drawn.
struct TexSolidOp : WholePixelOp {
    static constexpr TexModeKind kKind = TexModeKind::Solid;
    template <class L>
    static constexpr uint32_t apply(uint32_t, uint32_t, const TexParams& p) noexcept {
        return p.colour;
    }
};

// result = K + floor((t - K) * A / 256) per channel, keeping the channel's
// low bits. A is the texel's weight and has no lower limit here (a keyed call
// passes 0 and below unchanged), so the product wraps.
struct TexTintOp : TexelChannelOp {
    static constexpr TexModeKind kKind = TexModeKind::Tint;
    template <class L>
    static constexpr uint32_t apply(uint32_t, uint32_t t, const TexParams& p) noexcept {
        const int32_t a = p.amount;
        return per_channel<L>(p.colour, t, [a](uint32_t k, uint32_t tc, uint32_t) {
            const int32_t ki = static_cast<int32_t>(k);
            return static_cast<uint32_t>(wrap_add(ki, wrap_mul(static_cast<int32_t>(tc) - ki, a) >> 8));
        });
    }
};

// result = min(M, t + K) per channel.
struct TexAddColourOp : TexelChannelOp {
    static constexpr TexModeKind kKind = TexModeKind::AddColour;
    template <class L>
    static constexpr uint32_t apply(uint32_t, uint32_t t, const TexParams& p) noexcept {
        return AddOp::apply<L>(t, p.colour, 0);
    }
};

// result = max(0, t - K) per channel.
struct TexSubColourOp : TexelChannelOp {
    static constexpr TexModeKind kKind = TexModeKind::SubColour;
    template <class L>
    static constexpr uint32_t apply(uint32_t, uint32_t t, const TexParams& p) noexcept {
        return SubOp::apply<L>(t, p.colour, 0);
    }
};

// result = the replacement where the whole texel equals the colour pixel
// value, else the texel. A 32-bit texel with a top byte never matches, since
// the colour pixel value has none.
struct TexRecolourOp : WholePixelOp {
    static constexpr TexModeKind kKind = TexModeKind::Recolour;
    template <class L>
    static constexpr uint32_t apply(uint32_t, uint32_t t, const TexParams& p) noexcept {
        return t == p.colour ? p.replace : t;
    }
};

// The row colour table mode: recolouring with the current row's entry as
// replacement (textured.cpp sets it per row).
struct TexRecolourRowsOp : TexRecolourOp {
    static constexpr TexModeKind kKind = TexModeKind::RecolourRows;
};

// TextureOps lists the operators in TexModeKind order.
using TextureOps = TypeList<TexNoneOp, TexCopyOp, TexAlphaOp, TexHalfOp, TexAddOp, TexSubOp, TexScaleOp, TexSolidOp,
                            TexTintOp, TexAddColourOp, TexSubColourOp, TexRecolourOp, TexRecolourRowsOp>;
static_assert(static_cast<std::size_t>(TexModeKind::RecolourRows) + 1 == TextureOps::kSize);
static_assert(kinds_in_order(TextureOps{}), "TextureOps must list the operators in TexModeKind order");

// Bits of an `options` word outside the texture mode: the key switch and bit
// 1, which means nothing.
constexpr int32_t kTexOptionFlags = TEXOPT_KEY | 2;

// The texture mode of an `options` word, its flag bits cleared.
constexpr TexModeKind texture_mode_kind(int32_t options) noexcept {
    switch (options & ~kTexOptionFlags) {
        case TEXMODE_COPY: return TexModeKind::Copy;
        case TEXMODE_ALPHA: return TexModeKind::Alpha;
        case TEXMODE_HALF: return TexModeKind::Half;
        case TEXMODE_ADD: return TexModeKind::Add;
        case TEXMODE_SUB: return TexModeKind::Sub;
        case TEXMODE_SCALE: return TexModeKind::Scale;
        case TEXMODE_SOLID: return TexModeKind::Solid;
        case TEXMODE_TINT: return TexModeKind::Tint;
        case TEXMODE_ADDCOLOUR: return TexModeKind::AddColour;
        case TEXMODE_SUBCOLOUR: return TexModeKind::SubColour;
        case TEXMODE_RECOLOUR: return TexModeKind::Recolour;
        case TEXMODE_RECOLOUR_ROWS: return TexModeKind::RecolourRows;
        default: return TexModeKind::None;
    }
}

// The tint combinations of ZARN_DrawTexturedGouraudPoly, as draw operators
// over (tint, texel): the average of the halves, and the saturating sum.
enum class TintModeKind : uint8_t { None, Half, Add };
struct TintNoneOp : NoneOp {
    static constexpr TintModeKind kKind = TintModeKind::None;
};
struct TintHalfOp : HalvesOp {
    static constexpr TintModeKind kKind = TintModeKind::Half;
};
struct TintAddOp : AddOp {
    static constexpr TintModeKind kKind = TintModeKind::Add;
};
using TintOps = TypeList<TintNoneOp, TintHalfOp, TintAddOp>;
static_assert(static_cast<std::size_t>(TintModeKind::Add) + 1 == TintOps::kSize);
static_assert(kinds_in_order(TintOps{}), "TintOps must list the operators in TintModeKind order");

constexpr TintModeKind tint_mode_kind(int32_t options) noexcept {
    switch (options & ~kTexOptionFlags) {
        case 0:
        case TEXMODE_GOURAUD_HALF: return TintModeKind::Half;
        case TEXMODE_GOURAUD_ADD: return TintModeKind::Add;
        default: return TintModeKind::None;
    }
}

constexpr uint32_t swap_red_blue(uint32_t v) noexcept {
    return ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
}

// The texel value, as L::load returns it, that colour key `key` makes
// transparent. 16-bit: the key converted to the layout. 24- and 32-bit: the
// compare value is the key's low 24 bits, red and blue exchanged when the
// source is a 24-bit buffer; a 32-bit texel matches with its whole word (so a
// texel with a top byte never does), a 24-bit texel with its three bytes read
// as a little-endian number, which is load() with red and blue exchanged.
template <class L>
constexpr uint32_t key_texel(uint32_t key, int32_t src_type) noexcept {
    if constexpr (L::kBytes == 2) {
        return L::from_colour(key);
    } else {
        const uint32_t low = key & 0xFFFFFFu;
        const uint32_t compare = src_type == Rgb24::kType ? swap_red_blue(low) : low;
        return L::kBytes == 3 ? swap_red_blue(compare) : compare;
    }
}

// key_texel for destination type `dest_type`; 0 for types outside 1 to 4,
// which draw nothing.
inline uint32_t texel_key(uint32_t key, int32_t dest_type, int32_t src_type) noexcept {
    uint32_t value = 0;
    with_layout(dest_type, [&](auto layout) { value = key_texel<decltype(layout)>(key, src_type); });
    return value;
}

}  // namespace zarn
