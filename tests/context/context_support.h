// Context memory as a host holds it, and the frame pieces the band and
// thread tests share.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "zarn.h"

// Starting a thread throws where the build has none (wasm32 without
// pthreads): there the jobs of on_threads_with_contexts run one after another
// and the tests of threads themselves are skipped.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define ZARN_TEST_HAS_THREADS 0
#else
#define ZARN_TEST_HAS_THREADS 1
#endif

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

// Runs job(i) for i in 0..count-1, each on its own thread with its own fresh
// context, all at once.
inline void on_threads_with_contexts(int count, const std::function<void(int)>& job) {
    if (!ZARN_TEST_HAS_THREADS) {
        for (int i = 0; i < count; ++i) {
            Context context;
            Using use(context.get());
            job(i);
        }
        return;
    }
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back([&job, i] {
            Context context;
            Using use(context.get());
            job(i);
        });
    for (auto& t : threads) t.join();
}

}  // namespace zarn_test
