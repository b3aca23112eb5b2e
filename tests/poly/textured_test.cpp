// SPDX-License-Identifier: MIT
// Textured polygons through the public entry points: texel mapping and debug
// slots, every texture mode on every layout, the mode checks and flat
// fallbacks, the colour key per layout and source type, the row colour table.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "texture_fixture.h"
#include "texture_reference.h"
#include "zarn.h"

namespace zarn_test {
namespace {

// Draws small textured polygons and compares the destination, pixel for pixel, with copied texels,
// a reference blend or a second scene filled flat. The tests share one path: build a TexScene for
// a layout, fill its canvases, bind them, take a snapshot, draw, then compare. Bound buffers and
// debug slots are library state that outlasts a call, so binding must come before drawing, and the
// slots are preset before any test that reads them. A slot that still holds this value afterwards
// was not written by the call.
constexpr int32_t kUntouched = 1234;  // debug slot value before a call

void preset_slots() {
    for (int s : {0, 1, 2, 3, 10, 11, 12, 13, 99, 100, 101}) ZARN_SetDebug(s, kUntouched);
}

// The square of side n at the origin, u = x and v = y at its corners.
void quad_square(int n, int32_t options, uint32_t key, uint32_t colour, intptr_t param) {
    // Each vertex is given as x, y, u, v, going round from the origin. Position and texel
    // coordinates are equal, so pixel (x, y) takes texel (x, y). Row n and column n lie outside
    // the fill: with n = 4, only pixels 0 to 3 may change.
    ZARN_QuadT(0, 0, 0, 0, n, 0, n, 0, n, n, n, n, 0, n, 0, n, options, key, colour, param);
}

TEST(TexturedPoly, SquareCopiesTexelsAndWritesTheDebugSlots) {
    for (int type : kAllTypes) {
        TexScene sc(type, 8, 8);
        sc.randomise_and_bind(1);
        const auto before = sc.dest.canvas.snapshot();
        preset_slots();
        ZARN_QuadT(0, 0, 0, 0, 4, 0, 4, 0, 4, 4, 4, 4, 0, 4, 0, 4, TEXMODE_COPY, 0, 0, 0);
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) EXPECT_EQ(sc.dest.get(k, j), sc.tex.get(k, j)) << where_of(type, k, j);
        std::string where;
        EXPECT_TRUE(sc.dest.canvas.unchanged_except(before, [](int x, int y) { return x < 4 && y < 4; }, &where))
            << where;
        // Pairs of slot and value. The square has the same extent in x and y, so slots 0 to 3
        // cannot be told apart here; the triangle in the test of rejected polygons separates them.
        const int32_t expected[][2] = {{0, 0}, {1, 4}, {2, 0}, {3, 4}, {99, 0},  {10, 0},
                                       {11, -1}, {12, 1}, {13, 1}, {100, 0}, {101, 0}};
        for (const auto& e : expected) EXPECT_EQ(ZARN_GetDebug(e[0]), e[1]) << "slot " << e[0];
    }
}

// One row per texture mode; each runs on every layout with the key off and
// on. Texels at a few places equal `colour` (the recolour match) and, keyed,
// a few others equal `key`.
struct ModeCase {
    int mode;
    int32_t amount;  // the param of the numeric modes
    // Without the key these rows would take the flat fill path, which the reference blend does not
    // describe, so the mode test skips them when the key is off.
    bool key_only;   // without the key this mode fills flat
};
constexpr ModeCase kModeCases[] = {
    {TEXMODE_COPY, 0, false},       {TEXMODE_ALPHA, 100, false},     {TEXMODE_HALF, 0, false},
    {TEXMODE_ADD, 0, false},        {TEXMODE_SUB, 0, false},         {TEXMODE_SCALE, 300, false},
    {TEXMODE_SOLID, 0, true},       {TEXMODE_TINT, 100, false},      {TEXMODE_TINT, 0, true},
    {TEXMODE_TINT, -50, true},      {TEXMODE_ADDCOLOUR, 0, false},   {TEXMODE_SUBCOLOUR, 0, false},
    {TEXMODE_RECOLOUR, 0, false},   {TEXMODE_RECOLOUR_ROWS, 0, false},
};
// Runs at compile time, so a mode added to kAllTexModes without a row in kModeCases stops the
// build. It checks that direction only: a row whose mode is not in kAllTexModes goes unnoticed.
constexpr bool every_mode_has_a_case() {
    for (const int mode : kAllTexModes) {
        bool found = false;
        for (const ModeCase& m : kModeCases) found = found || m.mode == mode;
        if (!found) return false;
    }
    return true;
}
static_assert(every_mode_has_a_case(), "a case for every texture mode of kAllTexModes");

TEST(TexturedPoly, EveryModeOnEveryLayout) {
    constexpr int n = 6;
    const uint32_t colour = 0x3C9A5E, key = 0xC0FFEE, replacement = 0x12E456;
    const uint32_t table[n] = {0x102030, 0xF0E0D0, 0x00FF00, 0x808080, 0xFFFFFF, 0x010203};
    for (int type : kAllTypes) {
        for (const ModeCase& m : kModeCases) {
            for (bool keyed : {false, true}) {
                if (m.key_only && !keyed) continue;
                SCOPED_TRACE("type " + std::to_string(type) + " mode " + std::to_string(m.mode) + " param " +
                             std::to_string(m.amount) + (keyed ? " keyed" : ""));
                // The canvases are two pixels larger than the square each way, which leaves a
                // margin where a write past its right or bottom edge shows up.
                TexScene sc(type, n + 2, n + 2);
                sc.dest.canvas.randomise(static_cast<uint32_t>(type * 100 + m.mode));
                sc.tex.randomise(static_cast<uint32_t>(type * 7 + m.mode));
                // Matching texels go in even columns, at (0, 0), (2, 4) and (4, 2), and key texels
                // in odd columns, at (1, 3), (3, 3) and (5, 3). Neither set can therefore
                // overwrite the other.
                for (int i = 0; i < n; i += 2) sc.tex.set(i, (i * 5) % n, to_pixel(type, colour));
                if (keyed)
                    for (int i = 1; i < n; i += 2) sc.tex.set(i, (i * 3) % n, to_pixel(type, key));
                sc.bind_full();
                const auto before = sc.dest.canvas.snapshot();
                // Expected pixels are worked out before the draw, because the blending modes
                // combine the texel with the old destination pixel, which the call overwrites.
                std::vector<uint32_t> expected(n * n);
                for (int y = 0; y < n; ++y)
                    for (int x = 0; x < n; ++x) {
                        const uint32_t d = sc.dest.get(x, y), t = sc.tex.get(x, y);
                        const uint32_t repl = to_pixel(type, m.mode == TEXMODE_RECOLOUR ? replacement : table[y]);
                        // The key test comes first: a transparent texel keeps the old pixel d
                        // whatever the mode would have made of it.
                        expected[y * n + x] = keyed && t == to_pixel(type, key)
                                                  ? d
                                                  : reference_texture(type, m.mode, d, t, to_pixel(type, colour),
                                                                      repl, m.amount);
                    }
                // One parameter carries three kinds of value: a number for the numeric modes, a
                // colour word for TEXMODE_RECOLOUR, and the address of a table for
                // TEXMODE_RECOLOUR_ROWS. The table needs one entry for each row drawn, here rows 0
                // to 5.
                intptr_t param = m.amount;
                if (m.mode == TEXMODE_RECOLOUR) param = static_cast<intptr_t>(replacement);
                if (m.mode == TEXMODE_RECOLOUR_ROWS) param = reinterpret_cast<intptr_t>(table);
                quad_square(n, m.mode | (keyed ? TEXOPT_KEY : 0), key, colour, param);
                for (int y = 0; y < n; ++y)
                    for (int x = 0; x < n; ++x) ASSERT_EQ(sc.dest.get(x, y), expected[y * n + x]) << where_of(type, x, y);
                std::string where;
                EXPECT_TRUE(sc.dest.canvas.unchanged_except(before, [](int x, int y) { return x < n && y < n; }, &where))
                    << where;
            }
        }
    }
}

// What the mode checks turn a call into.
enum class Outcome { Nothing, Copy, Flat };

TEST(TexturedPoly, ModeChecksAndFlatFallbacks) {
    static const uint32_t row_table[8] = {};
    // The slot flag shows how far a call gets. Alpha at or below 0 and the flat fallbacks leave
    // slots 10 to 13, 100 and 101 alone, while an unknown mode or a null row table draws nothing
    // but still has them written.
    const struct {
        const char* what;
        int32_t options;
        intptr_t param;
        Outcome outcome;
        bool chains_written;  // debug slots 10 to 13, 100, 101
    } cases[] = {
        {"solid without key fills flat", TEXMODE_SOLID, 0, Outcome::Flat, false},
        {"alpha 0 draws nothing", TEXMODE_ALPHA, 0, Outcome::Nothing, false},
        {"alpha below 0 draws nothing", TEXMODE_ALPHA, -7, Outcome::Nothing, false},
        {"alpha 255 copies", TEXMODE_ALPHA, 255, Outcome::Copy, true},
        {"alpha 300 copies", TEXMODE_ALPHA, 300, Outcome::Copy, true},
        {"tint 0 without key fills flat", TEXMODE_TINT, 0, Outcome::Flat, false},
        {"tint 255 copies", TEXMODE_TINT, 255, Outcome::Copy, true},
        {"bit 1 is ignored", 2, 0, Outcome::Copy, true},
        {"12 is no mode", 12, 0, Outcome::Nothing, true},
        {"128 is no mode", 128, 0, Outcome::Nothing, true},
        {"256 is no mode", 256, 0, Outcome::Nothing, true},
        {"row table at address 0 draws nothing", TEXMODE_RECOLOUR_ROWS, 0, Outcome::Nothing, true},
        {"row table at address 0, keyed", TEXMODE_RECOLOUR_ROWS | TEXOPT_KEY, 0, Outcome::Nothing, true},
        // The table is read but no texel matches black here.
        {"row table present", TEXMODE_RECOLOUR_ROWS, reinterpret_cast<intptr_t>(row_table), Outcome::Copy, true},
    };
    const uint32_t colour = 0x000001;  // no texel of the texture below is this
    for (int type : kAllTypes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", type " + std::to_string(type));
            // Both scenes start from the same random destination, so equal snapshots at the end
            // prove that the textured call and the flat reference had the same effect, including
            // on the pixels around the square.
            TexScene sc(type, 8, 8), ref(type, 8, 8);
            sc.dest.canvas.randomise(5);
            ref.dest.canvas.randomise(5);
            // With a single texel value everywhere, a texture copy looks the same as a flat quad
            // of that value, so ZARN_Quad can serve as the reference.
            sc.tex.fill(to_pixel(type, 0x808080));
            sc.bind_full();
            preset_slots();
            quad_square(6, c.options, 0, colour, c.param);
            EXPECT_EQ(ZARN_GetDebug(1), 6);
            EXPECT_EQ(ZARN_GetDebug(99), 0);
            // Slots 11 and 101 stand in for the whole group. They are read before the reference
            // quad is drawn, so only the textured call can have set them.
            EXPECT_EQ(ZARN_GetDebug(11), c.chains_written ? -1 : kUntouched);
            EXPECT_EQ(ZARN_GetDebug(101), c.chains_written ? 0 : kUntouched);
            // Binding redirects drawing to the reference canvas, so it has to wait until the
            // textured call is done. For Outcome::Nothing no quad follows, and the reference keeps
            // its random start.
            ref.bind_full();
            if (c.outcome == Outcome::Flat) ZARN_Quad(0, 0, 6, 0, 6, 6, 0, 6, to_pixel(type, colour), DRAWMODE_COPY);
            if (c.outcome == Outcome::Copy) ZARN_Quad(0, 0, 6, 0, 6, 6, 0, 6, to_pixel(type, 0x808080), DRAWMODE_COPY);
            EXPECT_EQ(sc.dest.canvas.snapshot(), ref.dest.canvas.snapshot());
        }
    }
}

