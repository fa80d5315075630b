// The bandage board: the arrow table, lines that come back after a full
// turn, the lock during a move, the ghost tiles, the check and the reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "minigames/connection/tileboards/Mini_Bandage.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;

namespace {
constexpr float kPitch = 1.2f;
// Cells are numbered by rows from the top left, five to a row and three rows. Cell 0 is at (-2.4,
// 1.2), cell 7 at the centre and cell 14 at (2.4, -1.2).
eng::Vec3 CellPos(int n) { return {(n % 5 - 2) * kPitch, (1 - n / 5) * kPitch, 0}; }

// Row 0 holds tiles of type 2, 1, 1, 1, 1; every other tile is type 1. The
// cells want type 1 except cell 1, so one press of arrow 3 (row 0 right) solves it.
// Ghost tiles: arrow 3's shows cell 4 and stands left of cell 0; arrow 8's shows cell 10.
json BandageChildren(float tileCollider) {
    json cells = json::array(), tiles = json::array();
    for (int n = 0; n < 15; ++n) {
        const eng::Vec3 p = CellPos(n);
        cells.push_back(Node(300 + n, "Cell" + std::to_string(n),
                             json::array({{{"type", "BandageTileCheck"}, {"frameNum", n}, {"clearCount", n == 1 ? 2 : 1}},
                                          {{"type", "BoxCollider3D"}, {"size", {1, 1, 1}}, {"isTrigger", true}}}),
                             json::array(), p));
        // Tile n starts on cell n. The collider size is a parameter because at 1 a tile stays
        // clear of its neighbours on the 1.2 pitch, while at 2.5 it reaches into the cells beside
        // it.
        tiles.push_back(Node(400 + n, "Tile" + std::to_string(n),
                             json::array({{{"type", "SpriteRenderer"}}, {{"type", "TileTypeInfo"}, {"tileType", n == 0 ? 2 : 1}},
                                          {{"type", "BoxCollider3D"}, {"size", {tileCollider, tileCollider, 1}}},
                                          {{"type", "BandageTile"}, {"originNum", n}}}),
                             json::array(), p));
    }
    // A ghost stands one pitch outside the end where its arrow brings a tile in. Arrow 8 moves
    // column 0 down, so the tile from cell 10 comes in above cell 0, at y = 2.4.
    json ghosts = json::array({Node(500, "Ghost3", json::array({{{"type", "SpriteRenderer"}}, {{"type", "CopyTile"}, {"copyNum", 3}, {"originNum", 4}}}),
                                    json::array(), {-3 * kPitch, kPitch, 0}),
                               Node(501, "Ghost8", json::array({{{"type", "SpriteRenderer"}}, {{"type", "CopyTile"}, {"copyNum", 8}, {"originNum", 10}}}),
                                    json::array(), {-2 * kPitch, 2 * kPitch, 0})});
    // The limits lie between the outer cells and the place one step further out: 3.0 is between
    // 2.4 and 3.6, and 2.0 between 1.2 and 2.4. A change of the pitch has to keep them there.
    json routine{{"type", "MoveBandageRoutine"}, {"id", 201}, {"tileObj", 210}, {"copyTileObj", 220},
                 {"MaxTop", 2.0}, {"MaxBottom", -2.0}, {"MaxLeft", -3.0}, {"MaxRight", 3.0}};
    return json::array({Node(200, "Routine", json::array({routine}),
                             json::array({Node(210, "Tiles", json::array(), tiles), Node(220, "Ghosts", json::array(), ghosts)})),
                        Node(230, "Cells", json::array(), cells)});
}

// Ties the board to the parent of its cells (230) and to the routine that moves the tiles (201),
// then enters it.
struct BandageBoard : LockBoard {
    explicit BandageBoard(float tileCollider = 1)
        : LockBoard("Mini_Bandage", {{"key", "Bandage"}, {"OnCheckButton", true}, {"checkObj", 230}, {"routine", 201}},
                    BandageChildren(tileCollider)) {
        Enter();
    }
    MoveBandageRoutine& routine() { return Get<MoveBandageRoutine>("Routine"); }
    BandageTile& tile(int origin) { return Get<BandageTile>("Tile" + std::to_string(origin)); }
    void Press(int arrow) { routine().MoveDirectionCheck(arrow); }
    void Move(int arrow) {
        Press(arrow);
        // Long enough for the slide and for the pause after the wrap. A press before that is
        // ignored, so the assertion makes sure the routine is free again before the next move.
        tw.Seconds(1.4);
        ASSERT_FALSE(routine().clickCheck);
    }
    // The tile standing on each cell, by its starting cell.
    std::vector<int> Layout() {
        // Filled from the tiles' own nowNum. If two tiles claimed one cell, another cell would
        // keep -1 and the comparison in the test would fail.
        std::vector<int> out(15, -1);
        for (int o = 0; o < 15; ++o) {
            const int now = tile(o).nowNum;
            out[now] = o;
            // The cell number and the real position must agree; either could be wrong on its own
            // after a wrap.
            EXPECT_NEAR(eng::Vec3::Distance(tile(o).transform().localPosition, CellPos(now)), 0, 1e-3) << "tile " << o;
        }
        return out;
    }
    std::vector<int> Cells(const std::vector<int>& cells) {
        std::vector<int> layout = Layout(), out;
        for (int c : cells) out.push_back(layout[c]);
        return out;
    }
};
std::vector<int> Identity() {
    std::vector<int> v;
    for (int i = 0; i < 15; ++i) v.push_back(i);
    return v;
}
}  // namespace

