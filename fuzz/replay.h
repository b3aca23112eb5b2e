// What the replay program and the fuzz target share beyond the call table:
// the session hash, the committed seeds with their pinned hashes (built in by
// CMake from fuzz/corpus and fuzz/sessions.txt), and the generated inputs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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

struct Seed {
    const char* name;
    const unsigned char* bytes;
    size_t size;
};

#include "replay_seeds.inc"  // kSeeds[] and kPinned, the text of fuzz/sessions.txt

// The replay inputs: the seeds, then kGenerated inputs of pseudo-random
// bytes, the same on every build.
constexpr int kGenerated = 256;

struct Input {
    std::string name;
    std::vector<uint8_t> bytes;
};

std::vector<Input> replay_inputs() {
    std::vector<Input> inputs;
    for (const Seed& s : kSeeds) inputs.push_back({s.name, std::vector<uint8_t>(s.bytes, s.bytes + s.size)});
    uint32_t x = 0x2545F491u;
    const auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    for (int n = 0; n < kGenerated; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "generated-%03d", n);
        Input in{name, std::vector<uint8_t>(24 + next() % 600)};
        for (uint8_t& b : in.bytes) b = static_cast<uint8_t>(next() >> 24);
        inputs.push_back(std::move(in));
    }
    return inputs;
}

// The line of a session in fuzz/sessions.txt.
std::string session_line(const std::string& hash, const std::string& name) { return hash + "  " + name + "\n"; }

}  // namespace
}  // namespace zarn_fuzz
