// SPDX-License-Identifier: MIT
// Destination codes outside a function's table write nothing: one row per
// export, each a call that draws in its own destination codes. Both buffers
// are checked whole, sentinel guards included.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "canvas.h"
#include "reference.h"
#include "zarn.h"

namespace zarn_test {
namespace {

// Codes outside 1 to 4, the shaded box's two among them.
const std::vector<int32_t> kForeign = {0, 5, 6, -1, 44, 333, INT32_MIN};
// The Gouraud polygons also draw into code 5, as 32-bit words.
const std::vector<int32_t> kForeignToGouraud = {0, 6, -1, 44, 333, INT32_MIN};
// The shaded box also draws into codes 44 and 333.
const std::vector<int32_t> kForeignToShadeBox = {0, 5, 33, 43, 45, 332, 334, -1, INT32_MIN};

constexpr int32_t kCopy = DRAWMODE_COPY;
constexpr int32_t kU = 2 * 65536, kV = 3 * 65536;

// The call takes no arguments and binds no buffers, so a test must bind destination and source
// before running it. The name only labels failure messages.
struct Row {
    const char* name;
    const std::vector<int32_t>* codes;
    std::function<void()> call;
};

// Both tests run this table, so a new row has two demands to meet: leave a 16 by 16 canvas
// untouched under its foreign codes, and change it under each of the four buffer types. A figure
// placed wholly off the canvas would pass the first and fail the second.
const Row kRows[] = {
    {"ZARN_DrawPixel", &kForeign,
     [] {
         // The modes run one after another on the same canvas with one comparison at the end, so a
         // failure message does not tell which mode wrote.
         for (int mode : kAllModes) ZARN_DrawPixel(3, 3, 0xFFFFFF, mode);
     }},
    {"ZARN_Dot", &kForeign, [] { ZARN_Dot(3, 3, 0xFFFFFF, kCopy); }},
    {"ZARN_DrawStrip", &kForeign, [] { ZARN_DrawStrip(3, 1, 12, 0xFFFFFF, kCopy); }},
    {"ZARN_Box", &kForeign, [] { ZARN_Box(1, 1, 12, 12, 0xFFFFFF, DRAWMODE_ADD); }},
    {"ZARN_WriteLine", &kForeign,
     [] {
         // A shallow slope (5 across, 3 down), a steep one (3 across, 5 down) and a flat line, so
         // that each direction of travel meets the foreign codes.
         ZARN_WriteLine(0, 0, 5, 3, 0x123456, kCopy);
         ZARN_WriteLine(0, 0, 3, 5, 0x123456, kCopy);
         ZARN_WriteLine(0, 2, 5, 2, 0x123456, kCopy);
     }},
    {"ZARN_WriteDrawModeLine", &kForeign, [] { ZARN_WriteDrawModeLine(0, 0, 5, 3, 0x123456, DRAWMODE_XOR); }},
    {"ZARN_FilledEllipse", &kForeign, [] { ZARN_FilledEllipse(8, 8, 5, 3, 0xFFFFFF, kCopy); }},
    {"ZARN_FilledEllipseNC", &kForeign, [] { ZARN_FilledEllipseNC(8, 8, 5, 3, 0xFFFFFF, kCopy); }},
    {"ZARN_OpenEllipseFX", &kForeign,
     [] {
         ZARN_OpenEllipseFX(8, 8, 5, 3, 0xFFFFFF, kCopy, 0);
         ZARN_OpenEllipseFX(8, 8, 5, 3, 0xFFFFFF, DRAWMODE_ADD, 1);
     }},
    {"ZARN_OpenEllipse", &kForeign, [] { ZARN_OpenEllipse(8, 8, 5, 3, 0xFFFFFF, DRAWMODE_HALF); }},
    {"ZARN_OpenCircle", &kForeign, [] { ZARN_OpenCircle(8, 8, 4, 0xFFFFFF, kCopy); }},
    {"ZARN_Ellipse", &kForeign,
     [] {
         ZARN_Ellipse(8, 8, 5, 3, 0xFFFFFF, kCopy);
         ZARN_Ellipse(8, 8, 5, 3, 0xFFFFFF, DRAWMODE_ADD + DRAWMODE_COPY);
     }},
    {"ZARN_Circle", &kForeign,
     [] {
         ZARN_Circle(8, 8, 4, 0xFFFFFF, kCopy);
         // Radius 20 around (8, 8) reaches from -12 to 28, past all four edges of the 0 to 16
         // viewport, whereas radius 4 stays within 4 to 12.
         ZARN_Circle(8, 8, 20, 0xFFFFFF, kCopy);  // clipped
     }},
    {"ZARN_ShadeBox", &kForeignToShadeBox, [] { ZARN_ShadeBox(0, 0, 16, 16, 0xFFFFFF, 0x123456, 0xFF00FF, 0x00FF00); }},
    {"ZARN_HoriTextureStrip", &kForeign, [] { ZARN_HoriTextureStrip(0, 0, 0, 8, kU, kV, 2); }},
    {"ZARN_VertTextureStrip", &kForeign, [] { ZARN_VertTextureStrip(0, 0, 0, 8, kU, kV, 2); }},
    {"ZARN_HoriGouraudStrip", &kForeign, [] { ZARN_HoriGouraudStrip(0, 0xFFFFFF, 8, 0x123456, 2); }},
    {"ZARN_VertGouraudStrip", &kForeign, [] { ZARN_VertGouraudStrip(0, 0xFFFFFF, 8, 0x123456, 2); }},
    {"ZARN_Tri, ZARN_Quad, ZARN_DrawPoly", &kForeign,
     [] {
         ZARN_Tri(1, 1, 12, 2, 4, 12, 0xFFFFFF, kCopy);
         ZARN_Quad(1, 1, 12, 1, 12, 12, 1, 12, 0xFFFFFF, DRAWMODE_SUB);
         // This call passes no coordinates, so what it draws depends on state set before it. Keep
         // it after the four-corner call.
         ZARN_DrawPoly(4, 0xFFFFFF, kCopy);
     }},
    {"ZARN_TriG, ZARN_QuadG, ZARN_DrawGouraudPoly", &kForeignToGouraud,
     [] {
         ZARN_TriG(1, 1, 0xFF0000, 12, 2, 0x00FF00, 4, 12, 0x0000FF, 0);
         ZARN_QuadG(1, 1, 0xFF0000, 12, 1, 0x00FF00, 12, 12, 0x0000FF, 1, 12, 0xFFFFFF, 0);
         ZARN_DrawGouraudPoly(4, 0);
     }},
    {"ZARN_TriT, ZARN_QuadT, ZARN_DrawTexturedPoly", &kForeign,
     [] {
         // The braces give the elements one common type, without which the list's type could not
         // be deduced.
         for (int32_t options : {int32_t{TEXMODE_COPY}, int32_t{TEXMODE_COPY | TEXOPT_KEY}, int32_t{TEXMODE_ADD}}) {
             ZARN_TriT(1, 1, 0, 0, 12, 2, 10, 0, 4, 12, 0, 10, options, 0xFF00FF, 0x808080, 0);
             ZARN_QuadT(1, 1, 0, 0, 12, 1, 10, 0, 12, 12, 10, 10, 1, 12, 0, 10, options, 0xFF00FF, 0x808080, 0);
             ZARN_DrawTexturedPoly(4, options, 0xFF00FF, 0x808080, 0);
         }
     }},
    {"ZARN_TriTI, ZARN_QuadTI, ZARN_DrawTexturedShadedPoly", &kForeign,
     [] {
         ZARN_TriTI(1, 1, 0, 0, 100, 12, 2, 10, 0, 200, 4, 12, 0, 10, 50, 0, 0xFF00FF);
         ZARN_QuadTI(1, 1, 0, 0, 100, 12, 1, 10, 0, 200, 12, 12, 10, 10, 50, 1, 12, 0, 10, 70, 0, 0xFF00FF);
         ZARN_DrawTexturedShadedPoly(4, 0, 0xFF00FF);
     }},
    {"ZARN_TriTG, ZARN_QuadTG, ZARN_DrawTexturedGouraudPoly", &kForeign,
     [] {
         ZARN_TriTG(1, 1, 0, 0, 0xFF0000, 12, 2, 10, 0, 0x00FF00, 4, 12, 0, 10, 0x0000FF, TEXMODE_GOURAUD_ADD, 0);
         ZARN_QuadTG(1, 1, 0, 0, 0xFF0000, 12, 1, 10, 0, 0x00FF00, 12, 12, 10, 10, 0x0000FF, 1, 12, 0, 10, 0xFFFFFF,
                     TEXMODE_GOURAUD_ADD, 0);
         ZARN_DrawTexturedGouraudPoly(4, TEXMODE_GOURAUD_ADD, 0);
     }},
    {"ZARN_Blit", &kForeign,
     [] {
         ZARN_Blit(0, 0, 10, 10, 2, 2, 0);
         ZARN_Blit(0, 0, 10, 10, 2, 2, 1);
     }},
    {"ZARN_BlitFX", &kForeign,
     [] {
         for (int32_t effect : {int32_t{BLITFX_COPY}, int32_t{BLITFX_MOVE}, int32_t{BLITFX_ADD}, int32_t{BLITFX_SUB}})
             ZARN_BlitFX(0, 0, 10, 10, 2, 2, 0, 0, effect, 0x101010, 0, 0);
     }},
};

TEST(WriteNothing, DestinationCodesOutsideEachFunctionsTable) {
    ZARN_Init_Lib();
    for (const Row& row : kRows) {
        for (const int32_t code : *row.codes) {
            for (const bool mmx : {false, true}) {
                // New canvases for each case keep a stray write under one code or MMX state from
                // showing up in the next. The differing seeds fill source and destination
                // differently, so copied pixels would show.
                Canvas dest(BUFTYPE_RGB32, 16, 16), src(BUFTYPE_RGB32, 16, 16);
                dest.randomise(3);
                src.randomise(4);
                const std::vector<uint8_t> dest_before = dest.snapshot(), src_before = src.snapshot();
                // The memory is a real 32-bit canvas and only the code is foreign, so a function
                // that drew regardless would change bytes the comparison covers.
                ZARN_SetBuffer(dest.origin(), dest.pitch(), code);
                // The viewport spans the whole canvas, so clipping cannot be the reason that
                // nothing was drawn.
                ZARN_SetBufferViewPort(0, 0, 16, 16);
                src.bind_src();
                ZARN_SetMMXState(mmx);
                row.call();
                // EXPECT rather than ASSERT, so after one mismatch the remaining rows, codes and
                // MMX states are still checked.
                EXPECT_EQ(dest.bytes(), dest_before) << row.name << " code " << code << " mmx " << mmx;
                EXPECT_EQ(src.bytes(), src_before) << row.name << " code " << code << " mmx " << mmx;
            }
        }
    }
    // The loops end with MMX switched on, and the setting would otherwise carry over into tests
    // run later in the same process.
    ZARN_SetMMXState(0);
}

// The same calls draw into each buffer type, so the rows above are not
// empty for want of a visible figure.
TEST(WriteNothing, EachRowDrawsIntoTheBufferTypes) {
    ZARN_Init_Lib();
    for (const Row& row : kRows) {
        for (const int32_t type : {BUFTYPE_RGB565, BUFTYPE_RGB555, BUFTYPE_RGB24, BUFTYPE_RGB32}) {
            Canvas dest(type, 16, 16), src(type, 16, 16);
            dest.randomise(3);
            src.randomise(4);
            const std::vector<uint8_t> before = dest.snapshot();
            dest.bind_dest_full();
            src.bind_src();
            row.call();
            // One changed byte is enough, so for a row with several calls this shows that at least
            // one of them drew, not that each did.
            EXPECT_NE(dest.bytes(), before) << row.name << " type " << type;
        }
    }
}

}  // namespace
}  // namespace zarn_test
