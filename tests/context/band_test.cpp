// SPDX-License-Identifier: MIT
// Banded frames: the frame's viewport cut into horizontal bands of uneven
// heights, one thread and one context per band with the band as its
// viewport, every thread playing the same random calls. For each clipped
// family the bytes equal those of the calls played once on the whole frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "canvas.h"
#include "context_support.h"
#include "zarn.h"

namespace zarn_test {
namespace {

// Coordinates for the calls are drawn relative to this size, and the recorded list is tiled over
// all kHeight rows.
constexpr int kWidth = 112, kHeight = 90;
constexpr int kTexSize = 64;      // texture coordinates stay in kTexLow..kTexHigh
// A margin of eight texels is left on each side of the 64-texel texture.
constexpr int kTexLow = 8, kTexHigh = 56;
constexpr int kFxCell = 24;       // each source-writing effect blit has a cell of its own
constexpr int kFxCells = 7;       // per side of the effect source: a cell per call
constexpr int kCallsPerFrame = 48;
// Each recorded effect blit uses up one cell: 7 * 7 = 49 cells serve 48 calls. More than 49 calls
// per frame need a larger kFxCells, or cells would run past the source canvas.
static_assert(kFxCells * kFxCells >= kCallsPerFrame);

// The memory a frame's calls touch: the destination, a texture per layout,
// the source of the effect blits and the row colour table.
struct Frame {
    // Recorded calls keep the origins of these canvases and the address of row_colours, so a frame
    // must stay alive and in place until its calls have been played.
    Canvas dest;
    std::vector<Canvas> textures;  // index type - 1
    Canvas fx_source;
    std::vector<uint32_t> row_colours;

