/* SPDX-License-Identifier: MIT */
// Call lists: recorded calls in host memory, drawn later in tiles of rows.
//
// Memory layout, from the first 16-byte boundary of the host's block:
//   ListHeader
//   int32_t top[capacity], bottom[capacity]  the rows each drawing call can
//                                touch, top up to bottom (the only arrays a
//                                tile scans)
//   int32_t at[capacity]         word offset of each drawing call's record
//   int32_t phase_start[capacity + 1]  first call of each phase, << 1, | 1
//                                for a phase of calls drawn whole
//   uint32_t words[word_capacity]  the records
// A record is a RecordHead, the call's argument words and, for the fillers
// that read the vertex store, the vertices they read. Settings records (the
// buffers, viewport, ink alpha and MMX state after a state call) sit between
// them; each drawing call names the one in effect.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/entry.h"
#include "state/state.h"

namespace zarn {

constexpr uint32_t kListRecording = 0x5A4C5252u;  // being recorded
constexpr uint32_t kListReady = 0x5A4C5354u;      // ended and drawable

// What a tile replays a call with: the settings in effect.
struct ListSettings {
    uint8_t* dest_buffer;
    uint8_t* src_buffer;
    int32_t dest_pitch, dest_type, src_pitch, src_type;
    int32_t view_x1, view_y1, view_x2, view_y2;
    int32_t ink_alpha, mmx_enabled;
};
constexpr int kSettingsWords = static_cast<int>(sizeof(ListSettings) / 4);
static_assert(sizeof(ListSettings) % 4 == 0);

struct RecordHead {
    uint16_t id;       // an Export
    uint8_t vertices;  // vertices of the store the record carries (count-taking fillers)
    uint8_t arrays;    // which arrays they are: bits of VertexArray
    int32_t settings;  // word offset of the settings record in effect
};
constexpr int kHeadWords = static_cast<int>(sizeof(RecordHead) / 4);

enum VertexArray : uint8_t { kArrayXY = 1, kArrayUV = 2, kArrayRgb = 4, kArrayShade = 8 };
constexpr int kStoreWordsMax = kMaxPolyVertices * 6;  // x, y, u, v, rgb, shade

// The most words one recorded call can add: a settings record, or a drawing
// call with its arguments and the vertices it reads.
constexpr int kRecordWordsMax = (kSettingsWords + 1 > kHeadWords + kMaxEntryWords + kStoreWordsMax)
                                    ? kSettingsWords + 1
                                    : kHeadWords + kMaxEntryWords + kStoreWordsMax;

struct ListHeader {
    uint32_t magic;
    int32_t overfull;
    int32_t calls;     // recorded calls (what ZARN_EndList returns)
    int32_t draws;     // drawing calls: entries of rows and at
    int32_t capacity;  // room for drawing calls
    int32_t phases;
    int32_t words_used;
    int32_t word_capacity;
    // The recorder's working data.
    EntryHook hook;                // the recording thread's state points here
    int32_t settings;              // word offset of the settings in effect
    int32_t phase_whole;           // the open phase draws its calls whole
    uintptr_t wrote_lo, wrote_hi;  // bytes the open phase's cut calls may write
    uintptr_t read_lo, read_hi;    // and read from their sources
    const uint8_t* phase_dest;     // the destination the open phase's cut calls last drew on
    int32_t phase_pitch;
};

// The parts of a list, null when `memory` holds none.
struct ListView {
    ListHeader* head;
    int32_t* top;  // rows top up to bottom, already inside the call's viewport
    int32_t* bottom;
    int32_t* at;
    int32_t* phase_start;
    uint32_t* words;
};

// Bytes for `capacity` drawing calls among as many recorded ones; -1 when it
// does not fit an int32_t.
int32_t list_bytes(int32_t calls) noexcept;
// The parts of a list at `memory` (aligned up), sized for `capacity` calls.
ListView list_parts(void* memory, int32_t capacity) noexcept;
// The parts of a ready list, head null when `memory` holds none.
ListView ready_list(const void* memory) noexcept;

void begin_list(void* memory, int32_t bytes) noexcept;
int32_t end_list() noexcept;
int32_t draw_list_rows(const void* list, int32_t phase, int32_t y1, int32_t y2) noexcept;

}  // namespace zarn
