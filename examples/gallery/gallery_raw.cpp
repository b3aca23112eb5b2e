// SPDX-License-Identifier: MIT
// zarn-gallery-raw: renders the gallery into each pixel layout and writes the
// destination buffers byte for byte, as the library left them. Needs nothing
// but the library, so the Win32 build runs it too; the golden test hashes
// these files.
//
//   zarn-gallery-raw [DIR]    writes DIR/gallery-<layout>.raw (DIR defaults to .)
#include <cstdio>
#include <string>

#include "scene.h"

int main(int argc, char **argv) {
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: zarn-gallery-raw [DIR]\n");
        return 2;
    }
    const std::string dir = argc == 2 ? argv[1] : ".";
    for (int32_t type : gallery::kLayouts) {
        const gallery::Image img = gallery::render(type);
        const std::string path = dir + "/gallery-" + gallery::layout_name(type) + ".raw";
        std::FILE *f = std::fopen(path.c_str(), "wb");
        const bool ok = f && std::fwrite(img.bytes.data(), 1, img.bytes.size(), f) == img.bytes.size();
        if (f && std::fclose(f) != 0) f = nullptr;
        if (!ok || !f) {
            std::fprintf(stderr, "zarn-gallery-raw: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s (%dx%d, pitch %d)\n", path.c_str(), img.width, img.height, img.pitch);
    }
    return 0;
}