TEST(Bandage, EachArrowSlidesItsLineByOneCellAndWrapsTheTilePushedOff) {
    struct Case {
        int arrow;
        std::vector<int> cells;   // the line, in cell order
        std::vector<int> holds;   // the starting cells of the tiles on them after one press
    };
    // Arrows 0 to 2 move columns 0, 2 and 4 up, 3 to 5 move the rows right from the top, 6 to 8
    // move columns 4, 2 and 0 down, and 9 to 11 move the rows left from the bottom. For arrow 3
    // the tile of cell 4 is pushed off and comes in on cell 0. Columns 1 and 3 have no arrow.
    const Case cases[] = {
        {0, {0, 5, 10}, {5, 10, 0}},           {1, {2, 7, 12}, {7, 12, 2}},
        {2, {4, 9, 14}, {9, 14, 4}},           {3, {0, 1, 2, 3, 4}, {4, 0, 1, 2, 3}},
        {4, {5, 6, 7, 8, 9}, {9, 5, 6, 7, 8}}, {5, {10, 11, 12, 13, 14}, {14, 10, 11, 12, 13}},
        {6, {4, 9, 14}, {14, 4, 9}},           {7, {2, 7, 12}, {12, 2, 7}},
        {8, {0, 5, 10}, {10, 0, 5}},           {9, {10, 11, 12, 13, 14}, {11, 12, 13, 14, 10}},
        {10, {5, 6, 7, 8, 9}, {6, 7, 8, 9, 5}}, {11, {0, 1, 2, 3, 4}, {1, 2, 3, 4, 0}},
    };
    for (const Case& c : cases) {
        BandageBoard b;
        b.Move(c.arrow);
        EXPECT_EQ(b.Cells(c.cells), c.holds) << "arrow " << c.arrow;
        std::vector<int> layout = b.Layout();
        // Tiles outside the pressed line must still be where they started.
        for (int n = 0; n < 15; ++n)
            if (std::find(c.cells.begin(), c.cells.end(), n) == c.cells.end()) EXPECT_EQ(layout[n], n) << "arrow " << c.arrow;
    }
}

TEST(Bandage, FiveRightMovesOfARowOrThreeUpMovesOfAColumnComeBack) {
    // A line is back after as many moves as it has cells: five for a row, three for a column.
    for (auto [arrow, times] : {std::pair{4, 5}, std::pair{1, 3}}) {
        BandageBoard b;
        for (int i = 0; i < times; ++i) b.Move(arrow);
        EXPECT_EQ(b.Layout(), Identity()) << "arrow " << arrow;
    }
}

