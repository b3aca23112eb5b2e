// SPDX-License-Identifier: MIT
// Records the gallery scene of examples/gallery, one trace per layout, for
// the package's tests to replay through the wasm module and compare with
// tests/gallery/golden.txt.
//
//   gallery-trace LIBZARN.so OUTDIR    writes OUTDIR/gallery-<layout>.trace
#include <cstdio>
#include <string>

#include "scene.h"

namespace rec {
void begin_trace(const char *library, const char *path);
void end_trace(const void *image, int32_t width, int32_t height, int32_t pitch, int32_t type);
}  // namespace rec

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gallery-trace LIBZARN.so OUTDIR\n");
        return 2;
    }
    for (int32_t type : gallery::kLayouts) {
        const std::string path = std::string(argv[2]) + "/gallery-" + gallery::layout_name(type) + ".trace";
        rec::begin_trace(argv[1], path.c_str());
        const gallery::Image img = gallery::render(type);
        rec::end_trace(img.bytes.data(), img.width, img.height, img.pitch, img.type);
    }
    return 0;
}
