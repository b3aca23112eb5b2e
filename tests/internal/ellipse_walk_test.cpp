// SPDX-License-Identifier: MIT
// The ellipse writers' two walks against their definitions: TableIndexWalk
// must give (i * 16384) / steps however the offsets advance, and OffsetWalk
// must visit each offset of its intervals once, in increasing order.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "shapes/ellipse_geometry.h"

namespace {

TEST(TableIndexWalk, GivesTheQuotientAlongRunsAndJumps) {
    // Steps dividing 16384 and not, below and above it, and the sweep of a
    // radius near the coordinate limit; each walked by single steps with
    // jumps between runs, as the writers' skipped runs make them.
    for (const int32_t steps : {1, 2, 3, 7, 12, 64, 100, 16383, 16384, 16385, 100000, 132263}) {
        std::mt19937 rng(static_cast<uint32_t>(steps));
        zarn::TableIndexWalk walk(steps);
        int64_t i = 0;
        while (i < steps) {
            const int64_t run_end = std::min<int64_t>(steps, i + 1 + static_cast<int64_t>(rng() % 200));
            for (; i < run_end; ++i) ASSERT_EQ(walk.at(i), i * 16384 / steps) << "steps " << steps << " i " << i;
            i += static_cast<int64_t>(rng() % (steps / 8 + 2));
        }
    }
}

TEST(OffsetWalk, VisitsEachOffsetOfItsIntervalsOnceInOrder) {
    std::mt19937 rng(16);
    const auto pick = [&](int lo, int hi) {
        return static_cast<int32_t>(lo + static_cast<int>(rng() % static_cast<uint32_t>(hi - lo + 1)));
    };
    for (int trial = 0; trial < 2000; ++trial) {
        zarn::OffsetWalk walk;
        std::vector<std::pair<int64_t, int64_t>> intervals;
        const int count = pick(0, 4);
        for (int j = 0; j < count; ++j) {
            const int32_t base = pick(-20, 20), lo = pick(-20, 20), hi = pick(-20, 20);
            if (rng() & 1) {
                walk.ahead(base, lo, hi);
                intervals.emplace_back(lo - base, int64_t{hi} - 1 - base);
            } else {
                walk.behind(base, lo, hi);
                intervals.emplace_back(base - hi + 1, base - lo);
            }
        }
        const int64_t first = pick(-50, 50), last = pick(-50, 50);
        std::vector<int64_t> expected, visited;
        for (int64_t i = first; i <= last; ++i) {
            for (const auto& [a, b] : intervals) {
                if (i >= a && i <= b) {
                    expected.push_back(i);
                    break;
                }
            }
        }
        walk.run(first, last, [&](int64_t i) { visited.push_back(i); });
        ASSERT_EQ(visited, expected) << "trial " << trial;
    }
    std::vector<int64_t> all;
    zarn::OffsetWalk::everything().run(-3, 3, [&](int64_t i) { all.push_back(i); });
    EXPECT_EQ(all, (std::vector<int64_t>{-3, -2, -1, 0, 1, 2, 3}));
}

}  // namespace
