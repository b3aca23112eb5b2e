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
