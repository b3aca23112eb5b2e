/* SPDX-License-Identifier: MIT */
// The pixel layouts, each described once: bytes per pixel, channel fields,
// how a pixel is loaded and stored, the conversions to and from colour words,
// and where the channels sit in a 32-bit vector lane. Every loop in the
// library is written against this interface; this file is the one list of
// layouts and of the further destination codes some writers draw into.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "zarn.h"

namespace zarn {

static_assert(std::endian::native == std::endian::little, "16- and 32-bit pixels are little-endian words in memory");

// A colour channel: `bits` wide, starting at bit `shift` of the pixel value.
struct Channel {
    int shift;
    int bits;
    constexpr uint32_t max() const noexcept { return (1u << bits) - 1u; }
    constexpr uint32_t mask() const noexcept { return max() << shift; }
    constexpr uint32_t get(uint32_t v) const noexcept { return (v >> shift) & max(); }
    constexpr uint32_t put(uint32_t c) const noexcept { return (c & max()) << shift; }
};

// Storage of one pixel in memory: a little-endian word of 2 or 4 bytes.
template <class Word>
struct WordStorage {
    static constexpr int kBytes = sizeof(Word);
    static uint32_t load(const uint8_t* p) noexcept {
        Word v;
        std::memcpy(&v, p, sizeof(Word));
        return v;
    }
    static void store(uint8_t* p, uint32_t v) noexcept {
        const Word w = static_cast<Word>(v);
        std::memcpy(p, &w, sizeof(Word));
    }
};
using Word16Storage = WordStorage<uint16_t>;
using Word32Storage = WordStorage<uint32_t>;

// Three bytes red, green, blue in ascending address order: the reverse of a
// little-endian store of 0x00RRGGBB. Exactly three bytes are touched.
struct Bytes3Storage {
    static constexpr int kBytes = 3;
    static uint32_t load(const uint8_t* p) noexcept {
        return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[2]};
    }
    static void store(uint8_t* p, uint32_t v) noexcept {
        p[0] = static_cast<uint8_t>(v >> 16);
        p[1] = static_cast<uint8_t>(v >> 8);
        p[2] = static_cast<uint8_t>(v);
    }
};

template <int32_t TypeCode, class Storage, Channel R, Channel G, Channel B, uint32_t ValueMask>
struct PixelLayout : Storage {
    static constexpr int32_t kType = TypeCode;
    static constexpr int kBytes = Storage::kBytes;
    static constexpr Channel kRed = R;
    static constexpr Channel kGreen = G;
    static constexpr Channel kBlue = B;
    // Bits of a pixel value that reach memory; the rest of the argument is ignored.
    static constexpr uint32_t kValueMask = ValueMask;
    static constexpr uint32_t kChannelMask = R.mask() | G.mask() | B.mask();
    // Bits stored but carrying no colour (5-5-5 bit 15, the 32-bit top byte).
    static constexpr uint32_t kOutsideMask = ValueMask & ~kChannelMask;

