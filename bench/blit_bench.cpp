// SPDX-License-Identifier: MIT
// Rectangle blits, same layout, each conversion and halve, and the effect
// blits with the MMX state on and off, next to memcpy of the destination bytes.
// The surfaces start on page boundaries; the same-layout blits run a second
// time with the destination 16 bytes further into its page ("dest+16"),
// a distance at which some memmove implementations copy rows of a few
// kilobytes many times slower.
#include <cstring>
#include <string>

#include "bench_support.h"

namespace zarn_bench {
namespace {

void BlitRect(benchmark::State& state, int src_type, int dest_type, int halve, int width, int height,
              int dest_offset) {
    Surface src(src_type, width, height), dest(dest_type, width, height, dest_offset);
    ZARN_Init_Lib();
    dest.bind_dest();
    src.bind_src();
    for (auto _ : state) {
        ZARN_Blit(0, 0, width, height, 0, 0, halve);
        benchmark::ClobberMemory();
    }
    report_pixels(state, int64_t{width} * height);
}

void BlitEffect(benchmark::State& state, int type, int effect, int mmx, int width, int height) {
    Surface src(type, width, height), dest(type, width, height);
    ZARN_Init_Lib();
    if (ZARN_SetMMXState(mmx) != mmx) {
        state.SkipWithError("the MMX state cannot be set on this processor");
        return;
    }
    dest.bind_dest();
    src.bind_src();
    for (auto _ : state) {
        ZARN_BlitFX(0, 0, width, height, 0, 0, 0, 0, effect, 0x102030, 0, 0);
        benchmark::ClobberMemory();
    }
    ZARN_Init_Lib();
    report_pixels(state, int64_t{width} * height);
}

void MemcpyLimit(benchmark::State& state, int type, int width, int height) {
    Surface src(type, width, height), dest(type, width, height);
    for (auto _ : state) {
        std::memcpy(dest.data(), src.data(), dest.size());
        benchmark::ClobberMemory();
    }
    report_pixels(state, int64_t{width} * height);
}

const int kRegistered = [] {
    for (Size size : kBoxSizes) {
        const std::string dims = dims_name(size.w, size.h);
        for (BlitPair p : kBlitPairs)
            benchmark::RegisterBenchmark(blit_name(p, size).c_str(), BlitRect, p.src, p.dest, 0, size.w, size.h, 0);
        for (int type : kLayouts)
            benchmark::RegisterBenchmark((blit_name({type, type}, size) + "/dest+16").c_str(), BlitRect, type, type, 0,
                                         size.w, size.h, 16);
        benchmark::RegisterBenchmark(("Blit/rgb32halve/" + dims).c_str(), BlitRect, 4, 4, 1, size.w, size.h, 0);
        for (int type : kLayouts)
            benchmark::RegisterBenchmark(("Limit/memcpy/" + std::string(layout_name(type)) + "/" + dims).c_str(),
                                         MemcpyLimit, type, size.w, size.h);
        const struct {
            const char* name;
            int effect;
        } effects[] = {{"move", BLITFX_MOVE}, {"add", BLITFX_ADD}, {"sub", BLITFX_SUB}};
        for (auto fx : effects)
            for (int type : {1, 2, 4}) {
                if (fx.effect != BLITFX_MOVE && type != 4) continue;
                for (int mmx : {0, 1})
                    benchmark::RegisterBenchmark(("BlitFX/" + std::string(fx.name) + "/" + layout_name(type) +
                                                  "/mmx" + std::to_string(mmx) + "/" + dims)
                                                     .c_str(),
                                                 BlitEffect, type, fx.effect, mmx, size.w, size.h);
            }
    }
    return 0;
}();

}  // namespace
}  // namespace zarn_bench
