/* SPDX-License-Identifier: MIT */
// The vertex store (poly_x, poly_y, ... of LibraryState) and the walks over
// its ring of vertices. Vertex i of a polygon of `count` vertices is entry i
// of every array; vertex count - 1 joins vertex 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "state/state.h"

namespace zarn {

// The index after `index` in direction `step` (+1 or -1) around a ring of `count`.
constexpr int32_t ring_next(int32_t index, int32_t step, int32_t count) noexcept {
    index += step;
    if (index < 0) return count - 1;
    if (index >= count) return 0;
    return index;
}

// From `start`, steps in direction `step` while the vertex stepped onto lies
// on row y, at most count steps; returns the last vertex reached. start's own
// row is not examined. Trusts 0 <= start < count <= kMaxPolyVertices.
inline int32_t walk_top_run(const LibraryState& s, int32_t start, int32_t y, int32_t step, int32_t count) noexcept {
    int32_t index = start;
    for (int32_t n = 0; n < count; ++n) {
        const int32_t next = ring_next(index, step, count);
        if (s.poly_y[next] != y) break;
        index = next;
    }
    return index;
}

// The first vertex from `index` in direction `step` whose row is not y; when
// every vertex lies on row y, `index` itself (reached again after count steps).
inline int32_t next_edge_vertex(const LibraryState& s, int32_t y, int32_t index, int32_t step, int32_t count) noexcept {
    for (int32_t n = 0; n < count && s.poly_y[index] == y; ++n) index = ring_next(index, step, count);
    return index;
}

// The exported walks. A start or count that does not name a vertex of the
// store returns start and reads nothing.
int32_t first_left_vertex(int32_t start, int32_t y, int32_t count) noexcept;
int32_t first_right_vertex(int32_t start, int32_t y, int32_t count) noexcept;

// Per-vertex argument groups of the entry points; each stores only the arrays
// of its kind, so entries of other kinds keep earlier values.
struct FlatVertex {
    int32_t x, y;
};
struct GouraudVertex {
    int32_t x, y;
    uint32_t rgb;
};

inline void store_vertex(LibraryState& s, int32_t k, const FlatVertex& v) noexcept {
    s.poly_x[k] = v.x;
    s.poly_y[k] = v.y;
}
inline void store_vertex(LibraryState& s, int32_t k, const GouraudVertex& v) noexcept {
    store_vertex(s, k, FlatVertex{v.x, v.y});
    s.poly_rgb[k] = static_cast<int32_t>(v.rgb);
}

// Stores groups 0 to N - 1 in the store of s and returns N, the count to hand
// the filler.
template <class V, std::size_t N>
int32_t store_vertices(LibraryState& s, const V (&groups)[N]) noexcept {
    static_assert(N <= static_cast<std::size_t>(kMaxPolyVertices));
    for (std::size_t k = 0; k < N; ++k) store_vertex(s, static_cast<int32_t>(k), groups[k]);
    return static_cast<int32_t>(N);
}

}  // namespace zarn
