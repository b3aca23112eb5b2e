// SPDX-License-Identifier: MIT
// The same boxes, blits, lines and triangles done by SDL2 on the same pixel
// formats: SDL_FillRect and SDL_LowerBlit on surfaces over the same memory,
// and the software renderer for blended boxes and lines (BLEND for the ink
// alpha and the average, ADD for the saturating add), lines (the line method that
// draws through the surface line writer) and triangles (SDL_RenderGeometry,
// flat, with vertex colours, textured). SDL2 has no saturating subtract or
// bitwise fills, blends no fill into 3-byte pixels, no circles, and no colour key on renderer textures.
#ifdef ZARN_BENCH_SDL2
#include <SDL.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "peer_sdl2.h"

namespace zarn_bench {
namespace {

// Times an opaque fill of the whole surface by SDL_FillRect, with no renderer involved; it is
// registered as the peer of draw mode 1.
void SdlFill(benchmark::State& state, int type, int width, int height) {
    Surface surface(type, width, height);
    // The target uses the Surface's pixels in place, so it is declared after the Surface and
    // destroyed before it. In the other order SDL would still point at pixels whose owner is gone.
    SdlTarget target(surface, false);
    // SDL_FillRect takes a pixel value already packed for the surface's format, so the colour is
    // converted once here, outside the timed loop.
    const Uint32 value = SDL_MapRGB(target.surface->format, (kColour >> 16) & 0xFF, (kColour >> 8) & 0xFF,
                                    kColour & 0xFF);
    for (auto _ : state) {
        SDL_FillRect(target.surface, nullptr, value);
        benchmark::ClobberMemory();
    }
    report_pixels(state, int64_t{width} * height);
}

// Times a blended fill through the software renderer, because SDL_FillRect can only overwrite.
// Mode and colour are renderer state, set once before the loop; alpha must fit in 0 to 255, as it
// is cut to a byte.
void SdlBlendFill(benchmark::State& state, int type, SDL_BlendMode mode, int alpha, int width, int height) {
    Surface surface(type, width, height);
    SdlTarget target(surface, true);
    SDL_SetRenderDrawBlendMode(target.renderer, mode);
    SDL_SetRenderDrawColor(target.renderer, (kColour >> 16) & 0xFF, (kColour >> 8) & 0xFF, kColour & 0xFF,
                           static_cast<Uint8>(alpha));
    for (auto _ : state) {
        // The renderer may only queue the fill, so the flush makes the pixels get written inside
        // the timed pass. It runs only if the fill call succeeded.
        if (SDL_RenderFillRect(target.renderer, nullptr) != 0 || SDL_RenderFlush(target.renderer) != 0) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        benchmark::ClobberMemory();
    }
    // The calls can succeed and still leave the pixels alone, so the surface itself is checked.
    // Otherwise an unsupported format would show up as a very fast result.
    if (!surface_changed(surface)) state.SkipWithError("SDL2 blends no fill on this pixel format");
    report_pixels(state, int64_t{width} * height);
}

// Times a copy between two surfaces of equal size. When the two types differ, the blit also
// converts every pixel.
void SdlBlit(benchmark::State& state, int src_type, int dest_type, int width, int height) {
    Surface src(src_type, width, height), dest(dest_type, width, height);
    SdlTarget s(src, false), d(dest, false);
    SDL_SetSurfaceBlendMode(s.surface, SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        // SDL_LowerBlit does none of the clipping that SDL_UpperBlit does, so both rectangles must
        // already lie inside their surfaces. They span exactly the width and height both surfaces
        // were created with.
        SDL_Rect from = {0, 0, width, height}, to = from;
        if (SDL_LowerBlit(s.surface, &from, d.surface, &to) != 0) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        benchmark::ClobberMemory();
    }
    report_pixels(state, int64_t{width} * height);
}

void SdlLines(benchmark::State& state, int type, SDL_BlendMode mode, int alpha) {
    Surface surface(type, kShapeWidth, kShapeHeight);
    SdlTarget target(surface, true);
    SDL_SetRenderDrawBlendMode(target.renderer, mode);
    SDL_SetRenderDrawColor(target.renderer, (kColour >> 16) & 0xFF, (kColour >> 8) & 0xFF, kColour & 0xFF,
                           static_cast<Uint8>(alpha));
    const LineSet& set = line_set();
    for (auto _ : state) {
        // The result of each line call is ignored here; the surface check after the loop reports
        // the case where nothing was drawn.
        for (const Line& l : set.lines) SDL_RenderDrawLine(target.renderer, l.x1, l.y1, l.x2, l.y2);
        SDL_RenderFlush(target.renderer);
        benchmark::ClobberMemory();
    }
    if (!surface_changed(surface)) state.SkipWithError("SDL2 drew nothing on this pixel format");
    report_pixels(state, set.pixels);
}

// Selects where a vertex gets its colour: kColour for Flat, its own rgb for Gouraud, white for
// Textured.
enum class TriKind { Flat, Gouraud, Textured };

// Times the whole triangle set as one SDL_RenderGeometry call. Vertices and texture are prepared
// before the loop, so only drawing is measured.
void SdlTriangles(benchmark::State& state, int type, TriKind kind) {
    Surface surface(type, kShapeWidth, kShapeHeight);
    SdlTarget target(surface, true);
    Surface texels(type, kTextureSize, kTextureSize);
    fill_texture(texels, false);
    SDL_Texture* texture = nullptr;
    if (kind == TriKind::Textured) {
        // Only Textured creates a texture; the other kinds pass null, and SDL then draws from the
        // vertex colours alone.
        texture = SDL_CreateTexture(target.renderer, sdl_format(type), SDL_TEXTUREACCESS_STATIC, kTextureSize,
                                    kTextureSize);
        SDL_UpdateTexture(texture, nullptr, texels.data(), texels.pitch);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    const TriangleSet& set = triangle_set();
    std::vector<SDL_Vertex> vertices;
    for (const Triangle& t : set.triangles)
        for (const Vertex& v : t.v) {
            // SDL multiplies each texel by the vertex colour, so white leaves the texels
            // unchanged.
            const uint32_t rgb = kind == TriKind::Gouraud ? v.rgb : kind == TriKind::Flat ? kColour : 0xFFFFFF;
            // SDL wants texture coordinates from 0 to 1. Adding 0.5 aims at the middle of a texel:
            // in a texture 64 wide, u = 3 would become 3.5 / 64.
            vertices.push_back({{static_cast<float>(v.x), static_cast<float>(v.y)},
                                {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb),
                                 255},
                                {(v.u + 0.5f) / kTextureSize, (v.v + 0.5f) / kTextureSize}});
        }
    // This mode governs the untextured kinds; a textured draw takes the blend mode set on the
    // texture.
    SDL_SetRenderDrawBlendMode(target.renderer, SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        // With no index list, SDL takes the vertices three at a time in the order they were
        // pushed, one triangle after another.
        if (SDL_RenderGeometry(target.renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr,
                               0) != 0 ||
            SDL_RenderFlush(target.renderer) != 0) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        benchmark::ClobberMemory();
    }
    // The texture belongs to the renderer, so it has to go before the target's destructor destroys
    // that renderer.
    if (texture) SDL_DestroyTexture(texture);
    if (!surface_changed(surface)) state.SkipWithError("SDL2 drew nothing on this pixel format");
    report_pixels(state, set.pixels);
}

// The initialiser runs for its side effect of registering the benchmarks; the stored 0 has no use.
const int kRegistered = [] {
    const struct {
        int mode;
        SDL_BlendMode blend;
        int alpha;
    } modes[] = {{16, SDL_BLENDMODE_BLEND, kInkAlpha}, {32, SDL_BLENDMODE_BLEND, 128}, {64, SDL_BLENDMODE_ADD, 255}};
    for (Size size : kBoxSizes) {
        for (int type : kLayouts) {
            benchmark::RegisterBenchmark(("Peer/sdl2/" + box_name(type, 1, size)).c_str(), SdlFill, type, size.w,
                                         size.h);
            // The mode number only goes into the name, so that it matches the library's own box
            // benchmark. Mode 32, the average, becomes BLEND with alpha 128, a weight of 128 / 255
            // or about 0.502.
            for (auto m : modes)
                benchmark::RegisterBenchmark(("Peer/sdl2/" + box_name(type, m.mode, size)).c_str(), SdlBlendFill, type,
                                             m.blend, m.alpha, size.w, size.h);
        }
        for (BlitPair p : kBlitPairs)
            benchmark::RegisterBenchmark(("Peer/sdl2/" + blit_name(p, size)).c_str(), SdlBlit, p.src, p.dest, size.w,
                                         size.h);
    }
    // Apart from the Peer/sdl2 prefix, these names equal those of the library's line and triangle
    // benchmarks, so a rename there must be repeated here.
    for (int type : kLayouts) {
        const std::string layout = layout_name(type);
        benchmark::RegisterBenchmark(("Peer/sdl2/Line/WriteLine/" + layout).c_str(), SdlLines, type,
                                     SDL_BLENDMODE_NONE, 255);
        benchmark::RegisterBenchmark(("Peer/sdl2/Line/WriteDrawModeLine/" + layout + "/mode16").c_str(), SdlLines,
                                     type, SDL_BLENDMODE_BLEND, kInkAlpha);
        benchmark::RegisterBenchmark(("Peer/sdl2/Line/WriteDrawModeLine/" + layout + "/mode64").c_str(), SdlLines,
                                     type, SDL_BLENDMODE_ADD, 255);
        benchmark::RegisterBenchmark(("Peer/sdl2/Tri/flat/" + layout).c_str(), SdlTriangles, type, TriKind::Flat);
        benchmark::RegisterBenchmark(("Peer/sdl2/Tri/gouraud/" + layout).c_str(), SdlTriangles, type,
                                     TriKind::Gouraud);
        benchmark::RegisterBenchmark(("Peer/sdl2/Tri/tex_copy/" + layout).c_str(), SdlTriangles, type,
                                     TriKind::Textured);
    }
    return 0;
}();

}  // namespace
}  // namespace zarn_bench
#endif