    Frame(int type, uint32_t seed)
        : dest(type, kWidth, kHeight), fx_source(type, kFxCell * kFxCells, kFxCell * kFxCells),
          row_colours(kHeight) {
        // Each buffer gets its own offset from the seed, so their contents differ from one
        // another, while two frames built from the same type and seed start out equal. The
        // comparison at the end rests on that.
        dest.randomise(seed);
        for (int t = 1; t <= 4; ++t) {
            textures.emplace_back(t, kTexSize, kTexSize);
            textures.back().randomise(seed + 10u + static_cast<uint32_t>(t));
        }
        fx_source.randomise(seed + 20u);
        std::mt19937 rng(seed + 30u);
        for (auto& c : row_colours) c = rng();
    }
    // Valid for types 1 to 4 only; type 5 and the bytewise types are used solely by families that
    // bind no texture.
    Canvas& texture(int type) { return textures[static_cast<size_t>(type - 1)]; }
};

// Random arguments of the calls; coordinates reach past every side of the
// frame so that clipping is exercised.
class Args : public RandomDraws {
public:
    // The seed alone decides the draws; the frame only supplies addresses and texels. Two Args
    // with one seed on equal frames therefore yield the same calls on different memory.
    Args(uint32_t seed, int type, Frame& frame) : RandomDraws(seed), type_(type), frame_(frame) {}
    int x() { return range(-24, kWidth + 24); }
    int y() { return range(-24, kHeight + 24); }
    uint32_t colour() { return any(); }
    // The last entry, 3, is a mode checked_rules.c expects to be reported as unknown, so banding
    // is also tried with it. The remainder's divisor must follow the table's length.
    int mode() {
        static constexpr int kModes[] = {1, 2, 16, 32, 64, 128, 256, 512, 1024, 3};
        return kModes[rng()() % 10];
    }
    int tex() { return range(kTexLow, kTexHigh); }
    // Fixed point with 16 fraction bits. The largest value is 56 * 65536 + 65535 = 3735551, just
    // below texel 57, so the fraction cannot carry it to the texture's edge.
    int tex_fixed() { return tex() * 65536 + range(0, 65535); }
    int type() const { return type_; }
    Frame& frame() { return frame_; }
    // Numbers start at 0 in each Args, so both sides of a comparison hand the same cell to the
    // same call.
    int next_cell() { return cells_++; }

private:
    int cells_ = 0;
    int type_;
    Frame& frame_;
};

using Family = void (*)(Args&, Calls&);

// Settings that drawing reads, changed between calls like any other call.
void maybe_ink_alpha(Args& a, Calls& calls) {
    // The range goes past both ends of 0..255. The value is drawn while recording, not while
    // playing, so every band sets the same alpha at the same point.
    if (a.chance(6)) calls.push_back([alpha = a.range(-10, 270)] { ZARN_SetInkAlpha(alpha); });
}

// Records binding `src` as the source.
void bind_src(Calls& calls, Canvas& src) {
    // Origin, pitch and type are copied into the call, so playing it needs the canvas's memory but
    // not the reference passed here.
    calls.push_back(
        [origin = src.origin(), pitch = src.pitch(), type = src.type()] { ZARN_SetSrcBuffer(origin, pitch, type); });
}

void bind_texture(Args& a, Calls& calls, int type) { bind_src(calls, a.frame().texture(type)); }

void boxes(Args& a, Calls& calls) {
    maybe_ink_alpha(a, calls);
    // The captures are evaluated now and stored as plain numbers. Drawing inside the body instead
    // would give each band different arguments and let threads share one generator. The corners
    // are independent, so x1 may exceed x2.
    calls.push_back([x1 = a.x(), y1 = a.y(), x2 = a.x(), y2 = a.y(), c = a.colour(), m = a.mode()] {
        ZARN_Box(x1, y1, x2, y2, c, m);
    });
}

void ellipses(Args& a, Calls& calls) {
    maybe_ink_alpha(a, calls);
    // All values are drawn before the shape is chosen, whether or not that shape uses them.
    const int cx = a.x(), cy = a.y(), rx = a.range(0, 70), ry = a.range(0, 70), m = a.mode();
    const uint32_t c = a.colour();
    switch (a.range(0, 5)) {
        case 0: calls.push_back([=] { ZARN_FilledEllipse(cx, cy, rx, ry, c, m); }); break;
        // An odd radius also sets the mode's low bit: mode 16 with rx = 7 becomes 17. The circle
        // below takes the bit from ry, which it has no other use for.
        case 1: calls.push_back([=] { ZARN_Ellipse(cx, cy, rx, ry, c, m | (rx & 1)); }); break;
        case 2: calls.push_back([=] { ZARN_Circle(cx, cy, rx, c, m | (ry & 1)); }); break;
        case 3: calls.push_back([=] { ZARN_OpenEllipse(cx, cy, rx, ry, c, m); }); break;
        case 4: calls.push_back([=] { ZARN_OpenCircle(cx, cy, rx, c, m); }); break;
        default: calls.push_back([=] { ZARN_OpenEllipseFX(cx, cy, rx, ry, c, m, 0); }); break;
    }
}

void shaded_boxes(Args& a, Calls& calls) {
    calls.push_back([x1 = a.x(), y1 = a.y(), x2 = a.x(), y2 = a.y(), c0 = a.colour(), c1 = a.colour(),
                     c2 = a.colour(), c3 = a.colour()] { ZARN_ShadeBox(x1, y1, x2, y2, c0, c1, c2, c3); });
}

void strips(Args& a, Calls& calls) {
    // Only the first call binds the texture. That is enough because a list is filled by one family
    // alone, and none of those testing for an empty list binds another source later.
    if (calls.empty()) bind_texture(a, calls, a.type());
    switch (a.range(0, 3)) {
        case 0:
            // Texture coordinates are in fixed point here, unlike the whole texels of the polygon
            // calls, and xa may lie to the right of xb.
            calls.push_back([xa = a.x(), ua = a.tex_fixed(), va = a.tex_fixed(), xb = a.x(), ub = a.tex_fixed(),
                             vb = a.tex_fixed(), y = a.y()] { ZARN_HoriTextureStrip(xa, ua, va, xb, ub, vb, y); });
            break;
        case 1:
            calls.push_back([ya = a.y(), ua = a.tex_fixed(), va = a.tex_fixed(), yb = a.y(), ub = a.tex_fixed(),
                             vb = a.tex_fixed(), x = a.x()] { ZARN_VertTextureStrip(ya, ua, va, yb, ub, vb, x); });
            break;
        case 2:
            calls.push_back([xa = a.x(), ca = a.colour(), xb = a.x(), cb = a.colour(), y = a.y()] {
                ZARN_HoriGouraudStrip(xa, ca, xb, cb, y);
            });
            break;
        default:
            calls.push_back([ya = a.y(), ca = a.colour(), yb = a.y(), cb = a.colour(), x = a.x()] {
                ZARN_VertGouraudStrip(ya, ca, yb, cb, x);
            });
    }
}

void flat_polygons(Args& a, Calls& calls) {
    maybe_ink_alpha(a, calls);
    // Four free corners are drawn even for a triangle, which ignores the last. Nothing orders
    // them, so either winding, crossed quads and thin slivers all occur.
    const int x0 = a.x(), y0 = a.y(), x1 = a.x(), y1 = a.y(), x2 = a.x(), y2 = a.y(), x3 = a.x(), y3 = a.y();
    const uint32_t p = a.colour();
    const int m = a.mode();
    if (a.chance(2))
        calls.push_back([=] { ZARN_Tri(x0, y0, x1, y1, x2, y2, p, m); });
    else
        calls.push_back([=] { ZARN_Quad(x0, y0, x1, y1, x2, y2, x3, y3, p, m); });
}

void gouraud_polygons(Args& a, Calls& calls) {
    const int x0 = a.x(), y0 = a.y(), x1 = a.x(), y1 = a.y(), x2 = a.x(), y2 = a.y(), x3 = a.x(), y3 = a.y();
    const uint32_t c0 = a.colour(), c1 = a.colour(), c2 = a.colour(), c3 = a.colour();
    // The coin toss is made while recording, so the choice between triangle and quad is fixed for
    // every band that plays the call.
    if (a.chance(2))
        calls.push_back([=] { ZARN_TriG(x0, y0, c0, x1, y1, c1, x2, y2, c2, 0); });
    else
        calls.push_back([=] { ZARN_QuadG(x0, y0, c0, x1, y1, c1, x2, y2, c2, x3, y3, c3, 0); });
}

// Vertex positions and texture coordinates of one textured triangle or quad.
struct TexVertices {
    // Always four vertices; triangles leave the last unused. The field extra holds either a shade
    // level or the bits of a colour, as tex_vertices is asked.
    int x[4], y[4], u[4], v[4], extra[4];
};

TexVertices tex_vertices(Args& a, bool colours) {
    TexVertices t{};
    for (int k = 0; k < 4; ++k) {
        t.x[k] = a.x();
        t.y[k] = a.y();
        t.u[k] = a.tex();
        t.v[k] = a.tex();
        // Colours are stored as int and cast back by the caller. Shades are either exactly 255 or
        // lie in -20..280, past both ends of the byte range.
        t.extra[k] = colours ? static_cast<int>(a.colour()) : (a.chance(4) ? 255 : a.range(-20, 280));
    }
    return t;
}

void textured_polygons(Args& a, Calls& calls) {
    if (calls.empty()) bind_texture(a, calls, a.type());
    static constexpr int kModes[] = {TEXMODE_COPY,  TEXMODE_ALPHA,     TEXMODE_HALF,      TEXMODE_ADD,
                                     TEXMODE_SUB,   TEXMODE_SCALE,     TEXMODE_SOLID,     TEXMODE_TINT,
                                     TEXMODE_ADDCOLOUR, TEXMODE_SUBCOLOUR, TEXMODE_RECOLOUR, TEXMODE_RECOLOUR_ROWS};
    // The divisor has to match the number of entries in kModes; a smaller one would silently leave
    // modes untested.
    const int mode = kModes[a.rng()() % 12];
    const int options = mode | (a.chance(2) ? TEXOPT_KEY : 0);
    // The key is a texel of the texture, so keyed pixels really occur.
    const uint32_t key = a.frame().texture(a.type()).get(a.tex(), a.tex());
    const uint32_t colour = a.colour();
    // What param means depends on the mode: an address for row recolouring, a colour for plain
    // recolouring, otherwise a number in 0..300. The address is that of this side's own frame, so
    // the two sides pass different pointers to equal tables.
    const intptr_t param = mode == TEXMODE_RECOLOUR_ROWS ? reinterpret_cast<intptr_t>(a.frame().row_colours.data())
                           : mode == TEXMODE_RECOLOUR     ? static_cast<intptr_t>(colour)
                                                          : a.range(0, 300);
    const TexVertices t = tex_vertices(a, false);
    if (a.chance(2))
        calls.push_back([=] {
            ZARN_TriT(t.x[0], t.y[0], t.u[0], t.v[0], t.x[1], t.y[1], t.u[1], t.v[1], t.x[2], t.y[2], t.u[2], t.v[2],
                      options, key, colour, param);
        });
    else
        calls.push_back([=] {
            ZARN_QuadT(t.x[0], t.y[0], t.u[0], t.v[0], t.x[1], t.y[1], t.u[1], t.v[1], t.x[2], t.y[2], t.u[2], t.v[2],
                       t.x[3], t.y[3], t.u[3], t.v[3], options, key, colour, param);
        });
}

void shaded_textured_polygons(Args& a, Calls& calls) {
    if (calls.empty()) bind_texture(a, calls, a.type());
    const int options = a.chance(2) ? 0 : a.range(1, 3);
    const uint32_t key = a.frame().texture(a.type()).get(a.tex(), a.tex());
    const TexVertices t = tex_vertices(a, false);
    // Although s is a reference, capturing it by copy stores a copy of the array it refers to, so
    // the recorded calls do not depend on this function's local t.
    const auto& s = t.extra;
    if (a.chance(2))
        calls.push_back([=] {
            ZARN_TriTI(t.x[0], t.y[0], t.u[0], t.v[0], s[0], t.x[1], t.y[1], t.u[1], t.v[1], s[1], t.x[2], t.y[2],
                       t.u[2], t.v[2], s[2], options, key);
        });
    else
        calls.push_back([=] {
            ZARN_QuadTI(t.x[0], t.y[0], t.u[0], t.v[0], s[0], t.x[1], t.y[1], t.u[1], t.v[1], s[1], t.x[2], t.y[2],
                        t.u[2], t.v[2], s[2], t.x[3], t.y[3], t.u[3], t.v[3], s[3], options, key);
        });
}

void gouraud_textured_polygons(Args& a, Calls& calls) {
    if (calls.empty()) bind_texture(a, calls, a.type());
    static constexpr int kModes[] = {0, TEXMODE_GOURAUD_HALF, TEXMODE_GOURAUD_ADD};
    const int options = kModes[a.rng()() % 3] | (a.chance(2) ? TEXOPT_KEY : 0);
    const uint32_t key = a.frame().texture(a.type()).get(a.tex(), a.tex());
    const TexVertices t = tex_vertices(a, true);
    // Undoes the cast made in tex_vertices. This helper refers to the local t, so it is used only
    // here; the recorded calls get the finished values c0 to c3.
    const auto c = [&t](int k) { return static_cast<uint32_t>(t.extra[k]); };
    const uint32_t c0 = c(0), c1 = c(1), c2 = c(2), c3 = c(3);
    if (a.chance(2))
        calls.push_back([=] {
            ZARN_TriTG(t.x[0], t.y[0], t.u[0], t.v[0], c0, t.x[1], t.y[1], t.u[1], t.v[1], c1, t.x[2], t.y[2], t.u[2],
                       t.v[2], c2, options, key);
        });
    else
        calls.push_back([=] {
            ZARN_QuadTG(t.x[0], t.y[0], t.u[0], t.v[0], c0, t.x[1], t.y[1], t.u[1], t.v[1], c1, t.x[2], t.y[2],
                        t.u[2], t.v[2], c2, t.x[3], t.y[3], t.u[3], t.v[3], c3, options, key);
        });
}

// Plain and converting copies from the textures of every layout.
void blits(Args& a, Calls& calls) {
    // The texture is bound anew for each blit, as its layout is picked per call and often differs
    // from the destination's, which makes the copy a converting one.
    bind_texture(a, calls, a.range(1, 4));
    // Starts lie in 0..63 and ends from two before the start up to 64, so empty and reversed
    // rectangles occur while none passes the texture: sx = 63 gives an end of 61..64.
    const int sx = a.range(0, kTexSize - 1), sy = a.range(0, kTexSize - 1);
    calls.push_back([sx, sy, ex = a.range(sx - 2, kTexSize), ey = a.range(sy - 2, kTexSize), dx = a.x(),
                     dy = a.y(), halve = a.range(0, 2)] { ZARN_Blit(sx, sy, ex, ey, dx, dy, halve); });
}

// Effect blits. Move, add and subtract write the source pixels paired with
// the clipped destination, so each call takes a source cell no other call
// reads: bands then never read what another band writes.
void effect_blits(Args& a, Calls& calls) {
    static constexpr int kEffects[] = {BLITFX_COPY, BLITFX_MOVE, BLITFX_ADD, BLITFX_ADD | 1, BLITFX_SUB,
                                       BLITFX_SUB | 1, 7};
    const int cell = a.next_cell();
    // Cells are numbered row by row: cell 10 is column 3, row 1, so its corner is (72, 24) and it
    // covers 72..96 by 24..48.
    const int cx = (cell % kFxCells) * kFxCell, cy = (cell / kFxCells) * kFxCell;
    bind_src(calls, a.frame().fx_source);
    if (a.chance(3)) calls.push_back([on = a.range(0, 3)] { ZARN_SetMMXState(on); });
    // The start is at most 12 into the cell and the end between 10 and 24, so the rectangle may be
    // empty or reversed by up to two but never reaches a neighbouring cell.
    const int sx = cx + a.range(0, kFxCell / 2), sy = cy + a.range(0, kFxCell / 2);
    calls.push_back([sx, sy, ex = cx + a.range(kFxCell / 2 - 2, kFxCell), ey = cy + a.range(kFxCell / 2 - 2, kFxCell),
                     dx = a.x(), dy = a.y(), fx = kEffects[a.rng()() % 7], c = a.colour()] {
        ZARN_BlitFX(sx, sy, ex, ey, dx, dy, 0, 0, fx, c, 0, 0);
    });
}

// Binds the frame's destination with viewport v and plays the calls on the
// calling thread's state.
void play_on(Frame& f, const Viewport& v, const Calls& calls) {
    // Binding comes before the viewport, since checked_rules.c expects a newly bound buffer to
    // have an empty viewport. These two library calls are the extra two that the list test adds to
    // its count.
    f.dest.bind_dest();
    ZARN_SetBufferViewPort(v.x1, v.y1, v.x2, v.y2);
    play(calls);
}

// Cuts rows y1..y2 into `count` bands of random, uneven heights (at least 1).
std::vector<Viewport> bands_of(const Viewport& v, int count, std::mt19937& rng) {
    std::vector<int> cuts;
    // Draws distinct cuts strictly between y1 and y2; repeats are thrown away, as they would make
    // an empty band. For rows 5..85 a cut lies in 6..84. The height must be at least 2, and count
    // no more than the height, or the loop cannot finish. The views used here have at least 74
    // rows and at most 7 bands.
    while (static_cast<int>(cuts.size()) < count - 1) {
        const int c = v.y1 + 1 + static_cast<int>(rng() % static_cast<uint32_t>(v.y2 - v.y1 - 1));
        if (std::find(cuts.begin(), cuts.end(), c) == cuts.end()) cuts.push_back(c);
    }
    std::sort(cuts.begin(), cuts.end());
    // With both ends added, each band ends where the next begins, so every row belongs to exactly
    // one: cuts 30 and 60 in rows 5..85 give 5..30, 30..60 and 60..85.
    cuts.insert(cuts.begin(), v.y1);
    cuts.push_back(v.y2);
    std::vector<Viewport> bands;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) bands.push_back({v.x1, cuts[i], v.x2, cuts[i + 1]});
    return bands;
}

// One family with the destination types it is run on; the name becomes part of the test's name.
struct FamilyCase {
    const char* name;
    Family family;
    std::vector<int> types;
};

// GoogleTest finds this through the argument's namespace and prints the name in place of the
// object's raw bytes, so it has to stay in the same namespace as FamilyCase.
void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.name; }

