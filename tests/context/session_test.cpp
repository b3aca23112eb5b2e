// SPDX-License-Identifier: MIT
// Threads drawing at once: each thread runs random sessions of every export
// on its own context and buffers, and its bytes, results and debug slots
// equal those of the same session run alone on the process-wide state. The
// ThreadSanitizer run of the test command runs this suite.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "canvas.h"
#include "context_support.h"
#include "zarn.h"

namespace zarn_test {
namespace {

// Runs the same seeded sequence of library calls twice, first on several threads and then alone,
// and compares the outcome. SessionMemory holds what a session draws into, reads from and gets
// back as answers, so two of them built from the same type and seed start equal and can be
// compared at the end. Session makes the calls and moves between a primary and a secondary
// context. The seed decides the draws and no library answer feeds back into them, so both runs
// issue the same calls. The threads are joined before the alone runs begin.
constexpr int kW = 80, kH = 60, kTex = 64;
constexpr int kCalls = 160;

// Everything one session draws into and reads, and what its calls return.
struct SessionMemory {
    Canvas dest;
    std::vector<std::unique_ptr<Canvas>> sources;  // a 64x64 source per layout
    // One colour for each of the kH rows, handed over by address for TEXMODE_RECOLOUR_ROWS in
    // textured().
    std::vector<uint32_t> row_colours;
    // 64 bits hold signed and unsigned 32-bit answers alike without changing their value.
    std::vector<int64_t> results;

