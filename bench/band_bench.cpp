// SPDX-License-Identifier: MIT
// The banded frame of examples/bands: the 3840x2160 32-bit scene drawn in
// N bands, one after another on one thread (the smaller working set alone)
// and on N threads with a context each (the threads), for 1, 2, 4, 8 bands
// and every core. scripts/bands.sh plots the speed-up from these results.
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "../examples/bands/scene.h"
#include "bench_support.h"

namespace zarn_bench {
namespace {

BandScene* scene() {
    static BandScene* const s = [] {
        ZARN_Init_Lib();
        return band_scene_create(BAND_SCENE_SEED);
    }();
    return s;
}

void draw_band(int band, int bands) { band_scene_draw_band(scene(), band, bands); }

void BandsOneThread(benchmark::State& state, int bands) {
    for (auto _ : state) {
        for (int i = 0; i < bands; ++i) draw_band(i, bands);
        benchmark::ClobberMemory();
    }
    state.counters["bytes/s"] = benchmark::Counter(band_scene_pixels(scene()) * 4,
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

void BandsOnThreads(benchmark::State& state, int bands) {
    std::vector<void*> contexts;
    for (int i = 0; i < bands; ++i) {
        contexts.push_back(std::malloc(static_cast<size_t>(ZARN_ContextSize())));
        ZARN_InitContext(contexts.back());
    }
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int i = 0; i < bands; ++i)
            threads.emplace_back([&contexts, i, bands] {
                ZARN_UseContext(contexts[static_cast<size_t>(i)]);
                draw_band(i, bands);
                ZARN_UseContext(nullptr);
            });
        for (auto& t : threads) t.join();
        benchmark::ClobberMemory();
    }
    for (void* c : contexts) std::free(c);
    state.counters["bytes/s"] = benchmark::Counter(band_scene_pixels(scene()) * 4,
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

const int kRegistered = [] {
    for (int n : thread_counts()) {
        benchmark::RegisterBenchmark(("Bands/one_thread/bands:" + std::to_string(n)).c_str(), BandsOneThread, n)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Bands/threads/bands:" + std::to_string(n)).c_str(), BandsOnThreads, n)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return 0;
}();

}  // namespace
}  // namespace zarn_bench