class BandedFrame : public ::testing::TestWithParam<FamilyCase> {};

// Builds two equal frames, records the same calls for each, plays one set on this thread and the
// other on one thread per band, then compares destination and effect source byte for byte.
TEST_P(BandedFrame, EqualsTheWholeFrame) {
    const FamilyCase& fc = GetParam();
    ZARN_Init_Lib();
    for (int type : fc.types) {
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(std::string(fc.name) + ", type " + std::to_string(type) + ", seed " + std::to_string(seed));
            Frame whole(type, seed), banded(type, seed);
            // View and bands have a generator of their own, so changing how they are chosen does
            // not shift the arguments the calls are recorded with.
            std::mt19937 rng(seed * 7919u);
            // Each side is moved in by 0 to 8, leaving at least 96 by 74 pixels. Braces evaluate
            // their values from left to right, so the same seed gives the same view.
            const Viewport view{static_cast<int>(rng() % 9), static_cast<int>(rng() % 9),
                            kWidth - static_cast<int>(rng() % 9), kHeight - static_cast<int>(rng() % 9)};
            const std::vector<Viewport> bands = bands_of(view, 2 + static_cast<int>(rng() % 6), rng);

            // The calls address the frame they were recorded on; each side
            // records its own from the same seed.
            Calls whole_calls, banded_calls;
            Args wa(seed, type, whole), ba(seed, type, banded);
            for (int i = 0; i < kCallsPerFrame; ++i) {
                fc.family(wa, whole_calls);
                fc.family(ba, banded_calls);
            }
            // Unequal lists would mean the two sides had drawn their random values out of step,
            // and comparing the frames would then say nothing about banding.
            ASSERT_EQ(whole_calls.size(), banded_calls.size());

            play_on(whole, view, whole_calls);
            // The calls just played may have left another ink alpha on this thread, which would
            // carry over into the next seed's whole frame.
            ZARN_SetInkAlpha(255);
            ZARN_Init_Lib();
            // The threads share the recorded calls, which they only read, and one destination,
            // where each band's viewport confines it to its own rows.
            on_threads_with_contexts(static_cast<int>(bands.size()),
                                     [&](int i) { play_on(banded, bands[static_cast<size_t>(i)], banded_calls); });

            std::string where;
            // Exempts no pixel, so the banded canvas must match the whole frame's bytes
            // everywhere, including outside the view.
            const auto same = [](int, int) { return false; };
            EXPECT_TRUE(banded.dest.unchanged_except(whole.dest.bytes(), same, &where)) << "destination " << where;
            EXPECT_TRUE(banded.fx_source.unchanged_except(whole.fx_source.bytes(), same, &where))
                << "effect source " << where;
        }
    }
}

