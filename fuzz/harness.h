/* SPDX-License-Identifier: MIT */
// Support of the fuzz target and the replay program: the input reader, the
// guarded buffers, the record of the call in progress and the check that a
// call changed nothing outside the pixels it may touch.
#pragma once

// Poisoning needs AddressSanitizer; the replay program's cross builds have
// none and keep the shadow comparison only.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARN_FUZZ_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZARN_FUZZ_ASAN 1
#endif
#ifdef ZARN_FUZZ_ASAN
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(p, n) ((void)(p), (void)(n))
#define ASAN_UNPOISON_MEMORY_REGION(p, n) ((void)(p), (void)(n))
#endif

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "zarn.h"

namespace zarn_fuzz {

// Reads the input front to back; past its end every read gives 0, so any
// input decodes to some call sequence.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    bool empty() const { return p_ == end_; }
    uint8_t u8() { return p_ == end_ ? 0 : *p_++; }
    uint16_t u16() { return static_cast<uint16_t>(u8() | u8() << 8); }
    uint32_t u32() { return u16() | static_cast<uint32_t>(u16()) << 16; }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

// Half-open pixel rectangle; 64-bit so that no corner arithmetic overflows.
struct Rect {
    int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    bool empty() const { return x1 >= x2 || y1 >= y2; }
    bool contains(int64_t x, int64_t y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
    Rect operator&(const Rect& o) const {
        return {std::max(x1, o.x1), std::max(y1, o.y1), std::min(x2, o.x2), std::min(y2, o.y2)};
    }
    // The rectangle spanned by two corners, the larger end of each axis exclusive.
    static Rect spanned(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
        return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
    }
    // The pixels from (ax, ay) to (bx, by), both inclusive.
    static Rect inclusive(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
        const Rect r = spanned(ax, ay, bx, by);
        return {r.x1, r.y1, r.x2 + 1, r.y2 + 1};
    }
};

// Bytes per pixel of a type code as the buffers are laid out here: the four
// layouts, 333 as three bytes and every other code (44, 5, unknown) as four.
inline int layout_bytes(int32_t type) {
    switch (type) {
        case BUFTYPE_RGB565:
        case BUFTYPE_RGB555: return 2;
        case BUFTYPE_RGB24:
        case 333: return 3;
        default: return 4;
    }
}

// Bytes per pixel of the four layouts; 0 for a code that the ordinary
// writers do not draw into.
inline int served_bytes(int32_t type) { return type >= 1 && type <= 4 ? layout_bytes(type) : 0; }

// A pixel buffer inside a larger block. The block bytes before and after the
// pixel rows are poisoned for AddressSanitizer, so any access to them stops
// the run at once; row padding and the few bytes next to the rows that
// poisoning cannot cover are compared against a shadow copy after each call.
class Surface {
public:
    static constexpr size_t kGuard = 64;
    static constexpr uint8_t kSentinel = 0xA5;

    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    ~Surface() { release(); }

    // width x height pixels of `type`; each row but the last carries `pad`
    // bytes after its pixels; the first pixel byte sits `shift` bytes past a
    // 16-byte boundary.
    void make(int32_t type, int width, int height, int pad, bool bottom_up, int shift, uint32_t seed) {
        release();
        type_ = type;
        width_ = width;
        height_ = height;
        bpp_ = layout_bytes(type);
        bottom_up_ = bottom_up;
        row_bytes_ = static_cast<size_t>(width) * bpp_ + pad;
        start_ = kGuard + shift;
        end_ = start_ + (height - 1) * row_bytes_ + static_cast<size_t>(width) * bpp_;
        size_ = end_ + kGuard;
        check_from_ = start_ & ~size_t{7};
        block_ = static_cast<uint8_t*>(std::malloc(size_));
        std::memset(block_, kSentinel, size_);
        for (int y = 0; y < height; ++y) {
            uint8_t* const row = at(0, y);
            for (size_t i = 0; i < static_cast<size_t>(width) * bpp_; ++i) {
                seed = seed * 1664525u + 1013904223u;
                row[i] = static_cast<uint8_t>(seed >> 24);
            }
        }
        guard();
    }

