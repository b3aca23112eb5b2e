/* SPDX-License-Identifier: MIT */
// One fuzz input played as a session of library calls: the guarded
// destination and source (in one to kMaxTwins twin sets that every call draws
// into alike), the mirrors of the settings the checks need, the argument
// generators and the checks after every call.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "harness.h"
#include "zarn.h"

namespace zarn_fuzz {

constexpr int kMaxCalls = 48;
constexpr int kStore = MAX_POLY_VERTICES;
// The plain loops and up to four instruction sets.
constexpr int kMaxTwins = 5;

class Session {
public:
    Session(Bytes in, int twins) : in_(in), twins_(twins) { trace_.reserve(kMaxCalls + 8); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() {
        switch_to(0);
        for (void* c : context_) std::free(c);
        ZARN_SetBuffer(nullptr, 0, 0);
        ZARN_SetSrcBuffer(nullptr, 0, 0);
    }

    Bytes& in() { return in_; }
    Call& call() { return call_; }
    int twins() const { return twins_; }
    // The destination and source of twin k (the decoders read twin 0's): the
    // source is its own buffer, or the destination after set_src_to_dest().
    const Surface& dest(int k = 0) const { return twin_[k].dest; }
    const Surface& src(int k = 0) const { return src_is_dest_ ? twin_[k].dest : twin_[k].src; }
    bool src_is_dest() const { return src_is_dest_; }
    const Rect& view() const { return m().view; }
    static bool tracing() {
        static const bool on = std::getenv("ZARN_FUZZ_TRACE") != nullptr;
        return on;
    }

    // --- arguments -------------------------------------------------------

    // Records an argument of the call and returns it.
    int32_t arg(const char* name, int32_t v) {
        call_.add(name, v);
        return v;
    }
    uint32_t arg(const char* name, uint32_t v) {
        call_.add(name, v);
        return v;
    }
    // Argument k of the decoded call as a parameter of type T.
    template <class T>
    T as(int k) const {
        if constexpr (std::is_pointer_v<T>)
            return reinterpret_cast<T>(static_cast<intptr_t>(call_.values[k]));
        else
            return static_cast<T>(call_.values[k]);
    }
    int32_t i(int k) const { return as<int32_t>(k); }

    // Any 32-bit value, weighted toward the edges of the ranges that the
    // library's arithmetic cares about.
    int32_t any() {
        const uint8_t pick = in_.u8();
        switch (pick & 7) {
            case 0:
            case 1: return static_cast<int32_t>(in_.u32());
            case 2: return interesting();
            case 3: return static_cast<int8_t>(in_.u8());
            default: return static_cast<int32_t>(in_.u16() % 320) - 16;
        }
    }
    // A coordinate of a clipped call on an axis of `extent` pixels: mostly
    // near the buffer, sometimes anywhere.
    int32_t coord(int extent) {
        const uint8_t pick = in_.u8();
        switch (pick & 7) {
            case 0: return static_cast<int32_t>(in_.u32());
            case 1: return interesting();
            case 2: return extent + static_cast<int8_t>(in_.u8());
            default: return static_cast<int32_t>(in_.u16() % (extent + 33)) - 16;
        }
    }
    int32_t cx() { return coord(dest().width()); }
    int32_t cy() { return coord(dest().height()); }
    // A radius or size: small mostly, any value sometimes.
    int32_t extent() {
        const uint8_t pick = in_.u8();
        return (pick & 3) == 0 ? any() : static_cast<int32_t>(in_.u8() % 48);
    }
    uint32_t colour() { return in_.u32(); }
    // A vertex count of a polygon filler: mostly 0..11, sometimes any value.
    int32_t count() {
        const uint8_t pick = in_.u8();
        return pick < 240 ? pick % 12 : any();
    }
    // A draw mode: one of the codes or their neighbours, or any value.
    int32_t mode() {
        static constexpr int32_t kModes[] = {1,  2,  16, 32,  64,   128,  256,     512,     1024, 0,
                                             3,  4,  17, 48,  1025, 2048, 0x10010, 0xFFF0, -1,   33};
        const uint8_t pick = in_.u8();
        return pick < 240 ? kModes[pick % std::size(kModes)] : any();
    }
    // A value in 0..n-1 (0 when n is 0): coordinates that the caller keeps legal.
    int32_t below(int64_t n) { return n > 0 ? static_cast<int32_t>(in_.u32() % static_cast<uint64_t>(n)) : 0; }

    // Texture columns and rows addressable in the source when texels have the
    // destination's pixel size; 0 when not even one texel fits.
    int32_t texels_wide() const {
        const int bpp = served_bytes(dest().type()) ? served_bytes(dest().type()) : 4;
        return src().width() * src().bpp() / bpp;
    }
    int32_t texels_high() const { return src().height(); }
    bool texture_ok(int32_t u, int32_t v) const { return u >= 0 && u < texels_wide() && v >= 0 && v < texels_high(); }

    // --- what the call may touch ---------------------------------------

    void may_touch_dest(const Rect& r, int bpp) {
        dest_touch_ = r;
        dest_bpp_ = bpp;
    }
    void may_touch_src(const Rect& r, int bpp) {
        src_touch_ = r;
        src_bpp_ = bpp;
    }
    int dest_bytes() const { return served_bytes(dest().type()); }
    int src_bytes() const { return served_bytes(src().type()); }

    // The bounding box of an ellipse clipped to the viewport while the centre
    // and radii are in the range of the ellipse arithmetic; the viewport
    // otherwise, where only the clipping is promised.
    Rect ellipse_area(int32_t x, int32_t y, int32_t rx, int32_t ry) const {
        constexpr int32_t kLimit = 131072;
        const bool in_range = rx >= 0 && rx < kLimit && ry >= 0 && ry < kLimit && x > -kLimit && x < kLimit &&
                              y > -kLimit && y < kLimit;
        if (!in_range) return m().view;
        return Rect::inclusive(int64_t{x} - rx, int64_t{y} - ry, int64_t{x} + rx, int64_t{y} + ry) & m().view;
    }

    // The bounding box of vertices 0..count-1 of the store, clipped to the
    // viewport, while the edge arithmetic cannot wrap; the viewport otherwise.
    Rect polygon_area(int32_t count) const {
        if (count < 1 || count > kStore) return m().view;
        constexpr int32_t kLimit = 16384;
        Rect box{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
        for (int i = 0; i < count; ++i) {
            if (m().x[i] < -kLimit || m().x[i] >= kLimit || m().y[i] < -kLimit || m().y[i] >= kLimit)
                return m().view;
            box = {std::min(box.x1, int64_t{m().x[i]}), std::min(box.y1, int64_t{m().y[i]}),
                   std::max(box.x2, int64_t{m().x[i]} + 1), std::max(box.y2, int64_t{m().y[i]} + 1)};
        }
        return box & m().view;
    }

    // --- the vertex store as the entry points leave it -----------------

    void store(int k, int32_t x, int32_t y) {
        m().x[k] = x;
        m().y[k] = y;
    }
    void store_uv(int k, int32_t u, int32_t v) {
        m().u[k] = u;
        m().v[k] = v;
    }
    // True when a filler called directly with `count` reads only texels
    // inside the source (a count outside 1..10 is checked over the whole store).
    bool stored_texture_ok(int32_t count) const {
        const int n = count >= 1 && count <= kStore ? count : kStore;
        for (int i = 0; i < n; ++i)
            if (!texture_ok(m().u[i], m().v[i])) return false;
        return true;
    }

    // The row colour table: one colour word for every destination row.
    intptr_t row_table() { return reinterpret_cast<intptr_t>(rows_.data()); }

    // --- buffers and viewport ------------------------------------------

    int32_t type_code() {
        static constexpr int32_t kTypes[] = {1, 2, 3, 4, 1, 2, 3, 4, 0, 5, 44, 333, -1, 6};
        const uint8_t pick = in_.u8();
        return pick < 250 ? kTypes[pick % std::size(kTypes)] : static_cast<int32_t>(in_.u32());
    }

    // The same surface in every twin.
    template <class Which>
    void make_surface(Which which, int min_width) {
        if (before_remake_) before_remake_();
        const int32_t type = arg("type", type_code());
        const int width = arg("width", min_width + in_.u8() % 40);
        const int height = arg("height", 1 + in_.u8() % 20);
        const uint8_t shape = in_.u8();
        const uint32_t seed = in_.u32();
        (twin_[0].*which).make(type, width, height, shape % 9, (shape & 0x10) != 0, (shape >> 5) % 8, seed);
        for (int k = 1; k < twins_; ++k) (twin_[k].*which).make_as(twin_[0].*which);
        arg("pitch", (twin_[0].*which).pitch());
    }

    void set_dest() {
        make_surface(&Twin::dest, 1);
        rows_.assign(dest().height(), 0);
        for (uint32_t& c : rows_) c = in_.u32();
        rows_shadow_ = rows_;
        // The viewport of every state must stay inside the buffer: clamp its corners.
        const auto clamp = [](int64_t v, int64_t hi) { return std::min(std::max(v, int64_t{0}), hi); };
        const int back = current_;
        for (int c = 0; c < 3; ++c) {
            if (c > 0 && !context_[c - 1]) continue;
            switch_to(c);
            const Rect v = m().view;
            set_view(clamp(v.x1, dest().width()), clamp(v.y1, dest().height()), clamp(v.x2, dest().width()),
                     clamp(v.y2, dest().height()));
        }
        switch_to(back);
    }

    void set_src() {
        make_surface(&Twin::src, 2);
        src_is_dest_ = false;
    }

    // Source and destination in one buffer, as a host that copies within
    // its screen has them.
    void set_src_to_dest() { src_is_dest_ = true; }

    // Points the library at the buffers of twin k; the drivers do before
    // every call, so the decoders need not.
    void bind(int k) {
        ZARN_SetBuffer(dest(k).origin(), dest(k).pitch(), dest(k).type());
        ZARN_SetSrcBuffer(src(k).origin(), src(k).pitch(), src(k).type());
    }

    // Runs `f` whenever the session is about to replace a buffer (the list
    // twin draws what it recorded while the old buffers are alive).
    void on_remake(std::function<void()> f) { before_remake_ = std::move(f); }

    // Makes the calls use state `which` (0 the process-wide state, 1 or 2 a
    // context of the session's own), made afresh when `fresh` or new.
    void use_context(int which, bool fresh) {
        if (which > 0 && (fresh || !context_[which - 1])) {
            void*& c = context_[which - 1];
            if (!c) c = std::malloc(static_cast<size_t>(ZARN_ContextSize()));
            ZARN_InitContext(c);
            mirror_[which] = StateMirror{};
        }
        switch_to(which);
    }

    void set_view(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        m().view = Rect::spanned(x1, y1, x2, y2);
        ZARN_SetBufferViewPort(static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2),
                               static_cast<int32_t>(y2));
    }

    // --- running ---------------------------------------------------------

    // The decoder found the call outside the contract; it is not made.
    void skip() { skipped_ = true; }
    bool skipped() const { return skipped_; }

    // The contract promises where the call writes but not what: the bytes it
    // may touch are repainted after it (repaint_open), alike in every twin
    // and on every build.
    void leave_values_open() { values_open_ = true; }
    bool values_open() const { return values_open_; }
    void repaint_open(int k) {
        constexpr uint8_t kOpen = 0x5A;
        twin_[k].dest.fill(dest_touch_, dest_bpp_, kOpen);
        (src_is_dest_ ? twin_[k].dest : twin_[k].src).fill(src_touch_, src_bpp_, kOpen);
    }

    void begin(const char* name) {
        call_.start(name);
        skipped_ = values_open_ = false;
        dest_touch_ = src_touch_ = Rect{};
        dest_bpp_ = src_bpp_ = 0;
    }

    // The decoded call joins the session's trace, kept as arguments and
    // written out only for a failure: formatting every call took a tenth of
    // the run's time.
    void record(int index) {
        trace_.push_back({call_, skipped_});
        if (tracing()) std::fprintf(stderr, "call %d: %s\n", index, call_.text().c_str());
    }

    // After the call: nothing in twin 0 outside what it may touch has changed.
    void check(int index) {
        std::string where;
        const char* which = nullptr;
        Twin& t = twin_[0];
        if (src_is_dest_ ? !t.dest.check({{dest_touch_, dest_bpp_}, {src_touch_, src_bpp_}}, &where)
                         : !t.dest.check({{dest_touch_, dest_bpp_}}, &where))
            which = "destination";
        else if (!t.src.check({{src_touch_, src_bpp_}}, &where))
            which = "source";
        else if (rows_ != rows_shadow_)
            which = "row colour table", where = "an entry";
        if (which) fail(index, std::string("changed the ") + which + " outside what it may touch: " + where);
    }

    // After the call on every twin: the check, then the bytes whose values
    // the contract leaves open repainted alike.
    void settle(int index) {
        check(index);
        if (values_open_)
            for (int k = 0; k < twins_; ++k) repaint_open(k);
    }

    // The first byte in which twin k's buffers differ from twin `base`'s,
    // past the top bytes of 4-byte pixels when `skip_top_bytes`.
    bool twin_differs(int k, std::string* where, int base = 0, bool skip_top_bytes = false) const {
        if (dest(base).differs(dest(k), where, skip_top_bytes)) {
            *where = "destination " + *where;
            return true;
        }
        if (!src_is_dest_ && src(base).differs(src(k), where, skip_top_bytes)) {
            *where = "source " + *where;
            return true;
        }
        return false;
    }

    // Twin k takes the buffer bytes of twin 0.
    void sync_twin(int k) {
        twin_[k].dest.copy_watched(twin_[0].dest);
        twin_[k].src.copy_watched(twin_[0].src);
    }

    // Prints what went wrong with the trace of the session up to the call,
    // and stops.
    [[noreturn]] void fail(int index, const std::string& what) const {
        std::string trace;
        for (size_t i = 0; i < trace_.size(); ++i)
            trace += "  call " + std::to_string(i) + ": " + trace_[i].call.text() +
                     (trace_[i].skipped ? " (not made: the store's texture coordinates miss the source)" : "") + "\n";
        std::fprintf(stderr,
                     "zarn_fuzz: call %d %s\n  destination: %s\n  source: %s\n  viewport: (%lld, %lld) to "
                     "(%lld, %lld)\nthe session up to that call:\n%s",
                     index, what.c_str(), dest().describe().c_str(),
                     src_is_dest_ ? "the destination" : src().describe().c_str(), static_cast<long long>(m().view.x1),
                     static_cast<long long>(m().view.y1), static_cast<long long>(m().view.x2),
                     static_cast<long long>(m().view.y2), trace.c_str());
        std::abort();
    }

private:
    void switch_to(int which) {
        ZARN_UseContext(which ? context_[which - 1] : nullptr);
        current_ = which;
    }

    int32_t interesting() {
        static constexpr int32_t kValues[] = {0,          1,       -1,      2,       255,     256,    32767,
                                              32768,      -32768,  -32769,  65535,   65536,   131071, 131072,
                                              -131072,    16384,   16383,   INT32_MAX, INT32_MIN, INT32_MIN + 1,
                                              INT32_MAX - 1, 0x40000000, -0x40000000, 0x8000, 8191, 8192};
        return kValues[in_.u8() % std::size(kValues)];
    }

    struct Twin {
        Surface dest, src;
    };

    Bytes in_;
    Call call_;
    int twins_;
    Twin twin_[kMaxTwins];
    struct Recorded {
        Call call;
        bool skipped;
    };
    std::vector<Recorded> trace_;
    std::vector<uint32_t> rows_, rows_shadow_;
    // The mirrors of each state the calls may use: 0 the process-wide one,
    // 1 and 2 the session's own contexts.
    struct StateMirror {
        Rect view;
        int32_t x[kStore] = {}, y[kStore] = {}, u[kStore] = {}, v[kStore] = {};
    };
    StateMirror& m() { return mirror_[current_]; }
    const StateMirror& m() const { return mirror_[current_]; }

    StateMirror mirror_[3];
    int current_ = 0;
    void* context_[2] = {};
    Rect dest_touch_, src_touch_;
    int dest_bpp_ = 0, src_bpp_ = 0;
    bool skipped_ = false;
    bool values_open_ = false;
    bool src_is_dest_ = false;
    std::function<void()> before_remake_;
};

}  // namespace zarn_fuzz
