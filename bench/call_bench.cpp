// SPDX-License-Identifier: MIT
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

// One dot in eight falls outside the viewport, so the clip test is real.
const std::vector<Point>& dots() {
    static const std::vector<Point> set = [] {
        std::vector<Point> d;
        std::mt19937 rng(11);
        for (int i = 0; i < kDotCount; ++i) d.push_back({static_cast<int>(rng() % 288) - 16, static_cast<int>(rng() % 64)});
        return d;
    }();
    return set;
}

// `draw` issues one iteration's calls on a surface of the layout, on the
// process-wide state or on a fresh context.
template <class Draw>
void Calls(benchmark::State& state, int type, bool in_context, Size size, int64_t pixels, Draw draw) {
    MaybeContext context(in_context);
    Surface surface(type, size.w, size.h);
    surface.bind_dest();
    ZARN_SetInkAlpha(kInkAlpha);
    for (auto _ : state) {
        draw();
        benchmark::ClobberMemory();
    }
    expect_drawn(state, surface);
    ZARN_SetInkAlpha(255);
    report_pixels(state, pixels);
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
                const auto add = [&](const char* what, Size size, int64_t pixels, auto draw) {
                    benchmark::RegisterBenchmark(("Call/" + std::string(what) + "/" + layout + m + where).c_str(),
                                                 [=](benchmark::State& st) {
                                                     Calls(st, type, in_context, size, pixels, draw);
                                                 });
                };
                add("Dot", {256, 64}, kDotCount, [mode] {
                    for (const Point& d : dots()) ZARN_Dot(d.x, d.y, kColour, mode);
                });
                add("Line100", {kShapeWidth, kShapeHeight}, line_set().pixels, [mode] {
                    const uint32_t pixel = RGBForBuffer(kColour, 0);
                    for (const Line& l : line_set().lines) ZARN_WriteDrawModeLine(l.x1, l.y1, l.x2, l.y2, pixel, mode);
                });
                add("Strip16", {256, 64}, int64_t{64} * 16, [mode] {
                    for (int y = 0; y < 64; ++y) ZARN_DrawStrip(y, 1, 17, 0x1234, mode);
                });
            }
        }
    }
    return 0;
}();

}  // namespace
}  // namespace zarn_bench
