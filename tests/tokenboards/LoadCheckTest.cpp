// Malformed boards: every problem is logged at load, the board opens inert
// (no input, no clear) and nothing indexes out of range.
#include <gtest/gtest.h>

#include "tokenboards/TokenFixture.h"

using namespace qmhtest;

namespace {
json Drag() { return {{"type", "DragObject"}}; }

struct Malformed {
    const char* what;
    json game;
    json children;
    const char* logged;
};

std::vector<Malformed> Cases() {
    json cookie = Obj(130, "Cookie", 0, -2, {Box(1, 1), Drag(), {{"type", "CookieClickCheck"}, {"id", 131}}});
    json cookieSlot = Obj(110, "Slot", 0, 2, {Box(1, 1, true, 0.2f), {{"type", "CookieCollisionCheck"}, {"id", 111}}});
    json block = Obj(130, "Block", 0, -2, {Box(1, 1), {{"type", "WoodenClickCheck"}, {"id", 131}}});
    json woodSlot = Obj(110, "Slot", 0, 2, {Box(1, 1, true, 0.2f), {{"type", "WoodenCollisionCheck"}, {"id", 111}}});
    return {
        {"a cookie slot reference left unset",
         {{"type", "Mini_CookieGame"}, {"colCheckList", {111, 999}}, {"clickCheckList", {131}}},
         json::array({cookieSlot, cookie}),
         "slots 1 is not set"},
        {"no cookies", {{"type", "Mini_CookieGame"}, {"colCheckList", {111}}}, json::array({cookieSlot, cookie}), "cookies: 0 authored"},
        {"a block without a drag piece",
         {{"type", "Mini_WoodenBox"}, {"colCheckList", {111}}, {"clickCheckList", {131}}},
         json::array({woodSlot, block}),
         "blocks 0 has no DragObject"},
    };
}
}  // namespace

TEST(LoadCheck, AMalformedBoardLogsEachProblemAndOpensInertWithoutClearing) {
    for (const Malformed& c : Cases()) {
        eng::log::Clear();
        TokenBoard b(c.game, c.children);
        EXPECT_TRUE(b.game().IsInert()) << c.what;
        EXPECT_TRUE(b.tw.Logged(c.logged)) << c.what;
        EXPECT_TRUE(b.tw.Logged("is malformed")) << c.what;
        EXPECT_FALSE(b.cam().CanInput) << c.what;
        b.Move(0, -2, 0, 2);
        b.tw.Seconds(0.5);
        EXPECT_FALSE(b.Check()) << c.what;
        b.game().ResetMiniGame();
        b.Leave();
        b.Enter();
        EXPECT_FALSE(b.tw.Logged("mini-game clear")) << c.what;
    }
}
