// SPDX-License-Identifier: MIT
// Flat and Gouraud triangles of about 5,000 pixels on every layout.
#include <string>

#include "bench_support.h"

namespace zarn_bench {
namespace {

// Times one-colour triangles in the given draw mode. The colour goes through RGBForBuffer once,
// after the destination is bound, and the loop reuses the result.
void FlatTriangles(benchmark::State& state, int type, int mode) {
    Surface surface(type, kShapeWidth, kShapeHeight);
    surface.bind_dest();
    ZARN_Init_Lib();
    ZARN_SetInkAlpha(kInkAlpha);
    const uint32_t pixel = RGBForBuffer(kColour, 0);
    const TriangleSet& set = triangle_set();
    for (auto _ : state) {
        for (const Triangle& t : set.triangles)
            ZARN_Tri(t.v[0].x, t.v[0].y, t.v[1].x, t.v[1].y, t.v[2].x, t.v[2].y, pixel, mode);
        benchmark::ClobberMemory();
    }
    expect_drawn(state, surface);
    // The ink alpha outlives this function, so it is put back to 255 for the benchmarks that run
    // later in the process.
    ZARN_SetInkAlpha(255);
    report_pixels(state, set.pixels);
}

// Unlike the flat case, the vertex colours are passed as plain rgb values with no RGBForBuffer
// step, and the ink alpha is left alone.
void GouraudTriangles(benchmark::State& state, int type) {
    Surface surface(type, kShapeWidth, kShapeHeight);
    surface.bind_dest();
    ZARN_Init_Lib();
    const TriangleSet& set = triangle_set();
    for (auto _ : state) {
        for (const Triangle& t : set.triangles)
            ZARN_TriG(t.v[0].x, t.v[0].y, t.v[0].rgb, t.v[1].x, t.v[1].y, t.v[1].rgb, t.v[2].x, t.v[2].y, t.v[2].rgb,
                      0);
        benchmark::ClobberMemory();
    }
    expect_drawn(state, surface);
    report_pixels(state, set.pixels);
}

// Mode 1 is the plain copy and 64 the saturating add; both cover the same triangles, so their
// rates compare directly.
const int kRegistered = [] {
    for (int type : kLayouts) {
        const std::string layout = layout_name(type);
        benchmark::RegisterBenchmark(("Tri/flat/" + layout).c_str(), FlatTriangles, type, 1);
        benchmark::RegisterBenchmark(("Tri/flat_add/" + layout).c_str(), FlatTriangles, type, 64);
        benchmark::RegisterBenchmark(("Tri/gouraud/" + layout).c_str(), GouraudTriangles, type);
    }
    return 0;
}();

}  // namespace
}  // namespace zarn_bench
