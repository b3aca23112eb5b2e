// SPDX-License-Identifier: MIT
// The checked library's reports are true: over random calls in random states
// (destination and source types, viewports, ink alpha, modes, options,
// effects), every call it reports as drawing nothing leaves both buffers
// unchanged. Arguments stay inside the caller's duties (unclipped writers
// and texture coordinates inside the buffers), so every call is safe; the
// duty rules themselves are exercised by checked_rules.c. stderr goes to a
// file, read back after every call (report_log.h).
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "report_log.h"
#include "zarn.h"

namespace {

// A row has room for 40 four-byte pixels, so the pitch is 160 bytes and stays the same for every
// type that random_state binds. Each buffer is therefore 40 * 160 = 6400 bytes.
constexpr int kSide = 40, kPitch = kSide * 4;
// The two _before arrays are the copies main takes just ahead of each call; sizing them with
// sizeof keeps the later memcmp over the whole buffers.
uint8_t dest[kSide * kPitch], src[kSide * kPitch], dest_before[sizeof dest], src_before[sizeof src];
// Its address is handed to the library as a texture parameter, so main fills it before the first
// random call.
uint32_t row_table[kSide];

// The generator's whole state. It has to be non-zero, since xorshift turns zero into zero forever,
// and a fixed start lets a failing run be repeated with the same build.
uint64_t seed = 0x2545F4914F6CDD1Dull;
// A 64-bit xorshift step; the result is taken from bits 16 to 47 of the new state.
uint32_t next() {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return static_cast<uint32_t>(seed >> 16);
}
// Both ends are included: range(-8, 48) has a span of 57, so the remainder 0..56 becomes -8..48.
// It needs lo <= hi, as hi == lo - 1 would divide by zero.
int32_t range(int32_t lo, int32_t hi) { return lo + static_cast<int32_t>(next() % static_cast<uint32_t>(hi - lo + 1)); }
// The length comes from the array's type, so tables can grow without a count to update. A value
// listed twice is picked twice as often.
template <class T, std::size_t N>
T pick(const T (&values)[N]) {
    return values[next() % N];
}

// Anywhere near the buffer: the clipped calls' coordinates.
int32_t near() { return range(-8, kSide + 8); }
// Inside the buffer: the unclipped writers' and the texture coordinates.
int32_t in() { return range(0, kSide - 1); }

// Single bits come first, then zero, combined bits and larger values. Mode 3 is one that
// checked_rules.c expects to be reported as unknown.
constexpr int32_t kModes[] = {1, 2, 16, 32, 64, 128, 256, 512, 1024, 0, 3, 17, 33, 48, 2048, 4096};
constexpr int32_t kOptions[] = {0,    1,    4,    5,    8,     16,    32,    64,    1024, 1025, 2048, 2049,
                                4096, 8192, 16384, 32768, 32769, 256, 512, 513, 2,     3,     12,    6};
constexpr int32_t kEffects[] = {0, 1, 2, 3, 64, 65, 66, 128, 129, 256};
// Types 1 to 4 are listed twice, so 8 of 13 picks bind one of them and the remaining picks try
// other numbers.
constexpr int32_t kDestTypes[] = {1, 2, 3, 4, 1, 2, 3, 4, 0, 5, 7, 44, 333};
constexpr int32_t kSrcTypes[] = {1, 2, 3, 4, 4, 4, 0, 7};

// A figure of radii (rx, ry) about (cx, cy) wholly inside the buffer.
void inner_ellipse(int32_t& cx, int32_t& cy, int32_t& rx, int32_t& ry) {
    // Radii come first because the centre's limits depend on them. With rx = 12, cx lies in
    // 12..27, so the figure spans columns 0..39 at most; with rx = 0, cx may be any column.
    rx = range(0, 12);
    ry = range(0, 12);
    cx = range(rx, kSide - 1 - rx);
    cy = range(ry, kSide - 1 - ry);
}

// Makes one library call in the current state. The arguments many cases share are drawn before the
// switch, and each of its 26 outcomes is equally likely, default standing for 25.
void random_call() {
    // One draw shifted up by 16 is merged with another, so the top byte varies as well as the
    // colour bytes.
    const uint32_t colour = next() | (next() << 16);
    const int32_t mode = pick(kModes);
    const int32_t options = pick(kOptions);
    // In the row recolouring mode this value is an address, so it may only be 0 or the real table;
    // a small number from range would be read through as a pointer. The mask drops the two low
    // option bits before comparing, so the table is also passed when those are set. One call in
    // four passes 0 whatever the mode.
    const intptr_t param = next() % 4 == 0 ? 0 : (options & ~3) == TEXMODE_RECOLOUR_ROWS ? reinterpret_cast<intptr_t>(row_table) : range(-2, 300);
    int32_t cx, cy, rx, ry;
    switch (next() % 26) {
        case 0: ZARN_DrawPixel(in(), in(), colour, mode); break;
        case 1: ZARN_Dot(near(), near(), colour, mode); break;
        case 2: ZARN_DrawStrip(in(), in(), in() + 1, colour, mode); break;
        case 3: ZARN_Box(near(), near(), near(), near(), colour, mode); break;
        case 4: ZARN_WriteLine(in(), in(), in(), next() % 2 ? 5 : in(), colour, mode); break;
        case 5: ZARN_WriteDrawModeLine(in(), in(), in(), in(), colour, mode); break;
        case 6: ZARN_FilledEllipse(near(), near(), range(-2, 20), range(-2, 20), colour, mode); break;
        case 7:
            inner_ellipse(cx, cy, rx, ry);
            ZARN_FilledEllipseNC(cx, cy, rx, ry, colour, mode);
            break;
        case 8:
            inner_ellipse(cx, cy, rx, ry);
            // With 1 as last argument the figure is kept wholly inside the buffer; with 0 its
            // centre and radii may reach past the edges or be negative.
            if (next() % 2)
                ZARN_OpenEllipseFX(cx, cy, rx, ry, colour, mode, 1);
            else
                ZARN_OpenEllipseFX(near(), near(), range(-2, 20), range(-2, 20), colour, mode, 0);
            break;
        case 9: ZARN_OpenEllipse(near(), near(), range(-2, 20), range(-2, 20), colour, mode); break;
        case 10: ZARN_Circle(near(), near(), range(-2, 20), colour, mode); break;
        case 11: ZARN_Ellipse(near(), near(), range(-2, 20), range(-2, 20), colour, mode); break;
        case 12: ZARN_ShadeBox(near(), near(), near(), near(), colour, ~colour, colour >> 3, colour << 5); break;
        // Four corner colours are derived from the one drawn, so the corners nearly always differ.
        case 13: ZARN_HoriTextureStrip(near(), in() << 16, in() << 16, near(), in() << 16, in() << 16, near()); break;
        // Texture coordinates are 16.16 fixed point here: texel 39 is passed as 39 << 16 =
        // 2555904.
        case 14: ZARN_VertGouraudStrip(near(), colour, near(), ~colour, near()); break;
        case 15: ZARN_Tri(near(), near(), near(), near(), near(), near(), colour, mode); break;
        case 16: ZARN_DrawPoly(range(-1, 12), colour, mode); break;
        // Counts run from negative through zero to past the limit; checked_rules.c expects 11 to
        // be reported as poly-count.
        case 17: ZARN_QuadG(near(), near(), colour, near(), near(), ~colour, near(), near(), colour >> 4, near(), near(), 0, 0); break;
        case 18: ZARN_DrawGouraudPoly(range(-1, 12), 0); break;
        case 19:
            ZARN_TriT(near(), near(), in(), in(), near(), near(), in(), in(), near(), near(), in(), in(), options, colour,
                      ~colour, param);
            break;
        case 20:
            ZARN_QuadTI(near(), near(), in(), in(), range(-10, 300), near(), near(), in(), in(), range(-10, 300), near(),
                        near(), in(), in(), range(-10, 300), near(), near(), in(), in(), range(-10, 300), options & 1,
                        colour);
            break;
        case 21:
            ZARN_TriTI(near(), near(), in(), in(), 255, near(), near(), in(), in(), 255, near(), near(), in(), in(), 255,
                       options, colour);
            break;
        case 22:
            ZARN_TriTG(near(), near(), in(), in(), colour, near(), near(), in(), in(), ~colour, near(), near(), in(), in(),
                       0, options, colour);
            break;
        case 23: ZARN_DrawTexturedPoly(range(-1, 12), options, colour, ~colour, param); break;
        case 24: {
            // The end corner may lie up to two before the start, giving empty and reversed
            // rectangles, but never past the buffer: x1 = 40 gives an end of 38..40.
            const int32_t x1 = range(0, kSide), y1 = range(0, kSide);
            ZARN_Blit(x1, y1, range(x1 - 2, kSide), range(y1 - 2, kSide), near(), near(), range(-1, 2));
            break;
        }
        default: {
            const int32_t x1 = range(0, kSide), y1 = range(0, kSide);
            ZARN_BlitFX(x1, y1, range(x1 - 2, kSide), range(y1 - 2, kSide), near(), near(), 0, 0, pick(kEffects),
                        colour, 0, 0);
            break;
        }
    }
}

// Picks the bindings and settings that the next eight calls run under.
void random_state() {
    const int32_t type = pick(kDestTypes);
    // A null destination is passed only together with type 0; every other type gets the real
    // buffer, since a call that did draw would write through the pointer.
    ZARN_SetBuffer(type == 0 && next() % 2 ? nullptr : dest, kPitch, type);
    ZARN_SetSrcBuffer(src, kPitch, pick(kSrcTypes));
    const int32_t x = range(0, 32), y = range(0, 32);
    // The viewport is set after the buffer because checked_rules.c expects a fresh binding to have
    // an empty one. It never leaves the buffer, and each axis is forced to zero size about one
    // time in six, so the empty case is met often.
    ZARN_SetBufferViewPort(x, y, next() % 6 == 0 ? x : range(x, kSide), next() % 6 == 0 ? y : range(y, kSide));
    constexpr int32_t kAlphas[] = {0, 255, 128, 1, 77};
    ZARN_SetInkAlpha(pick(kAlphas));
}

// Rules that only name a broken duty; the call may still draw.
bool draws_nothing(const char* line) {
    // The colon and space on both sides match how a report line sets off its rule name, so a rule
    // is not found inside a longer name.
    static const char* const kDuties[] = {": outside-viewport: ", ": source-layout: ", ": source-width: ",
                                          ": null-buffer: "};
    for (const char* d : kDuties)
        if (std::strstr(line, d)) return false;
    // Any rule not listed above counts as a promise that nothing was drawn. A new rule whose call
    // may still draw has to be added to the list, or main will count its reports as false.
    return true;
}

}  // namespace

