/* SPDX-License-Identifier: MIT */
// What the fast-path tests share: the instruction sets of the build that they
// run each vector table on (one parameterised fixture instead of a copy of
// each test per set), random bytes to draw over, and the sequence that draws
// one scene with the plain loops and then with every set and expects the
// same bytes. For the internal suite, which links the library's objects.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/dispatch.h"
#include "core/layout.h"
#include "core/simd_isa.h"

namespace zarn_test {

// Every set of the build, best first (core/simd_sets.h).
inline std::vector<const zarn::SimdSet*> simd_sets() {
    const auto sets = zarn::simd_sets();
    return {sets.begin(), sets.end()};
}

// A test run once per set of the build, skipped where the processor lacks
// it. Instantiate a fixture derived from it with ZARN_TEST_PER_SET(Fixture).
class PerSet : public ::testing::TestWithParam<const zarn::SimdSet*> {
protected:
    void SetUp() override {
        if (!set()->present()) GTEST_SKIP() << "no " << name() << " on this processor";
    }
    const zarn::SimdSet* set() const { return GetParam(); }
    const char* name() const { return GetParam()->name; }
};

struct SetParamName {
    std::string operator()(const ::testing::TestParamInfo<const zarn::SimdSet*>& info) const {
        return info.param->name;
    }
};

// A build without sets (the plain loops only) instantiates nothing.
#define ZARN_TEST_PER_SET(Fixture)                          \
    GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Fixture); \
    INSTANTIATE_TEST_SUITE_P(Set, Fixture, ::testing::ValuesIn(zarn_test::simd_sets()), zarn_test::SetParamName{})

// The buffer types of the library's layout list, 1 to kLayoutSlots - 1, and
// the bytes of a pixel of each (of the type as given).
inline constexpr int kFirstType = 1;
inline constexpr int kTypeEnd = zarn::kLayoutSlots;
inline int layout_bytes(int type) {
    int bytes = 0;
    zarn::with_layout(type, [&](auto layout) { bytes = decltype(layout)::kBytes; });
    return bytes;
}

inline std::vector<uint8_t> random_bytes(std::mt19937& rng, std::size_t n) {
    std::vector<uint8_t> bytes(n);
    for (auto& byte : bytes) byte = static_cast<uint8_t>(rng());
    return bytes;
}

// draw() with the fast paths off, then with every set the processor has: each
// must give the plain path's bytes. The switch is left at its first choice.
template <class Draw>
void expect_every_path_alike(Draw draw, const std::string& what) {
    zarn::set_fast_paths(false);
    const auto plain = draw();
    for (const zarn::SimdSet* set : zarn::simd_sets()) {
        if (!zarn::use_simd_set(set)) continue;
        EXPECT_EQ(draw(), plain) << set->name << ", " << what;
    }
    zarn::set_fast_paths(true);
}

}  // namespace zarn_test