// The same calls recorded into a list and drawn in tiles of uneven heights
// covering the buffer, on one thread and on eight: the bytes of the calls
// drawn directly.
TEST_P(BandedFrame, ListInTilesEqualsTheWholeFrame) {
    const FamilyCase& fc = GetParam();
    ZARN_Init_Lib();
    for (int type : fc.types) {
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            for (int threads : {1, 8}) {
                SCOPED_TRACE(std::string(fc.name) + ", type " + std::to_string(type) + ", seed " +
                             std::to_string(seed) + ", threads " + std::to_string(threads));
                Frame whole(type, seed), tiled(type, seed);
                // A different multiplier from the banded test's gives other views for the same
                // seeds.
                std::mt19937 rng(seed * 104729u);
                const Viewport view{static_cast<int>(rng() % 9), static_cast<int>(rng() % 9),
                                    kWidth - static_cast<int>(rng() % 9), kHeight - static_cast<int>(rng() % 9)};
                Calls whole_calls, tiled_calls;
                Args wa(seed, type, whole), ta(seed, type, tiled);
                for (int i = 0; i < kCallsPerFrame; ++i) {
                    fc.family(wa, whole_calls);
                    fc.family(ta, tiled_calls);
                }
                ZARN_SetInkAlpha(255);
                ZARN_Init_Lib();
                play_on(whole, view, whole_calls);

                // Playing the whole frame may have changed the ink alpha, and the list has to be
                // recorded from the same starting state.
                ZARN_SetInkAlpha(255);
                ZARN_Init_Lib();
                // Room for every recorded call plus the binding and viewport that play_on adds.
                // This works because each entry of a Calls list makes exactly one library call; a
                // family pushing an entry that makes two would break the count checked below.
                List list(static_cast<int>(tiled_calls.size()) + 2);
                // A copy of the bytes, not a reference, so that it can show whether recording
                // alone already drew.
                const std::vector<uint8_t> before = tiled.dest.bytes();
                ASSERT_EQ(list.record([&] { play_on(tiled, view, tiled_calls); }),
                          static_cast<int32_t>(tiled_calls.size()) + 2);
                ASSERT_EQ(tiled.dest.bytes(), before) << "recording drew";
                // The 2 to 10 tiles divide all 90 rows of the buffer, not just the view; the view
                // itself was recorded in the list by play_on.
                ASSERT_EQ(draw_list_in_tiles(list.get(), tiles_of(kHeight, 2 + static_cast<int>(rng() % 9), rng),
                                             threads),
                          0);

                std::string where;
                const auto same = [](int, int) { return false; };
                EXPECT_TRUE(tiled.dest.unchanged_except(whole.dest.bytes(), same, &where)) << "destination " << where;
                EXPECT_TRUE(tiled.fx_source.unchanged_except(whole.fx_source.bytes(), same, &where))
                    << "effect source " << where;
            }
        }
    }
}

