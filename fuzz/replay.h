/* SPDX-License-Identifier: MIT */
// What the replay program and the fuzz target share beyond the call table:
// the session hash, the lines of fuzz/sessions.txt, and the committed seeds
// with their pinned hashes (built in by CMake from fuzz/corpus and
// fuzz/sessions.txt).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "entries.h"
#include "sha256.h"
#include "zarn.h"

namespace zarn_fuzz {
namespace {

// One hash per session: after every call its result (low 32 bits; not the
// ones that tell the processor), the watched bytes of the destination and
// source of twin `k`, and every debug slot.
class SessionHash {
public:
    void add(const Session& s, int k, const Entry& e, int64_t result) {
        sha_.add_u32(e.tells_processor ? 0 : static_cast<uint32_t>(result));
        sha_.add(s.dest(k).watched(), s.dest(k).watched_size());
        if (!s.src_is_dest()) sha_.add(s.src(k).watched(), s.src(k).watched_size());
        for (int i = 0; i < DEBUG_SLOT_COUNT; ++i) sha_.add_u32(static_cast<uint32_t>(ZARN_GetDebug(i)));
    }
    std::string hex() { return sha_.hex(); }

private:
    Sha256 sha_;
};

// A line of fuzz/sessions.txt: the session hash in hex, two spaces, the
// input's name.
constexpr size_t kHashDigits = 64;
constexpr char kHashGap[] = "  ";

inline std::string session_line(const std::string& hash, const std::string& name) {
    return hash + kHashGap + name + "\n";
}

// The hash that `text`, lines as above, pins for the input `name`; empty
// when it pins none.
inline std::string pinned_hash(const std::string& text, const std::string& name) {
    const size_t at = text.find(kHashGap + name + "\n");
    return at != std::string::npos && at >= kHashDigits ? text.substr(at - kHashDigits, kHashDigits) : std::string();
}

struct Seed {
    const char* name;
    const unsigned char* bytes;
    size_t size;
};

#include "replay_seeds.inc"  // kSeeds[] and kPinned, the text of fuzz/sessions.txt

}  // namespace
}  // namespace zarn_fuzz
