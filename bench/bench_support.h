// Shared pieces of the benchmarks: a destination surface per layout and the
// pixels-per-second counter every benchmark reports.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "zarn.h"

namespace zarn_bench {

inline int bytes_per_pixel(int type) { return type == 3 ? 3 : type == 4 ? 4 : 2; }

inline const char* layout_name(int type) {
    switch (type) {
        case 1: return "565";
        case 2: return "555";
        case 3: return "rgb24";
        default: return "rgb32";
    }
}

struct Surface {
    int type, width, height, pitch;
    std::vector<uint8_t> bytes;

    Surface(int t, int w, int h) : type(t), width(w), height(h), pitch(w * bytes_per_pixel(t)) {
        bytes.assign(static_cast<size_t>(pitch) * h, 0x5A);
    }
    void bind_dest() {
        ZARN_SetBuffer(bytes.data(), pitch, type);
        ZARN_SetBufferViewPort(0, 0, width, height);
    }
    void bind_src() { ZARN_SetSrcBuffer(bytes.data(), pitch, type); }
    size_t size() const { return bytes.size(); }
};

inline void report_pixels(benchmark::State& state, int64_t pixels_per_iteration) {
    state.counters["pixels/s"] =
        benchmark::Counter(static_cast<double>(pixels_per_iteration), benchmark::Counter::kIsIterationInvariantRate);
}

inline constexpr int kModes[] = {1, 16, 32, 64, 128, 256, 512, 1024};
inline constexpr int kLayouts[] = {1, 2, 3, 4};

}  // namespace zarn_bench
