/* SPDX-License-Identifier: MIT */
// Test buffers: pixel memory inside a larger block of sentinel bytes, with
// rows longer than the drawn area, optionally stored bottom-up (negative
// pitch). Pixel access here is written independently of the library's
// layout code.
#pragma once

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "zarn.h"

namespace zarn_test {

// A viewport: left and top inclusive, right and bottom exclusive.
struct Viewport {
    int32_t x1, y1, x2, y2;
    bool contains(int64_t x, int64_t y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
};

constexpr int bytes_per_pixel(int type) {
    switch (type) {
        case 1:
        case 2: return 2;
        case 3: return 3;
        case 4: return 4;
        default: return 4;  // unknown codes: give the test a buffer all the same
    }
}

class Canvas {
public:
    static constexpr int kGuard = 64;  // sentinel bytes around the pixel rows
    static constexpr uint8_t kSentinel = 0xA5;

    // width x height pixels of `type`; each row carries `row_pad` extra bytes.
    Canvas(int type, int width, int height, bool bottom_up = false, int row_pad = 7)
        : type_(type), width_(width), height_(height), bpp_(bytes_per_pixel(type)) {
        row_bytes_ = width * bpp_ + row_pad;
        block_.assign(static_cast<size_t>(kGuard * 2 + row_bytes_ * height), kSentinel);
        pitch_ = bottom_up ? -row_bytes_ : row_bytes_;
        origin_ = block_.data() + kGuard + (bottom_up ? row_bytes_ * (height - 1) : 0);
    }
    // A copy's origin would point into the original's block; a move takes
    // the block along.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&&) = default;
    Canvas& operator=(Canvas&&) = default;

    int type() const { return type_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int bpp() const { return bpp_; }
    int32_t pitch() const { return pitch_; }
    uint8_t* origin() { return origin_; }
    uint8_t* at(int x, int y) { return origin_ + static_cast<intptr_t>(y) * pitch_ + x * bpp_; }

    void bind_dest() { ZARN_SetBuffer(origin_, pitch_, type_); }
    void bind_src() { ZARN_SetSrcBuffer(origin_, pitch_, type_); }
    // Destination plus a viewport covering the whole canvas.
    void bind_dest_full() {
        bind_dest();
        ZARN_SetBufferViewPort(0, 0, width_, height_);
    }

    // The stored value of a pixel: the 16- or 32-bit word, or for 3-byte
    // pixels 0xRRGGBB from the bytes in address order.
    uint32_t get(int x, int y) {
        const uint8_t* p = at(x, y);
        switch (bpp_) {
            case 2: return uint32_t(p[0]) | uint32_t(p[1]) << 8;
            case 3: return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
            default: return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        }
    }
    void set(int x, int y, uint32_t v) {
        uint8_t* p = at(x, y);
        switch (bpp_) {
            case 2: p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); break;
            case 3: p[0] = uint8_t(v >> 16); p[1] = uint8_t(v >> 8); p[2] = uint8_t(v); break;
            default: for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
        }
    }

    void fill(uint32_t v) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) set(x, y, v);
    }
    // Random bytes in every pixel (padding and guards keep the sentinel).
    void randomise(uint32_t seed) {
        std::mt19937 rng(seed);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) set(x, y, static_cast<uint32_t>(rng()));
    }

    // The whole block, guards and padding included, for before/after compares.
    std::vector<uint8_t> snapshot() const { return block_; }
    const std::vector<uint8_t>& bytes() const { return block_; }

    // Offset of a block byte as "pixel (x, y) byte b" or "guard/padding", for messages.
    std::string describe(size_t offset) const {
        const long rel = static_cast<long>(offset) - kGuard;
        if (rel < 0 || rel >= static_cast<long>(row_bytes_) * height_) return "guard byte " + std::to_string(offset);
        const long stored_row = rel / row_bytes_;
        const long col = rel % row_bytes_;
        const long y = pitch_ < 0 ? height_ - 1 - stored_row : stored_row;
        if (col >= width_ * bpp_) return "padding of row " + std::to_string(y) + " byte " + std::to_string(col);
        return "pixel (" + std::to_string(col / bpp_) + ", " + std::to_string(y) + ") byte " +
               std::to_string(col % bpp_);
    }

    // True when every block byte outside the pixels for which keep(x, y) holds
    // equals `before`; the first difference goes to *where.
    template <class Pred>
    bool unchanged_except(const std::vector<uint8_t>& before, Pred changed_ok, std::string* where = nullptr) const {
        for (size_t i = 0; i < block_.size(); ++i) {
            if (block_[i] == before[i]) continue;
            const long rel = static_cast<long>(i) - kGuard;
            bool ok = false;
            if (rel >= 0 && rel < static_cast<long>(row_bytes_) * height_) {
                const long stored_row = rel / row_bytes_;
                const long col = rel % row_bytes_;
                const int y = static_cast<int>(pitch_ < 0 ? height_ - 1 - stored_row : stored_row);
                if (col < width_ * bpp_) ok = changed_ok(static_cast<int>(col / bpp_), y);
            }
            if (!ok) {
                if (where) *where = describe(i);
                return false;
            }
        }
        return true;
    }

private:
    int type_, width_, height_, bpp_;
    int row_bytes_;
    int32_t pitch_;
    std::vector<uint8_t> block_;
    uint8_t* origin_;
};

}  // namespace zarn_test