    // The contents follow from type and seed alone, so the threaded copy and the alone copy start
    // byte for byte equal. The sources take seeds seed * 5 + 1 to seed * 5 + 4, which is 6 to 9
    // for seed 1 and 11 to 14 for seed 2, so sessions with different seeds share none.
    SessionMemory(int type, uint32_t seed) : dest(type, kW, kH), row_colours(kH) {
        dest.randomise(seed);
        for (int t = 1; t <= 4; ++t) {
            sources.push_back(std::make_unique<Canvas>(t, kTex, kTex));
            sources.back()->randomise(seed * 5u + static_cast<uint32_t>(t));
        }
        std::mt19937 rng(seed + 99u);
        for (auto& c : row_colours) c = rng();
    }
    // The sources are compared as well, to catch a call that writes to the canvas it reads from.
    // Results must match in order and number.
    bool operator==(const SessionMemory& o) const {
        if (dest.bytes() != o.dest.bytes() || results != o.results) return false;
        for (size_t i = 0; i < sources.size(); ++i)
            if (sources[i]->bytes() != o.sources[i]->bytes()) return false;
        return true;
    }
};

// Puts the calling thread's state where a fresh context starts, through the
// exports alone (the vertex store's entries 0 to 3 are the only ones any
// export writes; the two textured quads store every field of them).
void reset_state() {
    ZARN_Init_Lib();
    ZARN_SetBuffer(nullptr, 0, 0);
    ZARN_SetSrcBuffer(nullptr, 0, 0);
    ZARN_SetBufferViewPort(0, 0, 0, 0);
    ZARN_SetInkAlpha(255);
    // With no buffer bound and an empty viewport, only the vertices these quads store matter. The
    // debug slots are cleared after them, so nothing a drawing call may leave there survives.
    ZARN_QuadTI(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ZARN_QuadTG(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (int i = 0; i < DEBUG_SLOT_COUNT; ++i) ZARN_SetDebug(i, 0);
}

// One session: `seed` decides every call and argument. `primary` is the
// state the session starts on (null: the process-wide one); `secondary` is a
// context of the session's own that it switches to and back from.
class Session : RandomDraws {
public:
    // The memory and both contexts are borrowed and must outlive the session. secondary has to
    // point to a block of context size, since run() initialises it.
    Session(uint32_t seed, SessionMemory& m, void* primary, void* secondary)
        : RandomDraws(seed), m_(m), primary_(primary), secondary_(secondary) {}

    // A primary that is not null must already be initialised; only the process-wide state is reset
    // here. The secondary is initialised on each run, which lets one block serve many sessions.
    // The debug slots, ink alpha and MMX state of both are logged at the end, so a stray write
    // that changed no pixel still shows. The thread is left on the process-wide state, not on the
    // context it came with.
    void run() {
        ZARN_UseContext(primary_);
        if (!primary_) reset_state();
        ZARN_InitContext(secondary_);
        bind_dest(m_.dest.type());
        set_viewport();
        bind_src(m_.dest.type());
        for (int i = 0; i < kCalls; ++i) call();
        for (void* s : {primary_, secondary_}) {
            ZARN_UseContext(s);
            for (int k = 0; k < DEBUG_SLOT_COUNT; ++k) log(ZARN_GetDebug(k));
            log(ZARN_GetInkAlpha());
            log(ZARN_GetMMXState());
        }
        ZARN_UseContext(nullptr);
    }

private:
    // Up to 20 pixels past either edge: x runs from -20 to 100 for a width of 80.
    int cx() { return range(-20, kW + 20); }  // clipped coordinates
    int cy() { return range(-20, kH + 20); }
    int ux() { return range(0, kW - 1); }  // coordinates of the unclipped writers
    int uy() { return range(0, kH - 1); }
    int tex() { return range(0, kTex - 1); }
    int mode() {
        static constexpr int kModes[] = {1, 2, 16, 32, 64, 128, 256, 512, 1024, 7};
        // The first pair of brackets fetches the generator, the second draws from it.
        return kModes[rng()() % 10];
    }
    // Any viewport inside the destination, corners in any order.
    void set_viewport() { ZARN_SetBufferViewPort(range(0, kW), range(0, kH), range(0, kW), range(0, kH)); }
    void log(int64_t v) { m_.results.push_back(v); }
    // The type is passed on its own so that the same memory can be bound under another code, as
    // cases 25 and 33 do.
    void bind_dest(int type) { ZARN_SetBuffer(m_.dest.origin(), m_.dest.pitch(), type); }
    // Sources are stored from type 1 up, so type 3 sits at index 2. Only 1 to 4 may be passed.
    void bind_src(int type) { m_.sources[static_cast<size_t>(type - 1)]->bind_src(); }
    // The source whose layout is the destination's, as textures need.
    void bind_texture() { bind_src(m_.dest.type()); }

    void call() {
        const int dt = m_.dest.type();
        // Picks one of 45 outcomes. Calls that read a source bind it first and so do not depend on
        // what an earlier call bound. C++ leaves the evaluation order of function arguments open,
        // so which draw reaches which argument may differ between compilers; the runs compared
        // here go through the same compiled code.
        switch (range(0, 44)) {
            case 0: ZARN_Init_Lib(); break;
            case 1: log(CPU_CheckMMX()); break;
            case 2: log(ZARN_SetMMXState(range(0, 3))); break;
            case 3: log(ZARN_GetMMXState()); break;
            // Drawing from -10 to 300 goes past both ends of 0 to 255, so the handling of such
            // values is compared too.
            case 4: log(ZARN_SetInkAlpha(range(-10, 300))); break;
            case 5: log(ZARN_GetInkAlpha()); break;
            case 6: set_viewport(); break;
            // Indices from -2 to 257 reach past both ends of the 256 slots.
            case 7: ZARN_SetDebug(range(-2, 257), static_cast<int32_t>(any())); break;
            case 8: log(ZARN_GetDebug(range(-2, 257))); break;
            // The outcome of the comparison is logged and not the address, as the two runs have
            // their canvases in different memory.
            case 9: log(ZARN_BankPTR(m_.dest.origin()) == m_.dest.origin()); break;
            case 10: {
                const uint32_t c = any();
                log(RGBto656(c)), log(RGBto555(c)), log(RGBForBuffer(c, 0));
                log(RGBR(c)), log(RGBG(c)), log(RGBB(c));
                break;
            }
            case 11: log(ZARN_Point(cx(), cy())); break;
            case 12: ZARN_DrawPixel(ux(), uy(), any(), mode()); break;
            case 13: ZARN_Dot(cx(), cy(), any(), mode()); break;
            case 14: ZARN_DrawStrip(uy(), ux(), ux(), any(), mode()); break;
            case 15: ZARN_Box(cx(), cy(), cx(), cy(), any(), mode()); break;
            case 16: ZARN_WriteLine(ux(), uy(), ux(), uy(), any(), mode()); break;
            case 17: ZARN_WriteDrawModeLine(ux(), uy(), ux(), uy(), any(), mode()); break;
            case 18: ZARN_FilledEllipse(cx(), cy(), range(0, 40), range(0, 40), any(), mode()); break;
            case 19: {
                // With rx = 15 and ry = 10 the centre lies in columns 15 to 64 and rows 10 to 49,
                // so the ellipse stays within 0 to 79 and 0 to 59.
                const int rx = range(0, 15), ry = range(0, 15);
                ZARN_FilledEllipseNC(range(rx, kW - 1 - rx), range(ry, kH - 1 - ry), rx, ry, any(), mode());
                break;
            }
            case 20: {
                const int rx = range(0, 15), ry = range(0, 15);
                // The last argument goes with the coordinates: with 1 the centre keeps the shape
                // inside the buffer, with 0 it may hang over the edges.
                if (chance(2))
                    ZARN_OpenEllipseFX(range(rx, kW - 1 - rx), range(ry, kH - 1 - ry), rx, ry, any(), mode(), 1);
                else
                    ZARN_OpenEllipseFX(cx(), cy(), rx, ry, any(), mode(), 0);
                break;
            }
            case 21: ZARN_OpenEllipse(cx(), cy(), range(0, 40), range(0, 40), any(), mode()); break;
            case 22: ZARN_OpenCircle(cx(), cy(), range(0, 40), any(), mode()); break;
            case 23: ZARN_Ellipse(cx(), cy(), range(0, 40), range(0, 40), any(), mode() | range(0, 1)); break;
            case 24: ZARN_Circle(cx(), cy(), range(0, 40), any(), mode() | range(0, 1)); break;
            case 25: {
                // The shaded box also draws into its own codes 44 and 333.
                const int t = dt == 4 && chance(2) ? BUFTYPE_RGB32_BYTEWISE : dt == 3 && chance(2) ? BUFTYPE_RGB24_BYTEWISE : dt;
                bind_dest(t);
                ZARN_ShadeBox(cx(), cy(), cx(), cy(), any(), any(), any(), any());
                // Later calls count on the buffer being bound under its own type, so the other
                // code lasts for this one call.
                bind_dest(dt);
                break;
            }
            case 26:
                bind_texture();
                // The shift puts a whole texel number above 16 low bits: texel 63 becomes 4128768.
                ZARN_HoriTextureStrip(cx(), tex() << 16, tex() << 16, cx(), tex() << 16, tex() << 16, cy());
                break;
            case 27:
                bind_texture();
                ZARN_VertTextureStrip(cy(), tex() << 16, tex() << 16, cy(), tex() << 16, tex() << 16, cx());
                break;
            case 28: ZARN_HoriGouraudStrip(cx(), any(), cx(), any(), cy()); break;
            case 29: ZARN_VertGouraudStrip(cy(), any(), cy(), any(), cx()); break;
            // No vertices are passed in. The answer comes from those that earlier polygon calls
            // stored, so it would show another thread's writes to them.
            case 30: log(Poly_GetFirstLeftVertex(range(-1, 10), cy(), range(0, 11))); break;
            case 31: log(Poly_GetFirstRightVertex(range(-1, 10), cy(), range(0, 11))); break;
            case 32:
                // One in three, then one in two of the rest, gives each form a third of the draws.
                // ZARN_DrawPoly gets only a count and works on the stored vertices, so its pixels
                // depend on the calls before it.
                if (chance(3))
                    ZARN_DrawPoly(range(0, 11), any(), mode());
                else if (chance(2))
                    ZARN_Tri(cx(), cy(), cx(), cy(), cx(), cy(), any(), mode());
                else
                    ZARN_Quad(cx(), cy(), cx(), cy(), cx(), cy(), cx(), cy(), any(), mode());
                break;
            case 33: {
                // Gouraud polygons also draw into code 5 where the layout is 16-bit.
                const int t = dt <= 2 && chance(3) ? 5 : dt;
                bind_dest(t);
                if (chance(3))
                    ZARN_DrawGouraudPoly(range(0, 11), 0);
                else if (chance(2))
                    ZARN_TriG(cx(), cy(), any(), cx(), cy(), any(), cx(), cy(), any(), 0);
                else
                    ZARN_QuadG(cx(), cy(), any(), cx(), cy(), any(), cx(), cy(), any(), cx(), cy(), any(), 0);
                bind_dest(dt);
                break;
            }
            case 34: textured(); break;
            case 35: {
                bind_texture();
                // The shade values below run from -9 to 270, past both ends of a byte.
                const int opt = range(0, 2);
                const uint32_t key = any() & 0xFF00FF;
                if (chance(3))
                    ZARN_DrawTexturedShadedPoly(range(0, 11), opt, key);
                else if (chance(2))
                    ZARN_TriTI(cx(), cy(), tex(), tex(), range(-9, 270), cx(), cy(), tex(), tex(), range(-9, 270), cx(),
                               cy(), tex(), tex(), range(-9, 270), opt, key);
                else
                    ZARN_QuadTI(cx(), cy(), tex(), tex(), range(-9, 270), cx(), cy(), tex(), tex(), range(-9, 270), cx(),
                                cy(), tex(), tex(), range(-9, 270), cx(), cy(), tex(), tex(), range(-9, 270), opt, key);
                break;
            }
            case 36: {
                bind_texture();
                static constexpr int kTints[] = {0, TEXMODE_GOURAUD_HALF, TEXMODE_GOURAUD_ADD, 3};
                const int opt = kTints[rng()() % 4] | range(0, 1);
                const uint32_t key = any();
                if (chance(3))
                    ZARN_DrawTexturedGouraudPoly(range(0, 11), opt, key);
                else if (chance(2))
                    ZARN_TriTG(cx(), cy(), tex(), tex(), any(), cx(), cy(), tex(), tex(), any(), cx(), cy(), tex(), tex(),
                               any(), opt, key);
                else
                    ZARN_QuadTG(cx(), cy(), tex(), tex(), any(), cx(), cy(), tex(), tex(), any(), cx(), cy(), tex(),
                                tex(), any(), cx(), cy(), tex(), tex(), any(), opt, key);
                break;
            }
            case 37:
            case 38: {
                // Blits take a source of any of the four layouts, where textures need the
                // destination's. The two case labels make them twice as likely as a single case.
                bind_src(range(1, 4));
                const int sx = tex(), sy = tex();
                // The far corner is at most 64, the edge of the source, and may lie up to 2 before
                // the near one: sx = 63 gives 61 to 64. Empty and backward rectangles are thus
                // included.
                const int ex = range(sx - 2, kTex), ey = range(sy - 2, kTex);
                if (chance(2))
                    ZARN_Blit(sx, sy, ex, ey, cx(), cy(), range(0, 2));
                else {
                    static constexpr int kEffects[] = {0, 1, 64, 65, 128, 129, 5};
                    ZARN_BlitFX(sx, sy, ex, ey, cx(), cy(), 0, 0, kEffects[rng()() % 7], any(), 0, 0);
                }
                break;
            }
            case 39: log(ZARN_ContextSize()); break;
            // Logged as a comparison because the primary is a context in one run and null in the
            // other.
            case 40: log(ZARN_CurrentContext() == primary_); break;
            case 41:
                // A stretch of calls on the session's second context, then back.
                ZARN_UseContext(secondary_);
                log(ZARN_CurrentContext() == secondary_);
                // The secondary has a buffer and viewport of its own, so both are set on the way
                // in. The stretch lasts until case 42 is drawn.
                bind_dest(dt);
                set_viewport();
                break;
            case 42: ZARN_UseContext(primary_); break;
            case 43:
                // A newly initialised context has no buffer, and the unclipped writers need one,
                // so the destination is bound again at once. The viewport stays empty until case 6
                // or 41 sets it.
                if (ZARN_CurrentContext() == secondary_) ZARN_InitContext(secondary_), bind_dest(dt);
                break;
            default: bind_src(range(1, 4)); break;
        }
    }

    void textured() {
        bind_texture();
        static constexpr int kModes[] = {TEXMODE_COPY,      TEXMODE_ALPHA,     TEXMODE_HALF,     TEXMODE_ADD,
                                         TEXMODE_SUB,       TEXMODE_SCALE,     TEXMODE_SOLID,    TEXMODE_TINT,
                                         TEXMODE_ADDCOLOUR, TEXMODE_SUBCOLOUR, TEXMODE_RECOLOUR, TEXMODE_RECOLOUR_ROWS,
                                         12};
        const int mode = kModes[rng()() % 13];
        const int opt = mode | range(0, 3);
        const uint32_t key = any(), colour = any();
        // The last argument carries either a number or an address. The test is on mode, as opt
        // already has extra low bits mixed in.
        const intptr_t param =
            mode == TEXMODE_RECOLOUR_ROWS ? reinterpret_cast<intptr_t>(m_.row_colours.data()) : range(0, 300);
        if (chance(3))
            ZARN_DrawTexturedPoly(range(0, 11), opt, key, colour, param);
        else if (chance(2))
            ZARN_TriT(cx(), cy(), tex(), tex(), cx(), cy(), tex(), tex(), cx(), cy(), tex(), tex(), opt, key, colour,
                      param);
        else
            ZARN_QuadT(cx(), cy(), tex(), tex(), cx(), cy(), tex(), tex(), cx(), cy(), tex(), tex(), cx(), cy(), tex(),
                       tex(), opt, key, colour, param);
    }

    SessionMemory& m_;
    void* primary_;
    void* secondary_;
};

TEST(ThreadSessions, EachThreadMatchesItsSessionRunAlone) {
    constexpr int kThreads = 8, kSessionsPerThread = 4;
    // Sized before the threads start, and each thread adds only to its own inner vector, so no
    // lock is needed. The unique_ptr keeps a SessionMemory in place when that vector grows.
    std::vector<std::vector<std::unique_ptr<SessionMemory>>> got(kThreads);
    on_threads_with_contexts(kThreads, [&](int t) {
        Context secondary;
        // run() ends on the process-wide state, so the context this thread was given is remembered
        // for its later sessions and for the switch back at the end.
        void* const own = ZARN_CurrentContext();
        for (int s = 0; s < kSessionsPerThread; ++s) {
            // Thread 2, session 3 gets seed 204 and type 1 + 5 % 4 = 2. Seeds do not repeat, as s
            // stays below 100, and the four sessions of a thread go through all four types.
            const uint32_t seed = static_cast<uint32_t>(t * 100 + s + 1);
            got[static_cast<size_t>(t)].push_back(std::make_unique<SessionMemory>(1 + (t + s) % 4, seed));
            // Each session starts on a fresh context, as the alone run starts
            // on a reset process-wide state.
            ZARN_InitContext(own);
            Session(seed, *got[static_cast<size_t>(t)].back(), own, secondary.get()).run();
        }
        ZARN_UseContext(own);
    });
    Context secondary;
    for (int t = 0; t < kThreads; ++t)
        for (int s = 0; s < kSessionsPerThread; ++s) {
            // Seed and type must follow the same formulas as in the threads, or the two runs would
            // not be the same session.
            const uint32_t seed = static_cast<uint32_t>(t * 100 + s + 1);
            SessionMemory alone(1 + (t + s) % 4, seed);
            // The null primary makes run() reset the process-wide state and start on it.
            Session(seed, alone, nullptr, secondary.get()).run();
            EXPECT_TRUE(alone == *got[static_cast<size_t>(t)][static_cast<size_t>(s)])
                << "thread " << t << " session " << s;
        }
    // The last run() left this thread on the process-wide state, so that is the state put back
    // here for the tests that follow.
    reset_state();
    ZARN_Init_Lib();
}

}  // namespace
}  // namespace zarn_test
