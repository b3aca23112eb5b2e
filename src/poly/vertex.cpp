// SPDX-License-Identifier: MIT
#include "poly/vertex.h"

namespace zarn {

namespace {
// walk_top_run indexes poly_y without a check, so both exported walks test here first: with count
// 4, starts 0 to 3 pass, -1 and 4 do not.
bool names_vertex(int32_t start, int32_t count) noexcept {
    return count >= 1 && count <= kMaxPolyVertices && start >= 0 && start < count;
}
}  // namespace

int32_t first_left_vertex(int32_t start, int32_t y, int32_t count) noexcept {
    // Left is step -1: from vertex 0 of 4 the walk looks at vertex 3 first.
    return names_vertex(start, count) ? walk_top_run(state(), start, y, -1, count) : start;
}

int32_t first_right_vertex(int32_t start, int32_t y, int32_t count) noexcept {
    return names_vertex(start, count) ? walk_top_run(state(), start, y, +1, count) : start;
}

}  // namespace zarn
