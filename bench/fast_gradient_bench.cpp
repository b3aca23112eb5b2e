// SPDX-License-Identifier: MIT
// Gouraud strips of 1 to 64 pixels at odd and even starts, where the set-up
// of the gradient row weighs most. (ZARN_ShadeBox runs with the shapes.)
#include <string>

#include "bench_support.h"

namespace zarn_bench {
namespace {

// 480 strips of `length` pixels, one per row, from column 0 or 1.
void ShortGouraudStrips(benchmark::State& state, int type, int length, int start) {
    Surface surface(type, kShapeWidth, kShapeHeight);
    surface.bind_dest();
    ZARN_Init_Lib();
    for (auto _ : state) {
        for (int y = 0; y < kShapeHeight; ++y) ZARN_HoriGouraudStrip(start, 0xFF8000, start + length, 0x0080FF, y);
        benchmark::ClobberMemory();
    }
    expect_drawn(state, surface);
    report_pixels(state, int64_t{length} * kShapeHeight);
}

const int kRegistered = [] {
    for (int type : kLayouts)
        for (int length : {1, 7, 16, 33, 64})
            for (int start : {0, 1})
                benchmark::RegisterBenchmark(("GouraudStrip/" + std::string(layout_name(type)) + "/len" +
                                              std::to_string(length) + "/start" + std::to_string(start))
                                                 .c_str(),
                                             ShortGouraudStrips, type, length, start);
    return 0;
}();

}  // namespace
}  // namespace zarn_bench
