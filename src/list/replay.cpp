// SPDX-License-Identifier: MIT
// Drawing a list in tiles: the calls of one phase whose rows meet the tile,
// in order, each under the settings it was recorded with and its viewport
// cut to the tile's rows.
#include <algorithm>
#include <cstring>
#include <tuple>

#include "list/list.h"

namespace zarn {

namespace {

using ReplayFn = void (*)(const uint32_t* words) noexcept;

template <auto Impl>
void replay_call(const uint32_t* words) noexcept {
    std::apply(Impl, entry_arguments<Impl>(words));
}

constexpr ReplayFn kReplay[] = {
#define ZARN_REPLAY_ENTRY(result, name, params, bytes) &replay_call<&exports::name>,
    ZARN_EXPORTS(ZARN_REPLAY_ENTRY)
#undef ZARN_REPLAY_ENTRY
};

// What drawing a list changes in the context, put back afterwards.
struct SavedState {
    ListSettings settings;
    int32_t debug_slots[kDebugSlotCount];
    int32_t poly_x[kMaxPolyVertices], poly_y[kMaxPolyVertices], poly_u[kMaxPolyVertices], poly_v[kMaxPolyVertices],
        poly_rgb[kMaxPolyVertices], poly_shade[kMaxPolyVertices];
};

ListSettings settings_of(const LibraryState& s) noexcept {
    return {s.dest_buffer, s.src_buffer, s.dest_pitch, s.dest_type, s.src_pitch, s.src_type,
            s.view_x1,     s.view_y1,    s.view_x2,    s.view_y2,   s.ink_alpha, s.mmx_enabled};
}

void apply(LibraryState& s, const ListSettings& t) noexcept {
    s.dest_buffer = t.dest_buffer;
    s.src_buffer = t.src_buffer;
    s.dest_pitch = t.dest_pitch;
    s.dest_type = t.dest_type;
    s.src_pitch = t.src_pitch;
    s.src_type = t.src_type;
    s.view_x1 = t.view_x1;
    s.view_y1 = t.view_y1;
    s.view_x2 = t.view_x2;
    s.view_y2 = t.view_y2;
    s.ink_alpha = t.ink_alpha;
    s.mmx_enabled = t.mmx_enabled;
}

template <class F>
void each_store_array(LibraryState& s, uint8_t arrays, F&& f) noexcept {
    if (arrays & kArrayXY) f(s.poly_x), f(s.poly_y);
    if (arrays & kArrayUV) f(s.poly_u), f(s.poly_v);
    if (arrays & kArrayRgb) f(s.poly_rgb);
    if (arrays & kArrayShade) f(s.poly_shade);
}

// The tables a list's calls may change, from one of the context and its
// SavedState to the other.
template <class To, class From>
void copy_tables(To& to, const From& from) noexcept {
    const auto copy = [](auto& dst, const auto& src) {
        static_assert(sizeof dst == sizeof src, "a saved table is as large as the context's");
        std::memcpy(dst, src, sizeof dst);
    };
    copy(to.debug_slots, from.debug_slots);
    copy(to.poly_x, from.poly_x);
    copy(to.poly_y, from.poly_y);
    copy(to.poly_u, from.poly_u);
    copy(to.poly_v, from.poly_v);
    copy(to.poly_rgb, from.poly_rgb);
    copy(to.poly_shade, from.poly_shade);
}

void save(const LibraryState& s, SavedState& out) noexcept {
    out.settings = settings_of(s);
    copy_tables(out, s);
}

void restore(LibraryState& s, const SavedState& in) noexcept {
    apply(s, in.settings);
    copy_tables(s, in);
}

}  // namespace

int32_t draw_list_rows(const void* list, int32_t phase, int32_t y1, int32_t y2) noexcept {
    LibraryState& s = state();
    if (s.entry_hook) return -1;  // a recording thread keeps its calls, it does not draw them
    const ListView v = ready_list(list);
    if (!v.head || v.head->overfull) return -1;
    const ListHeader& h = *v.head;
    if (phase < 0 || phase >= h.phases) return 0;
    const bool whole = (v.phase_start[phase] & 1) != 0;
    if (whole ? y1 != 0 : y1 >= y2) return 0;
    const int32_t first = v.phase_start[phase] >> 1, end = v.phase_start[phase + 1] >> 1;

    SavedState saved;
    save(s, saved);
    int32_t applied = -1;
    const auto replay = [&](int32_t i) {
        const uint32_t* const rec = v.words + v.at[i];
        RecordHead head;
        std::memcpy(&head, rec, sizeof head);
        if (head.settings != applied) {
            ListSettings t;
            std::memcpy(&t, v.words + head.settings, sizeof t);
            apply(s, t);
            if (!whole) {
                s.view_y1 = std::max(s.view_y1, y1);
                s.view_y2 = std::max(s.view_y1, std::min(s.view_y2, y2));
            }
            applied = head.settings;
        }
        const uint32_t* const args = rec + kHeadWords;
        if (head.vertices) {
            const uint32_t* from = args + kEntryWords[head.id];
            each_store_array(s, head.arrays, [&](int32_t* a) {
                std::memcpy(a, from, head.vertices * 4u);
                from += head.vertices;
            });
        }
        kReplay[head.id](args);
    };
    // The calls that meet the tile, found 64 at a time by a loop without
    // branches (vectorised), one flag byte each; the next one's record is
    // fetched while one is drawn.
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "flag byte k is bits 8k to 8k + 7 of its word");
    alignas(8) uint8_t flags[64];
    for (int32_t base = first; base < end; base += 64) {
        const int32_t n = std::min(64, end - base);
        const int32_t* const top = v.top + base;
        const int32_t* const bottom = v.bottom + base;
        for (int32_t k = 0; k < 64; ++k) flags[k] = 0;
        for (int32_t k = 0; k < n; ++k) flags[k] = static_cast<uint8_t>(whole | ((bottom[k] > y1) & (top[k] < y2)));
        int32_t pending = -1;
        for (int32_t g = 0; g < 64; g += 8) {
            uint64_t w;
            std::memcpy(&w, flags + g, 8);
            while (w) {
                const int32_t i = base + g + __builtin_ctzll(w) / 8;
                w &= w - 1;
                __builtin_prefetch(v.words + v.at[i]);
                if (pending >= 0) replay(pending);
                pending = i;
            }
        }
        if (pending >= 0) replay(pending);
    }
    restore(s, saved);
    return 0;
}

}  // namespace zarn
