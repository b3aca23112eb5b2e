// SPDX-License-Identifier: MIT
// The speed program's sets on the instruction-set switch of core/simd_isa.h:
// plain, then every set of the build's list that the processor has.
#include "speed_sets.h"

#include "core/simd_isa.h"

namespace {

constexpr int kMostSets = 16;

struct Available {
    const zarn::SimdSet* set[kMostSets];  // [0] nullptr, the plain loops
    int count;
};

const Available& available() {
    static const Available sets = [] {
        Available a{{nullptr}, 1};
        for (const zarn::SimdSet* s : zarn::simd_sets())
            if (s->present() && a.count < kMostSets) a.set[a.count++] = s;
        return a;
    }();
    return sets;
}

}  // namespace

extern "C" int speed_set_count(void) { return available().count; }

extern "C" const char* speed_set_name(int set) {
    if (set == 0) return "plain";
    return set > 0 && set < available().count ? available().set[set]->name : "?";
}

extern "C" void speed_use_set(int set) {
    if (set >= 0 && set < available().count) zarn::use_simd_set(available().set[set]);
}
