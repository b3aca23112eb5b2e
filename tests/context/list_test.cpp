// SPDX-License-Identifier: MIT
// Call lists beyond the band families: overfull and unusable memory, phases
// of calls that cannot be cut by rows, the answers of value-returning calls
// while recording, and recording across a context switch.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "canvas.h"
#include "context_support.h"
#include "zarn.h"

namespace zarn_test {
namespace {

// Records library calls into host memory and checks that playing the list back, phase by phase and
// tile by tile, leaves the same bytes as making the calls directly. phase_mix builds the random
// calls for that comparison, and box supplies a plain call that rows can cut. The other tests pin
// down call counts, phase counts and the -1 answers. Several tests keep a copy of a canvas's
// bytes, since a recording must leave the pixels alone until ZARN_DrawListRows runs.
constexpr int kW = 96, kH = 80;

// The boxes differ by i, so a lost or reordered call shows in the bytes: box(1) spans (-7, -15) to
// (37, 42) and box(4) spans (2, 0) to (58, 48). The low ones start outside the canvas, so the
// caller must first set a viewport that fits the bound buffer.
void box(int i) { ZARN_Box(i * 3 - 10, i * 5 - 20, i * 7 + 30, i * 2 + 40, 0x103050u * static_cast<uint32_t>(i), 1); }

TEST(ListMemory, OverfullListsDrawNothingAndSaySo) {
    ZARN_Init_Lib();
    Canvas c(4, kW, kH);
    c.bind_dest();
    ZARN_SetBufferViewPort(0, 0, kW, kH);
    const std::vector<uint8_t> before = c.bytes();

    // Both lists have room for three calls. The fourth box overflows small, and the whole
    // recording is then unusable: the phase count and the draw both answer -1 instead of giving
    // the first three boxes.
    List exact(3), small(3);
    EXPECT_EQ(exact.record([] { box(1), box(2), box(3); }), 3);
    EXPECT_EQ(small.record([] { box(1), box(2), box(3), box(4); }), -1);
    EXPECT_EQ(c.bytes(), before) << "an overfull recording drew";
    EXPECT_EQ(ZARN_ListPhases(small.get()), -1);
    EXPECT_EQ(ZARN_DrawListRows(small.get(), 0, 0, kH), -1);
    EXPECT_EQ(c.bytes(), before);
    // Three plain boxes in one buffer can all be cut by rows, so they share phase 0, and rows 0 to
    // 80 of that phase are the complete drawing.
    EXPECT_EQ(ZARN_ListPhases(exact.get()), 1);
    EXPECT_EQ(ZARN_DrawListRows(exact.get(), 0, 0, kH), 0);
    EXPECT_NE(c.bytes(), before);

    EXPECT_EQ(ZARN_ListSize(-1), -1);
    // An empty list already takes more than 0 bytes, so INT32_MAX calls at even one byte each
    // would not fit an int32_t size.
    EXPECT_EQ(ZARN_ListSize(INT32_MAX), -1);
    EXPECT_GT(ZARN_ListSize(0), 0);
}

TEST(ListMemory, UnusableMemoryRecordsNothing) {
    ZARN_Init_Lib();
    Canvas direct(2, kW, kH), c(2, kW, kH);
    direct.bind_dest();
    ZARN_SetBufferViewPort(0, 0, kW, kH);
    box(2);
    c.bind_dest();
    EXPECT_EQ(ZARN_EndList(), -1) << "not recording";
    // One byte less than an empty list needs, so ZARN_BeginList cannot start a recording in it.
    std::vector<uint8_t> tiny(static_cast<size_t>(ZARN_ListSize(0)) - 1, 0);
    ZARN_BeginList(tiny.data(), static_cast<int32_t>(tiny.size()));
    box(2);  // drawn directly: nothing records
    EXPECT_EQ(ZARN_EndList(), -1);
    EXPECT_EQ(c.bytes(), direct.bytes());
    EXPECT_EQ(ZARN_DrawListRows(tiny.data(), 0, 0, kH), -1) << "not a list";
    EXPECT_EQ(ZARN_ListPhases(nullptr), -1);

    List list(4), other(4);
    ZARN_BeginList(list.get(), list.bytes());
    box(1);
    EXPECT_EQ(ZARN_DrawListRows(other.get(), 0, 0, kH), -1) << "a recording thread draws nothing";
    ZARN_BeginList(other.get(), other.bytes());  // ends the first
    // other receives no call before it is ended, so its count is 0. The first list keeps the box
    // recorded before the change and still has its one phase.
    EXPECT_EQ(ZARN_EndList(), 0);
    EXPECT_EQ(ZARN_ListPhases(list.get()), 1);
}

// Random calls that cannot all be cut by rows: unclipped writers inside the
// buffer, blits and textures whose source is the frame, effect blits, with
// clipped calls between them.
void phase_mix(RandomDraws& r, Canvas& frame, Canvas& sprite, Calls& calls) {
    // Arguments are drawn while the list is built, by init-captures that run in written order, and
    // the stored calls hold plain values. Two builds from equal seeds therefore differ only in
    // their canvas pointers. Those pointers are raw, so frame and sprite must outlive calls.
    const auto x = [&] { return r.range(0, kW - 1); };
    const auto y = [&] { return r.range(0, kH - 1); };
    const auto bind_frame_src = [&] {
        calls.push_back([o = frame.origin(), p = frame.pitch(), t = frame.type()] { ZARN_SetSrcBuffer(o, p, t); });
    };
    // Of the ten outcomes, 7, 8 and 9 fall to the clipped box. Cases 4, 5 and 6 push a source bind
    // as well, so one draw can add two entries to calls.
    switch (r.range(0, 9)) {
        case 0: calls.push_back([x1 = x(), y1 = y(), x2 = x(), y2 = y(), c = r.any()] { ZARN_WriteLine(x1, y1, x2, y2, c, 1); }); break;
        case 1: calls.push_back([x1 = x(), y1 = y(), c = r.any(), m = r.range(0, 2) * 16] { ZARN_DrawPixel(x1, y1, c, m); }); break;
        case 2: calls.push_back([y1 = y(), a = x(), b = x(), c = r.any()] { ZARN_DrawStrip(y1, a < b ? a : b, a < b ? b : a, c, 32); }); break;
        case 3: {
            // The centre stays a radius away from the edges: with rx = 20, cx runs from 20 to 75
            // and the ellipse covers columns 0 to 95 at most.
            const int rx = r.range(0, 20), ry = r.range(0, 20);
            calls.push_back([cx = r.range(rx, kW - 1 - rx), cy = r.range(ry, kH - 1 - ry), rx, ry, c = r.any(), fx = r.chance(2)] {
                if (fx)
                    ZARN_OpenEllipseFX(cx, cy, rx, ry, c, 64, 1);
                else
                    ZARN_FilledEllipseNC(cx, cy, rx, ry, c, 1);
            });
            break;
        }
        case 4:
            bind_frame_src();
            // The far corner of the source is cut to the frame: sx = 90 with w = 30 ends at 96,
            // not 120. The destination may hang over the edges and is left to clipping.
            calls.push_back([sx = x(), sy = y(), w = r.range(0, 30), h = r.range(0, 30), dx = r.range(-10, kW), dy = r.range(-10, kH)] {
                ZARN_Blit(sx, sy, sx + w < kW ? sx + w : kW, sy + h < kH ? sy + h : kH, dx, dy, 0);
            });
            break;
        case 5:
            bind_frame_src();
            calls.push_back([x0 = r.range(-20, kW + 20), y0 = r.range(-20, kH + 20), x1 = r.range(-20, kW + 20), y1 = r.range(-20, kH + 20),
                             u0 = x(), v0 = y(), u1 = x(), v1 = y(), u2 = x(), v2 = y()] {
                ZARN_TriT(x0, y0, u0, v0, x1, y1, u1, v1, (x0 + x1) / 2, kH - y0, u2, v2, TEXMODE_COPY, 0, 0, 0);
            });
            break;
        case 6:
            calls.push_back([o = sprite.origin(), p = sprite.pitch(), t = sprite.type()] { ZARN_SetSrcBuffer(o, p, t); });
            // A 12 by 12 piece that starts at 20 at most ends at 32, inside the 40 by 40 sprites
            // the caller passes.
            calls.push_back([sx = r.range(0, 20), sy = r.range(0, 20), dx = r.range(-10, kW), dy = r.range(-10, kH), c = r.any(), fx = r.chance(2) ? BLITFX_MOVE : BLITFX_COPY] {
                ZARN_BlitFX(sx, sy, sx + 12, sy + 12, dx, dy, 0, 0, fx, c, 0, 0);
            });
            break;
        default:
            calls.push_back([x1 = r.range(-20, kW + 20), y1 = r.range(-20, kH + 20), x2 = r.range(-20, kW + 20), y2 = r.range(-20, kH + 20), c = r.any(), m = r.chance(2) ? 1 : 32] {
                ZARN_Box(x1, y1, x2, y2, c, m);
            });
    }
}

TEST(ListPhases, CallsThatCannotBeCutAreDrawnWholeOnce) {
    for (int type = 1; type <= 4; ++type) {
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            // Seven tiles are dealt out below. One thread draws them in turn; with eight, each
            // tile has a thread of its own and the last thread gets none.
            for (int threads : {1, 8}) {
                SCOPED_TRACE("type " + std::to_string(type) + ", seed " + std::to_string(seed) + ", threads " +
                             std::to_string(threads));
                ZARN_Init_Lib();
                Canvas whole(type, kW, kH), tiled(type, kW, kH), whole_sprite(type, 40, 40), tiled_sprite(type, 40, 40);
                whole.randomise(seed), tiled.randomise(seed), whole_sprite.randomise(seed + 1), tiled_sprite.randomise(seed + 1);
                Calls wc, tc;
                // Equal seeds give both lists the same calls, each aimed at its own canvas and
                // sprite.
                RandomDraws wr(seed), tr(seed);
                for (int i = 0; i < 60; ++i) phase_mix(wr, whole, whole_sprite, wc), phase_mix(tr, tiled, tiled_sprite, tc);
                whole.bind_dest();
                ZARN_SetBufferViewPort(2, 3, kW - 1, kH - 2);
                play(wc);

                // Sized by tc.size() and not by 60, as one draw can push two calls. The 2 extra
                // entries hold the destination bind and the viewport call recorded ahead of them.
                List list(static_cast<int>(tc.size()) + 2);
                tiled.bind_dest();
                ZARN_SetBufferViewPort(2, 3, kW - 1, kH - 2);
                ASSERT_GT(list.record([&] { tiled.bind_dest(), ZARN_SetBufferViewPort(2, 3, kW - 1, kH - 2), play(tc); }), 0);
                EXPECT_GT(ZARN_ListPhases(list.get()), 3);
                std::mt19937 rng(seed);
                ASSERT_EQ(draw_list_in_tiles(list.get(), tiles_of(kH, 7, rng), threads), 0);
                EXPECT_EQ(tiled.bytes(), whole.bytes());
                EXPECT_EQ(tiled_sprite.bytes(), whole_sprite.bytes());
            }
        }
    }
}

TEST(ListPhases, PhasesFollowTheCallsThatCannotBeCut) {
    ZARN_Init_Lib();
    Canvas frame(4, kW, kH), sprite(4, 16, 16);
    frame.bind_dest();
    ZARN_SetBufferViewPort(0, 0, kW, kH);
    List list(16);
    const auto blit_from = [](Canvas& src) {
        ZARN_SetSrcBuffer(src.origin(), src.pitch(), src.type());
        ZARN_Blit(0, 0, 8, 8, 40, 40, 0);
    };
    list.record([&] {
        box(1);
        blit_from(sprite);                    // a separate source: cut with the box
        ZARN_WriteLine(0, 0, 10, 10, 5, 1);   // phase 1, whole
        ZARN_DrawPixel(3, 3, 7, 1);           // shares it
        box(2);                               // phase 2
        blit_from(frame);                     // phase 3: its source is the frame
        box(3);                               // phase 4
        // The source starts at the frame's row 60 and the v values reach 8, while the triangle
        // lands on rows 0 to 20. The rows differ, yet reading the frame's memory is enough to give
        // the call a phase of its own.
        ZARN_SetSrcBuffer(frame.origin() + 60 * frame.pitch(), frame.pitch(), 4);
        ZARN_TriT(0, 0, 0, 0, 50, 0, 8, 0, 0, 20, 0, 8, TEXMODE_COPY, 0, 0, 0);  // phase 5: reads rows of the frame
    });
    EXPECT_EQ(ZARN_ListPhases(list.get()), 6);

    // A second buffer over the frame's own rows, row 0 at the frame's row 30:
    // its rows are other tiles' rows of the frame, so it opens a phase.
    List overlap(8);
    overlap.record([&] {
        frame.bind_dest();
        box(1);
        ZARN_SetBuffer(frame.origin() + 30 * frame.pitch(), frame.pitch(), 4);
        // Row 0 is now the frame's row 30, so the height must shrink to 50 to end with the frame
        // at row 80.
        ZARN_SetBufferViewPort(0, 0, kW, kH - 30);
        box(2);
        ZARN_SetBuffer(sprite.origin(), sprite.pitch(), 4);
        ZARN_SetBufferViewPort(0, 0, 16, 16);
        box(3);  // a buffer of its own: same phase
    });
    EXPECT_EQ(ZARN_ListPhases(overlap.get()), 2);

    // Texture rows past 16 bits wrap: the rows read cannot be told, so the
    // call is drawn whole.
    List wrapped(8);
    wrapped.record([&] {
        frame.bind_dest();
        ZARN_SetBufferViewPort(0, 0, kW, kH);
        box(1);
        ZARN_SetSrcBuffer(sprite.origin(), sprite.pitch(), 4);
        // Modulo 65536 the v values are 0, 0 and 8, which lie within the 16 rows of the sprite.
        ZARN_TriT(0, 0, 0, 65536, 40, 0, 8, 65536, 0, 30, 0, 65536 + 8, TEXMODE_COPY, 0, 0, 0);
    });
    EXPECT_EQ(ZARN_ListPhases(wrapped.get()), 2);
    // A whole phase is drawn only by the tile whose y1 is 0.
    const std::vector<uint8_t> before = frame.bytes();
    // Phase 1 holds the line and the pixel. A tile that starts at row 1 skips them and still
    // returns 0, since leaving them to another tile is no error.
    EXPECT_EQ(ZARN_DrawListRows(list.get(), 1, 1, kH), 0);
    EXPECT_EQ(frame.bytes(), before);
    EXPECT_EQ(ZARN_DrawListRows(list.get(), 6, 0, kH), 0) << "no such phase: nothing to draw";
}

TEST(ListRecording, ValueCallsAnswerFromTheStateAsRecorded) {
    ZARN_Init_Lib();
    Canvas c(1, kW, kH), texture(1, 64, 64);
    c.randomise(3), texture.randomise(4);
    const auto textured = [&] {
        ZARN_SetSrcBuffer(texture.origin(), texture.pitch(), 1);
        ZARN_TriT(-5, 10, 0, 0, 70, 20, 60, 5, 20, 70, 10, 60, TEXMODE_COPY, 0, 0, 0);
        ZARN_Quad(5, 5, 60, 8, 50, 50, 2, 40, 0xFFFF, 1);
    };
    c.bind_dest();
    ZARN_SetBufferViewPort(0, 0, kW, kH);
    textured();
    int32_t direct[8];
    for (int k = 0; k < 4; ++k) direct[k] = ZARN_GetDebug(k), direct[4 + k] = ZARN_GetDebug(10 + k);
    const int32_t walk = Poly_GetFirstLeftVertex(2, 50, 4);
    const uint32_t point = ZARN_Point(1, 1);

    // With the slots cleared, the matches below must come from the recorded calls and not from
    // values the direct run left behind.
    for (int k = 0; k < 256; ++k) ZARN_SetDebug(k, 0);
    const std::vector<uint8_t> before = c.bytes();
    List list(16);
    ZARN_BeginList(list.get(), list.bytes());
    EXPECT_EQ(ZARN_SetInkAlpha(90), 90);
    EXPECT_EQ(ZARN_GetInkAlpha(), 90);
    textured();
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(ZARN_GetDebug(k), direct[k]) << "slot " << k;
        EXPECT_EQ(ZARN_GetDebug(10 + k), direct[4 + k]) << "slot " << 10 + k;
    }
    EXPECT_EQ(Poly_GetFirstLeftVertex(2, 50, 4), walk);
    // RGBForBuffer is given no buffer, so it has to go by the current destination. Getting the
    // full colour back shows that the bind to a type 4 canvas counts at once, although it is only
    // recorded.
    Canvas other(4, 8, 8);
    ZARN_SetBuffer(other.origin(), other.pitch(), 4);
    EXPECT_EQ(RGBForBuffer(0x123456, 0), 0x123456u) << "the destination type as recorded";
    // ZARN_Point reads the bound destination, so c must be bound again before it. The pixels are
    // still those of the direct run.
    c.bind_dest();
    ZARN_SetDebug(7, 1234);
    EXPECT_EQ(ZARN_GetDebug(7), 1234);
    EXPECT_EQ(ZARN_Point(1, 1), point) << "the buffer as it is";
    // The seven are the ink alpha, the three calls in textured, two destination binds and one
    // debug write. Calls that only answer a question take no entry.
    EXPECT_EQ(ZARN_EndList(), 7);
    EXPECT_EQ(c.bytes(), before);
    EXPECT_EQ(ZARN_GetInkAlpha(), 90) << "the state the calls left";
}

