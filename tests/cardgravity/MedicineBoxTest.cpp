// The sliding-block board: diagonal slides at 2 units a second, blocks
// stopped by walls and other blocks and snapped on their spots, the key's
// way down, and the load check.
#include <gtest/gtest.h>

#include "cardgravity/CardGravityFixture.h"
#include "engine/physics/Physics3D.h"
#include "minigames/placement/gravity/Mini_MedicineBox.h"

using namespace qmhtest;

namespace {
// The check component's id is the object's id + 1, so marker 110 is the 111 in KeyPath's arrow
// list. Its collider is a trigger: it notices what overlaps it but stops nothing, unlike a wall's.
json Marker(int id, const std::string& name, eng::Vec3 p, const char* kind) {
    json o = Obj(id, name, p, {Comp("BoxCollider3D", {{"isTrigger", true}}), Comp("MedicineColCheck", {{"id", id + 1}, {"eColType", kind}})});
    o["scale"] = {0.2, 0.2, 0.2};
    return o;
}
// A solid collider, with no id on the check because nothing else on the board refers to a wall.
// The scale is a full size: WallUpRight at x 1.9 and 0.5 wide has its left face at 1.65.
json Wall(int id, const std::string& name, eng::Vec3 p, eng::Vec3 scale) {
    json o = Obj(id, name, p, {Comp("BoxCollider3D"), Comp("MedicineColCheck", {{"eColType", "Wall"}})});
    o["scale"] = {scale.x, scale.y, scale.z};
    return o;
}
// leftUp true lets the block slide between up-left and down-right, false between up-right and
// down-left. The links 301 and 51 are ids that MedicineBoard sets on the path check and the game,
// so both places must change together.
json Block(int id, const std::string& name, eng::Vec3 p, bool leftUp) {
    json o = Obj(id, name, p,
                 {Comp("BoxCollider3D"), Comp("Body3D", {{"isKinematic", true}}), Comp("DragObject", {{"UseOnlyPressCheck", true}}),
                  Comp("MedicineColCheck", {{"eColType", "Medicine"}}),
                  Comp("MedicineMoveCheck", {{"LeftUp", leftUp}, {"disCheck", 301}, {"medicineBox", 51}})});
    // A block reaches 0.4 from its centre, so two blocks side by side touch with their centres 0.8
    // apart. The stopping points the tests expect are worked out from this.
    o["scale"] = {0.8, 0.8, 1};
    return o;
}
// The key's way down the column x = 0 (points at y 2.8, 1.3, -0.2), block A on
// point 1 sliding up-right, block B on point 2 sliding up-left/down-right,
// walls that stop them on their spots.
// X and Y lie off the key's way, Y on X's up-right diagonal.
json MedicineBoard(int offset = 2, bool gravityCheck = false, bool blocksOnPath = true) {
    json path = json::array({Marker(110, "Path0", {0, 2.8f, 0}, "Arrow"), Marker(120, "Path1", {0, 1.3f, 0}, "Arrow"),
                             Marker(130, "Path2", {0, -0.2f, 0}, "Arrow")});
    json spots = json::array({Marker(220, "SpotA", {1.2f, 2.2f, -0.2f}, "Snap"), Marker(240, "SpotB", {1.2f, -1.7f, -0.2f}, "Snap")});
    json walls = json::array({Wall(410, "WallLeft", {-0.7f, 0.3f, 0}, {0.5f, 2.6f, 1}), Wall(420, "WallUpRight", {1.9f, 2.25f, 0}, {0.5f, 2.5f, 1}),
                              Wall(430, "WallDownRight", {1.9f, -1.8f, 0}, {0.5f, 2.4f, 1})});
    // At x = 0 block A covers y 0.6 to 1.4, which holds point 1 at 1.3, and B covers -0.9 to -0.1,
    // which holds point 2 at -0.2. At x = -3.5 both are clear of the column and the key's way is
    // free from the start.
    const float onPath = blocksOnPath ? 0 : -3.5f;
    json blocks = json::array({Block(510, "BlockA", {onPath, 1, -0.2f}, false), Block(520, "BlockB", {onPath, -0.5f, -0.2f}, true),
                               Block(530, "BlockX", {-3.5f, -3, -0.2f}, false), Block(540, "BlockY", {-2.3f, -1.8f, -0.2f}, true)});
    json dis = Obj(300, "KeyPath", {},
                   Comp("MedicineDisCheck", {{"id", 301}, {"arrow", {111, 121, 131}}, {"keyPlace", 611}, {"keyImage", 600},
                                             {"offset", offset}, {"gravityCheck", gravityCheck}}),
                   path);
    return json::array({Obj(50, "Medicine", {}, Comp("Mini_MedicineBox", {{"id", 51}, {"key", "Medicine"}, {"minigameCamera", 2},
                                                                          {"disCheck", 301}, {"moveObj", 500}}),
                            {dis, Obj(500, "Blocks", {}, json::array(), blocks), Obj(200, "Spots", {}, json::array(), spots),
                             Obj(400, "Walls", {}, json::array(), walls), Obj(600, "Key", {0, 2.8f, 0}, json::array()),
                             Obj(610, "KeyPlace", {0, 2.8f, 0}, Comp("MedicineColCheck", {{"id", 611}, {"eColType", "Arrow"}}))})});
}

struct MedicineGame : Board {
    // The base builds the world from the JSON before this body runs, so game() can already find
    // its component, and a test starts with the board entered.
    explicit MedicineGame(int offset = 2, bool gravityCheck = false, bool blocksOnPath = true)
        : Board(MedicineBoard(offset, gravityCheck, blocksOnPath)) {
        Enter(*this, game());
    }
    MedicineMoveCheck& block(const char* name) { return Get<MedicineMoveCheck>(name); }
    Mini_MedicineBox& game() { return Get<Mini_MedicineBox>("Medicine"); }
    MedicineDisCheck& path() { return Get<MedicineDisCheck>("KeyPath"); }
    MedicineColCheck& point(int i) { return Get<MedicineColCheck>("Path" + std::to_string(i)); }
    // Holds the block at (x, y) and moves the finger by (dx, dy) world units every frame for `frames` frames.
    void Slide(float x, float y, float dx, float dy, int frames, bool release = true) {
        // With release false the finger is still down on return, so a test can look at the block
        // in mid-drag; that test has to call Up itself.
        Down(x, y);
        for (int i = 1; i <= frames; ++i) MoveTo(x + dx * i, y + dy * i);
        if (release) Up(x + dx * frames, y + dy * frames);
        tw.Frames(1);
    }
};
}  // namespace


