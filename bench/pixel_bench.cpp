// SPDX-License-Identifier: MIT
// Boxes and spans in every draw mode and layout, next to the memory limits on
// the same bytes: memset for fills, a plain read-modify-write pass for the
// blending modes.
#include <cstring>
#include <string>

#include "bench_support.h"

namespace zarn_bench {
namespace {

void BoxFill(benchmark::State& state, int type, int mode, int width, int height) {
    Surface surface(type, width, height);
    surface.bind_dest();
    ZARN_Init_Lib();
    ZARN_SetInkAlpha(kInkAlpha);
    for (auto _ : state) {
        ZARN_Box(0, 0, width, height, kColour, mode);
        benchmark::ClobberMemory();
    }
    ZARN_SetInkAlpha(255);
    report_pixels(state, int64_t{width} * height);
}

void MemsetLimit(benchmark::State& state, int type, int width, int height) {
    Surface surface(type, width, height);
    for (auto _ : state) {
        std::memset(surface.data(), 0x33, surface.size());
        benchmark::ClobberMemory();
    }
    report_pixels(state, int64_t{width} * height);
}

// One load, one cheap operation and one store per byte: what any blending mode
// must at least do over the same memory. The compiler vectorises the loop;
// built for AVX2 where the processor has it, as the library's own loops are,
// so that the limit is the memory's and not the instruction set's.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void read_modify_write(uint8_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>((p[i] >> 1) + 3);
}

void ReadModifyWriteLimit(benchmark::State& state, int type, int width, int height) {
    Surface surface(type, width, height);
    for (auto _ : state) {
        read_modify_write(surface.data(), surface.size());
        benchmark::ClobberMemory();
    }
    report_pixels(state, int64_t{width} * height);
}

void StripSpans(benchmark::State& state, int type, int mode, int length, int start) {
    Surface surface(type, 256, 64);
    surface.bind_dest();
    ZARN_SetInkAlpha(kInkAlpha);
    for (auto _ : state) {
        for (int y = 0; y < 64; ++y) ZARN_DrawStrip(y, start, start + length, 0x1234, mode);
        benchmark::ClobberMemory();
    }
    ZARN_SetInkAlpha(255);
    report_pixels(state, int64_t{64} * length);
}

const int kRegistered = [] {
    for (int type : kLayouts) {
        const std::string layout = layout_name(type);
        for (Size size : kBoxSizes) {
            const std::string dims = dims_name(size.w, size.h);
            for (int mode : kModes)
                benchmark::RegisterBenchmark(box_name(type, mode, size).c_str(), BoxFill, type, mode, size.w, size.h);
            benchmark::RegisterBenchmark(("Limit/memset/" + layout + "/" + dims).c_str(), MemsetLimit, type, size.w,
                                         size.h);
            benchmark::RegisterBenchmark(("Limit/rmw/" + layout + "/" + dims).c_str(), ReadModifyWriteLimit, type,
                                         size.w, size.h);
        }
        for (int mode : {1, 16, 64})
            for (int length : {1, 4, 7, 16, 33, 64})
                for (int start : {0, 1})
                    benchmark::RegisterBenchmark(("DrawStrip/" + layout + "/mode" + std::to_string(mode) + "/len" +
                                                  std::to_string(length) + "/start" + std::to_string(start))
                                                     .c_str(),
                                                 StripSpans, type, mode, length, start);
    }
    return 0;
}();

}  // namespace
}  // namespace zarn_bench
