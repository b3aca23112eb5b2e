// libFuzzer target: every input is a session of library calls. It sets up a
// guarded destination and source, a viewport, the ink alpha and the MMX
// state, then calls exports chosen by the input with arguments taken from
// it. Arguments that the contract leaves to the caller (coordinates of the
// unclipped writers, source rectangles, texture coordinates, the row colour
// table) are mapped into their legal ranges; every other argument may be any
// 32-bit value. After each call the buffers must be unchanged outside the
// pixels the call may touch; otherwise the target prints the call and aborts.
//
// Each export is one entry of the table below: a decoder that draws its
// arguments and states what it may touch, and the call itself.
//
// ZARN_FUZZ_TRACE=1 prints every call before it runs (to replay a crash).
#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "session.h"
#include "zarn.h"

namespace zarn_fuzz {
namespace {

struct Entry {
    const char* name;
    void (*decode)(Session&);  // records the arguments and what the call may touch
    void (*invoke)(Session&);  // makes the call with the recorded arguments
};

void nothing(Session&) {}

// Clipped pixel writers and boxes: the named pixels inside the viewport.
void decode_point(Session& s) {
    const int32_t x = s.arg("x", s.cx()), y = s.arg("y", s.cy());
    s.arg("colour", s.colour());
    s.arg("mode", s.mode());
    s.may_touch_dest(Rect::inclusive(x, y, x, y) & s.view(), s.dest_bytes());
}

// Bytes per pixel of the shaded box's destination codes: the four layouts,
// 44 (four bytes) and 333 (three bytes).
int shade_bytes(int32_t type) { return type == 44 || type == 333 ? layout_bytes(type) : served_bytes(type); }

// A texture coordinate pair in 16.16 inside the source: the caller's duty.
void texture_point(Session& s, const char* u, const char* v) {
    s.arg(u, s.below(int64_t{s.texels_wide()} * 65536));
    s.arg(v, s.below(int64_t{s.texels_high()} * 65536));
}

// A strip between two ends on the row or column `at`, clipped to the
// viewport; each end carries a texture point or a colour.
template <bool kHorizontal, bool kTexture>
void decode_strip(Session& s) {
    const auto end = [&s](const char* pos, const char* u, const char* v, const char* colour) {
        const int32_t p = s.arg(pos, kHorizontal ? s.cx() : s.cy());
        if (kTexture)
            texture_point(s, u, v);
        else
            s.arg(colour, s.colour());
        return p;
    };
    const int32_t a = end(kHorizontal ? "xa" : "ya", "ua", "va", "colour_a");
    const int32_t b = end(kHorizontal ? "xb" : "yb", "ub", "vb", "colour_b");
    const int32_t at = s.arg(kHorizontal ? "y" : "x", kHorizontal ? s.cy() : s.cx());
    const Rect run = kHorizontal ? Rect{std::min(a, b), at, std::max(a, b), int64_t{at} + 1}
                                 : Rect{at, std::min(a, b), int64_t{at} + 1, std::max(a, b)};
    s.may_touch_dest(run & s.view(), s.dest_bytes());
}

const Entry kEntries[] = {
    // Library state and colour values.
    {"ZARN_Init_Lib", nothing, [](Session&) { ZARN_Init_Lib(); }},
    {"CPU_CheckMMX", nothing, [](Session&) { (void)CPU_CheckMMX(); }},
    {"ZARN_SetMMXState", [](Session& s) { s.arg("on", s.any()); }, [](Session& s) { (void)ZARN_SetMMXState(s.i(0)); }},
    {"ZARN_GetMMXState", nothing, [](Session&) { (void)ZARN_GetMMXState(); }},
    {"ZARN_SetInkAlpha", [](Session& s) { s.arg("alpha", s.any()); }, [](Session& s) { (void)ZARN_SetInkAlpha(s.i(0)); }},
    {"ZARN_GetInkAlpha", nothing, [](Session&) { (void)ZARN_GetInkAlpha(); }},
    {"ZARN_SetBuffer", [](Session& s) { s.set_dest(); }, nothing},
    {"ZARN_SetSrcBuffer", [](Session& s) { s.set_src(); }, nothing},
    {"ZARN_SetBufferViewPort",
     [](Session& s) {
         // The caller keeps the viewport inside the buffer; corners in any order.
         s.arg("x1", s.below(s.dest().width() + 1));
         s.arg("y1", s.below(s.dest().height() + 1));
         s.arg("x2", s.below(s.dest().width() + 1));
         s.arg("y2", s.below(s.dest().height() + 1));
     },
     [](Session& s) { s.set_view(s.i(0), s.i(1), s.i(2), s.i(3)); }},
    {"ZARN_SetDebug", [](Session& s) { s.arg("index", s.any()); s.arg("value", s.any()); },
     [](Session& s) { ZARN_SetDebug(s.i(0), s.i(1)); }},
    {"ZARN_GetDebug", [](Session& s) { s.arg("index", s.any()); }, [](Session& s) { (void)ZARN_GetDebug(s.i(0)); }},
    {"ZARN_BankPTR", [](Session& s) { s.arg("p", s.any()); },
     [](Session& s) { (void)ZARN_BankPTR(reinterpret_cast<void*>(s.p(0))); }},
    {"RGBto656", [](Session& s) { s.arg("colour", s.colour()); }, [](Session& s) { (void)RGBto656(s.u(0)); }},
    {"RGBto555", [](Session& s) { s.arg("colour", s.colour()); }, [](Session& s) { (void)RGBto555(s.u(0)); }},
    {"RGBForBuffer", [](Session& s) { s.arg("colour", s.colour()); s.arg("spare", s.any()); },
     [](Session& s) { (void)RGBForBuffer(s.u(0), s.i(1)); }},
    {"RGBR", [](Session& s) { s.arg("colour", s.colour()); }, [](Session& s) { (void)RGBR(s.u(0)); }},
    {"RGBG", [](Session& s) { s.arg("colour", s.colour()); }, [](Session& s) { (void)RGBG(s.u(0)); }},
    {"RGBB", [](Session& s) { s.arg("colour", s.colour()); }, [](Session& s) { (void)RGBB(s.u(0)); }},
    {"ZARN_Point", [](Session& s) { s.arg("x", s.cx()); s.arg("y", s.cy()); },
     [](Session& s) { (void)ZARN_Point(s.i(0), s.i(1)); }},

    // Pixel and span writers.
    {"ZARN_DrawPixel",
     [](Session& s) {
         // Unclipped: the caller keeps (x, y) inside the buffer.
         const int32_t x = s.arg("x", s.below(s.dest().width())), y = s.arg("y", s.below(s.dest().height()));
         s.arg("pixel", s.colour());
         s.arg("mode", s.mode());
         s.may_touch_dest(Rect::inclusive(x, y, x, y), s.dest_bytes());
     },
     [](Session& s) { ZARN_DrawPixel(s.i(0), s.i(1), s.u(2), s.i(3)); }},
    {"ZARN_Dot", decode_point, [](Session& s) { ZARN_Dot(s.i(0), s.i(1), s.u(2), s.i(3)); }},
    {"ZARN_DrawStrip",
     [](Session& s) {
         // Unclipped: row y and columns x1 to x2 - 1 inside the buffer (x2 <= x1 draws nothing).
         const int32_t y = s.arg("y", s.below(s.dest().height()));
         const int32_t x1 = s.arg("x1", s.below(s.dest().width() + 1)), x2 = s.arg("x2", s.below(s.dest().width() + 1));
         s.arg("pixel", s.colour());
         s.arg("mode", s.mode());
         s.may_touch_dest(Rect{x1, y, x2, y + 1}, s.dest_bytes());
     },
     [](Session& s) { ZARN_DrawStrip(s.i(0), s.i(1), s.i(2), s.u(3), s.i(4)); }},
    {"ZARN_Box",
     [](Session& s) {
         const int32_t x1 = s.arg("x1", s.cx()), y1 = s.arg("y1", s.cy());
         const int32_t x2 = s.arg("x2", s.cx()), y2 = s.arg("y2", s.cy());
         s.arg("colour", s.colour());
         s.arg("mode", s.mode());
         s.may_touch_dest(Rect::spanned(x1, y1, x2, y2) & s.view(), s.dest_bytes());
     },
     [](Session& s) { ZARN_Box(s.i(0), s.i(1), s.i(2), s.i(3), s.u(4), s.i(5)); }},

    // Shaded boxes and strips.
    {"ZARN_ShadeBox",
     [](Session& s) {
         const int32_t x1 = s.arg("x1", s.cx()), y1 = s.arg("y1", s.cy());
         const int32_t x2 = s.arg("x2", s.cx()), y2 = s.arg("y2", s.cy());
         for (const char* corner : {"colour_tl", "colour_tr", "colour_br", "colour_bl"}) s.arg(corner, s.colour());
         s.may_touch_dest(Rect::spanned(x1, y1, x2, y2) & s.view(), shade_bytes(s.dest().type()));
     },
     [](Session& s) { ZARN_ShadeBox(s.i(0), s.i(1), s.i(2), s.i(3), s.u(4), s.u(5), s.u(6), s.u(7)); }},
    {"ZARN_HoriTextureStrip", decode_strip<true, true>,
     [](Session& s) { ZARN_HoriTextureStrip(s.i(0), s.i(1), s.i(2), s.i(3), s.i(4), s.i(5), s.i(6)); }},
    {"ZARN_VertTextureStrip", decode_strip<false, true>,
     [](Session& s) { ZARN_VertTextureStrip(s.i(0), s.i(1), s.i(2), s.i(3), s.i(4), s.i(5), s.i(6)); }},
    {"ZARN_HoriGouraudStrip", decode_strip<true, false>,
     [](Session& s) { ZARN_HoriGouraudStrip(s.i(0), s.u(1), s.i(2), s.u(3), s.i(4)); }},
    {"ZARN_VertGouraudStrip", decode_strip<false, false>,
     [](Session& s) { ZARN_VertGouraudStrip(s.i(0), s.u(1), s.i(2), s.u(3), s.i(4)); }},
};

const Call* g_current = nullptr;

void report_call(const char*) {
    if (g_current) std::fprintf(stderr, "\nzarn_fuzz: the failing call: %s\n", g_current->text().c_str());
}

void run(Session& s, const Entry& e, int index) {
    s.begin(e.name);
    e.decode(s);
    if (Session::tracing()) std::fprintf(stderr, "call %d: %s\n", index, s.call().text().c_str());
    g_current = &s.call();
    e.invoke(s);
    g_current = nullptr;
    s.check(index);
}

const Entry& entry(const char* name) {
    for (const Entry& e : kEntries)
        if (std::string(e.name) == name) return e;
    std::abort();
}

}  // namespace
}  // namespace zarn_fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    __asan_set_error_report_callback(zarn_fuzz::report_call);
    // Once: the quarter-circle table it builds is the same every time.
    ZARN_Init_Lib();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zarn_fuzz;
    Session s(Bytes(data, size));
    // The library state outlives one input: the set-up calls make every input
    // start alike.
    int index = 0;
    for (const char* setup : {"ZARN_SetBuffer", "ZARN_SetSrcBuffer", "ZARN_SetBufferViewPort", "ZARN_SetInkAlpha",
                              "ZARN_SetMMXState"})
        run(s, entry(setup), index++);
    while (index < kMaxCalls && !s.in().empty())
        run(s, kEntries[s.in().u8() % std::size(kEntries)], index++);
    return 0;
}
