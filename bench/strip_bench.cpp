// SPDX-License-Identifier: MIT
// The four strips, each drawn over a whole surface one row or column at a
// time, the texture strips copying a same-sized source one to one.
#include <string>

#include "bench_support.h"

namespace zarn_bench {
namespace {

// Times the strip calls by covering a whole surface in each iteration, by rows for the horizontal
// kinds and by columns for the vertical ones. A static initialiser registers every kind with every
// layout, and each registration runs the same function, which binds both surfaces, draws, then
// checks and reports.
enum class StripKind { HoriTexture, VertTexture, HoriGouraud, VertGouraud };

void Strips(benchmark::State& state, int type, StripKind kind) {
    Surface dest(type, kShapeWidth, kShapeHeight), src(type, kShapeWidth, kShapeHeight);
    fill_texture(src, false);
    dest.bind_dest();
    src.bind_src();
    ZARN_Init_Lib();
    const int w = kShapeWidth, h = kShapeHeight;
    for (auto _ : state) {
        switch (kind) {
            case StripKind::HoriTexture:
                // Texture coordinates are 16.16 fixed point: u goes from 0 to w << 16 over w
                // pixels, a step of 65536, one texel. On row 3, v stays at 3 << 16 = 196608.
                for (int y = 0; y < h; ++y) ZARN_HoriTextureStrip(0, 0, y << 16, w, w << 16, y << 16, y);
                break;
            case StripKind::VertTexture:
                for (int x = 0; x < w; ++x) ZARN_VertTextureStrip(0, x << 16, 0, h, x << 16, h << 16, x);
                break;
            case StripKind::HoriGouraud:
                for (int y = 0; y < h; ++y) ZARN_HoriGouraudStrip(0, 0xFF8000, w, 0x0080FF, y);
                break;
            case StripKind::VertGouraud:
                for (int x = 0; x < w; ++x) ZARN_VertGouraudStrip(0, 0xFF8000, h, 0x0080FF, x);
                break;
        }
        benchmark::ClobberMemory();
    }
    expect_drawn(state, dest);
    // Both directions cover w * h pixels an iteration; widening w first makes the product 64-bit.
    report_pixels(state, int64_t{w} * h);
}

const int kRegistered = [] {
    const struct {
        const char* name;
        StripKind kind;
    } kinds[] = {{"HoriTexture", StripKind::HoriTexture},
                 {"VertTexture", StripKind::VertTexture},
                 {"HoriGouraud", StripKind::HoriGouraud},
                 {"VertGouraud", StripKind::VertGouraud}};
    for (int type : kLayouts)
        for (auto k : kinds)
            benchmark::RegisterBenchmark(("Strip/" + std::string(k.name) + "/" + layout_name(type)).c_str(), Strips,
                                         type, k.kind);
    return 0;
}();

}  // namespace
}  // namespace zarn_bench
