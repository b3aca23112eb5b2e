/* SPDX-License-Identifier: MIT */
// SDL2 surfaces and software renderers over a benchmark Surface's memory, in
// the same pixel format; shared by the SDL2 and SDL2_gfx benchmarks.
#pragma once

#include <SDL.h>

#include "bench_support.h"

namespace zarn_bench {

inline Uint32 sdl_format(int type) {
    switch (type) {
        case 1: return SDL_PIXELFORMAT_RGB565;
        case 2: return SDL_PIXELFORMAT_RGB555;
        case 3: return SDL_PIXELFORMAT_RGB24;  // red, green, blue in address order
        default: return SDL_PIXELFORMAT_RGB888;
    }
}

struct SdlTarget {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

    SdlTarget(Surface& s, bool with_renderer) {
        surface = SDL_CreateRGBSurfaceWithFormatFrom(s.data(), s.width, s.height, bytes_per_pixel(s.type) * 8,
                                                     s.pitch, sdl_format(s.type));
        if (with_renderer) {
            // Lines through the renderer's line call, which draws them with
            // the surface line writer, SDL2's fastest line path.
            SDL_SetHint(SDL_HINT_RENDER_LINE_METHOD, "2");
            renderer = SDL_CreateSoftwareRenderer(surface);
        }
    }
    ~SdlTarget() {
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SdlTarget(const SdlTarget&) = delete;
    SdlTarget& operator=(const SdlTarget&) = delete;
};

}  // namespace zarn_bench