TEST(MedicineBoxBoard, ABlockSlidesOnlyAlongItsDiagonalAtTwoUnitsASecond) {
    struct Case {
        float dx, dy;
        bool moves;
        const char* why;
    };
    // Per frame and axis. A diagonal step is about 0.07, or 4.2 units a second, so the finger
    // outruns the block and the block's own speed is what gets measured.
    const float s = 0.05f;
    for (Case c : {Case{s, 0, false, "straight right"}, Case{0, s, false, "straight up"}, Case{s, s, false, "up-right"},
                   Case{-s, s, true, "up-left"}, Case{s, -s, true, "down-right"}}) {
        MedicineGame g;
        const eng::Vec3 start = g.Pos("BlockY");
        g.Down(start.x, start.y);
        g.MoveTo(start.x + c.dx, start.y + c.dy);
        // Read after the first move, so that exactly 25 moves follow and picking the block up
        // stays out of the distance.
        const eng::Vec3 from = g.Pos("BlockY");
        for (int i = 2; i <= 26; ++i) g.MoveTo(start.x + c.dx * i, start.y + c.dy * i);
        const eng::Vec3 moved = g.Pos("BlockY") - from;
        if (!c.moves) {
            EXPECT_NEAR(moved.Length(), 0, 1e-4) << c.why;
            continue;
        }
        EXPECT_NEAR(moved.x, -moved.y, 1e-4) << c.why << ": on its diagonal";
        EXPECT_GT(moved.x * c.dx, 0) << c.why << ": toward the finger";
        // 25 frames of 1/60 s hold 20 or 21 physics steps of 0.02 s.
        EXPECT_NEAR(moved.Length(), 2 * 0.02f * 21, 2 * 0.02f + 1e-3) << c.why;
        g.Up(0, 0);
    }
}

TEST(MedicineBoxBoard, ABlockStoppedByAnotherBlockHearsTheContactAndStopsForTheRestOfTheDrag) {
    MedicineGame g;
    // Y is 1.2 away on each axis and the blocks touch at 0.8, so X has 0.4 to go; half a second of
    // sliding would carry it about 0.7.
    g.Slide(-3.5f, -3, 0.05f, 0.05f, 30, false);
    MedicineMoveCheck& x = g.block("BlockX");
    EXPECT_TRUE(x.clickCheck) << "the contact with the other block began";
    EXPECT_NEAR(g.Pos("BlockX").x, -2.3f - 0.8f - eng::Physics3D::kStopGap, 2e-3) << "stopped just short of it";
    const eng::Vec3 stopped = g.Pos("BlockX");
    for (int i = 1; i <= 10; ++i) g.MoveTo(-2 - 0.05f * i, -1.5f - 0.05f * i);  // even away from it
    EXPECT_EQ(g.Pos("BlockX").x, stopped.x);
    g.Up(-2.5f, -2);
    g.tw.Frames(2);
    EXPECT_FALSE(x.clickCheck) << "the next drag may move it again";
    EXPECT_NEAR(g.Pos("BlockY").x, -2.3f, 1e-5) << "a resting block is not pushed";
}

