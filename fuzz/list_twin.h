/* SPDX-License-Identifier: MIT */
// The list twin: the session played again on one twin, recording the calls
// into a list that is drawn in tiles of uneven heights (from the input)
// whenever the session is about to replace a buffer and at the end. At each
// of those points the tiled pass's buffers must hold the bytes the calls
// give drawn directly on the host's loops.
//
// Those bytes are mostly taken from the differential session's plain twin
// (ListShots), which holds them already: every set twin matched it after
// every call, so drawing directly again would only repeat it. Where the plain
// twin's bytes are not those of a direct pass (a copy between overlapping
// rectangles repainted where the contract leaves the values open, or the MMX
// effect blits' top bytes taken from the plain twin), the session is played
// directly once more for them; a list draws such a copy whole, in order, as
// the direct pass does, so those values need no repainting here.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "entries.h"
#include "session.h"
#include "zarn.h"

namespace zarn_fuzz {

// The watched bytes of a session's buffers at each buffer change and at the
// end, in memory kept for the process: copying them costs little next to a
// call, allocating them per input did not.
class ListShots {
public:
    ListShots() { clear(); }

    void clear() {
        bytes().clear();
        count_ = 0;
        direct_ = false;
    }

    // Takes twin k's buffers' watched bytes as the next shot.
    void shoot(const Session& s, int k = 0) {
        if (count_ == kMaxShots) std::abort();
        std::vector<uint8_t>& b = bytes();
        start_[count_] = b.size();
        append(s.dest(k));
        if (!s.src_is_dest()) append(s.src(k));
        end_[count_++] = b.size();
    }

    // The plain twin's bytes are not a direct pass's from here on.
    void need_direct() { direct_ = true; }
    bool direct_needed() const { return direct_; }

    int count() const { return count_; }
    // The first watched byte at which twin k's buffers differ from shot i
    // (counting dest then source), or -1 when none does.
    long differs(int i, const Session& s, int k = 0) const {
        const uint8_t* shot = bytes().data() + start_[i];
        size_t left = end_[i] - start_[i], at = 0;
        for (const Surface* buf : {&s.dest(k), s.src_is_dest() ? nullptr : &s.src(k)}) {
            if (!buf) continue;
            const size_t n = buf->watched_size();
            if (n > left) return static_cast<long>(at);
            if (n != 0 && std::memcmp(shot + at, buf->watched(), n) != 0) {
                size_t b = 0;
                while (shot[at + b] == buf->watched()[b]) ++b;
                return static_cast<long>(at + b);
            }
            at += n;
            left -= n;
        }
        return left == 0 ? -1 : static_cast<long>(at);
    }

private:
    static constexpr int kMaxShots = kMaxCalls + 1;  // a buffer change per call and the end

    // Shared by every ListShots of the process (there are at most two at once,
    // one filled before the other is read: see ListTwin::check).
    static std::vector<uint8_t>& bytes() {
        static std::vector<uint8_t>& b = *new std::vector<uint8_t>();
        return b;
    }

    void append(const Surface& buf) {
        std::vector<uint8_t>& b = bytes();
        b.insert(b.end(), buf.watched(), buf.watched() + buf.watched_size());
    }

    size_t start_[kMaxShots], end_[kMaxShots];
    int count_ = 0;
    bool direct_ = false;
};

class ListTwin {
public:
    ListTwin(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // `plain`: the plain twin's shots of the differential session. Aborts
    // with the session's trace when the tiled pass differs.
    void check(ListShots& plain) {
        if (plain.direct_needed()) {
            plain.clear();
            play_direct(plain);
        }
        play_tiled(plain);
    }

private:
    void play_direct(ListShots& shots) {
        Session s(Bytes(data_, size_), 1);
        s.on_remake([&] { shots.shoot(s); });
        play(s, [&](const Entry& e, int) {
            s.bind(0);
            if (!s.skipped()) e.invoke(s);
        });
        shots.shoot(s);
        s.on_remake(nullptr);
    }

    void play_tiled(const ListShots& direct) {
        Session s(Bytes(data_, size_), 1);
        std::vector<uint8_t>& list = list_memory();
        int shot = 0, index = 0;
        const auto compare = [&] {
            if (ZARN_EndList() < 0) std::abort();  // sized for every call
            draw_in_tiles(list.data(), s.dest(0).height());
            const long b = shot < direct.count() ? direct.differs(shot, s) : 0;
            if (b >= 0)
                s.fail(index, "left other bytes drawn as a list in tiles than drawn directly, before buffer change " +
                                  std::to_string(shot) + ", watched byte " + std::to_string(b));
            ++shot;
        };
        s.on_remake([&] {
            compare();
            ZARN_BeginList(list.data(), static_cast<int32_t>(list.size()));
        });
        ZARN_BeginList(list.data(), static_cast<int32_t>(list.size()));
        play(s, [&](const Entry& e, int i) {
            index = i;
            s.bind(0);
            if (!s.skipped()) e.invoke(s);
        });
        compare();
        s.on_remake(nullptr);
        if (shot != direct.count()) s.fail(index, "made fewer buffer changes as a list than drawn directly");
    }

    // Sized once for the most calls a session makes.
    static std::vector<uint8_t>& list_memory() {
        static std::vector<uint8_t>& m =
            *new std::vector<uint8_t>(static_cast<size_t>(ZARN_ListSize(3 * kMaxCalls + 64)));
        return m;
    }

    // Every phase in tiles covering rows 0 to `height`, of heights 1 to 16
    // drawn from the input's bytes.
    void draw_in_tiles(const void* list, int height) const {
        const int32_t phases = ZARN_ListPhases(list);
        for (int32_t p = 0; p < phases; ++p) {
            uint32_t pick = static_cast<uint32_t>(size_) * 2654435761u;
            for (int y = 0; y < height;) {
                pick = pick * 1664525u + 1013904223u;
                const int h = 1 + static_cast<int>(pick >> 28);
                if (ZARN_DrawListRows(list, p, y, y + h) != 0) std::abort();
                y += h;
            }
        }
    }

    const uint8_t* data_;
    size_t size_;
};

}  // namespace zarn_fuzz