// The textured families use the destination type to choose a texture, so this list must stay
// within 1 to 4. Families that need no texture name their extra types themselves.
const std::vector<int> kLayouts = {1, 2, 3, 4};

// Every family listed runs through both tests above. The closing lambda turns its name into the
// test's suffix, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Families, BandedFrame,
    ::testing::Values(FamilyCase{"Boxes", &boxes, kLayouts}, FamilyCase{"Ellipses", &ellipses, kLayouts},
                      FamilyCase{"ShadedBoxes", &shaded_boxes, {1, 2, 3, 4, BUFTYPE_RGB32_BYTEWISE, BUFTYPE_RGB24_BYTEWISE}},
                      FamilyCase{"Strips", &strips, kLayouts}, FamilyCase{"FlatPolygons", &flat_polygons, kLayouts},
                      FamilyCase{"GouraudPolygons", &gouraud_polygons, {1, 2, 3, 4, 5}},
                      FamilyCase{"TexturedPolygons", &textured_polygons, kLayouts},
                      FamilyCase{"ShadedTexturedPolygons", &shaded_textured_polygons, kLayouts},
                      FamilyCase{"GouraudTexturedPolygons", &gouraud_textured_polygons, kLayouts},
                      FamilyCase{"Blits", &blits, kLayouts}, FamilyCase{"EffectBlits", &effect_blits, kLayouts}),
    [](const ::testing::TestParamInfo<FamilyCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace zarn_test
