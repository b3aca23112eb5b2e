/* SPDX-License-Identifier: MIT */
// Context memory as a host holds it, and the frame pieces and random draws
// the band and thread tests share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "zarn.h"

namespace zarn_test {

// A context in memory exactly as a host gets it from malloc.
class Context {
public:
    Context() : memory_(std::malloc(static_cast<size_t>(ZARN_ContextSize()))) { ZARN_InitContext(memory_); }
    ~Context() { std::free(memory_); }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    void* get() const { return memory_; }

private:
    void* memory_;
};

// Switches the calling thread to a context for one scope.
class Using {
public:
    explicit Using(void* context) : before_(ZARN_CurrentContext()) { ZARN_UseContext(context); }
    ~Using() { ZARN_UseContext(before_); }
    Using(const Using&) = delete;
    Using& operator=(const Using&) = delete;

private:
    void* before_;
};

// A recorded list of library calls: played once on the whole frame and once
// per band, every player issuing the same calls.
using Calls = std::vector<std::function<void()>>;

inline void play(const Calls& calls) {
    for (const auto& c : calls) c();
}

// The draws of random call arguments over one seeded generator.
class RandomDraws {
public:
    explicit RandomDraws(uint32_t seed) : rng_(seed) {}
    int range(int lo, int hi) { return lo + static_cast<int>(rng_() % static_cast<uint32_t>(hi - lo + 1)); }
    bool chance(int in) { return rng_() % static_cast<uint32_t>(in) == 0; }
    uint32_t any() { return rng_(); }
    std::mt19937& rng() { return rng_; }

private:
    std::mt19937 rng_;
};

// Targets built without threads (WebAssembly without pthreads) run the
// jobs one after another, each still on a context of its own.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHaveThreads = false;
#else
constexpr bool kHaveThreads = true;
#endif

// Runs job(i) for i in 0..count-1, each on its own thread with its own fresh
// context, all at once.
inline void on_threads_with_contexts(int count, const std::function<void(int)>& job) {
    const auto with_context = [&job](int i) {
        Context context;
        Using use(context.get());
        job(i);
    };
    if (!kHaveThreads) {
        for (int i = 0; i < count; ++i) with_context(i);
        return;
    }
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) threads.emplace_back(with_context, i);
    for (auto& t : threads) t.join();
}

// A recorded call list in host memory.
class List {
public:
    explicit List(int calls) : memory_(static_cast<size_t>(ZARN_ListSize(calls))) {}
    void* get() { return memory_.data(); }
    int32_t bytes() const { return static_cast<int32_t>(memory_.size()); }
    // Records the calls played by `record` on the calling thread; ZARN_EndList's result.
    template <class F>
    int32_t record(F&& played) {
        ZARN_BeginList(get(), bytes());
        played();
        return ZARN_EndList();
    }

private:
    std::vector<uint8_t> memory_;
};

// Draws every phase of a list in the tiles (rows y1..y2 each, covering the
// buffer), the tiles of each phase dealt out round robin to `threads`
// threads with contexts of their own; the results of ZARN_DrawListRows
// (all 0 when the list is drawable) summed.
inline int32_t draw_list_in_tiles(const void* list, const std::vector<std::pair<int, int>>& tiles, int threads) {
    int32_t sum = 0;
    const int32_t phases = ZARN_ListPhases(list);
    for (int32_t p = 0; p < phases; ++p) {
        std::vector<int32_t> results(static_cast<size_t>(threads));
        on_threads_with_contexts(threads, [&](int t) {
            for (size_t i = static_cast<size_t>(t); i < tiles.size(); i += static_cast<size_t>(threads))
                results[static_cast<size_t>(t)] += ZARN_DrawListRows(list, p, tiles[i].first, tiles[i].second);
        });
        for (int32_t r : results) sum += r;
    }
    return sum;
}

// Rows 0..height cut into `count` tiles of random, uneven heights.
inline std::vector<std::pair<int, int>> tiles_of(int height, int count, std::mt19937& rng) {
    std::vector<int> cuts{0, height};
    while (static_cast<int>(cuts.size()) < count + 1) {
        const int c = 1 + static_cast<int>(rng() % static_cast<uint32_t>(height - 1));
        if (std::find(cuts.begin(), cuts.end(), c) == cuts.end()) cuts.push_back(c);
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<std::pair<int, int>> tiles;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) tiles.emplace_back(cuts[i], cuts[i + 1]);
    return tiles;
}

}  // namespace zarn_test
