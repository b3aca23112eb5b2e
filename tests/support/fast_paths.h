// What the fast-path tests share: the instruction sets they run each vector
// table on (one parameterised fixture instead of a copy of each test per
// instruction set), random bytes to draw over, and the plain / best / SSE2
// sequence that draws one scene on every path and expects the same bytes.
// For the internal suite, which links the library's objects.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/simd_isa.h"

namespace zarn_test {

enum class Isa { Sse2, Avx2 };
inline constexpr Isa kIsas[] = {Isa::Sse2, Isa::Avx2};

inline const char* isa_name(Isa isa) { return isa == Isa::Sse2 ? "sse2" : "avx2"; }

// The entry of the instruction set: one of a pair of per-set functions.
template <class Fn>
Fn for_isa(Isa isa, Fn sse2, Fn avx2) {
    return isa == Isa::Sse2 ? sse2 : avx2;
}

// A test run once per instruction set, skipped where the processor lacks it.
// Instantiate a fixture derived from it with
//   INSTANTIATE_TEST_SUITE_P(Isa, Fixture, ::testing::ValuesIn(zarn_test::kIsas), zarn_test::IsaParamName{});
class PerIsa : public ::testing::TestWithParam<Isa> {
protected:
    void SetUp() override {
        const bool present = isa() == Isa::Sse2 ? zarn::cpu_has_sse2() : zarn::cpu_has_avx2();
        if (!present) GTEST_SKIP() << "no " << isa_name(isa());
    }
    Isa isa() const { return GetParam(); }
    const char* name() const { return isa_name(GetParam()); }
};

struct IsaParamName {
    std::string operator()(const ::testing::TestParamInfo<Isa>& info) const { return isa_name(info.param); }
};

inline std::vector<uint8_t> random_bytes(std::mt19937& rng, std::size_t n) {
    std::vector<uint8_t> bytes(n);
    for (auto& byte : bytes) byte = static_cast<uint8_t>(rng());
    return bytes;
}

// draw() with the fast paths off, then with the best instruction set and with
// SSE2: each must give the plain path's bytes. The fast paths are left on.
template <class Draw>
void expect_every_path_alike(Draw draw, const std::string& what) {
    zarn::set_fast_paths(false);
    const auto plain = draw();
    zarn::set_fast_paths(true);
    EXPECT_EQ(draw(), plain) << "best instruction set, " << what;
    zarn::set_fast_path_limit_sse2();
    EXPECT_EQ(draw(), plain) << "sse2, " << what;
    zarn::set_fast_paths(true);
}

}  // namespace zarn_test
