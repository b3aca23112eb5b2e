// Context memory as a host holds it, and the frame pieces and random draws
// the band and thread tests share.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>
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

}  // namespace zarn_test