TEST(TexturedPoly, DebugSlotsOfRejectedPolygonsAndCountsOutOfRange) {
    TexScene sc(BUFTYPE_RGB565, 8, 8);
    sc.bind({0, 0, 8, 8});
    const auto before = sc.dest.canvas.snapshot();
    preset_slots();
    ZARN_TriT(8, 0, 0, 0, 12, 0, 4, 0, 8, 4, 0, 4, TEXMODE_COPY, 0, 0, 0);  // right of the viewport
    // The triangle covers x 8 to 12 and y 0 to 4, which shows that slots 0 and 1 hold the least
    // and greatest y, and slots 2 and 3 the least and greatest x. They are written even though the
    // polygon is rejected; the later slots are not.
    const int32_t expected[][2] = {{0, 0},           {1, 4},           {2, 8},           {3, 12},
                                   {99, 0},          {10, kUntouched}, {11, kUntouched}, {12, kUntouched},
                                   {13, kUntouched}, {100, kUntouched}, {101, kUntouched}};
    for (const auto& e : expected) EXPECT_EQ(ZARN_GetDebug(e[0]), e[1]) << "slot " << e[0];
    // A vertex count outside the range returns earlier still, before even the bounds slots are
    // written.
    for (int32_t count : {0, -1, MAX_POLY_VERTICES + 1}) {
        preset_slots();
        ZARN_DrawTexturedPoly(count, TEXMODE_COPY, 0, 0, 0);
        for (const auto& e : expected) EXPECT_EQ(ZARN_GetDebug(e[0]), kUntouched) << "count " << count;
    }
    EXPECT_EQ(sc.dest.canvas.snapshot(), before);
}

