// SPDX-License-Identifier: MIT
// The playground's own entry points, exported from the wasm module beside the
// library's functions: the gallery scene of examples/gallery, rendered on
// request so that the page can show it and hash its bytes.
#include <cstdint>

#include "scene.h"

namespace {

gallery::Image g_gallery;

// What the page reads back: the buffer's address, width, height and pitch.
int32_t g_gallery_info[4];

}  // namespace

extern "C" {

// Renders the gallery into layout `type` and returns the address of four
// words: buffer address, width, height, pitch. The buffer stays valid until
// the next call.
int32_t *playground_gallery(int32_t type) {
    g_gallery = gallery::render(type);
    g_gallery_info[0] = static_cast<int32_t>(reinterpret_cast<intptr_t>(g_gallery.bytes.data()));
    g_gallery_info[1] = g_gallery.width;
    g_gallery_info[2] = g_gallery.height;
    g_gallery_info[3] = g_gallery.pitch;
    return g_gallery_info;
}

}  // extern "C"
