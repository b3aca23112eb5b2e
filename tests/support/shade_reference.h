/* SPDX-License-Identifier: MIT */
// The colour rules of the Gouraud strips and the shaded box, stated per
// pixel apart from the library's loops, and a byte-wise compare of two
// canvases for checking a drawn canvas against a modelled twin.
#pragma once

#include <cstdint>
#include <string>

#include "canvas.h"
#include "reference.h"

namespace zarn_test {

// Stored value of a pixel written from 8-bit r, g, b under destination code
// `type`, replacing the stored value `before`. Code 44 puts r, g, b in bytes
// 1 to 3 and keeps byte 0; code 333 stores what type 3 stores.
inline uint32_t packed_rgb(int type, uint32_t r, uint32_t g, uint32_t b, uint32_t before) {
    if (type == 44) return (before & 0xFFu) | r << 8 | g << 16 | b << 24;
    const Fields f = fields_of(type == 333 ? 3 : type);
    return (r >> (8 - f.bits[0])) << f.shift[0] | (g >> (8 - f.bits[1])) << f.shift[1] |
           (b >> (8 - f.bits[2])) << f.shift[2];
}

inline int64_t channel_of(uint32_t colour, int c) { return (colour >> (16 - 8 * c)) & 0xFF; }

// Value x 65536 after k of `length` steps from `from` toward `to` (both
// x 65536), each step truncated toward zero.
inline int64_t stepped(int64_t from, int64_t to, int64_t length, int64_t k) {
    return from + k * ((to - from) / length);
}

// "" when both canvases hold the same bytes, guards and padding included;
// else where the first difference lies.
inline std::string first_difference(const Canvas& got, const Canvas& want) {
    const auto& a = got.bytes();
    const auto& b = want.bytes();
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return want.describe(i) + ": got " + std::to_string(a[i]) + ", want " + std::to_string(b[i]);
    return "";
}

}  // namespace zarn_test