    static constexpr uint32_t red(uint32_t v) noexcept { return R.get(v); }
    static constexpr uint32_t green(uint32_t v) noexcept { return G.get(v); }
    static constexpr uint32_t blue(uint32_t v) noexcept { return B.get(v); }
    static constexpr uint32_t pack(uint32_t r, uint32_t g, uint32_t b) noexcept {
        return R.put(r) | G.put(g) | B.put(b);
    }
    // From 8-bit channels, keeping the top bits of each (no rounding).
    static constexpr uint32_t from_rgb8(uint32_t r8, uint32_t g8, uint32_t b8) noexcept {
        return pack(r8 >> (8 - R.bits), g8 >> (8 - G.bits), b8 >> (8 - B.bits));
    }
    // Colour word 0x00RRGGBB to this layout's pixel value; the top byte is ignored.
    static constexpr uint32_t from_colour(uint32_t c) noexcept {
        return from_rgb8((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    }
    // Pixel value to a colour word, each field at the top of its byte and the
    // low bits zero; bits outside the channels are dropped.
    static constexpr uint32_t to_colour(uint32_t v) noexcept {
        return ((red(v) << (8 - R.bits)) << 16) | ((green(v) << (8 - G.bits)) << 8) | (blue(v) << (8 - B.bits));
    }
    static uint8_t* at(uint8_t* row, int32_t x) noexcept { return row + static_cast<intptr_t>(x) * kBytes; }
    static const uint8_t* at(const uint8_t* row, int32_t x) noexcept { return row + static_cast<intptr_t>(x) * kBytes; }
};

using Rgb565 = PixelLayout<1, Word16Storage, Channel{11, 5}, Channel{5, 6}, Channel{0, 5}, 0xFFFFu>;
using Rgb555 = PixelLayout<2, Word16Storage, Channel{10, 5}, Channel{5, 5}, Channel{0, 5}, 0xFFFFu>;
using Rgb24 = PixelLayout<3, Bytes3Storage, Channel{16, 8}, Channel{8, 8}, Channel{0, 8}, 0xFFFFFFu>;
using Rgb32 = PixelLayout<4, Word32Storage, Channel{16, 8}, Channel{8, 8}, Channel{0, 8}, 0xFFFFFFFFu>;

// Where a layout's channels sit in a 32-bit vector lane holding one pixel:
// the pixel value for 16- and 32-bit words, the three bytes in address order
// for 3-byte pixels, unless the layout names its own (kLaneFormat).
struct LaneFormat {
    Channel r, g, b;
};

// Code 44 (shaded box): four-byte pixels whose bytes 1, 2 and 3 receive red,
// green and blue; byte 0 keeps its value in every pixel.
struct Rgb32Bytewise {
    static constexpr int32_t kType = BUFTYPE_RGB32_BYTEWISE;
    static constexpr int kBytes = 4;
    static constexpr LaneFormat kLaneFormat{{8, 8}, {16, 8}, {24, 8}};
    // Bits of the stored word that a store leaves as they were.
    static constexpr uint32_t kKeptMask = 0xFFu;
    static constexpr uint32_t from_rgb8(uint32_t r8, uint32_t g8, uint32_t b8) noexcept {
        return Rgb24::from_rgb8(r8, g8, b8);
    }
    static void store(uint8_t* p, uint32_t v) noexcept { Rgb24::store(p + 1, v); }
};

// Code 333 (shaded box): the bytes of Rgb24, written by Rgb24's loops.
struct Rgb24Bytewise : Rgb24 {
    static constexpr int32_t kType = BUFTYPE_RGB24_BYTEWISE;
    using WrittenAs = Rgb24;
};

template <class L>
constexpr LaneFormat lane_format() noexcept {
    if constexpr (requires { L::kLaneFormat; })
        return L::kLaneFormat;
    else if constexpr (L::kBytes == 3)
        return {{0, 8}, {8, 8}, {16, 8}};
    else
        return {L::kRed, L::kGreen, L::kBlue};
}

// The layout whose loops write L's bytes: L itself unless it names another.
template <class L>
struct WrittenAsOf {
    using type = L;
};
template <class L>
    requires requires { typename L::WrittenAs; }
struct WrittenAsOf<L> {
    using type = typename L::WrittenAs;
};
template <class L>
using WrittenAs = typename WrittenAsOf<L>::type;

template <class... Ls>
struct LayoutList {
    static constexpr int kCount = sizeof...(Ls);
};
template <class... As, class... Bs>
constexpr LayoutList<As..., Bs...> operator+(LayoutList<As...>, LayoutList<Bs...>) noexcept {
    return {};
}

// The buffer types 1 to 4, in slot order: every writer draws into these. A
// new layout goes here; the tables, with_layout and colour_for_type follow.
using AllLayouts = LayoutList<Rgb565, Rgb555, Rgb24, Rgb32>;
// The further codes only the shaded box draws into.
using ShadeOnlyLayouts = LayoutList<Rgb32Bytewise, Rgb24Bytewise>;
// What the shaded box draws into: the buffer types and codes 44 and 333.
using ShadeLayouts = decltype(AllLayouts{} + ShadeOnlyLayouts{});

// Code 5 (Gouraud polygons): 32-bit words, written by Rgb32's loops.
struct Rgb32GouraudAlias : Rgb32 {
    static constexpr int32_t kType = 5;
    using WrittenAs = Rgb32;
};
// The further code only the Gouraud polygons draw into, and what they draw into.
using GouraudOnlyLayouts = LayoutList<Rgb32GouraudAlias>;
using GouraudLayouts = decltype(AllLayouts{} + GouraudOnlyLayouts{});

// The layouts of a list whose loops write their own bytes (no WrittenAs).
template <class... Ls>
constexpr auto self_written(LayoutList<Ls...>) noexcept {
    return (LayoutList<>{} + ... +
            std::conditional_t<std::is_same_v<WrittenAs<Ls>, Ls>, LayoutList<Ls>, LayoutList<>>{});
}

namespace detail {
template <class F, class... Ls>
constexpr bool with_layout_in(int32_t type, F& f, LayoutList<Ls...>) noexcept {
    return ((type == Ls::kType ? (f(Ls{}), true) : false) || ...);
}
}  // namespace detail

// Calls f(Layout{}) for buffer types 1 to 4 and returns true; any other code
// calls nothing and returns false.
template <class F>
constexpr bool with_layout(int32_t type, F&& f) noexcept {
    return detail::with_layout_in(type, f, AllLayouts{});
}
// The same for the codes of another list (ShadeLayouts, GouraudLayouts).
template <class... Ls, class F>
constexpr bool with_layout_of(LayoutList<Ls...> list, int32_t type, F&& f) noexcept {
    return detail::with_layout_in(type, f, list);
}

// Colour word to the pixel value of `type`, as RGBForBuffer converts it: the
// layout's from_colour for the buffer types (the low 24 bits for 3- and 4-byte
// pixels), the low 24 bits for any other code.
constexpr uint32_t colour_for_type(uint32_t colour, int32_t type) noexcept {
    uint32_t value = colour & 0xFFFFFFu;
    with_layout(type, [&](auto layout) { value = decltype(layout)::from_colour(colour); });
    return value;
}

}  // namespace zarn
