// SPDX-License-Identifier: MIT
// The same lines, circles and flat triangles done by SDL2_gfx on an SDL2
// software renderer over a surface of the same pixel format.
#ifdef ZARN_BENCH_SDL2_GFX
#include <SDL2_gfxPrimitives.h>

#include <string>

#include "bench_support.h"
#include "peer_sdl2.h"

namespace zarn_bench {
namespace {

// SDL2_gfx takes colours as the bytes red, green, blue, alpha in address order.
constexpr Uint32 kGfxColour =
    0xFF000000u | ((kColour & 0xFF) << 16) | (kColour & 0xFF00) | ((kColour >> 16) & 0xFF);

// Selects the SDL2_gfx primitive that GfxDraw times.
enum class GfxShape { Line, FilledCircle, OutlineCircle, FlatTriangle };

// Draws one kind of shape per benchmark, a full set in each pass. Coordinates are narrowed to
// Sint16, so the shared shape sets must stay within -32768 to 32767.
void GfxDraw(benchmark::State& state, int type, GfxShape shape) {
    Surface surface(type, kShapeWidth, kShapeHeight);
    SdlTarget target(surface, true);
    SDL_Renderer* r = target.renderer;
    // Assigned, not summed, in each pass, so after the loop it holds the pixel count of a single
    // pass, which is what report_pixels is given.
    int64_t pixels = 0;
    for (auto _ : state) {
        // The switch sits inside the timed loop but runs once per pass, so its cost is spread over
        // a whole set of shapes.
        switch (shape) {
            case GfxShape::Line:
                // The colour's alpha byte is 255, for which SDL2_gfx turns blending off, so the
                // lines overwrite as the library's plain lines do.
                for (const Line& l : line_set().lines)
                    lineColor(r, static_cast<Sint16>(l.x1), static_cast<Sint16>(l.y1), static_cast<Sint16>(l.x2),
                              static_cast<Sint16>(l.y2), kGfxColour);
                pixels = line_set().pixels;
                break;
            case GfxShape::FilledCircle:
                for (Point c : circle_centres())
                    filledCircleColor(r, static_cast<Sint16>(c.x), static_cast<Sint16>(c.y), kRadius, kGfxColour);
                // Every circle has the same radius, so the total is the circle count times the
                // pixels of one figure.
                pixels = kCircleCount * kFilledCirclePixels;
                break;
            case GfxShape::OutlineCircle:
                for (Point c : circle_centres())
                    circleColor(r, static_cast<Sint16>(c.x), static_cast<Sint16>(c.y), kRadius, kGfxColour);
                pixels = kCircleCount * kOutlineCirclePixels;
                break;
            case GfxShape::FlatTriangle:
                for (const Triangle& t : triangle_set().triangles)
                    filledTrigonColor(r, static_cast<Sint16>(t.v[0].x), static_cast<Sint16>(t.v[0].y),
                                      static_cast<Sint16>(t.v[1].x), static_cast<Sint16>(t.v[1].y),
                                      static_cast<Sint16>(t.v[2].x), static_cast<Sint16>(t.v[2].y), kGfxColour);
                pixels = triangle_set().pixels;
                break;
        }
        // SDL2_gfx draws through renderer calls that may be queued; flushing here keeps their work
        // inside the pass that issued them.
        SDL_RenderFlush(r);
        benchmark::ClobberMemory();
    }
    // The return values of the drawing calls are not examined, so this check is what exposes a
    // format on which nothing appeared.
    if (!surface_changed(surface)) state.SkipWithError("SDL2_gfx drew nothing on this pixel format");
    report_pixels(state, pixels);
}

// The name fragments repeat those of the library's own benchmarks, which lets results be paired by
// removing the Peer/sdl2_gfx prefix.
const int kRegistered = [] {
    const struct {
        const char* name;
        GfxShape shape;
    } shapes[] = {{"Line/WriteLine", GfxShape::Line},
                  {"Circle/filled", GfxShape::FilledCircle},
                  {"Circle/outline", GfxShape::OutlineCircle},
                  {"Tri/flat", GfxShape::FlatTriangle}};
    for (int type : kLayouts)
        for (auto s : shapes)
            benchmark::RegisterBenchmark(("Peer/sdl2_gfx/" + std::string(s.name) + "/" + layout_name(type)).c_str(),
                                         GfxDraw, type, s.shape);
    return 0;
}();

}  // namespace
}  // namespace zarn_bench
#endif
