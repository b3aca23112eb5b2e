// SPDX-License-Identifier: MIT
// The step between two accumulator values of the polygon fillers: exact for
// values up to 2^32 apart (16.16 coordinates at opposite ends of their
// range), where a 32-bit difference would wrap to a step of the wrong size
// or sign, and wrapping like every accumulator where the quotient does not
// fit.
#include <gtest/gtest.h>

#include <cstdint>

#include "poly/scan.h"

namespace {

struct StepCase {
    int32_t from, to, divisor, step;
};
constexpr StepCase kStepCases[] = {
    {3 << 16, 10 << 16, 7, 1 << 16},
    {10 << 16, 3 << 16, 7, -(1 << 16)},
    {0, -7, 2, -3},  // truncated toward zero
    {0, -7, -2, 3},
    {5, 9, 0, 0},
    // -32768 to 32767 in 16.16: 0xFFFF0000 apart.
    {INT32_MIN, 0x7FFF0000, 2, 0x7FFF8000},
    {INT32_MIN, 0x7FFF0000, -2, -0x7FFF8000},
    {0x7FFF0000, INT32_MIN, 2, -0x7FFF8000},
    {INT32_MIN, INT32_MAX, 3, 1431655765},
    {INT32_MIN, INT32_MAX, 0, 0},
    // The quotient 2^32 - 1 wraps to -1: INT32_MIN plus one step lands on INT32_MAX.
    {INT32_MIN, INT32_MAX, 1, -1},
    // 2^31 fits in the difference but not in the quotient.
    {0, INT32_MIN, -1, INT32_MIN},
};

TEST(FixedStep, ExactForValuesUpTo2To32Apart) {
    for (const StepCase& c : kStepCases)
        EXPECT_EQ(zarn::fixed_step(c.from, c.to, c.divisor), c.step)
            << c.from << " to " << c.to << " over " << c.divisor;
}

}  // namespace