int main() {
    if (!report_log_open("checked_truth.log")) {
        std::printf("cannot write checked_truth.log\n");
        return 1;
    }
    for (uint32_t& e : row_table) e = next();
    ZARN_Init_Lib();
    int reported = 0, failures = 0;
    static char text[1 << 14];
    // Five failures end the run early, which keeps the output short when one fault repeats.
    for (int i = 0; i < 20000 && failures < 5; ++i) {
        if (i % 8 == 0) random_state();
        // Fresh noise before every call makes a stray write show up: over a uniform buffer,
        // writing the colour already there would go unnoticed.
        for (uint8_t& b : dest) b = static_cast<uint8_t>(next());
        for (uint8_t& b : src) b = static_cast<uint8_t>(next());
        // The copies must be taken after the refill and before the call, so that any difference is
        // the call's doing.
        std::memcpy(dest_before, dest, sizeof dest);
        std::memcpy(src_before, src, sizeof src);
        random_call();
        const int lines = report_log_read(text, sizeof text);
        if (lines > 1) {
            std::printf("FAIL: one call wrote %d reports:\n%s", lines, text);
            ++failures;
        }
        reported += lines == 1;
        // The source is compared too, since some effect blits write to it and a report of nothing
        // drawn covers both buffers.
        if (lines == 1 && draws_nothing(text) &&
            (std::memcmp(dest, dest_before, sizeof dest) != 0 || std::memcmp(src, src_before, sizeof src) != 0)) {
            std::printf("FAIL: reported as drawing nothing, but it drew:\n%s", text);
            ++failures;
        }
    }
    std::printf("%d calls reported, %d false reports\n", reported, failures);
    // A run without a single report also fails, as it would have put no report to the test.
    return failures != 0 || reported == 0;
}
