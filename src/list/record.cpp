// SPDX-License-Identifier: MIT
// Recording: the list's entry hook keeps each drawing call with the rows it
// can touch and the phase it belongs to, runs the state calls on the live
// state (which the value-returning calls then read), and notes the settings
// in effect after each.
#include <algorithm>
#include <cstring>

#include "list/list.h"

namespace zarn {

namespace {

enum class EntryKind : uint8_t { kQuery, kSetting, kDebug, kContext, kDraw };

// The drawing calls are the exports of the drawing sections, less the
// vertex walks.
constexpr auto kDrawing = [] {
    struct Table {
        bool draws[kExportCount] = {};
    } t;
#define ZARN_MARK_DRAWING(result, name, params, bytes) t.draws[static_cast<int>(Export::name)] = true;
    ZARN_EXPORTS_PIXEL(ZARN_MARK_DRAWING)
    ZARN_EXPORTS_SHAPES(ZARN_MARK_DRAWING)
    ZARN_EXPORTS_STRIPS(ZARN_MARK_DRAWING)
    ZARN_EXPORTS_POLY(ZARN_MARK_DRAWING)
    ZARN_EXPORTS_BLIT(ZARN_MARK_DRAWING)
#undef ZARN_MARK_DRAWING
    t.draws[static_cast<int>(Export::Poly_GetFirstLeftVertex)] = false;
    t.draws[static_cast<int>(Export::Poly_GetFirstRightVertex)] = false;
    return t;
}();

constexpr EntryKind entry_kind(Export id) noexcept {
    switch (id) {
        case Export::ZARN_Init_Lib:
        case Export::ZARN_SetMMXState:
        case Export::ZARN_SetInkAlpha:
        case Export::ZARN_SetBuffer:
        case Export::ZARN_SetSrcBuffer:
        case Export::ZARN_SetBufferViewPort: return EntryKind::kSetting;
        case Export::ZARN_SetDebug: return EntryKind::kDebug;
        case Export::ZARN_InitContext:
        case Export::ZARN_UseContext: return EntryKind::kContext;
        default: return kDrawing.draws[static_cast<int>(id)] ? EntryKind::kDraw : EntryKind::kQuery;
    }
}

constexpr int64_t kAllRows = INT64_C(1) << 40;

// What recording needs to know of one drawing call.
struct CallShape {
    int64_t y1 = -kAllRows, y2 = kAllRows;  // rows it can touch before the viewport cut
    bool whole = false;                     // cannot be cut by rows
    bool reads = false;                     // reads source rows read_y1 up to read_y2
    bool reads_anywhere = false;            // reads source rows that cannot be told
    int64_t read_y1 = 0, read_y2 = 0;
    uint8_t arrays = 0;    // count-taking filler: the store arrays it reads
    bool dry_run = false;  // keeps the store or debug slots: run without drawing
};

int32_t arg(const uint32_t* w, int i) noexcept { return static_cast<int32_t>(w[i]); }

void set_rows(CallShape& c, int64_t lo, int64_t hi) noexcept {
    c.y1 = lo;
    c.y2 = hi;
}

// Rows of a figure centred on row cy with vertical radius r; past the
// coordinate limits the sums wrap, and the figure may be anywhere.
void radius_rows(CallShape& c, int32_t cy, int32_t r) noexcept {
    constexpr int32_t kLimit = 131071;
    if (cy < -kLimit || cy > kLimit || r < -kLimit || r > kLimit) return;
    const int64_t ar = r < 0 ? -static_cast<int64_t>(r) : r;
    set_rows(c, cy - ar - 2, cy + ar + 3);
}

// Rows of the n vertices ys[0], ys[stride], ..., and the source rows of
// their texture rows vs[0], vs[stride], ... when vs is given. A texture row
// past 16 bits wraps in the fixed-point walk: what it reads cannot be told.
void vertex_rows(CallShape& c, const int32_t* ys, const int32_t* vs, int n, int stride) noexcept {
    int32_t lo = ys[0], hi = ys[0];
    for (int k = 1; k < n; ++k) {
        lo = std::min(lo, ys[k * stride]);
        hi = std::max(hi, ys[k * stride]);
    }
    if (lo >= -32768 && hi <= 32767) set_rows(c, lo, static_cast<int64_t>(hi) + 1);
    if (!vs) return;
    int32_t vlo = vs[0], vhi = vs[0];
    for (int k = 1; k < n; ++k) {
        vlo = std::min(vlo, vs[k * stride]);
        vhi = std::max(vhi, vs[k * stride]);
    }
    c.reads = true;
    c.reads_anywhere = vlo < -32768 || vhi > 32767;
    c.read_y1 = static_cast<int64_t>(vlo) - 1;
    c.read_y2 = static_cast<int64_t>(vhi) + 2;
}

// An entry point's vertices from its arguments: `stride` words per vertex,
// y second, v fourth when `textured`.
void entry_rows(CallShape& c, const uint32_t* w, int n, int stride, bool textured) noexcept {
    int32_t a[4 * 5];
    for (int i = 0; i < n * stride; ++i) a[i] = arg(w, i);
    vertex_rows(c, a + 1, textured ? a + 3 : nullptr, n, stride);
    c.dry_run = true;
}

// A filler of the vertices left in the store.
void store_rows(CallShape& c, const LibraryState& s, int32_t count, uint8_t arrays, bool textured) noexcept {
    if (count < 1 || count > kMaxPolyVertices) {
        set_rows(c, 0, 0);  // draws nothing
        return;
    }
    c.arrays = arrays;
    vertex_rows(c, s.poly_y, textured ? s.poly_v : nullptr, count, 1);
    c.dry_run = textured;  // the textured fillers write debug slots
}

void strip_source_rows(CallShape& c, int32_t va, int32_t vb) noexcept {
    c.reads = true;
    c.read_y1 = (static_cast<int64_t>(std::min(va, vb)) >> 16) - 1;
    c.read_y2 = (static_cast<int64_t>(std::max(va, vb)) >> 16) + 2;
}

void blit_rows(CallShape& c, const uint32_t* w) noexcept {
    const int64_t sy1 = arg(w, 1), sy2 = arg(w, 3), dy = arg(w, 5);
    if (sy2 <= sy1) {
        set_rows(c, 0, 0);
        return;
    }
    set_rows(c, dy, dy + (sy2 - sy1));
    c.reads = true;
    c.read_y1 = sy1;
    c.read_y2 = sy2;
}

CallShape shape_of(Export id, const uint32_t* w, const LibraryState& s) noexcept {
    CallShape c;
    switch (id) {
        // The unclipped writers trust their coordinates: drawn whole.
        case Export::ZARN_DrawPixel:
        case Export::ZARN_DrawStrip:
        case Export::ZARN_WriteLine:
        case Export::ZARN_WriteDrawModeLine:
        case Export::ZARN_FilledEllipseNC: c.whole = true; break;
        case Export::ZARN_OpenEllipseFX:
            if (arg(w, 6) != 0)
                c.whole = true;
            else
                radius_rows(c, arg(w, 1), arg(w, 3));
            break;
        case Export::ZARN_Dot: set_rows(c, arg(w, 1), static_cast<int64_t>(arg(w, 1)) + 1); break;
        case Export::ZARN_Box:
        case Export::ZARN_ShadeBox: set_rows(c, std::min(arg(w, 1), arg(w, 3)), std::max(arg(w, 1), arg(w, 3))); break;
        case Export::ZARN_FilledEllipse:
        case Export::ZARN_OpenEllipse:
        case Export::ZARN_Ellipse: radius_rows(c, arg(w, 1), arg(w, 3)); break;
        case Export::ZARN_OpenCircle:
        case Export::ZARN_Circle: radius_rows(c, arg(w, 1), arg(w, 2)); break;
        case Export::ZARN_HoriTextureStrip:
            set_rows(c, arg(w, 6), static_cast<int64_t>(arg(w, 6)) + 1);
            strip_source_rows(c, arg(w, 2), arg(w, 5));
            break;
        case Export::ZARN_VertTextureStrip:
            set_rows(c, std::min(arg(w, 0), arg(w, 3)), static_cast<int64_t>(std::max(arg(w, 0), arg(w, 3))) + 1);
            strip_source_rows(c, arg(w, 2), arg(w, 5));
            break;
        case Export::ZARN_HoriGouraudStrip: set_rows(c, arg(w, 4), static_cast<int64_t>(arg(w, 4)) + 1); break;
        case Export::ZARN_VertGouraudStrip:
            set_rows(c, std::min(arg(w, 0), arg(w, 2)), static_cast<int64_t>(std::max(arg(w, 0), arg(w, 2))) + 1);
            break;
        case Export::ZARN_DrawPoly: store_rows(c, s, arg(w, 0), kArrayXY, false); break;
        case Export::ZARN_DrawGouraudPoly: store_rows(c, s, arg(w, 0), kArrayXY | kArrayRgb, false); break;
        case Export::ZARN_DrawTexturedPoly: store_rows(c, s, arg(w, 0), kArrayXY | kArrayUV, true); break;
        case Export::ZARN_DrawTexturedShadedPoly:
            store_rows(c, s, arg(w, 0), kArrayXY | kArrayUV | kArrayShade, true);
            break;
        case Export::ZARN_DrawTexturedGouraudPoly:
            store_rows(c, s, arg(w, 0), kArrayXY | kArrayUV | kArrayRgb, true);
            break;
        case Export::ZARN_Tri: entry_rows(c, w, 3, 2, false); break;
        case Export::ZARN_Quad: entry_rows(c, w, 4, 2, false); break;
        case Export::ZARN_TriG: entry_rows(c, w, 3, 3, false); break;
        case Export::ZARN_QuadG: entry_rows(c, w, 4, 3, false); break;
        case Export::ZARN_TriT: entry_rows(c, w, 3, 4, true); break;
        case Export::ZARN_QuadT: entry_rows(c, w, 4, 4, true); break;
        case Export::ZARN_TriTI:
        case Export::ZARN_TriTG: entry_rows(c, w, 3, 5, true); break;
        case Export::ZARN_QuadTI:
        case Export::ZARN_QuadTG: entry_rows(c, w, 4, 5, true); break;
        case Export::ZARN_Blit: blit_rows(c, w); break;
        case Export::ZARN_BlitFX:
            // Move, add and subtract write their source too.
            if (arg(w, 8) != BLITFX_COPY)
                c.whole = true;
            else
                blit_rows(c, w);
            break;
        default: break;
    }
    return c;
}

// A byte range [lo, hi); empty when lo >= hi.
struct Bytes {
    uintptr_t lo = 0, hi = 0;
    bool meets(uintptr_t a, uintptr_t b) const noexcept { return lo < hi && a < b && a < hi && lo < b; }
};

// The bytes of rows y1 up to y2 of a buffer, whole rows of |pitch| bytes.
Bytes row_bytes(const uint8_t* buffer, int32_t pitch, int64_t y1, int64_t y2) noexcept {
    if (!buffer || y1 >= y2) return {};
    const int64_t p = pitch, ap = p < 0 ? -p : (p == 0 ? 1 : p);
    const int64_t first = y1 * p, last = (y2 - 1) * p;
    const uintptr_t base = reinterpret_cast<uintptr_t>(buffer);
    return {base + static_cast<uintptr_t>(std::min(first, last)),
            base + static_cast<uintptr_t>(std::max(first, last) + ap)};
}

ListHeader& header_of(EntryHook& h) noexcept {
    return *reinterpret_cast<ListHeader*>(reinterpret_cast<char*>(&h) - offsetof(ListHeader, hook));
}

ListView parts_of(ListHeader& h) noexcept { return list_parts(&h, h.capacity); }

// Room for `words` more words; marks the list overfull when there is none.
uint32_t* take_words(ListHeader& h, const ListView& v, int words) noexcept {
    if (h.overfull || h.words_used > h.word_capacity - words) {
        h.overfull = 1;
        return nullptr;
    }
    uint32_t* const at = v.words + h.words_used;
    h.words_used += words;
    return at;
}

// The settings of the live state after a state call. A run of state calls
// with no drawing call between them leaves one record.
void note_settings(ListHeader& h, const LibraryState& s) noexcept {
    const ListView v = parts_of(h);
    ListSettings t{s.dest_buffer, s.src_buffer, s.dest_pitch, s.dest_type, s.src_pitch, s.src_type,
                   s.view_x1,     s.view_y1,    s.view_x2,    s.view_y2,   s.ink_alpha, s.mmx_enabled};
    uint32_t* at;
    if (h.settings >= 0 && h.settings == h.words_used - kSettingsWords) {
        at = v.words + h.settings;  // nothing drawn under the last one
    } else {
        at = take_words(h, v, kSettingsWords);
        if (!at) return;
        h.settings = static_cast<int32_t>(at - v.words);
    }
    std::memcpy(at, &t, sizeof t);
}

void open_phase(ListHeader& h, const ListView& v, bool whole) noexcept {
    v.phase_start[h.phases++] = (h.draws << 1) | (whole ? 1 : 0);
    h.phase_whole = whole;
    h.wrote_lo = h.read_lo = UINTPTR_MAX;
    h.wrote_hi = h.read_hi = 0;
}

// Puts a drawing call in a phase: calls drawn whole share phases of their
// own; a cut call opens a new phase when it would read what another tile
// of the open phase writes, or write what one reads, or draw on memory the
// phase drew on through another buffer or pitch (row y there is another
// tile's row).
void place(ListHeader& h, const ListView& v, bool whole, const Bytes& wrote, const Bytes& read,
           const LibraryState& s) noexcept {
    if (whole) {
        if (h.phases == 0 || !h.phase_whole) open_phase(h, v, true);
        return;
    }
    const Bytes phase_wrote{h.wrote_lo, h.wrote_hi}, phase_read{h.read_lo, h.read_hi};
    const bool other_dest = s.dest_buffer != h.phase_dest || s.dest_pitch != h.phase_pitch;
    if (h.phases == 0 || h.phase_whole || phase_wrote.meets(read.lo, read.hi) || phase_read.meets(wrote.lo, wrote.hi) ||
        (other_dest && phase_wrote.meets(wrote.lo, wrote.hi)))
        open_phase(h, v, false);
    h.phase_dest = s.dest_buffer;
    h.phase_pitch = s.dest_pitch;
    if (wrote.lo < wrote.hi) {
        h.wrote_lo = std::min(h.wrote_lo, wrote.lo);
        h.wrote_hi = std::max(h.wrote_hi, wrote.hi);
    }
    if (read.lo < read.hi) {
        h.read_lo = std::min(h.read_lo, read.lo);
        h.read_hi = std::max(h.read_hi, read.hi);
    }
}

void copy_store(uint32_t* out, const LibraryState& s, int n, uint8_t arrays) noexcept {
    const auto put = [&](const int32_t* a) {
        std::memcpy(out, a, static_cast<size_t>(n) * 4);
        out += n;
    };
    if (arrays & kArrayXY) put(s.poly_x), put(s.poly_y);
    if (arrays & kArrayUV) put(s.poly_u), put(s.poly_v);
    if (arrays & kArrayRgb) put(s.poly_rgb);
    if (arrays & kArrayShade) put(s.poly_shade);
}

int store_words(int n, uint8_t arrays) noexcept {
    return n * (((arrays & kArrayXY) ? 2 : 0) + ((arrays & kArrayUV) ? 2 : 0) + ((arrays & kArrayRgb) ? 1 : 0) +
                ((arrays & kArrayShade) ? 1 : 0));
}

void record_draw(ListHeader& h, EntryCall& call, LibraryState& s) noexcept {
    const CallShape c = shape_of(call.id, call.words, s);
    const ListView v = parts_of(h);
    const int n = c.arrays ? arg(call.words, 0) : 0;
    const int args = kEntryWords[static_cast<int>(call.id)];
    const int words = kHeadWords + args + store_words(n, c.arrays);
    uint32_t* const at = h.draws < h.capacity ? take_words(h, v, words) : nullptr;
    if (!at) {
        h.overfull = 1;
    } else {
        const int64_t vy1 = s.view_y1, vy2 = s.view_y2;
        const int64_t y1 = std::max(c.y1, vy1), y2 = std::min(c.y2, vy2);
        Bytes wrote = row_bytes(s.dest_buffer, s.dest_pitch, vy1, vy2);
        Bytes read = c.reads ? row_bytes(s.src_buffer, s.src_pitch, c.read_y1, c.read_y2) : Bytes{};
        // A source that is the frame being drawn: other tiles write what it reads.
        const bool whole = c.whole || wrote.meets(read.lo, read.hi) || (c.reads_anywhere && s.src_buffer);
        place(h, v, whole, wrote, read, s);
        const RecordHead head{static_cast<uint16_t>(call.id), static_cast<uint8_t>(n), c.arrays, h.settings};
        std::memcpy(at, &head, sizeof head);
        std::memcpy(at + kHeadWords, call.words, static_cast<size_t>(args) * 4);
        copy_store(at + kHeadWords + args, s, n, c.arrays);
        v.top[h.draws] = y1 < y2 ? static_cast<int32_t>(y1) : 0;
        v.bottom[h.draws] = y1 < y2 ? static_cast<int32_t>(y2) : 0;
        v.at[h.draws] = static_cast<int32_t>(at - v.words);
        ++h.draws;
    }
    if (c.dry_run) {
        // The entry points store their vertices and the textured fillers
        // write debug slots, as the calls drawn directly would; a
        // destination type that draws nothing keeps the pixels.
        const int32_t type = s.dest_type;
        s.dest_type = 0;
        call.run(call);
        s.dest_type = type;
    }
}

void record_call(EntryHook& hook, EntryCall& call) noexcept {
    ListHeader& h = header_of(hook);
    LibraryState& s = state();
    switch (entry_kind(call.id)) {
        case EntryKind::kQuery: call.run(call); return;
        case EntryKind::kSetting:
            call.run(call);
            note_settings(h, s);
            break;
        case EntryKind::kDebug:
            // Nothing drawn reads the debug slots: the live state answers
            // ZARN_GetDebug and the list keeps the call.
            call.run(call);
            if (uint32_t* at = take_words(h, parts_of(h), 3)) {
                at[0] = static_cast<uint32_t>(call.id);
                at[1] = call.words[0];
                at[2] = call.words[1];
            }
            break;
        case EntryKind::kContext: {
            // The recording follows the thread to the state it uses next.
            s.entry_hook = nullptr;
            call.run(call);
            LibraryState& next = state();
            next.entry_hook = &hook;
            note_settings(h, next);
            break;
        }
        case EntryKind::kDraw: record_draw(h, call, s); break;
    }
    ++h.calls;
}

constexpr int32_t kFixedBytes = 15 + static_cast<int32_t>(sizeof(ListHeader)) + 4 + (kSettingsWords + 1) * 4;
constexpr int32_t kBytesPerCall = 4 + 4 + 4 + 4 + kRecordWordsMax * 4;

}  // namespace

int32_t list_bytes(int32_t calls) noexcept {
    if (calls < 0 || calls > (INT32_MAX - kFixedBytes) / kBytesPerCall) return -1;
    return kFixedBytes + calls * kBytesPerCall;
}

ListView list_parts(void* memory, int32_t capacity) noexcept {
    const uintptr_t base = (reinterpret_cast<uintptr_t>(memory) + 15) & ~uintptr_t{15};
    ListView v;
    v.head = reinterpret_cast<ListHeader*>(base);
    v.top = reinterpret_cast<int32_t*>(v.head + 1);
    v.bottom = v.top + capacity;
    v.at = v.bottom + capacity;
    v.phase_start = v.at + capacity;
    v.words = reinterpret_cast<uint32_t*>(v.phase_start + capacity + 1);
    return v;
}

ListView ready_list(const void* memory) noexcept {
    if (!memory) return {};
    const ListView v = list_parts(const_cast<void*>(memory), 0);
    if (v.head->magic != kListReady) return {};
    return list_parts(v.head, v.head->capacity);
}

void begin_list(void* memory, int32_t bytes) noexcept {
    if (state().entry_hook) end_list();
    if (!memory || bytes < list_bytes(0)) return;
    const int32_t capacity = (bytes - kFixedBytes) / kBytesPerCall;
    const ListView v = list_parts(memory, capacity);
    ListHeader& h = *v.head;
    h = ListHeader{};
    h.magic = kListRecording;
    h.capacity = capacity;
    h.word_capacity = (kSettingsWords + 1) + capacity * kRecordWordsMax;
    h.hook.call = &record_call;
    h.settings = -1;
    LibraryState& s = state();
    note_settings(h, s);
    s.entry_hook = &h.hook;
}

int32_t end_list() noexcept {
    LibraryState& s = state();
    if (!s.entry_hook || s.entry_hook->call != &record_call) return -1;
    ListHeader& h = header_of(*s.entry_hook);
    s.entry_hook = nullptr;
    const ListView v = parts_of(h);
    v.phase_start[h.phases] = h.draws << 1;
    h.magic = kListReady;
    return h.overfull ? -1 : h.calls;
}

}  // namespace zarn
