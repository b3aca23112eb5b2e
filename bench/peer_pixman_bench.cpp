// SPDX-License-Identifier: MIT
// The same boxes and blits done by pixman on the same pixel formats. pixman
// has a fill and the Porter-Duff operators: copy is SRC, the saturating add
// ADD, the ink-alpha blend and the average OVER with a translucent colour.
// It has no saturating subtract and no bitwise operators, and draws lines,
// circles and triangles only antialiased, so those have no pixman benchmark.
#ifdef ZARN_BENCH_PIXMAN
#include <pixman.h>

#include <string>

#include "bench_support.h"

namespace zarn_bench {
namespace {

pixman_format_code_t pixman_format(int type) {
    switch (type) {
        case 1: return PIXMAN_r5g6b5;
        case 2: return PIXMAN_x1r5g5b5;
        case 3: return PIXMAN_b8g8r8;  // red, green, blue in address order
        default: return PIXMAN_x8r8g8b8;
    }
}

pixman_image_t* wrap(Surface& s) {
    return pixman_image_create_bits(pixman_format(s.type), s.width, s.height,
                                    reinterpret_cast<uint32_t*>(s.data()), s.pitch);
}

// A colour word with alpha, premultiplied as pixman takes its colours.
pixman_color_t pixman_colour(uint32_t colour, int alpha) {
    auto channel = [&](int shift) {
        return static_cast<uint16_t>(((colour >> shift) & 0xFF) * 257u * static_cast<unsigned>(alpha) / 255u);
    };
    return {channel(16), channel(8), channel(0), static_cast<uint16_t>(alpha * 257)};
}

void PixmanBox(benchmark::State& state, int type, pixman_op_t op, int alpha, int width, int height) {
    Surface surface(type, width, height);
    pixman_image_t* image = wrap(surface);
    const pixman_color_t colour = pixman_colour(kColour, alpha);
    const pixman_rectangle16_t rect = {0, 0, static_cast<uint16_t>(width), static_cast<uint16_t>(height)};
    for (auto _ : state) {
        pixman_image_fill_rectangles(op, image, &colour, 1, &rect);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(image);
    report_pixels(state, int64_t{width} * height);
}

void PixmanBlit(benchmark::State& state, int src_type, int dest_type, int width, int height) {
    Surface src(src_type, width, height), dest(dest_type, width, height);
    pixman_image_t* s = wrap(src);
    pixman_image_t* d = wrap(dest);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, width, height);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(s);
    pixman_image_unref(d);
    report_pixels(state, int64_t{width} * height);
}

const int kRegistered = [] {
    const struct {
        int mode;
        pixman_op_t op;
        int alpha;
    } modes[] = {{1, PIXMAN_OP_SRC, 255}, {16, PIXMAN_OP_OVER, kInkAlpha}, {32, PIXMAN_OP_OVER, 128},
                 {64, PIXMAN_OP_ADD, 255}};
    for (Size size : kBoxSizes) {
        for (int type : kLayouts)
            for (auto m : modes)
                benchmark::RegisterBenchmark(("Peer/pixman/" + box_name(type, m.mode, size)).c_str(), PixmanBox, type,
                                             m.op, m.alpha, size.w, size.h);
        for (BlitPair p : kBlitPairs)
            benchmark::RegisterBenchmark(("Peer/pixman/" + blit_name(p, size)).c_str(), PixmanBlit, p.src, p.dest,
                                         size.w, size.h);
    }
    return 0;
}();

}  // namespace
}  // namespace zarn_bench
#endif
