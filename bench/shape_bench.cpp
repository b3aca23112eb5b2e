// SPDX-License-Identifier: MIT
// Lines, circles and shaded boxes on every layout.
#include <string>

#include "bench_support.h"

namespace zarn_bench {
namespace {

using LineFn = void (*)(int32_t, int32_t, int32_t, int32_t, uint32_t, int32_t);

// Times the line set through either line writer; both fit LineFn, so one loop serves both. The
// call goes through a pointer, which adds the same small cost to each.
void Lines(benchmark::State& state, int type, LineFn draw, int mode) {
    Surface surface(type, kShapeWidth, kShapeHeight);
    surface.bind_dest();
    ZARN_Init_Lib();
    ZARN_SetInkAlpha(kInkAlpha);
    // The line writers get a colour already passed through RGBForBuffer, whereas Circles below
    // hands kColour over unconverted.
    const uint32_t pixel = RGBForBuffer(kColour, 0);
    const LineSet& set = line_set();
    for (auto _ : state) {
        for (const Line& l : set.lines) draw(l.x1, l.y1, l.x2, l.y2, pixel, mode);
        benchmark::ClobberMemory();
    }
    expect_drawn(state, surface);
    ZARN_SetInkAlpha(255);
    report_pixels(state, set.pixels);
}

// ZARN_Circle: mode bit 0 draws the outline, else the filled figure.
void Circles(benchmark::State& state, int type, int mode) {
    // The circles share the surface size used for lines and triangles, and every one is drawn with
    // radius kRadius.
    Surface surface(type, kShapeWidth, kShapeHeight);
    surface.bind_dest();
    ZARN_Init_Lib();
    ZARN_SetInkAlpha(kInkAlpha);
    for (auto _ : state) {
        for (Point c : circle_centres()) ZARN_Circle(c.x, c.y, kRadius, kColour, mode);
        benchmark::ClobberMemory();
    }
    expect_drawn(state, surface);
    ZARN_SetInkAlpha(255);
    // The count follows the same bit 0 as the drawing: mode 65 is 64 + 1 and counts outline
    // pixels, while 2 and 64 have the bit clear and count filled ones.
    report_pixels(state, kCircleCount * ((mode & 1) ? kOutlineCirclePixels : kFilledCirclePixels));
}

// Times a box shaded between four different colours. It sets no ink alpha, so there is none to
// restore.
void ShadedBox(benchmark::State& state, int type, int width, int height) {
    Surface surface(type, width, height);
    surface.bind_dest();
    ZARN_Init_Lib();
    for (auto _ : state) {
        ZARN_ShadeBox(0, 0, width, height, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF);
        benchmark::ClobberMemory();
    }
    expect_drawn(state, surface);
    report_pixels(state, int64_t{width} * height);
}

const int kRegistered = [] {
    for (int type : kLayouts) {
        const std::string layout = layout_name(type);
        benchmark::RegisterBenchmark(("Line/WriteLine/" + layout).c_str(), Lines, type, &ZARN_WriteLine, 1);
        // Mode 1 is run here as well, so the general line writer can be compared with
        // ZARN_WriteLine on the same plain lines.
        for (int mode : {1, 16, 64})
            benchmark::RegisterBenchmark(("Line/WriteDrawModeLine/" + layout + "/mode" + std::to_string(mode)).c_str(),
                                         Lines, type, &ZARN_WriteDrawModeLine, mode);
        // Mode 2 leaves bit 0 clear and so gives the filled figure.
        benchmark::RegisterBenchmark(("Circle/filled/" + layout).c_str(), Circles, type, 2);
        benchmark::RegisterBenchmark(("Circle/outline/" + layout).c_str(), Circles, type, 1);
        benchmark::RegisterBenchmark(("Circle/filled_add/" + layout).c_str(), Circles, type, 64);
        benchmark::RegisterBenchmark(("Circle/outline_add/" + layout).c_str(), Circles, type, 65);
    }
    // The shaded box on the four layouts and its two bytewise codes.
    const struct {
        // The type codes are listed by hand because the two bytewise ones need names of their own
        // instead of layout_name.
        int type;
        std::string name;
    } shade_formats[] = {{1, layout_name(1)}, {2, layout_name(2)}, {3, layout_name(3)}, {4, layout_name(4)},
                         {BUFTYPE_RGB32_BYTEWISE, "rgb32bytewise"}, {BUFTYPE_RGB24_BYTEWISE, "rgb24bytewise"}};
    // Taken by reference, since each entry owns a std::string that would otherwise be copied.
    for (const auto& f : shade_formats)
        for (Size size : kBoxSizes)
            benchmark::RegisterBenchmark(("ShadeBox/" + f.name + "/" + dims_name(size.w, size.h)).c_str(), ShadedBox,
                                         f.type, size.w, size.h);
    return 0;
}();

}  // namespace
}  // namespace zarn_bench
