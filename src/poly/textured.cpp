// SPDX-License-Identifier: MIT
// Textured polygons: u and v along both edges and across each row, each texel
// combined by one of the texture modes, an optional colour key, and the debug
// slots with the vertex bounds and the chain starts.
#include <cstring>
#include <initializer_list>
#include <utility>

#include "core/layout.h"
#include "poly/poly.h"
#include "poly/textured.h"

namespace zarn {

namespace {

void write_debug_slots(LibraryState& s, std::initializer_list<std::pair<int, int32_t>> values) noexcept {
    for (const auto& [slot, value] : values) s.debug_slots[slot] = value;
}

struct TexturedFiller {
    static constexpr std::size_t kAttributes = 2;

    int32_t count;
    int32_t options;
    uint32_t key;     // a colour word
    uint32_t colour;  // as a pixel value of the destination
    intptr_t param;
    TexelRowFn<2> fn = nullptr;
    TexelRowArgs args;
    const uint8_t* row_table = nullptr;  // TEXMODE_RECOLOUR_ROWS: colour words, entry y for row y

    PolyAttributes<2> at_start(const LibraryState& s, int32_t k) const noexcept { return at_target(s, k); }
    PolyAttributes<2> at_target(const LibraryState& s, int32_t k) const noexcept {
        return {texel_fixed(s.poly_u[k]), texel_fixed(s.poly_v[k])};
    }

    // The vertex bounds, before the rejection test.
    void bounds(LibraryState& s, const PolyBounds& b) const noexcept {
        write_debug_slots(s, {{0, b.min_y}, {1, b.max_y}, {2, b.min_x}, {3, b.max_x}, {99, 0}});
    }

    // The mode checks, past the rejection test: the flat cases fill through
    // the flat filler and end the call, as does alpha with no weight.
    bool accept(LibraryState& s) noexcept {
        const bool keyed = (options & TEXOPT_KEY) != 0;
        const int32_t amount = static_cast<int32_t>(param);
        TexModeKind mode = texture_mode_kind(options);
        if (mode == TexModeKind::Solid && !keyed) return fill_flat(s);
        if (mode == TexModeKind::Alpha) {
            if (amount <= 0) return false;
            if (amount >= 255) mode = TexModeKind::Copy;
        }
        if (mode == TexModeKind::Tint) {
            if (amount <= 0 && !keyed) return fill_flat(s);
            if (amount >= 255) mode = TexModeKind::Copy;
        }
        args = texel_row_args(s, key);
        args.params.colour = colour;
        args.params.amount = amount;
        if (mode == TexModeKind::Recolour)
            args.params.replace = colour_for_type(static_cast<uint32_t>(param), s.dest_type);
        if (mode == TexModeKind::RecolourRows) {
            // A table at address 0 would be read for every row; draw nothing.
            if (param == 0)
                mode = TexModeKind::None;
            else
                row_table = reinterpret_cast<const uint8_t*>(param);
        }
        fn = textured_row_fn(s.dest_type, mode, keyed);
        return true;
    }

    // The chain starts and directions, once the call is past its mode checks.
    void chains(LibraryState& s, const PolyChains& c) const noexcept {
        write_debug_slots(
            s, {{10, c.left_start}, {11, c.left_step}, {12, c.right_start}, {13, c.right_step}, {100, 0}, {101, 0}});
    }

    // The row's table entry is read for every row walked, drawn or not.
    void row(const LibraryState& s, int32_t y) noexcept {
        if (!row_table) return;
        uint32_t entry;
        std::memcpy(&entry, row_table + static_cast<intptr_t>(y) * 4, 4);
        args.params.replace = colour_for_type(entry, s.dest_type);
    }

    void span(const LibraryState& s, int32_t y, int32_t x_left, int32_t x_right, const PolyAttributes<2>& left,
              const PolyAttributes<2>& right) const noexcept {
        texel_span<2>(s, fn, args, 0, y, x_left, x_right, left, right);
    }

private:
    bool fill_flat(LibraryState& s) const noexcept {
        draw_poly(s, count, colour, DRAWMODE_COPY_ALT);
        return false;
    }
};

}  // namespace

void draw_textured_poly(LibraryState& s, int32_t count, int32_t options, uint32_t key, uint32_t colour,
                        intptr_t param) noexcept {
    TexturedFiller filler{count, options, key, colour_for_type(colour, s.dest_type), param, nullptr, {}, nullptr};
    scan_polygon(s, count, filler);
}

}  // namespace zarn