// The key per destination layout and source type code, as the stored texel
// it makes transparent (24-bit as 0xRRGGBB from bytes 0, 1, 2).
TEST(TexturedPoly, KeyPerLayoutAndSourceType) {
    // The drawn values are near misses or byte swaps of the transparent ones. For 5-5-5, key
    // 0xFF00FF becomes 0x7C1F, and 0xFC1F differs only in the unused top bit yet must be drawn. In
    // the 32-bit row the top byte counts in the same way.
    const struct {
        const char* what;
        int type, src_type;
        uint32_t key, transparent, drawn;
    } cases[] = {
        {"5-6-5", 1, 1, 0xFF00FF, 0xF81F, 0xF81E},
        {"5-5-5", 2, 2, 0xFF00FF, 0x7C1F, 0xFC1F},
        {"24-bit source: bytes 00 00 FF", 3, 3, 0x0000FF, 0x0000FF, 0xFF0000},
        {"24-bit destination, other source: bytes FF 00 00", 3, 4, 0x0000FF, 0xFF0000, 0x0000FF},
        {"32-bit", 4, 4, 0x00FF00, 0x00FF00, 0xFF00FF00},
        {"32-bit destination, 24-bit source", 4, 3, 0x0000FF, 0xFF0000, 0x0000FF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TexScene sc(c.type, 6, 6);
        sc.dest.canvas.randomise(9);
        // A chequerboard: texels with an odd x + y are transparent, the others drawn.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) sc.tex.set(x, y, (x + y) % 2 ? c.transparent : c.drawn);
        sc.bind_full();
        // Must follow bind_full, since it replaces the source set there. Memory and pitch stay the
        // same; only the type code changes, and in the mixed rows that code decides the byte order
        // of the key.
        ZARN_SetSrcBuffer(sc.tex.origin(), sc.tex.pitch(), c.src_type);
        const auto before = sc.dest.canvas.snapshot();
        quad_square(4, TEXMODE_COPY | TEXOPT_KEY, c.key, 0, 0);
        std::string where;
        EXPECT_TRUE(sc.dest.canvas.unchanged_except(
            before, [](int x, int y) { return x < 4 && y < 4 && (x + y) % 2 == 0; }, &where))
            << where;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                if ((x + y) % 2 == 0) {
                    // The check above only permits these pixels to change, so their new value
                    // needs its own comparison.
                    EXPECT_EQ(sc.dest.get(x, y), c.drawn) << where_of(c.type, x, y);
                }
    }
}

TEST(TexturedPoly, KeyOverEveryTexelLeavesTheDestinationInEveryMode) {
    static const uint32_t row_table[4] = {1, 2, 3, 4};
    const uint32_t key = 0x4080C0;
    for (int type : kAllTypes) {
        for (const ModeCase& m : kModeCases) {
            TexScene sc(type, 6, 6);
            sc.dest.canvas.randomise(3);
            sc.tex.fill(to_pixel(type, key));
            sc.bind_full();
            const auto before = sc.dest.canvas.snapshot();
            const intptr_t param =
                m.mode == TEXMODE_RECOLOUR_ROWS ? reinterpret_cast<intptr_t>(row_table) : intptr_t{m.amount};
            // The key is passed as the match colour too, so every texel qualifies for both
            // recolouring and transparency, and transparency has to win.
            quad_square(4, m.mode | TEXOPT_KEY, key, key, param);
            EXPECT_EQ(sc.dest.canvas.snapshot(), before) << "type " << type << " mode " << m.mode;
        }
    }
}

// Entry y of the table recolours row y, counted from row 0 of the
// destination; rows above view_y1 are not drawn.
TEST(TexturedPoly, RowTableEntryOfEachDrawnRow) {
    const uint32_t match = 0x00FF00;
    std::vector<uint32_t> table(20);  // exactly rows 0 to 19
    // Each row gets its own colour, and no channel overflows into the next: the largest is 19 *
    // 0x0C = 228. Row 10, for example, is 0x646E78.
    for (int y = 0; y < 20; ++y) table[y] = static_cast<uint32_t>(y * 0x0A0B0C);
    // With the viewport starting at row 15, rows 10 to 14 are clipped and row 15 must still use
    // entry 15, not restart at the first visible row.
    for (int view_y1 : {0, 15}) {
        for (int type : kAllTypes) {
            TexScene sc(type, 6, 24);
            sc.dest.canvas.fill(0);
            sc.tex.fill(to_pixel(type, match));
            sc.bind({0, view_y1, 6, 24});
            // The quad spans rows 10 to 19 while v runs from 0, so an index taken from the texel
            // row would pick entry 0 for row 10 and fail.
            ZARN_QuadT(0, 10, 0, 0, 4, 10, 4, 0, 4, 20, 4, 10, 0, 20, 0, 10, TEXMODE_RECOLOUR_ROWS, 0, match,
                       reinterpret_cast<intptr_t>(table.data()));
            for (int y = 0; y < 24; ++y) {
                const bool drawn = y >= 10 && y < 20 && y >= view_y1;
                EXPECT_EQ(sc.dest.get(2, y), drawn ? to_pixel(type, table[y]) : 0u)
                    << where_of(type, 2, y) << " view_y1 " << view_y1;
            }
        }
    }
}

}  // namespace
}  // namespace zarn_test
