// A token board inside a room: entered by a tap, checked by the HUD, its
// clear recorded once, and reset when the player leaves it.
#include <gtest/gtest.h>

#include <algorithm>

#include "minigames/placement/tokens/WoodenBox.h"
#include "room/RoomFixture.h"
#include "tokenboards/TokenFixture.h"

using namespace qmhtest;

namespace {
// One slot at (0, 2) that wants block 1, which rests at (0, -2).
Stage* RoomWithWoodenBox(RoomGame& g) {
    // The reaction targets 501, the id of the board component, not 500, the id of the object that
    // carries it.
    json opener = json::array({Inter("Open", json::array({React("MiniGame", {{"targetMiniGame", 501}})}), json::array(), false)});
    json scene = RoomScene("Chapter1_Stage2", View(10, "A", true, Trigger(100, "Opener", 0, 0, opener)));
    // The board brings its own camera. MiniGameCamera refers to the Camera component by id 503, so
    // the two entries must stay in step.
    json camera{{"id", 502},
                {"name", "Cam"},
                {"position", {0, 0, -10}},
                {"components", {{{"type", "Camera"}, {"id", 503}, {"orthographicSize", 5}, {"depth", 10}}, {{"type", "MiniGameCamera"}, {"gameCamera", 503}}}}};
    json slot = Obj(510, "Slot", 0, 2, {Box(1, 1, true, 0.2f), {{"type", "WoodenCollisionCheck"}, {"id", 511}, {"clearNumber", 1}}});
    json block = Obj(520, "Block", 0, -2, {Box(0.9f, 0.9f), {{"type", "DragObject"}}, {{"type", "WoodenClickCheck"}, {"id", 521}, {"pieceNumber", 1}}});
    // The lists name component ids (511 and 521), not the ids of the slot and block objects. The
    // board is added at the top level of the scene, next to the room's own objects.
    scene["objects"].push_back({{"id", 500},
                                {"name", "Mini"},
                                {"components", {{{"type", "Mini_WoodenBox"}, {"id", 501}, {"key", "Wood"}, {"OnCheckButton", true},
                                                 {"OnExitButton", true}, {"colCheckList", {511}}, {"clickCheckList", {521}}}}},
                                {"children", {camera, slot, block}}});
    return g.Play(scene);
}
// Press, move and release each get a frame of their own, so the board sees three separate touch
// phases; the last tenth of a second lets the dropped piece settle before anything is checked.
void DragWorld(RoomGame& g, float x0, float y0, float x1, float y1) {
    auto& in = g.tw.world().input();
    in.QueueTouchDown(0, RoomGame::Screen(x0, y0));
    g.tw.Frames(1);
    in.QueueTouchMove(0, RoomGame::Screen(x1, y1));
    g.tw.Frames(1);
    in.QueueTouchUp(0, RoomGame::Screen(x1, y1));
    g.tw.Frames(1);
    g.tw.Seconds(0.1);
}
}  // namespace

TEST(TokenBoardInRoom, TheHudCheckRecordsTheClearOnceAndLeavingResetsTheBoard) {
    RoomGame g;
    Stage* stage = RoomWithWoodenBox(g);
    g.TapWorld(0, 0);
    // Opening the board takes time after the tap; the flow state is asserted before the board is
    // used.
    g.tw.Seconds(2);
    ASSERT_EQ(g.state().GetCurrentGameFlow(), EGameFlow::MiniGame);
    auto* board = g.tw.Find("Mini")->GetComponent<Mini_WoodenBox>();
    g.hud().CheckMiniGame();
    EXPECT_FALSE(board->GameClear) << "the block is not on its slot yet";
    DragWorld(g, 0, -2, 0, 2);
    g.hud().CheckMiniGame();
    EXPECT_TRUE(board->GameClear);
    // This repeats the check on a board that is already clear, so that the count of one below
    // proves that a second check saves nothing more.
    g.hud().CheckMiniGame();
    EXPECT_TRUE(stage->IsMiniGameClear("Wood"));
    const std::vector<std::string> saved = g.Saved();
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "MiniGameClear,Wood"), 1);
    // Hiding the board's object is what leaving amounts to here, and the frame after it gives the
    // reset time to run.
    board->object().SetActive(false);
    g.tw.Frames(1);
    EXPECT_NEAR(g.tw.Find("Block")->transform().Position().y, -2, 1e-4) << "leaving resets";
}
