// The smallest calls, where a per-call cost shows: clipped dots, the 100-pixel
// lines and 16-pixel spans, on the process-wide state and, where the library
// has contexts, on a thread's context.
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"

namespace zarn_bench {
namespace {

constexpr int kDotCount = 4096;

// Switches the benchmark thread to a fresh context for the run, when asked.
class MaybeContext {
public:
    explicit MaybeContext(bool on) {
#if defined(ZARN_EXPORTS_CONTEXT)
        if (on) {
            memory_ = std::malloc(static_cast<size_t>(ZARN_ContextSize()));
            ZARN_InitContext(memory_);
            ZARN_UseContext(memory_);
        }
#else
        (void)on;
#endif
    }
    ~MaybeContext() {
#if defined(ZARN_EXPORTS_CONTEXT)
        if (memory_) ZARN_UseContext(nullptr);
#endif
        std::free(memory_);
    }
    MaybeContext(const MaybeContext&) = delete;
    MaybeContext& operator=(const MaybeContext&) = delete;

private:
    void* memory_ = nullptr;
};

struct DotAt {
    int x, y;
};

// One dot in eight falls outside the viewport, so the clip test is real.
const std::vector<DotAt>& dots() {
    static const std::vector<DotAt> set = [] {
        std::vector<DotAt> d;
        std::mt19937 rng(11);
        for (int i = 0; i < kDotCount; ++i) d.push_back({static_cast<int>(rng() % 288) - 16, static_cast<int>(rng() % 64)});
        return d;
    }();
    return set;
}

void Dots(benchmark::State& state, int type, int mode, bool in_context) {
    MaybeContext context(in_context);
    Surface surface(type, 256, 64);
    surface.bind_dest();
    ZARN_SetInkAlpha(kInkAlpha);
    for (auto _ : state) {
        for (const DotAt& d : dots()) ZARN_Dot(d.x, d.y, kColour, mode);
        benchmark::ClobberMemory();
    }
    expect_drawn(state, surface);
    ZARN_SetInkAlpha(255);
    report_pixels(state, kDotCount);
}

void Lines(benchmark::State& state, int type, int mode, bool in_context) {
    MaybeContext context(in_context);
    Surface surface(type, kShapeWidth, kShapeHeight);
    surface.bind_dest();
    ZARN_SetInkAlpha(kInkAlpha);
    const uint32_t pixel = RGBForBuffer(kColour, 0);
    const LineSet& set = line_set();
    for (auto _ : state) {
        for (const Line& l : set.lines) ZARN_WriteDrawModeLine(l.x1, l.y1, l.x2, l.y2, pixel, mode);
        benchmark::ClobberMemory();
    }
    expect_drawn(state, surface);
    ZARN_SetInkAlpha(255);
    report_pixels(state, set.pixels);
}

void Spans(benchmark::State& state, int type, int mode, bool in_context) {
    MaybeContext context(in_context);
    Surface surface(type, 256, 64);
    surface.bind_dest();
    ZARN_SetInkAlpha(kInkAlpha);
    for (auto _ : state) {
        for (int y = 0; y < 64; ++y) ZARN_DrawStrip(y, 1, 17, 0x1234, mode);
        benchmark::ClobberMemory();
    }
    expect_drawn(state, surface);
    ZARN_SetInkAlpha(255);
    report_pixels(state, int64_t{64} * 16);
}

const int kRegistered = [] {
#if defined(ZARN_EXPORTS_CONTEXT)
    const bool contexts[] = {false, true};
#else
    const bool contexts[] = {false};
#endif
    for (bool in_context : contexts) {
        const std::string where = in_context ? "/context" : "/global";
        for (int type : kLayouts) {
            const std::string layout = layout_name(type);
            for (int mode : {1, 16}) {
                const std::string m = "/mode" + std::to_string(mode);
                benchmark::RegisterBenchmark(("Call/Dot/" + layout + m + where).c_str(), Dots, type, mode, in_context);
                benchmark::RegisterBenchmark(("Call/Line100/" + layout + m + where).c_str(), Lines, type, mode,
                                             in_context);
                benchmark::RegisterBenchmark(("Call/Strip16/" + layout + m + where).c_str(), Spans, type, mode,
                                             in_context);
            }
        }
    }
    return 0;
}();

}  // namespace
}  // namespace zarn_bench
