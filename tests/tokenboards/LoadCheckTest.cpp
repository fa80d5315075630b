// Malformed boards: every problem is logged at load, the board opens inert
// (no input, no clear) and nothing indexes out of range.
#include <gtest/gtest.h>

#include "tokenboards/TokenFixture.h"

using namespace qmhtest;

namespace {
json Drag() { return {{"type", "DragObject"}}; }

// One row: the board component's JSON, its pieces, and a part of the log line that the load check
// must write for it.
struct Malformed {
    const char* what;
    json game;
    json children;
    const char* logged;
};

// Builds the pieces once and shares them between rows. Ids such as 110 and 130 repeat freely
// because a row uses only the pieces it lists and gets its own world.
std::vector<Malformed> Cases() {
    json cookie = Obj(130, "Cookie", 0, -2, {Box(1, 1), Drag(), {{"type", "CookieClickCheck"}, {"id", 131}}});
    json cookieSlot = Obj(110, "Slot", 0, 2, {Box(1, 1, true, 0.2f), {{"type", "CookieCollisionCheck"}, {"id", 111}}});
    // Unlike the cookie, this block has no DragObject; that absence is the problem its row looks
    // for.
    json block = Obj(130, "Block", 0, -2, {Box(1, 1), {{"type", "WoodenClickCheck"}, {"id", 131}}});
    json woodSlot = Obj(110, "Slot", 0, 2, {Box(1, 1, true, 0.2f), {{"type", "WoodenCollisionCheck"}, {"id", 111}}});
    json stone = Obj(130, "Stone", 0, -2, {Box(1, 1), {{"type", "MsgStone"}}});
    json cell = Obj(110, "Cells", 0, 0, json::array(), json::array({Obj(111, "Cell", 0, 2, {Box(1, 1, true, 0.2f), {{"type", "BoxColCheck"}}})}));
    json token = Obj(120, "Tokens", 0, 0, json::array(), json::array({Obj(121, "Token", 0, -2, {Box(1, 1), Drag(), {{"type", "ShipMapMoveNum"}}})}));
    // A catch rectangle needs four bounds and this one has three.
    json point = Obj(130, "Points", 0, 0, json::array(),
                     json::array({Obj(131, "Point", 0, 2, {{{"type", "ShipMapPoint"}, {"checkPos", {2.5, 0.5, 1.5}}, {"numObj", 120}}})}));
    // Two defects sit in one ball: it has no Body3D, and its pointSet 140 names an object that the
    // row does not contain, which is why the log counts 0 points.
    json ball = Obj(110, "Balls", 0, 0, json::array(),
                    json::array({Obj(111, "Ball", 0, -2,
                                     {{{"type", "SphereCollider3D"}}, Drag(), {{"type", "DragMoveBall"}, {"id", 112}, {"pointSet", 140}}})}));
    // The first watched id, 112, is the ball above; 999 belongs to nothing, so the complaint is
    // about ball 1, counted from zero.
    json snapPoints = Obj(120, "Points", 0, 0, json::array(),
                          json::array({Obj(121, "Point", 0, 2, {{{"type", "SnapPoint"}, {"dragBall", {112, 999}}}})}));
    // Some rows load the same board and look for different messages. The two stone rows, for
    // example, share a board with no sensors and a stone that cannot be dragged, which shows that
    // the load check goes on after the first problem it finds.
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
        {"stones without sensors", {{"type", "Mini_DyingMessage"}}, json::array({stone}), "sensors: 0 authored"},
        {"a stone without a drag piece", {{"type", "Mini_DyingMessage"}}, json::array({stone}), "stones 0 has no DragObject"},
        {"a frame without boxes", {{"type", "Mini_BoxFrame"}, {"Board", 110}}, json::array({cell}), "BoxObj (the parent of the boxes) is not set"},
        {"a catch rectangle of three bounds", {{"type", "Mini_ShipMap"}, {"numObj", 120}, {"pointObj", 130}}, json::array({token, point}),
         "point 0 checkPos: 3 authored, 4 needed"},
        {"a ball with no body, no board and an empty point set",
         {{"type", "Mini_ToolBoxLock"}, {"snap", 120}, {"ball", 110}},
         json::array({ball, snapPoints}),
         "ball 0 points of its set: 0 authored"},
        {"a point watching a ball that is not there",
         {{"type", "Mini_ToolBoxLock"}, {"snap", 120}, {"ball", 110}},
         json::array({ball, snapPoints}),
         "point 0 ball 1 is not set"},
    };
}
}  // namespace

TEST(LoadCheck, AMalformedBoardLogsEachProblemAndOpensInertWithoutClearing) {
    for (const Malformed& c : Cases()) {
        // The log outlives a row's world, so without this a line from an earlier row could satisfy
        // the checks of a later one.
        eng::log::Clear();
        TokenBoard b(c.game, c.children);
        EXPECT_TRUE(b.game().IsInert()) << c.what;
        EXPECT_TRUE(b.tw.Logged(c.logged)) << c.what;
        EXPECT_TRUE(b.tw.Logged("is malformed")) << c.what;
        EXPECT_FALSE(b.cam().CanInput) << c.what;
        // The drag starts where the pieces rest and ends where the slots are, the gesture that
        // would place a piece on a working board.
        b.Move(0, -2, 0, 2);
        b.tw.Seconds(0.5);
        EXPECT_FALSE(b.Check()) << c.what;
        // Reset, leave and enter again walk the remaining paths that go through the piece lists,
        // where a missing reference could be followed.
        b.game().ResetMiniGame();
        b.Leave();
        b.Enter();
        // The log has not been cleared since the board was built, so this covers the check, the
        // reset and the second entry together.
        EXPECT_FALSE(b.tw.Logged("mini-game clear")) << c.what;
    }
}
