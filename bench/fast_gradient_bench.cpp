// ZARN_ShadeBox over a whole surface, on the four layouts and the two
// bytewise codes, and Gouraud strips of 1 to 64 pixels at odd and even starts.
#include <cstdint>
#include <string>
#include <vector>

#include "bench_support.h"

namespace zarn_bench {
namespace {

int shade_bytes(int type) { return type == 1 || type == 2 ? 2 : type == 3 || type == BUFTYPE_RGB24_BYTEWISE ? 3 : 4; }

void ShadeBox(benchmark::State& state, int type, int w, int h) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 0x5A);
    ZARN_Init_Lib();
    ZARN_SetBuffer(pixels.data(), w * shade_bytes(type), type);
    ZARN_SetBufferViewPort(0, 0, w, h);
    for (auto _ : state) {
        ZARN_ShadeBox(0, 0, w, h, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF);
        benchmark::ClobberMemory();
    }
    report_pixels(state, int64_t{w} * h);
}

// 480 strips of `length` pixels, one per row, from column 0 or 1.
void ShortGouraudStrips(benchmark::State& state, int type, int length, int start) {
    constexpr int kW = 640, kH = 480;
    std::vector<uint8_t> pixels(static_cast<size_t>(kW) * kH * 4, 0x5A);
    ZARN_Init_Lib();
    ZARN_SetBuffer(pixels.data(), kW * shade_bytes(type), type);
    ZARN_SetBufferViewPort(0, 0, kW, kH);
    for (auto _ : state) {
        for (int y = 0; y < kH; ++y) ZARN_HoriGouraudStrip(start, 0xFF8000, start + length, 0x0080FF, y);
        benchmark::ClobberMemory();
    }
    report_pixels(state, int64_t{length} * kH);
}

const int kRegistered = [] {
    const struct {
        int type;
        const char* name;
    } formats[] = {{1, "565"}, {2, "555"}, {3, "rgb24"}, {4, "rgb32"}, {BUFTYPE_RGB32_BYTEWISE, "rgb32bytewise"},
                   {BUFTYPE_RGB24_BYTEWISE, "rgb24bytewise"}};
    for (auto f : formats)
        for (auto size : {std::pair{640, 480}, std::pair{1920, 1080}})
            benchmark::RegisterBenchmark(("ShadeBox/" + std::string(f.name) + "/" + std::to_string(size.first) + "x" +
                                          std::to_string(size.second))
                                             .c_str(),
                                         ShadeBox, f.type, size.first, size.second);
    for (int type = 1; type <= 4; ++type)
        for (int length : {1, 7, 16, 33, 64})
            for (int start : {0, 1})
                benchmark::RegisterBenchmark(("GouraudStrip/" + std::string(formats[type - 1].name) + "/len" +
                                              std::to_string(length) + "/start" + std::to_string(start))
                                                 .c_str(),
                                             ShortGouraudStrips, type, length, start);
    return 0;
}();

}  // namespace
}  // namespace zarn_bench
