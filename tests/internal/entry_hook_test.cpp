// SPDX-License-Identifier: MIT
// The entry hook: with a hook on the calling thread's state every export
// hands its call, arguments packed in order, to the hook, which may run it
// (the result and the pixels as without a hook) or keep it (nothing drawn).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "canvas.h"
#include "core/entry.h"
#include "zarn.h"

namespace zarn_test {
namespace {

struct SpyHook {
    zarn::EntryHook hook{&SpyHook::call};
    bool run = true;
    std::vector<zarn::Export> ids;
    std::vector<std::vector<uint32_t>> words;

    static void call(zarn::EntryHook& self, zarn::EntryCall& c) noexcept {
        SpyHook& spy = reinterpret_cast<SpyHook&>(self);
        spy.ids.push_back(c.id);
        spy.words.emplace_back(c.words, c.words + zarn::kMaxEntryWords);
        if (spy.run)
            c.run(c);
        else
            c.result = 77;
    }
};
static_assert(offsetof(SpyHook, hook) == 0);

void draw_some() {
    ZARN_Box(2, 3, 20, 9, 0x123456, DRAWMODE_COPY);
    ZARN_SetInkAlpha(300);
    ZARN_Tri(0, 0, 30, 4, 10, 20, 0xFF00FF, DRAWMODE_INKALPHA);
}

TEST(EntryHook, EveryCallPassesThroughTheHook) {
    ZARN_Init_Lib();
    Canvas direct(4, 32, 24), hooked(4, 32, 24);
    direct.bind_dest();
    ZARN_SetBufferViewPort(0, 0, 32, 24);
    draw_some();

    SpyHook spy;
    ZARN_SetInkAlpha(255);
    hooked.bind_dest();
    zarn::state().entry_hook = &spy.hook;
    draw_some();
    const int32_t alpha = ZARN_GetInkAlpha();
    void* const p = ZARN_BankPTR(&spy);
    zarn::state().entry_hook = nullptr;

    EXPECT_EQ(alpha, 255);
    EXPECT_EQ(p, &spy);
    EXPECT_EQ(std::memcmp(direct.bytes().data(), hooked.bytes().data(), direct.bytes().size()), 0);
    const std::vector<zarn::Export> expected = {zarn::Export::ZARN_Box, zarn::Export::ZARN_SetInkAlpha,
                                                zarn::Export::ZARN_Tri, zarn::Export::ZARN_GetInkAlpha,
                                                zarn::Export::ZARN_BankPTR};
    EXPECT_EQ(spy.ids, expected);
    // The box's arguments in order; the pointer in the words of its size.
    EXPECT_EQ(spy.words[0][0], 2u);
    EXPECT_EQ(spy.words[0][4], 0x123456u);
    void* packed;
    std::memcpy(&packed, spy.words[4].data(), sizeof packed);
    EXPECT_EQ(packed, &spy);
    EXPECT_STREQ(zarn::export_name(zarn::Export::ZARN_QuadTG), "ZARN_QuadTG");
}

TEST(EntryHook, AHookThatKeepsTheCallDrawsNothing) {
    ZARN_Init_Lib();
    Canvas c(2, 16, 16);
    c.bind_dest();
    ZARN_SetBufferViewPort(0, 0, 16, 16);
    const std::vector<uint8_t> before = c.bytes();
    SpyHook spy;
    spy.run = false;
    zarn::state().entry_hook = &spy.hook;
    ZARN_Box(0, 0, 16, 16, 0xFFFFFF, DRAWMODE_COPY);
    const uint32_t answer = RGBR(0x00AB0000);
    zarn::state().entry_hook = nullptr;
    EXPECT_EQ(answer, 77u);
    EXPECT_EQ(c.bytes(), before);
    EXPECT_EQ(RGBR(0x00AB0000), 0xABu);
}

}  // namespace
}  // namespace zarn_test
