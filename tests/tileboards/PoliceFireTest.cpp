// The track-laying boards: the neighbour count, the placement of a dropped
// piece, the counters, and the three boards in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/connection/tileboards/Mini_PoliceFire.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;

// Neighbours are plain list positions: left is i - 1, right is i + 1, above is i - width and below
// is i + width. A position outside the list counts as no neighbour, but the end of a row is no
// barrier.
TEST(TrackCount, EachShapeNeedsItsTwoNeighboursAsListPositionsAcrossRowEnds) {
    struct Case {
        const char* what;
        std::vector<int> shapes;
        std::vector<bool> occupied;
        int width, count;
    };
    // Short names let the occupied lists read like a map of the cells.
    const bool X = true, o = false;
    // Worked example, curve 3 in the first cell with width 2: right is 0 + 1 = 1 and below is 0 +
    // 2 = 2, both occupied, so it counts. With position 2 empty it does not. The 7s serve as
    // occupied neighbours and add nothing to the count themselves.
    const Case cases[] = {
        {"vertical between two", {7, 1, 7}, {X, X, X}, 1, 1},
        {"horizontal between two", {7, 2, 7}, {X, X, X}, 3, 1},
        {"horizontal at a row's start reaches the row before", {7, 7, 2, 7}, {X, X, X, X}, 2, 1},
        {"horizontal at the list's start", {2, 7}, {X, X}, 2, 0},
        {"curve 3: right and below", {3, 7, 7, 7}, {X, X, X, o}, 2, 1},
        {"curve 3 with its lower cell empty", {3, 7, 7, 7}, {X, X, o, X}, 2, 0},
        {"curve 4: left and below", {7, 4, 7, 7}, {X, X, o, X}, 2, 1},
        {"curve 5: above and right", {7, 7, 5, 7}, {X, o, X, X}, 2, 1},
        {"curve 6: left and above", {7, 7, 7, 6}, {o, X, X, X}, 2, 1},
        {"curve 6 at the top row", {7, 6}, {X, X}, 2, 0},
        {"blocked or free values count nothing", {-1, 0, 7, 9}, {X, X, X, X}, 2, 0},
        {"a curve at a row's end takes the next row's first cell as its right", {7, 7, 3, 7, 7, 7}, {X, X, X, X, X, X}, 3, 1},
        {"...and fails when that cell is empty", {7, 7, 3, 7, 7, 7}, {X, X, X, o, X, X}, 3, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CountConnected(c.shapes, c.occupied, c.width), c.count) << c.what;
}

namespace {
// Board 0: cells at (-1.5 + i, 1) with values free, free, pre-filled, blocked;
// two horizontal pieces A and B below; a counter of both; target 1 (cell 1
// between A on cell 0 and the pre-filled cell). Boards 1 and 2: one free
// cell at (0, 1), one vertical piece at (0, -2) with its counter, target 0.
json PieceSpec(int id, const std::string& name, float x, int board, int shape) {
    // A piece is found by three ids: its node (id), its BlockClickCheck (id + 1), which cells,
    // counters and boards list, and the node of the board it belongs to. Every piece starts at y =
    // -2, below the cells.
    return Node(id, name,
                json::array({{{"type", "SpriteRenderer"}}, {{"type", "BoxCollider3D"}, {"size", {0.8, 0.8, 1}}}, {{"type", "DragObject"}},
                             {{"type", "BlockClickCheck"}, {"id", id + 1}, {"board", board}, {"blockNum", shape}}}),
                json::array(), {x, -2, 0});
}
// watch lists the BlockClickCheck ids of the pieces this cell looks out for. A piece left out of
// it is unknown to the cell.
json Cell(int id, float x, int value, json watch) {
    return Node(id, "Cell" + std::to_string(id), json::array({{{"type", "BlockCollisionCheck"}, {"originNum", value}, {"blockCheck", watch}}}),
                json::array(), {x, 1, 0});
}
// extra is laid over the board's own component, so a test can change one setting, such as the
// target, and keep the rest.
json Board0(json extra = json::object()) {
    // 211 and 221 are the BlockClickCheck components of A (210) and B (220).
    json watch = json::array({211, 221});
    // The order matters: the malformed boards below reach B as child 5 and the counter as child 6,
    // so a new child belongs at the end.
    json kids = json::array({Cell(230, -1.5f, 0, watch), Cell(231, -0.5f, 0, watch), Cell(232, 0.5f, 7, watch), Cell(233, 1.5f, -1, watch),
                             PieceSpec(210, "A", -2, 200, 2), PieceSpec(220, "B", 0, 200, 2),
                             Node(240, "Counter0", json::array({{{"type", "SpriteRenderer"}, {"id", 241}},
                                                                {{"type", "BlockCountCheck"}, {"frameRenderer", 241}, {"block", {211, 221}},
                                                                 {"sprites", {"C0", "C1", "C2"}}}}))});
    // blockOffset equals the number of cells in the row, 4 here and 1 on the small boards.
    json stage{{"type", "PoliceFireStageSet"}, {"id", 201}, {"blockList", {211, 221}}, {"blockOffset", 4}, {"allBlockCount", 1}};
    stage.update(extra);
    return Node(200, "Board0", json::array({stage}), kids);
}
// Ids are offsets from the board's node, so 300 gives stage 301, piece 310 with check 311, cell
// 330 and counter 340. A lone vertical piece has nothing above or below it and counts 0, which is
// just the target, so placing it solves the board.
json SmallBoard(int id, const std::string& name) {
    json kids = json::array({Cell(id + 30, 0, 0, json::array({id + 11})), PieceSpec(id + 10, name + "P", 0, id, 1),
                             Node(id + 40, name + "Counter", json::array({{{"type", "BlockCountCheck"}, {"block", {id + 11}}, {"sprites", {"C0", "C1"}}}}))});
    return Node(id, name, json::array({{{"type", "PoliceFireStageSet"}, {"id", id + 1}, {"blockList", {id + 11}}, {"blockOffset", 1},
                                        {"allBlockCount", 0}}}),
                kids);
}
// The list names the PoliceFireStageSet components, not the board nodes, in the order the boards
// are shown.
json TrackGame(json stages = json::array({201, 301, 401})) { return {{"key", "Tracks"}, {"policeStage", stages}}; }

struct TrackBoard : LockBoard {
    explicit TrackBoard(json board0 = Board0(), json stages = json::array({201, 301, 401}))
        : LockBoard("Mini_PoliceFire", TrackGame(stages), json::array({board0, SmallBoard(300, "Board1"), SmallBoard(400, "Board2")})) {
        Enter();
        tw.Frames(1);
    }
    Mini_PoliceFire& tracks() { return board<Mini_PoliceFire>(); }
    PoliceFireStageSet& stage(int i) { return Get<PoliceFireStageSet>("Board" + std::to_string(i)); }
    // Grabs the piece where it stands now, so the same call works from its start and from a cell.
    // Two frames follow because a piece pushed out by a swap settles only in the second.
    void DropAt(const std::string& piece, float x, float y) {
        const eng::Vec3 p = Pos(piece);
        Drag(p.x, p.y, x, y);
        tw.Frames(2);
    }
    float X(const std::string& piece) { return Pos(piece).x; }
    float Y(const std::string& piece) { return Pos(piece).y; }
};
}  // namespace

TEST(PoliceFire, ADropOnAFixedCellOrBetweenCellsGoesBackToWhereThePieceLastRested) {
    struct Case {
        const char* what;
        float x, y;
    };
    // The cells stand at x = -1.5, -0.5, 0.5 and 1.5, so 0.5 and 1.5 hit the two fixed ones and
    // -1.0 is midway between the two free ones.
    const Case cases[] = {{"pre-filled", 0.5f, 1}, {"blocked", 1.5f, 1}, {"between two cells", -1.0f, 1}, {"off the board", 3, 3}};
    for (const Case& c : cases) {
        TrackBoard b;
        b.DropAt("A", c.x, c.y);
        EXPECT_NEAR(b.X("A"), -2, 1e-4) << c.what;
        EXPECT_NEAR(b.Y("A"), -2, 1e-4) << c.what;
        // Puts A on cell 0, from 0.1 off in both directions, so that the next bad drop starts from
        // a cell instead of the start spot.
        b.DropAt("A", -1.4f, 1.1f);
        EXPECT_NEAR(b.X("A"), -1.5f, 1e-4) << "a drop within reach snaps onto the cell";
        // The same bad drop now returns A to the cell, not to (-2, -2): the place to go back to
        // moves with each accepted drop.
        b.DropAt("A", c.x, c.y);
        EXPECT_NEAR(b.X("A"), -1.5f, 1e-4) << c.what << ": back to its cell";
        EXPECT_NEAR(b.Y("A"), 1, 1e-4) << c.what;
    }
}

TEST(PoliceFire, FromItsStartAPieceSendsTheOccupantHomeFromACellTheTwoSwap) {
    TrackBoard b(Board0({{"allBlockCount", 2}}));  // never solved, so board 0 stays
    b.DropAt("A", -1.5f, 1);
    // B comes from its start and so has no cell to offer A in exchange.
    b.DropAt("B", -1.5f, 1);
    EXPECT_NEAR(b.X("B"), -1.5f, 1e-4);
    EXPECT_NEAR(b.X("A"), -2, 1e-4) << "A went home";
    EXPECT_NEAR(b.Y("A"), -2, 1e-4);
    // The flag is true only while the piece rests on a cell; the swap below ends with it set
    // again.
    EXPECT_FALSE(b.Get<BlockClickCheck>("A").slotDropCheck);

    // A now rests on cell 1 and B on cell 0, so both have a cell to trade.
    b.DropAt("A", -0.5f, 1);
    // B (on cell 0) onto A (on cell 1): A takes B's cell.
    const eng::Vec3 from = b.Pos("B");
    // Uses Drag directly, as the two frames in DropAt would pass over the state between the frames
    // that the next checks read.
    b.Drag(from.x, from.y, -0.5f, 1);  // B settles in the frame it is let go
    EXPECT_NEAR(b.X("B"), -0.5f, 1e-4);
    EXPECT_NEAR(b.X("A"), -1.5f, 1e-4) << "moved at once";
    EXPECT_NEAR(b.Get<BlockClickCheck>("A").nowPos.x, -0.5f, 1e-4) << "A keeps its old rest for a frame";
    b.tw.Frames(1);
    EXPECT_NEAR(b.Get<BlockClickCheck>("A").nowPos.x, -1.5f, 1e-4) << "settled in the second frame";
    EXPECT_NEAR(b.X("A"), -1.5f, 1e-4);
    EXPECT_TRUE(b.Get<BlockClickCheck>("A").slotDropCheck);
}

TEST(PoliceFire, TheSolveTestWaitsForEveryCounterOnceThenCountsEveryFrame) {
    TrackBoard b;
    // One of two pieces is placed, so the counter drops from 2 to 1 and shows the picture at that
    // index, C1.
    b.DropAt("B", -0.5f, 1);
    EXPECT_EQ(b.Get<BlockCountCheck>("Counter0").nowCount, 1);
    EXPECT_EQ(b.Get<eng::SpriteRenderer>("Counter0").sprite, "C1");
    EXPECT_FALSE(b.stage(0).tileCheck) << "a piece is still to place";
    EXPECT_FALSE(b.stage(0).gameClear);
    // A on cell 0 would need a left neighbour at position -1 and does not count. B at position 1
    // has A at 0 and the pre-filled cell at 2, which makes 1, the target.
    b.DropAt("A", -1.5f, 1);
    EXPECT_EQ(b.Get<eng::SpriteRenderer>("Counter0").sprite, "C0");
    EXPECT_TRUE(b.stage(0).tileCheck);
    EXPECT_TRUE(b.stage(0).gameClear) << "B sits between A and the pre-filled cell";
}

TEST(PoliceFire, APieceFacingAnEmptyNeighbourCountsOneLess) {
    // Target 2: cell 0's piece reaches left past the list and never counts.
    TrackBoard b(Board0({{"allBlockCount", 2}}));
    b.DropAt("B", -0.5f, 1);
    b.DropAt("A", -1.5f, 1);
    EXPECT_TRUE(b.stage(0).tileCheck);
    // Only B counts, as in the test before, so the total stays one short of 2 and the board
    // remains open for the steps below.
    EXPECT_EQ(b.stage(0).clearCount, 1);
    EXPECT_FALSE(b.stage(0).gameClear);
    // Lifting A empties cell 0, B loses its left neighbour and the count falls from 1 to 0.
    // tileCheck was reached once already, so the counting goes on although a piece is in hand.
    b.Down(-1.5f, 1);
    b.MoveTo(-1.5f, 0);
    EXPECT_EQ(b.stage(0).clearCount, 0) << "held again: counted without the counters";
    // Let go at y = 0, one unit below the row of cells, which is out of reach of them all.
    b.Up(-1.5f, 0);
    b.tw.Frames(2);
    EXPECT_NEAR(b.Y("A"), 1, 1e-4) << "a drop off every cell goes back to the cell it rested on";
    EXPECT_EQ(b.stage(0).clearCount, 1);
}

TEST(PoliceFire, TheBoardsShowInTurnAndTheLastClearsOnce) {
    TrackBoard b;
    EXPECT_TRUE(b.Active("Board0"));
    EXPECT_FALSE(b.Active("Board1"));
    b.DropAt("B", -0.5f, 1);
    b.DropAt("A", -1.5f, 1);
    // The change of board needs a further frame after the drop has settled.
    b.tw.Frames(1);
    EXPECT_FALSE(b.Active("Board0"));
    EXPECT_TRUE(b.Active("Board1"));
    // The piece of the second board is dragged only now that its board is active. The target of 0
    // is met as soon as the piece lies on its cell.
    b.DropAt("Board1P", 0, 1);
    b.tw.Frames(1);
    EXPECT_TRUE(b.Active("Board2"));
    // Two solved boards are not enough, since the game clears with the last one.
    EXPECT_FALSE(b.tracks().GameClear);
    b.DropAt("Board2P", 0, 1);
    b.tw.Frames(2);
    EXPECT_TRUE(b.tracks().GameClear);
    // The log line ends with the key from TrackGame.
    EXPECT_TRUE(b.tw.Logged("mini-game clear Tracks"));
    EXPECT_TRUE(b.Active("Board2")) << "no combination past the last board changes the view";
}

TEST(PoliceFire, AMalformedSetOfBoardsOpensInert) {
    json twins = Board0();
    // The pieces keep different ids, so only the shared name can make this board fail the load
    // check.
    twins["children"][5]["name"] = "A";  // B renamed A
    json shortCounter = Board0();
    // Two pieces need three pictures, for 2, 1 and 0 left to place. Here the count of 2 has none.
    shortCounter["children"][6]["components"][1]["sprites"] = {"C0", "C1"};
    struct Case {
        const char* what;
        json board0;
        json stages;
    };
    // Only the list is short in the first case: the third board's objects are still in the scene.
    const Case cases[] = {{"two boards", Board0(), json::array({201, 301})},
                          {"two pieces named alike", twins, json::array({201, 301, 401})},
                          {"a counter without a picture for every count", shortCounter, json::array({201, 301, 401})}};
    for (const Case& c : cases) {
        TrackBoard b(c.board0, c.stages);
        EXPECT_TRUE(b.tracks().IsInert()) << c.what;
    }
}
