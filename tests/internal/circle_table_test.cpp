// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "state/state.h"

namespace {

// Entry k is the root of 16384 squared minus (k + 1) squared, truncated: for k = 16382 that is the
// root of 32767, about 181.02, hence 181.
TEST(CircleTable, IsTheIntegerSquareRootOfEachHeight) {
    static int32_t table[zarn::kCircleTableSize];
    zarn::build_circle_table(table);
    EXPECT_EQ(table[0], 16383);
    EXPECT_EQ(table[8191], 14188);
    EXPECT_EQ(table[16382], 181);
    EXPECT_EQ(table[16383], 0);
    for (int k = 0; k < zarn::kCircleTableSize; ++k) {
        // The defining rule, in double precision truncated toward zero.
        const double t = std::sqrt(16384.0 * 16384.0 - double(k + 1) * double(k + 1));
        ASSERT_EQ(table[k], static_cast<int32_t>(t)) << k;
        if (k > 0) {
            // Heights grow with k, so widths may repeat but must not rise.
            ASSERT_LE(table[k], table[k - 1]) << k;
        }
    }
}

// Two spot values suffice here, since the test above checks the builder entry by entry.
TEST(CircleTable, InitLibFillsTheStateTable) {
    zarn::init_lib();
    EXPECT_EQ(zarn::state().circle_table[0], 16383);
    EXPECT_EQ(zarn::state().circle_table[16382], 181);
}

}  // namespace