TEST(Bandage, ArrowsAreLockedDuringAMoveAndTheGhostShowsTheNextTileToWrapIn) {
    BandageBoard b;
    auto& ghost = b.Get<eng::SpriteRenderer>("Ghost3");
    EXPECT_FALSE(ghost.flipX) << "tile 4 is type 1";
    b.Press(3);
    b.tw.Seconds(0.3);
    // Tries both the same arrow and its opposite during the slide; clickNum must stay on the arrow
    // that is already running.
    b.Press(3);
    b.Press(11);
    EXPECT_EQ(b.routine().clickNum, 3);
    b.tw.Seconds(1.4);
    EXPECT_EQ(b.Cells({0, 1, 2, 3, 4}), (std::vector<int>{4, 0, 1, 2, 3})) << "one move only";
    EXPECT_NEAR(b.Pos("Ghost3").x, -3 * kPitch, 1e-4) << "the ghost is back beside its arrow";
    // With the first press this makes three moves to the right, so cell 4 has held tiles 3, 2 and
    // 1 in turn.
    b.Move(3);
    b.Move(3);
    // Cell 4 now holds tile 1; after one more press it holds tile 0, the type 2 tile.
    EXPECT_FALSE(ghost.flipX);
    b.Move(3);
    EXPECT_EQ(b.Layout()[4], 0);
    EXPECT_TRUE(ghost.flipX) << "the ghost shows tile 0, type 2";
    EXPECT_FLOAT_EQ(ghost.color.r, 0.6f);
    // This ghost follows cell 10, which row 0 never touches, so it keeps the look of type 1.
    EXPECT_FALSE(b.Get<eng::SpriteRenderer>("Ghost8").flipX);
}

TEST(Bandage, TheCheckHoldsExactlyWhenEveryCellHasItsTypeAlsoAfterAReset) {
    for (float collider : {1.0f, 2.5f}) {  // tiles that overlap two cells change nothing
        BandageBoard b(collider);
        // The type 2 tile starts on cell 0, while only cell 1 wants that type, so the untouched
        // board is not solved.
        EXPECT_FALSE(b.Check());
        b.Move(3);
        EXPECT_TRUE(b.Check()) << collider;
        b.game().ResetMiniGame();
        b.tw.Seconds(0.1);
        // The board was solved just before the reset, so a result kept from then would show here.
        EXPECT_FALSE(b.Check());
        b.Move(3);
        EXPECT_TRUE(b.Check()) << "a reset board solves again " << collider;
        // Arrow 11 takes row 0 back to the left and undoes the solution; arrow 3 then makes it
        // again.
        b.Move(11);
        b.Move(3);
        EXPECT_TRUE(b.Check()) << "back and forth";
    }
}

TEST(Bandage, AResetMidSlideStopsTheMoveAndPutsEveryTileOnItsCell) {
    for (double after : {0.3, 1.05}) {  // while sliding, and in the pause after the wrap
        BandageBoard b;
        b.Press(3);
        // Column 0 shares cell 0 with the moving row. The press comes while the arrows are locked,
        // so there is still just one move to stop.
        b.Press(0);
        b.tw.Seconds(after);
        b.game().ResetMiniGame();
        // Longer than a full move, so a slide or wrap that outlived the reset would show in the
        // layout.
        b.tw.Seconds(2);
        EXPECT_EQ(b.Layout(), Identity()) << after;
        for (int o = 0; o < 15; ++o) EXPECT_FALSE(b.tile(o).IsMoving);
        EXPECT_FALSE(b.Get<CopyTile>("Ghost3").IsMoving);
        EXPECT_NEAR(b.Pos("Ghost3").x, -3 * kPitch, 1e-4);
        // A lock left on by the interrupted move would make the routine ignore every later arrow.
        EXPECT_FALSE(b.routine().clickCheck);
        b.Move(3);
        EXPECT_EQ(b.Cells({0, 1, 2, 3, 4}), (std::vector<int>{4, 0, 1, 2, 3})) << "the arrows work again";
    }
}

TEST(Bandage, AnArrowOutsideTheTableIsIgnored) {
    BandageBoard b;
    // The table holds arrows 0 to 11, so these are the first numbers beyond each end. They must
    // not lock the routine either, because no move would follow to release it.
    b.Press(12);
    b.Press(-1);
    EXPECT_FALSE(b.routine().clickCheck);
    EXPECT_EQ(b.Layout(), Identity());
}
