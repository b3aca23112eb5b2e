// Tiles of the shapes family: shaded boxes.
#include "scene.h"
#include "zarn.h"

namespace gallery {
namespace {

// A large gradient with its corners given bottom-right first, and a small
// one cut by the tile's top and right edges.
void shade_boxes(const Tile &t) {
    ZARN_ShadeBox(t.x + 120, t.y + 90, t.x + 8, t.y + 20, kRed, kYellow, kBlue, kWhite);
    ZARN_ShadeBox(t.x + 80, t.y - 20, t.x + t.w + 20, t.y + 40, kBlack, kWhite, kBlack, kCyan);
}

constexpr TileSpec kTiles[] = {
    {"SHADEBOX, CLIPPED", shade_boxes},
};

}  // namespace

std::span<const TileSpec> shapes_tiles() { return kTiles; }

}  // namespace gallery
