/* SPDX-License-Identifier: MIT */
// The list twin: the session played again on one twin, drawing every call
// directly, and once more recording the calls into a list that is drawn in
// tiles of uneven heights (from the input) whenever the session is about to
// replace a buffer and at the end. At each of those points both passes'
// buffers must hold the same bytes. The values the contract leaves open
// (copies between overlapping rectangles) need no repainting here: a list
// draws such a copy whole, in order, as the direct pass does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "entries.h"
#include "session.h"
#include "zarn.h"

namespace zarn_fuzz {

class ListTwin {
public:
    ListTwin(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // Aborts with the session's trace when the passes differ.
    void check() {
        std::vector<std::string> direct, tiled;
        pass(false, direct, nullptr);
        std::string trace;
        pass(true, tiled, &trace);
        for (size_t i = 0; i < direct.size() && i < tiled.size(); ++i) {
            if (direct[i] == tiled[i]) continue;
            size_t b = 0;
            while (direct[i][b] == tiled[i][b]) ++b;
            std::fprintf(stderr,
                         "zarn_fuzz: the list drawn in tiles left other bytes than the calls drawn directly, "
                         "before buffer change %zu, watched byte %zu\nthe session:\n%s",
                         i, b, trace.c_str());
            std::abort();
        }
    }

private:
    void pass(bool recording, std::vector<std::string>& shots, std::string* trace) {
        Session s(Bytes(data_, size_), 1);
        std::vector<uint8_t> list(static_cast<size_t>(ZARN_ListSize(3 * kMaxCalls + 64)));
        const auto shoot = [&] {
            if (recording) {
                if (ZARN_EndList() < 0) std::abort();  // sized for every call
                draw_in_tiles(list.data(), s.dest(0).height());
            }
            std::string bytes(reinterpret_cast<const char*>(s.dest(0).watched()), s.dest(0).watched_size());
            if (!s.src_is_dest()) bytes.append(reinterpret_cast<const char*>(s.src(0).watched()), s.src(0).watched_size());
            shots.push_back(std::move(bytes));
        };
        s.on_remake([&] {
            shoot();
            if (recording) ZARN_BeginList(list.data(), static_cast<int32_t>(list.size()));
        });
        if (recording) ZARN_BeginList(list.data(), static_cast<int32_t>(list.size()));
        play(s, [&](const Entry& e, int index) {
            s.bind(0);
            if (!s.skipped()) e.invoke(s);
            if (trace) *trace += "  call " + std::to_string(index) + ": " + s.call().text() + "\n";
        });
        shoot();
        s.on_remake(nullptr);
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
