// SPDX-License-Identifier: MIT
// Call lists on the 4K scene of examples/bands, in one run so that the
// ratios hold on a loaded machine: the frame drawn whole and directly; the
// same calls recorded (the cost of recording); the list drawn in tiles of
// about 256 KiB by the zarn_tiles pool on 1, 2, 4, 8 and every thread;
// memset of a block larger than the caches on as many threads, for the bytes
// a second the memory takes. The contexts-in-bands figures are Bands/threads/* (band_bench.cpp).
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../examples/bands/scene.h"
#include "bench_support.h"
#include "zarn_tiles.h"

namespace zarn_bench {
namespace {

BandScene* list_scene() {
    static BandScene* const s = [] {
        ZARN_Init_Lib();
        return band_scene_create(BAND_SCENE_SEED);
    }();
    return s;
}

// The scene's calls with the whole frame as viewport.
void draw_whole() { band_scene_draw_band(list_scene(), 0, 1); }

constexpr int kSceneCalls = 20000;  // room above the scene's call count

std::vector<uint8_t>& recorded_list() {
    static std::vector<uint8_t> list = [] {
        std::vector<uint8_t> memory(static_cast<size_t>(ZARN_ListSize(kSceneCalls)));
        ZARN_BeginList(memory.data(), static_cast<int32_t>(memory.size()));
        draw_whole();
        if (ZARN_EndList() < 0) std::abort();
        return memory;
    }();
    return list;
}

void set_bytes_rate(benchmark::State& state, double bytes) {
    state.counters["bytes/s"] = benchmark::Counter(bytes, benchmark::Counter::kIsIterationInvariantRate);
}

void ListDirectWhole(benchmark::State& state) {
    for (auto _ : state) {
        draw_whole();
        benchmark::ClobberMemory();
    }
    set_bytes_rate(state, band_scene_pixels(list_scene()) * 4);
}

void ListRecord(benchmark::State& state) {
    std::vector<uint8_t> memory(static_cast<size_t>(ZARN_ListSize(kSceneCalls)));
    for (auto _ : state) {
        ZARN_BeginList(memory.data(), static_cast<int32_t>(memory.size()));
        draw_whole();
        benchmark::DoNotOptimize(ZARN_EndList());
    }
}

void ListTiles(benchmark::State& state, int threads) {
    const void* list = recorded_list().data();
    zarn_tiles* pool = zarn_tiles_start(threads);
    const int rows = zarn_tiles_rows_for(BAND_SCENE_WIDTH * 4);
    for (auto _ : state) {
        if (zarn_tiles_draw(pool, list, BAND_SCENE_HEIGHT, rows) != 0) state.SkipWithError("list not drawn");
        benchmark::ClobberMemory();
    }
    zarn_tiles_stop(pool);
    state.counters["phases"] = ZARN_ListPhases(list);
    set_bytes_rate(state, band_scene_pixels(list_scene()) * 4);
}

// memset on `threads` threads, a slice each, of a block larger than every
// cache (256 MiB): the rate at which the memory takes written bytes.
void MemsetMemory(benchmark::State& state, int threads) {
    constexpr size_t kBytes = size_t{256} << 20;
    static const std::unique_ptr<uint8_t[]> block(new uint8_t[kBytes]);
    uint8_t* const p = block.get();
    int value = 0;
    for (auto _ : state) {
        ++value;
        std::vector<std::thread> workers;
        for (int i = 0; i < threads; ++i)
            workers.emplace_back([=] {
                const size_t a = kBytes * static_cast<size_t>(i) / static_cast<size_t>(threads);
                const size_t b = kBytes * static_cast<size_t>(i + 1) / static_cast<size_t>(threads);
                std::memset(p + a, value, b - a);
            });
        for (auto& w : workers) w.join();
        benchmark::ClobberMemory();
    }
    set_bytes_rate(state, static_cast<double>(kBytes));
}

const int kRegistered = [] {
    benchmark::RegisterBenchmark("List/direct_whole", ListDirectWhole)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("List/record", ListRecord)->Unit(benchmark::kMillisecond)->UseRealTime();
    for (int n : thread_counts()) {
        benchmark::RegisterBenchmark(("List/tiles/threads:" + std::to_string(n)).c_str(), ListTiles, n)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("List/memset/threads:" + std::to_string(n)).c_str(), MemsetMemory, n)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return 0;
}();

}  // namespace
}  // namespace zarn_bench
