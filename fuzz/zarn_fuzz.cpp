// SPDX-License-Identifier: MIT
// libFuzzer target: every input is a session of library calls (the table in
// entries.h), played on twin sets of buffers: one with the plain loops forced
// (and the effect blits' plain path), and one for each instruction set of the
// build that the processor has (core/simd_sets.h). After each call:
// - twin 0 must be unchanged outside the pixels the call may touch;
// - every byte of the twins' buffers, the debug slots and the results must
//   agree (the set twins run the effect blits on the host's choice of loops;
//   the top bytes that MMX add and subtract saturate, where the plain loop
//   writes 0, are left out; the pixels of a copy between overlapping
//   rectangles of one buffer, which the contract leaves open, are repainted);
// otherwise the target prints the session's calls up to that one and aborts.
// An input that is one of the committed seeds must moreover give the session
// hash pinned for it in fuzz/sessions.txt: that holds the logic that all the
// twins share to the results it had when the hashes were pinned.
//
// ZARN_FUZZ_TRACE=1 prints every call before it runs (to replay a crash).
#include <sanitizer/asan_interface.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "core/simd_isa.h"
#include "state/state.h"
#include "entries.h"
#include "list_twin.h"
#include "replay.h"
#include "zarn.h"

namespace zarn_fuzz {
namespace {

using DebugSlots = std::array<int32_t, DEBUG_SLOT_COUNT>;

// The debug slots of the state in use, read and written whole: a call of
// ZARN_GetDebug or ZARN_SetDebug per slot and twin made up much of a call's
// time.
DebugSlots read_debug() {
    DebugSlots d;
    std::memcpy(d.data(), zarn::state().debug_slots, sizeof d);
    return d;
}

void write_debug(const DebugSlots& d) { std::memcpy(zarn::state().debug_slots, d.data(), sizeof d); }

static_assert(1 + zarn::kSimdSetCount <= kMaxTwins, "a twin for the plain loops and one for each set");

// The sets of the build that the processor has: twin k > 0 draws with set k - 1.
struct TwinSets {
    const zarn::SimdSet* set[kMaxTwins] = {};
    int count = 0;
    TwinSets() {
        for (const zarn::SimdSet* s : zarn::simd_sets())
            if (s->present()) set[count++] = s;
    }
};
const TwinSets& g_twin_sets = *new TwinSets();

const char* loops_name(int k) { return k == 0 ? "plain" : g_twin_sets.set[k - 1]->name; }

void use_loops(int k) { zarn::use_simd_set(k == 0 ? nullptr : g_twin_sets.set[k - 1]); }

const Call* g_current = nullptr;

void report_call(const char*) {
    if (g_current) std::fprintf(stderr, "\nzarn_fuzz: the failing call: %s\n", g_current->text().c_str());
}

// The name and pinned session hash of every seed, by the seed's bytes.
struct Pinned {
    std::string name, hash;
};

std::map<std::string, Pinned> pinned_seeds() {
    std::map<std::string, Pinned> pinned;
    const std::string text = kPinned;
    for (const Seed& seed : kSeeds) {
        const std::string hash = pinned_hash(text, seed.name);
        if (!hash.empty())
            pinned[std::string(reinterpret_cast<const char*>(seed.bytes), seed.size)] = {seed.name, hash};
    }
    return pinned;
}

const std::map<std::string, Pinned>& g_pinned = *new std::map<std::string, Pinned>(pinned_seeds());

// True for an effect blit whose MMX path may give other bytes than its plain
// one: add and subtract saturate the top byte of 32-bit pixels in the MMX
// blocks of 8 pixels, where the plain loop writes 0.
bool mmx_apart(const Entry& e, const Session& s) {
    return is_effect_blit(e) && saturating_effect(s.i(8));  // argument 8: the effect code
}

// Makes the call on every twin from the same library state and compares;
// `hash`, when given, takes the call's results.
void make_on_twins(Session& s, const Entry& e, int index, SessionHash* hash, ListShots& shots) {
    const DebugSlots before = read_debug();
    DebugSlots after[kMaxTwins];
    int64_t result[kMaxTwins] = {};
    // The set twins run the host's choice of effect loops; where the MMX ones
    // give other top bytes than the plain ones, those are left out of the
    // comparison with twin 0 and then taken from it (and twin 1 is the
    // reference for the others).
    const bool apart = mmx_apart(e, s) && ZARN_GetMMXState() != 0;
    g_current = &s.call();
    for (int k = 0; k < s.twins(); ++k) {
        if (k > 0) write_debug(before);
        s.bind(k);
        use_loops(k);
        if (!s.skipped()) result[k] = k == 0 ? invoke_plain_effects(e, s) : e.invoke(s);
        after[k] = read_debug();
    }
    g_current = nullptr;
    if (apart || s.values_open()) shots.need_direct();
    s.settle(index);
    for (int k = 1; k < s.twins(); ++k) {
        const std::string loops =
            std::string(" with the ") + loops_name(k) + " loops than with the plain ones (plain value first): ";
        std::string where;
        if (s.twin_differs(k, &where, 0, apart)) s.fail(index, "left different bytes" + loops + where);
        if (apart && k > 1 && s.twin_differs(k, &where, 1))
            s.fail(index, "left different bytes with the " + std::string(loops_name(k)) + " loops than with the " +
                              loops_name(1) + " ones (" + loops_name(1) + " value first): " + where);
        if (after[k] != after[0]) {
            int i = 0;
            while (after[k][i] == after[0][i]) ++i;
            s.fail(index, "left different debug slots" + loops + "slot " + std::to_string(i) + " " +
                              std::to_string(after[0][i]) + " became " + std::to_string(after[k][i]));
        }
        if (result[k] != result[0])
            s.fail(index, "returned a different value" + loops + std::to_string(result[0]) + " became " +
                              std::to_string(result[k]));
    }
    if (apart)
        for (int k = 1; k < s.twins(); ++k) s.sync_twin(k);
    if (hash) hash->add(s, 0, e, result[0]);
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
    const auto pinned = g_pinned.find(std::string(reinterpret_cast<const char*>(data), size));
    SessionHash hash;
    SessionHash* const hashing = pinned != g_pinned.end() ? &hash : nullptr;
    static ListShots& shots = *new ListShots();
    shots.clear();
    {
        Session s(Bytes(data, size), 1 + g_twin_sets.count);
        s.on_remake([&] { shots.shoot(s); });
        play(s, [&](const Entry& e, int index) { make_on_twins(s, e, index, hashing, shots); });
        shots.shoot(s);
        s.on_remake(nullptr);
    }
    zarn::set_fast_paths(true);
    ListTwin(data, size).check(shots);
    if (hashing) {
        const std::string now = hash.hex();
        if (now != pinned->second.hash) {
            std::fprintf(stderr,
                         "zarn_fuzz: the session hash of seed %s is %s, pinned %s in fuzz/sessions.txt: the "
                         "drawing changed (replay it with ZARN_FUZZ_TRACE=1; if the change is meant, pin the "
                         "new hashes with zarn_replay > fuzz/sessions.txt)\n",
                         pinned->second.name.c_str(), now.c_str(), pinned->second.hash.c_str());
            std::abort();
        }
    }
    return 0;
}
