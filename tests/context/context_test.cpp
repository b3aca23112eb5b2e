// SPDX-License-Identifier: MIT
// Contexts: a fresh context is the state ZARN_Init_Lib leaves, its settings
// are its own, and the calling thread alone switches to it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "canvas.h"
#include "context_support.h"
#include "zarn.h"

namespace {

using zarn_test::Canvas;
using zarn_test::Context;
using zarn_test::Using;

// A little of every kind of state a drawing reads: the circle table, the ink
// alpha, the viewport, the vertex store.
void draw_sample(Canvas& c) {
    c.bind_dest();
    ZARN_SetBufferViewPort(2, 1, c.width() - 3, c.height() - 2);
    ZARN_Circle(20, 12, 9, 0x3366CC, DRAWMODE_COPY);
    ZARN_Ellipse(30, 10, 12, 6, 0xFF8800, DRAWMODE_INKALPHA | 1);
    ZARN_TriG(0, 0, 0xFF0000, 40, 5, 0x00FF00, 10, 30, 0x0000FF, 0);
    ZARN_Box(5, 5, 50, 9, 0x808080, DRAWMODE_HALF);
}

TEST(Context, SizeCoversTheWholeState) {
    // Tables of 16384 and 256 entries, the vertex store and the settings.
    EXPECT_GE(ZARN_ContextSize(), (CIRCLE_TABLE_SIZE + DEBUG_SLOT_COUNT + 6 * MAX_POLY_VERTICES) * 4);
}

TEST(Context, NewContextIsTheStateAfterInitLib) {
    ZARN_Init_Lib();
    ZARN_SetInkAlpha(17);
    ZARN_SetDebug(5, 99);
    ZARN_SetMMXState(0);
    Context ctx;
    {
        Using use(ctx.get());
        EXPECT_EQ(ZARN_CurrentContext(), ctx.get());
        EXPECT_EQ(ZARN_GetInkAlpha(), 255);
        EXPECT_EQ(ZARN_GetMMXState(), CPU_CheckMMX());
        for (int i = 0; i < DEBUG_SLOT_COUNT; ++i) ASSERT_EQ(ZARN_GetDebug(i), 0) << i;
        // No buffer and an empty viewport: reading back gives 0.
        EXPECT_EQ(ZARN_Point(0, 0), 0u);
    }
    EXPECT_EQ(ZARN_CurrentContext(), nullptr);
    EXPECT_EQ(ZARN_GetInkAlpha(), 17);
    EXPECT_EQ(ZARN_GetDebug(5), 99);
    ZARN_SetDebug(5, 0);
    ZARN_SetInkAlpha(255);
    ZARN_Init_Lib();
}

TEST(Context, DrawsAsTheProcessWideStateDoes) {
    ZARN_Init_Lib();
    for (int type = 1; type <= 4; ++type) {
        Canvas plain(type, 64, 40), in_context(type, 64, 40);
        plain.randomise(7);
        in_context.randomise(7);
        draw_sample(plain);
        Context ctx;
        {
            Using use(ctx.get());
            draw_sample(in_context);
        }
        EXPECT_EQ(plain.bytes(), in_context.bytes()) << "type " << type;
    }
}

TEST(Context, SettingsStayInTheirContext) {
    Context a, b;
    {
        Using use(a.get());
        ZARN_SetInkAlpha(10);
        ZARN_SetDebug(0, 1);
        ZARN_SetBufferViewPort(0, 0, 4, 4);
    }
    {
        Using use(b.get());
        EXPECT_EQ(ZARN_GetInkAlpha(), 255);
        EXPECT_EQ(ZARN_GetDebug(0), 0);
        ZARN_SetInkAlpha(20);
    }
    Using use(a.get());
    EXPECT_EQ(ZARN_GetInkAlpha(), 10);
    EXPECT_EQ(ZARN_GetDebug(0), 1);
}

TEST(Context, InitLibInAContextRebuildsThatContext) {
    Context ctx;
    Using use(ctx.get());
    ZARN_SetMMXState(0);
    ZARN_SetDebug(1, 4);
    ZARN_Init_Lib();
    EXPECT_EQ(ZARN_GetMMXState(), CPU_CheckMMX());
    EXPECT_EQ(ZARN_GetDebug(1), 4);  // start-up leaves the other settings
}

TEST(Context, NeedsNoMoreThanPointerAlignment) {
    // A block aligned for a pointer and no more: malloc's guarantee on any
    // platform. Under UBSan a stricter need would show as misaligned access.
    const size_t size = static_cast<size_t>(ZARN_ContextSize());
    std::vector<unsigned char> block(size + 64);
    unsigned char* p = block.data();
    while (reinterpret_cast<uintptr_t>(p) % (2 * alignof(void*)) == 0) p += alignof(void*);
    ZARN_InitContext(p);
    Canvas plain(4, 64, 40), in_context(4, 64, 40);
    ZARN_Init_Lib();
    draw_sample(plain);
    {
        Using use(p);
        draw_sample(in_context);
    }
    EXPECT_EQ(plain.bytes(), in_context.bytes());
}

TEST(Context, EachThreadHasItsOwnCurrentContext) {
    if (!zarn_test::kHaveThreads) GTEST_SKIP() << "no threads on this target";
    Context ctx;
    ZARN_UseContext(ctx.get());
    void* seen = &ctx;
    std::thread other([&] { seen = ZARN_CurrentContext(); });
    other.join();
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(ZARN_CurrentContext(), ctx.get());
    ZARN_UseContext(nullptr);
    EXPECT_EQ(ZARN_CurrentContext(), nullptr);
}

TEST(Context, ThreadsDrawAtOnceInTheirOwnContexts) {
    if (!zarn_test::kHaveThreads) GTEST_SKIP() << "no threads on this target";
    ZARN_Init_Lib();
    constexpr int kThreads = 6;
    std::vector<std::unique_ptr<Canvas>> expected, got;
    for (int t = 0; t < kThreads; ++t) {
        const int type = 1 + t % 4;
        expected.push_back(std::make_unique<Canvas>(type, 64, 40));
        got.push_back(std::make_unique<Canvas>(type, 64, 40));
        expected.back()->randomise(static_cast<uint32_t>(t));
        got.back()->randomise(static_cast<uint32_t>(t));
        draw_sample(*expected.back());
    }
    zarn_test::on_threads_with_contexts(kThreads, [&](int t) {
        for (int rep = 0; rep < 20; ++rep) draw_sample(*got[t]);
    });
    // 20 passes of the same drawing: repeat it on the reference too.
    for (int t = 0; t < kThreads; ++t) {
        for (int rep = 1; rep < 20; ++rep) draw_sample(*expected[t]);
        EXPECT_EQ(expected[t]->bytes(), got[t]->bytes()) << "thread " << t;
    }
}

TEST(Context, MovesBetweenThreads) {
    if (!zarn_test::kHaveThreads) GTEST_SKIP() << "no threads on this target";
    Context ctx;
    std::thread first([&] {
        ZARN_UseContext(ctx.get());
        ZARN_SetInkAlpha(77);
        ZARN_UseContext(nullptr);
    });
    first.join();
    int32_t alpha = 0;
    std::thread second([&] {
        ZARN_UseContext(ctx.get());
        alpha = ZARN_GetInkAlpha();
        ZARN_UseContext(nullptr);
    });
    second.join();
    EXPECT_EQ(alpha, 77);
}

}  // namespace
