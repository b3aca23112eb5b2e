/* SPDX-License-Identifier: MIT */
// Shared pieces of the benchmarks: surfaces per layout, the pixels-per-second
// counter every benchmark reports, and the shape sets that Zarn and the peer
// libraries draw alike (same seeds, same coordinates, same nominal pixel
// counts, so that their rates divide into ratios of time).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "zarn.h"

namespace zarn_bench {

// Bytes per pixel of a destination code, the shaded box's extra codes included.
inline int bytes_per_pixel(int type) {
    switch (type) {
        case 3:
        case 333: return 3;
        case 4:
        case 44: return 4;
        default: return 2;
    }
}

inline const char* layout_name(int type) {
    switch (type) {
        case 1: return "565";
        case 2: return "555";
        case 3: return "rgb24";
        default: return "rgb32";
    }
}

inline std::string dims_name(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// A colour word 0x00RRGGBB as the stored value of a layout (3-byte pixels as
// red, green, blue in address order).
inline uint32_t encode(int type, uint32_t colour) {
    const uint32_t r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    switch (type) {
        case 1: return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
        case 2: return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
        default: return colour & 0xFFFFFF;
    }
}

// Pixel memory starts `page_offset` bytes into a 4096-byte page, so that
// the distance between two surfaces is fixed from run to run rather than left
// to the allocator (memmove's speed depends on it, see Blit/.../dest+16).
struct Surface {
    int type, width, height, pitch;

    Surface(int t, int w, int h, int page_offset = 0)
        : type(t), width(w), height(h), pitch(w * bytes_per_pixel(t)), bytes_(static_cast<size_t>(pitch) * h) {
        storage_.assign(bytes_ + 8192, 0x5A);
        const uintptr_t start = reinterpret_cast<uintptr_t>(storage_.data());
        base_ = storage_.data() + ((4096 - start % 4096) % 4096) + page_offset;
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    void bind_dest() {
        ZARN_SetBuffer(base_, pitch, type);
        ZARN_SetBufferViewPort(0, 0, width, height);
    }
    void bind_src() { ZARN_SetSrcBuffer(base_, pitch, type); }
    uint8_t* data() { return base_; }
    const uint8_t* data() const { return base_; }
    size_t size() const { return bytes_; }
    uint8_t* row(int y) { return base_ + static_cast<size_t>(y) * pitch; }

    void put(int x, int y, uint32_t colour) {
        uint8_t* p = row(y) + x * bytes_per_pixel(type);
        const uint32_t v = encode(type, colour);
        switch (type) {
            case 3:
                p[0] = static_cast<uint8_t>(v >> 16);
                p[1] = static_cast<uint8_t>(v >> 8);
                p[2] = static_cast<uint8_t>(v);
                break;
            case 4:
                for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
                break;
            default:
                p[0] = static_cast<uint8_t>(v);
                p[1] = static_cast<uint8_t>(v >> 8);
        }
    }

private:
    size_t bytes_;
    std::vector<uint8_t> storage_;
    uint8_t* base_;
};

// Whether anything was drawn since the surface was made: a peer that accepts
// a call and draws nothing must not be timed as if it had done the work.
inline bool surface_changed(const Surface& s) {
    for (size_t i = 0; i < s.size(); ++i)
        if (s.data()[i] != 0x5A) return true;
    return false;
}

// Marks a benchmark whose drawing left the surface untouched as failed: its
// arguments draw nothing, so its rate would mean nothing.
inline void expect_drawn(benchmark::State& state, const Surface& s) {
    if (!surface_changed(s)) state.SkipWithError("nothing was drawn");
}

// The texture of the textured triangles: kTextureSize square, a smooth
// colour pattern; keyed, about one texel in four is kKeyColour.
inline constexpr int kTextureSize = 256;
inline constexpr uint32_t kKeyColour = 0xFF00FF;

inline void fill_texture(Surface& texture, bool keyed) {
    for (int y = 0; y < texture.height; ++y)
        for (int x = 0; x < texture.width; ++x) {
            const bool key = keyed && ((x >> 3) + (y >> 3)) % 4 == 0;
            const uint32_t colour = key ? kKeyColour
                                        : (static_cast<uint32_t>(x) << 16) | (static_cast<uint32_t>(y) << 8) |
                                              static_cast<uint32_t>((x + y) & 0xFF);
            texture.put(x, y, colour & 0xFFFFFF);
        }
}

inline void report_pixels(benchmark::State& state, int64_t pixels_per_iteration) {
    state.counters["pixels/s"] =
        benchmark::Counter(static_cast<double>(pixels_per_iteration), benchmark::Counter::kIsIterationInvariantRate);
}

// Sizes and layouts shared by every library's benchmarks.
struct Size {
    int w, h;
};
inline constexpr Size kBoxSizes[] = {{640, 480}, {1920, 1080}};
inline constexpr int kShapeWidth = 640, kShapeHeight = 480;

inline constexpr int kModes[] = {1, 16, 32, 64, 128, 256, 512, 1024};

// ZARN_Blit's layout pairs: same layout, then the conversions it serves.
struct BlitPair {
    int src, dest;
};
inline constexpr BlitPair kBlitPairs[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {3, 1}, {1, 4}, {2, 4}, {3, 4}};

// Names shared by Zarn's benchmarks and the peers' ("Peer/<library>/" + name).
inline std::string box_name(int type, int mode, Size size) {
    return "Box/" + std::string(layout_name(type)) + "/mode" + std::to_string(mode) + "/" + dims_name(size.w, size.h);
}
inline std::string blit_name(BlitPair p, Size size) {
    return "Blit/" + std::string(layout_name(p.src)) + "to" + layout_name(p.dest) + "/" + dims_name(size.w, size.h);
}
inline constexpr int kLayouts[] = {1, 2, 3, 4};
inline constexpr uint32_t kColour = 0x123456;
inline constexpr int kInkAlpha = 100;

// Lines: kLineCount lines of kLineLength pixels along their major axis, in
// random directions, every endpoint inside the shape surface.
struct Line {
    int x1, y1, x2, y2;
};
inline constexpr int kLineCount = 10000, kLineLength = 100;

struct LineSet {
    std::vector<Line> lines;
    int64_t pixels = 0;  // one per step of the major axis, both ends included
};

inline const LineSet& line_set() {
    static const LineSet set = [] {
        LineSet s;
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> angle(0.0, 6.283185307179586);
        while (static_cast<int>(s.lines.size()) < kLineCount) {
            const double a = angle(rng);
            const double c = std::cos(a), sn = std::sin(a);
            const double scale = kLineLength / std::max(std::fabs(c), std::fabs(sn));
            const int dx = static_cast<int>(std::lround(c * scale)), dy = static_cast<int>(std::lround(sn * scale));
            const int x1 = static_cast<int>(rng() % kShapeWidth), y1 = static_cast<int>(rng() % kShapeHeight);
            const int x2 = x1 + dx, y2 = y1 + dy;
            if (x2 < 0 || x2 >= kShapeWidth || y2 < 0 || y2 >= kShapeHeight) continue;
            s.lines.push_back({x1, y1, x2, y2});
            s.pixels += std::max(std::abs(dx), std::abs(dy)) + 1;
        }
        return s;
    }();
    return set;
}

// Circles of radius kRadius, wholly inside the shape surface. Pixel counts
// are nominal and the same for every library: pi r^2 filled, 4 sqrt(2) r in
// an 8-connected outline.
struct Point {
    int x, y;
};
inline constexpr int kRadius = 50, kCircleCount = 100;
inline constexpr int64_t kFilledCirclePixels = 7854, kOutlineCirclePixels = 283;

inline const std::vector<Point>& circle_centres() {
    static const std::vector<Point> centres = [] {
        std::vector<Point> c;
        std::mt19937 rng(11);
        for (int i = 0; i < kCircleCount; ++i)
            c.push_back({kRadius + 1 + static_cast<int>(rng() % (kShapeWidth - 2 * kRadius - 2)),
                         kRadius + 1 + static_cast<int>(rng() % (kShapeHeight - 2 * kRadius - 2))});
        return c;
    }();
    return centres;
}

// Triangles of about kTriangleArea pixels: equilateral, turned by random
// angles, at random places wholly inside the shape surface. Each vertex
// carries texture coordinates (its offset from the centre, in the middle of
// the texture), a colour and an intensity.
struct Vertex {
    int x, y, u, v;
    uint32_t rgb;
    int shade;
};
struct Triangle {
    Vertex v[3];
};
inline constexpr int kTriangleCount = 64;
inline constexpr double kTriangleArea = 5000.0;

struct TriangleSet {
    std::vector<Triangle> triangles;
    int64_t pixels = 0;  // the sum of the exact areas of the rounded triangles
};

inline const TriangleSet& triangle_set() {
    static const TriangleSet set = [] {
        TriangleSet s;
        std::mt19937 rng(13);
        std::uniform_real_distribution<double> angle(0.0, 6.283185307179586);
        const double radius = std::sqrt(kTriangleArea * 4.0 / (3.0 * std::sqrt(3.0)));  // centre to vertex
        const int margin = static_cast<int>(radius) + 2;
        const uint32_t colours[3] = {0xFF2010, 0x20E040, 0x3060FF};
        const int shades[3] = {255, 160, 40};
        double area = 0;
        for (int i = 0; i < kTriangleCount; ++i) {
            const int cx = margin + static_cast<int>(rng() % (kShapeWidth - 2 * margin));
            const int cy = margin + static_cast<int>(rng() % (kShapeHeight - 2 * margin));
            const double a = angle(rng);
            Triangle t{};
            for (int k = 0; k < 3; ++k) {
                const double ak = a + k * 2.0943951023931957;
                const int ox = static_cast<int>(std::lround(radius * std::cos(ak)));
                const int oy = static_cast<int>(std::lround(radius * std::sin(ak)));
                t.v[k] = {cx + ox, cy + oy, kTextureSize / 2 + ox, kTextureSize / 2 + oy, colours[k], shades[k]};
            }
            area += std::fabs(static_cast<double>((t.v[1].x - t.v[0].x) * (t.v[2].y - t.v[0].y) -
                                                  (t.v[2].x - t.v[0].x) * (t.v[1].y - t.v[0].y))) /
                    2.0;
            s.triangles.push_back(t);
        }
        s.pixels = static_cast<int64_t>(std::lround(area));
        return s;
    }();
    return set;
}

// The thread counts the threaded benchmarks compare: 1, 2, 4, 8 and, on a
// larger machine, every core.
inline std::vector<int> thread_counts() {
    std::vector<int> counts = {1, 2, 4, 8};
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    if (cores > 8) counts.push_back(cores);
    return counts;
}

}  // namespace zarn_bench