    // The same surface as `other`, byte for byte: a twin.
    void make_as(const Surface& other) {
        release();
        type_ = other.type_;
        width_ = other.width_;
        height_ = other.height_;
        bpp_ = other.bpp_;
        bottom_up_ = other.bottom_up_;
        row_bytes_ = other.row_bytes_;
        start_ = other.start_;
        end_ = other.end_;
        size_ = other.size_;
        check_from_ = other.check_from_;
        block_ = static_cast<uint8_t*>(std::malloc(size_));
        std::memset(block_, kSentinel, size_);
        copy_watched(other);
        guard();
    }

    void release() {
        if (!block_) return;
        ASAN_UNPOISON_MEMORY_REGION(block_, size_);
        std::free(block_);
        block_ = nullptr;
    }

    int32_t type() const { return type_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int bpp() const { return bpp_; }
    int32_t pitch() const { return bottom_up_ ? -static_cast<int32_t>(row_bytes_) : static_cast<int32_t>(row_bytes_); }
    uint8_t* origin() const {
        return block_ ? block_ + start_ + (bottom_up_ ? (height_ - 1) * row_bytes_ : 0) : nullptr;
    }
    uint8_t* at(int x, int y) const { return origin() + static_cast<intptr_t>(y) * pitch() + x * bpp_; }
    Rect bounds() const { return {0, 0, width_, height_}; }

    std::string describe() const {
        char text[128];
        std::snprintf(text, sizeof text, "type %d, %d x %d, pitch %d, first byte at 16n+%zu", type_, width_, height_,
                      pitch(), start_ % 16);
        return text;
    }

    // Pixels that a call may change: a rectangle taken with `bpp` bytes per
    // pixel (0: none).
    struct Allowed {
        Rect area;
        int bpp;
    };

    // Compares the block with the shadow. Bytes may differ only inside the
    // pixels of `allowed`. The shadow then takes the new bytes. Returns the
    // first forbidden change. Row by row: the bytes outside the allowed
    // column ranges are compared whole and the ranges taken whole, rather
    // than byte by byte.
    bool check(std::initializer_list<Allowed> allowed, std::string* where) {
        if (allowed.size() > kMaxAllowed) std::abort();
        const size_t pixel_bytes = static_cast<size_t>(width_) * bpp_;
        Allowed inside[kMaxAllowed];
        size_t count = 0;
        for (const Allowed& a : allowed)
            if (a.bpp != 0 && !(a.area & bounds()).empty()) inside[count++] = {a.area & bounds(), a.bpp};
        if (!unchanged(check_from_, start_, where)) return false;
        for (int r = 0; r < height_; ++r) {
            const size_t row = start_ + static_cast<size_t>(r) * row_bytes_;
            const int64_t y = bottom_up_ ? height_ - 1 - r : r;
            // The row's allowed byte ranges [lo, hi), in column order.
            std::pair<size_t, size_t> ranges[kMaxAllowed];
            size_t n = 0;
            for (size_t k = 0; k < count; ++k) {
                const Rect& in = inside[k].area;
                if (y < in.y1 || y >= in.y2) continue;
                const size_t lo = static_cast<size_t>(in.x1) * inside[k].bpp;
                const size_t hi = std::min(static_cast<size_t>(in.x2) * inside[k].bpp, pixel_bytes);
                if (lo < hi) ranges[n++] = {row + lo, row + hi};
            }
            static_assert(kMaxAllowed == 2);
            if (n == 2 && ranges[1] < ranges[0]) std::swap(ranges[0], ranges[1]);
            size_t at = row;
            for (size_t k = 0; k < n; ++k) {
                if (!unchanged(at, ranges[k].first, where)) return false;
                at = std::max(at, ranges[k].first);
                if (ranges[k].second > at) {
                    std::memcpy(&shadow_[at - check_from_], block_ + at, ranges[k].second - at);
                    at = ranges[k].second;
                }
            }
            if (!unchanged(at, std::min(row + row_bytes_, end_), where)) return false;
        }
        return true;
    }

    // The bytes the checks watch: the pixel rows with their padding and the
    // few unpoisoned bytes before them. Twins made alike hold them alike.
    const uint8_t* watched() const { return block_ + check_from_; }
    size_t watched_size() const { return end_ - check_from_; }

    // The first watched byte in which `other`, made with the same arguments,
    // differs from this surface ("this byte became the other's"), past the
    // top bytes of 4-byte pixels when `skip_top_bytes`; false when there is
    // none.
    bool differs(const Surface& other, std::string* where, bool skip_top_bytes = false) const {
        if (watched_size() == 0 || std::memcmp(watched(), other.watched(), watched_size()) == 0) return false;
        for (size_t i = check_from_; i < end_; ++i) {
            if (block_[i] == other.block_[i] || (skip_top_bytes && top_byte(i))) continue;
            *where = other.place(i, block_[i]);
            return true;
        }
        return false;
    }

    // Sets every byte of the pixels of `r` (taken with `bpp` bytes per pixel,
    // 0: none) to `value`, in the shadow too: the host repaints them.
    void fill(const Rect& r, int bpp, uint8_t value) {
        if (bpp == 0 || bpp != bpp_) return;  // the blits touch pixels of the buffer's own size
        const Rect in = r & bounds();
        for (int64_t y = in.y1; y < in.y2; ++y)
            for (int64_t x = in.x1; x < in.x2; ++x)
                for (int b = 0; b < bpp_; ++b) {
                    uint8_t* p = at(static_cast<int>(x), static_cast<int>(y)) + b;
                    *p = value;
                    shadow_[static_cast<size_t>(p - block_) - check_from_] = value;
                }
    }

    // Takes the watched bytes of `other`, made with the same arguments.
    void copy_watched(const Surface& other) {
        if (watched_size() != 0) std::memcpy(block_ + check_from_, other.block_ + check_from_, watched_size());
    }

private:
    static constexpr size_t kMaxAllowed = 2;

    // True when bytes [from, to) equal the shadow; else the first that does not.
    bool unchanged(size_t from, size_t to, std::string* where) const {
        if (from >= to || std::memcmp(block_ + from, &shadow_[from - check_from_], to - from) == 0) return true;
        while (block_[from] == shadow_[from - check_from_]) ++from;
        *where = place(from, shadow_[from - check_from_]);
        return false;
    }

    // The shadow of the watched bytes; the bytes around them poisoned.
    void guard() {
        shadow_.assign(block_ + check_from_, block_ + end_);
        ASAN_POISON_MEMORY_REGION(block_, check_from_);
        ASAN_POISON_MEMORY_REGION(block_ + end_, size_ - end_);
    }

    bool top_byte(size_t i) const {
        if (bpp_ != 4 || i < start_) return false;
        const size_t col = (i - start_) % row_bytes_;
        return col < static_cast<size_t>(width_) * 4 && col % 4 == 3;
    }

    int64_t row_of(size_t rel) const {
        const int64_t stored = static_cast<int64_t>(rel / row_bytes_);
        return bottom_up_ ? height_ - 1 - stored : stored;
    }

    std::string place(size_t i, uint8_t before) const {
        char text[160];
        if (i < start_) {
            std::snprintf(text, sizeof text, "guard byte %zu before the first pixel", start_ - i);
        } else {
            const size_t rel = i - start_;
            const size_t col = rel % row_bytes_;
            if (col >= static_cast<size_t>(width_) * bpp_)
                std::snprintf(text, sizeof text, "padding byte %zu of row %lld", col - width_ * bpp_,
                              static_cast<long long>(row_of(rel)));
            else
                std::snprintf(text, sizeof text, "pixel (%zu, %lld) byte %zu", col / bpp_,
                              static_cast<long long>(row_of(rel)), col % bpp_);
        }
        char change[48];
        std::snprintf(change, sizeof change, ": 0x%02x became 0x%02x", before, block_[i]);
        return std::string(text) + change;
    }

    int32_t type_ = 0;
    int width_ = 0, height_ = 0, bpp_ = 4;
    bool bottom_up_ = false;
    size_t row_bytes_ = 0, start_ = 0, end_ = 0, size_ = 0, check_from_ = 0;
    uint8_t* block_ = nullptr;
    std::vector<uint8_t> shadow_;
};

// The call in progress, argument by argument, for the failure report.
struct Call {
    static constexpr int kMaxArgs = 24;
    const char* name = "";
    int count = 0;
    const char* names[kMaxArgs] = {};
    int64_t values[kMaxArgs] = {};

    void start(const char* n) {
        name = n;
        count = 0;
    }
    void add(const char* n, int64_t v) {
        if (count == kMaxArgs) std::abort();
        names[count] = n;
        values[count++] = v;
    }
    std::string text() const {
        std::string s = std::string(name) + "(";
        for (int i = 0; i < count; ++i) {
            char arg[64];
            std::snprintf(arg, sizeof arg, "%s%s=%lld", i ? ", " : "", names[i], static_cast<long long>(values[i]));
            s += arg;
        }
        return s + ")";
    }
};

}  // namespace zarn_fuzz
