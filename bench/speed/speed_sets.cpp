// The speed program's sets on the instruction-set switch of core/simd_isa.h:
// plain, then SSE2 and AVX2 where the processor has them (the switch can
// limit AVX2 to SSE2 but not the other way).
#include "speed_sets.h"

#include "core/simd_isa.h"

namespace {

struct Set {
    const char* name;
    zarn::SimdIsa isa;
};
constexpr Set kSets[] = {{"plain", zarn::SimdIsa::Plain}, {"sse2", zarn::SimdIsa::Sse2}, {"avx2", zarn::SimdIsa::Avx2}};

// The sets up to the best the switch chooses, which are the ones it can run.
int available() {
    zarn::set_fast_paths(true);
    const zarn::SimdIsa best = zarn::simd_isa();
    int n = 0;
    for (const Set& s : kSets)
        if (s.isa == zarn::SimdIsa::Plain || static_cast<int>(s.isa) <= static_cast<int>(best)) ++n;
    return n;
}

}  // namespace

extern "C" int speed_set_count(void) {
    static const int count = available();
    return count;
}

extern "C" const char* speed_set_name(int set) { return set >= 0 && set < speed_set_count() ? kSets[set].name : "?"; }

extern "C" void speed_use_set(int set) {
    zarn::set_fast_paths(set > 0);
    if (set > 0 && kSets[set].isa == zarn::SimdIsa::Sse2) zarn::set_fast_path_limit_sse2();
}