TEST(MedicineBoxBoard, AWallStopsABlockAndItsSpotTakesItWhenLetGo) {
    MedicineGame g;
    // Thirty frames carry A about 0.7 right and up, so its left edge near 0.3 clears point 1,
    // whose right edge is 0.1. B still covers point 2, hence a placeCount of 1.
    g.Slide(0, 1, 0.05f, 0.05f, 30);  // off the key's way: the key starts and the block stops short
    g.tw.Seconds(1);
    EXPECT_EQ(g.path().placeCount, 1);
    EXPECT_FALSE(g.path().moveImageCheck) << "the key waits for the next point";
    // Read back because the distance slid depends on how many physics steps fell within the drag,
    // and the next press has to land on the block.
    const eng::Vec3 from = g.Pos("BlockA");
    g.Slide(from.x, from.y, 0.05f, 0.05f, 40, false);
    EXPECT_TRUE(g.block("BlockA").clickCheck);
    // The wall's face at 1.65 less the block's 0.4 leaves the centre near 1.25, just past the spot
    // at 1.2; the snap comes with the release below.
    EXPECT_NEAR(g.Pos("BlockA").x, 1.9f - 0.25f - 0.4f - eng::Physics3D::kStopGap, 2e-3) << "against the wall";
    g.Up(2, 3);
    g.tw.Frames(3);
    EXPECT_NEAR(g.Pos("BlockA").x, 1.2f, 1e-4) << "on its spot";
    EXPECT_NEAR(g.Pos("BlockA").y, 2.2f, 1e-4);
}

TEST(MedicineBoxBoard, TheKeyWaitsForAFirstDragThenPassesEveryFreePointInOneStep) {
    MedicineGame g(2, false, false);
    g.tw.Seconds(0.5);
    EXPECT_EQ(g.path().placeCount, 0) << "no block dragged yet";
    g.Slide(-2.3f, -1.8f, 0.05f, 0.05f, 2);  // a drag that moves nothing
    g.tw.Seconds(0.02);
    EXPECT_EQ(g.path().placeCount, 2);
    EXPECT_NEAR(g.Get<MedicineColCheck>("KeyPlace").transform().Position().y, -0.2f, 1e-4) << "the marker jumped to the last point";
    // The points are passed, but the key itself still has to fall to the marker.
    EXPECT_FALSE(g.path().clearCheck);
    g.tw.Seconds(3);
    EXPECT_TRUE(g.path().clearCheck);
    EXPECT_TRUE(g.game().GameClear);
    // Without gravityCheck a final drop follows, which numStack follows up to about 2.
    EXPECT_NEAR(g.path().numStack, 2, 0.06);
    EXPECT_TRUE(g.tw.Logged("mini-game clear Medicine"));
}

TEST(MedicineBoxBoard, WithGravityCheckTheBoardClearsWhenTheKeyReachesTheLastPoint) {
    MedicineGame g(2, true, false);
    g.Slide(-2.3f, -1.8f, 0.05f, 0.05f, 2);
    // From 2.8 to below -0.2 at 0.05 a step: 61 steps, then the last point counts.
    g.tw.Seconds(1.1);
    // 1.1 s is 55 steps, and the few frames of the drag do not make up the missing six; the next
    // 0.2 s adds ten.
    EXPECT_FALSE(g.path().clearCheck);
    g.tw.Seconds(0.2);
    EXPECT_TRUE(g.path().clearCheck);
    EXPECT_EQ(g.path().numStack, 0) << "no final drop";
}

TEST(MedicineBoxBoard, LeavingResetsTheBlocksTheKeyAndThePathCounts) {
    MedicineGame g;
    // Fourteen frames move A about 0.33 each way, so its left edge near -0.07 still overlaps point
    // 1 when the board is left.
    g.Slide(0, 1, 0.05f, 0.05f, 14);
    g.tw.Seconds(1);
    g.game().object().SetActive(false);
    g.tw.Frames(1);
    // A is back over this point, yet the hidden board holds no count; the overlap is counted
    // afresh on entering.
    EXPECT_EQ(g.point(1).colCount, 0);
    EXPECT_EQ(g.path().placeCount, 0);
    EXPECT_NEAR(g.Pos("BlockA").x, 0, 1e-5);
    EXPECT_NEAR(g.Pos("Key").y, 2.8f, 1e-5);
    Enter(g, g.game());
    g.tw.Seconds(0.1);
    EXPECT_EQ(g.point(1).colCount, 1) << "counted again once shown";
    EXPECT_FALSE(g.path().moveCheck);
}

TEST(MedicineBoxBoard, APathThatDoesNotEndAtOffsetLogsAndOpensInert) {
    // Three points end at index 2, so 3 fails the load check.
    MedicineGame g(3);
    EXPECT_TRUE(g.game().IsInert());
    EXPECT_TRUE(g.tw.Logged("offset must be the last index of the path points"));
    // Set by hand to try to start the key without a drag; the inert board must still not advance
    // it.
    g.path().moveCheck = true;
    g.tw.Seconds(1);
    EXPECT_EQ(g.path().placeCount, 0);
    EXPECT_FALSE(g.game().GameClear);
}