TEST(ListRecording, FollowsTheThreadAcrossContexts) {
    ZARN_Init_Lib();
    Canvas whole(4, kW, kH), tiled(4, kW, kH);
    Context ctx;
    // Starts and ends on the process-wide state. The last box therefore uses the buffer and
    // viewport set at the top, not the 10 to 50 viewport set in the context.
    const auto calls = [](Canvas& c, void* context) {
        c.bind_dest();
        ZARN_SetBufferViewPort(0, 0, kW, kH);
        box(1);
        ZARN_UseContext(context);
        c.bind_dest();
        ZARN_SetBufferViewPort(10, 10, 50, 50);
        ZARN_SetInkAlpha(60);
        ZARN_Box(0, 0, kW, kH, 0xFF0000, DRAWMODE_INKALPHA);
        ZARN_UseContext(nullptr);
        box(4);
    };
    calls(whole, ctx.get());
    // A second context in its starting state, so the recording does not inherit the ink alpha and
    // viewport that the direct run left in ctx.
    Context fresh;
    List list(16);
    // Two binds, two viewports, two context switches, one ink alpha and three boxes make 10. The
    // switches are entries like the others and do not end the recording.
    EXPECT_EQ(list.record([&] { calls(tiled, fresh.get()); }), 10);
    EXPECT_EQ(ZARN_CurrentContext(), nullptr);
    std::mt19937 rng(5);
    // Two threads share five tiles: one draws tiles 0, 2 and 4, the other 1 and 3.
    EXPECT_EQ(draw_list_in_tiles(list.get(), tiles_of(kH, 5, rng), 2), 0);
    EXPECT_EQ(tiled.bytes(), whole.bytes());
}

}  // namespace
}  // namespace zarn_test
