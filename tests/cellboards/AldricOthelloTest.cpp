// The light-up board: the line rule per axis, the timing of a tap's lines,
// the counter down to 00 and past a count of 0, a reset in the middle of a
// tap's lines, and the load check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/connection/cellboards/LightLines.h"
#include "minigames/connection/cellboards/Mini_AldricOthello.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;

namespace {
using Cells = std::map<eng::Vec3Int, bool>;

// A 3 x 3 board with every cell dark but those listed.
Cells Board3(std::vector<eng::Vec3Int> lit) {
    // The map is all the line rule knows of the board: a cell missing from it is off the board, so
    // dark cells must be entered as false rather than left out.
    Cells c;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) c[{x, y, 0}] = false;
    for (auto l : lit) c[l] = true;
    return c;
}

TEST(LightLines, EachAxisGivesALineOnlyFromALitNeighbourToADarkOppositeCell) {
    struct Case {
        const char* what;
        std::vector<eng::Vec3Int> lit;
        eng::Vec3Int tap;
        std::vector<LightLine> want;
    };
    // A wanted line reads lit neighbour, tapped cell, opposite cell, with y growing upward. In the
    // edge case the tap at (0, 0) has (1, 1) lit, but the opposite cell would be (-1, -1), which
    // the map lacks, so no line comes.
    const Case cases[] = {
        {"lit above, dark below", {{1, 2, 0}}, {1, 1, 0}, {{{1, 2, 0}, {1, 1, 0}, {1, 0, 0}}}},
        {"lit right, dark left", {{2, 1, 0}}, {1, 1, 0}, {{{2, 1, 0}, {1, 1, 0}, {0, 1, 0}}}},
        {"lit up-left, dark down-right", {{0, 2, 0}}, {1, 1, 0}, {{{0, 2, 0}, {1, 1, 0}, {2, 0, 0}}}},
        {"lit down-right, dark up-left", {{2, 0, 0}}, {1, 1, 0}, {{{2, 0, 0}, {1, 1, 0}, {0, 2, 0}}}},
        {"both ends lit", {{1, 2, 0}, {1, 0, 0}}, {1, 1, 0}, {}},
        {"no lit neighbour", {}, {1, 1, 0}, {}},
        {"lit neighbour at the edge: no opposite cell", {{1, 1, 0}}, {0, 0, 0}, {}},
        {"lit below at the top edge", {{1, 1, 0}}, {1, 2, 0}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(LightUpLines(Board3(c.lit), c.tap), c.want) << c.what;
}

TEST(LightLines, LinesComeInTheOrderOfTheirLitCellsUpFirst) {
    // Lit: up, right, down-left; the opposite cells are dark.
    const auto lines = LightUpLines(Board3({{1, 2, 0}, {2, 1, 0}, {0, 0, 0}}), {1, 1, 0});
    ASSERT_EQ(lines.size(), 3u);
    // The order matters beyond this list: the board plays the lines one after another, so it
    // decides which opposite cell lights first.
    EXPECT_EQ(lines[0].near, (eng::Vec3Int{1, 2, 0}));
    EXPECT_EQ(lines[1].near, (eng::Vec3Int{2, 1, 0}));
    EXPECT_EQ(lines[2].near, (eng::Vec3Int{0, 0, 0}));
}

// The renderer takes id + 1 and the number component id + 2, which is why the grid names 302 and
// 312 for the digits built with 300 and 310. A picture's name is the digit's name plus its index,
// so a test can read the shown value from the sprite.
json Digit(int id, const std::string& name, size_t pictures = 10) {
    json numbers = json::array();
    for (size_t i = 0; i < pictures; ++i) numbers.push_back(name + std::to_string(i));
    return Node(id, name, json::array({{{"type", "SpriteRenderer"}, {"id", id + 1}},
                                       {{"type", "OthelloNumber"}, {"id", id + 2}, {"numbers", numbers}, {"spriteRenderer", id + 1}}}));
}

// A w x h board of unit cells under "Grid" at (-2, -2); cell "Cxy" with its lit look "CxyOn".
json OthelloChildren(int w, int h, std::vector<eng::Vec3Int> start, int clearInput, size_t pictures = 10) {
    json cells = json::array();
    // Ids go up by 10 a cell, leaving room for the block component at id + 1 and the lit look at
    // id + 2. Starting at 1000 keeps them clear of the ids below, which stay under 400.
    int id = 1000;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, id += 10) {
            const std::string n = "C" + std::to_string(x) + std::to_string(y);
            bool isStart = false;
            for (auto s : start) isStart |= s.x == x && s.y == y;
            json block{{"type", "OthelloBlock"}, {"id", id + 1}, {"stageGrid", 202}, {"objBlockOn", id + 2}, {"IsStartBlock", isStart}};
            // The half unit puts the cell in the middle of its grid square: (1.5, 0.5) lies well
            // inside square (1, 0), where a position on the corner would sit on the border of four
            // squares.
            cells.push_back(Node(id, n, json::array({block}), json::array({Node(id + 2, n + "On")}),
                                 {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0}));
        }
    json grid{{"type", "OthelloGrid"}, {"id", 201}, {"clearInput", clearInput}, {"TenNumber", 302}, {"Number", 312},
              {"aldricOthello", 101}, {"objTrail", 320}};
    json layout{{"type", "GridLayout"}, {"id", 202}, {"cellSize", {1, 1, 0}}};
    return json::array({Node(200, "Grid", json::array({layout, grid}), cells, {-2, -2, 0}), Digit(300, "T", pictures),
                        Digit(310, "U", pictures),
                        Node(320, "Trail", json::array({{{"type", "TrailRenderer"}, {"emitting", false}}}))});
}

struct OthelloBoard : LockBoard {
    OthelloBoard(int w, int h, std::vector<eng::Vec3Int> start, int clearInput = 10, size_t pictures = 10)
        : LockBoard("Mini_AldricOthello", {{"key", "Othello"}, {"othelloGrid", 201}},
                    OthelloChildren(w, h, std::move(start), clearInput, pictures)) {
        Enter();
    }
    OthelloGrid& grid() { return Get<OthelloGrid>("Grid"); }
    OthelloBlock& cell(int x, int y) { return Get<OthelloBlock>("C" + std::to_string(x) + std::to_string(y)); }
    // Calls the block directly, with no pointer or camera between, so a tap that has no effect was
    // turned down by the board's own code.
    void Tap(int x, int y) { cell(x, y).ClickBlock(); }
    // Tens picture, then units picture: "T1 U0" reads as 10 taps left.
    std::string Counter() {
        return Get<eng::SpriteRenderer>("T").sprite + " " + Get<eng::SpriteRenderer>("U").sprite;
    }
    int Lit() {
        int n = 0;
        for (auto& b : grid().othelloBlocks) n += b->IsPush;
        return n;
    }
};
}  // namespace

TEST(AldricOthello, ATapBetweenLitAndDarkCellsPlaysItsLinesOneAfterAnotherForPointFourSecondsEach) {
    // A 3 x 3 board, lit: up, right, down-left, up-left of the centre.
    OthelloBoard b(3, 3, {{1, 2, 0}, {2, 1, 0}, {0, 0, 0}, {0, 2, 0}});
    // In playing order the opposite cells are (1, 0) for up, (0, 1) for right, (2, 2) for
    // down-left and (2, 0) for up-left.
    b.Tap(1, 1);
    EXPECT_TRUE(b.grid().IsEffecting);
    EXPECT_EQ(b.grid().effectList.size(), 4u);
    EXPECT_FALSE(b.cell(1, 0).IsPush) << "the opposite cell lights when its line reaches it";
    // This cell is also the target of the third line, so it does end up lit; the count of 1 at the
    // end shows that this tap was dropped and not just delayed.
    b.Tap(2, 2);
    EXPECT_FALSE(b.cell(2, 2).IsPush) << "taps wait while the lines play";
    // Three lines are over at 1.2 s and the fourth is still playing.
    b.tw.Seconds(1.5);
    EXPECT_TRUE(b.grid().IsEffecting) << "four lines take 1.6 s";
    EXPECT_TRUE(b.cell(1, 0).IsPush);
    b.tw.Seconds(0.2);
    EXPECT_FALSE(b.grid().IsEffecting);
    EXPECT_TRUE(b.cell(0, 1).IsPush);
    EXPECT_TRUE(b.cell(2, 0).IsPush);
    EXPECT_TRUE(b.cell(2, 2).IsPush) << "the down-left line lit the up-right cell";
    EXPECT_EQ(b.grid().inputCounting, 1);
}

TEST(AldricOthello, TheCounterCountsDownToZeroAndTheLastTapStillPlaysItsLinesBeforeTheReset) {
    // A row of twenty dark cells: taps two apart light one cell each; the tenth
    // tap, beside the ninth, sends a line that lights the cell beyond it.
    OthelloBoard b(20, 1, {});
    EXPECT_EQ(b.Counter(), "T1 U0");
    std::vector<std::string> shown;
    // Nine taps, at x = 0, 2, up to 16. Both neighbours of a tapped cell are dark, so no line
    // starts and 0.2 s is enough before the next tap is accepted.
    for (int x = 0; x <= 17; x += 2) {
        b.Tap(x, 0);
        shown.push_back(b.Counter());
        b.tw.Seconds(0.2);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"T0 U9", "T0 U8", "T0 U7", "T0 U6", "T0 U5", "T0 U4", "T0 U3", "T0 U2", "T0 U1"}));
    EXPECT_EQ(b.Lit(), 9);
    // Cell 16 is lit and 18 is dark, so the line runs 16, 17, 18.
    b.Tap(17, 0);
    EXPECT_EQ(b.Counter(), "T0 U0");
    ASSERT_EQ(b.grid().effectList.size(), 1u);
    // Still within the line's 0.4 s: its cell is lit, but the reset has not come yet, so 9 + 1 + 1
    // = 11 cells can be counted. By 0.6 s the line is over and the board has been reset.
    b.tw.Seconds(0.3);
    EXPECT_TRUE(b.cell(18, 0).IsPush) << "the last tap's line still lights its cell";
    EXPECT_EQ(b.Lit(), 11);
    b.tw.Seconds(0.3);
    EXPECT_EQ(b.Lit(), 0) << "out of taps without every cell lit: back to the start";
    EXPECT_EQ(b.Counter(), "T1 U0");
    EXPECT_FALSE(b.game().GameClear);
}

TEST(AldricOthello, ACountOfZeroShowsZeroAndTheFirstTapEndsInAReset) {
    OthelloBoard b(3, 1, {}, 0);
    EXPECT_EQ(b.Counter(), "T0 U0");
    // This is already one tap more than allowed. It has no lit neighbour and so no line to wait
    // for, and the reset comes within 0.2 s.
    b.Tap(0, 0);
    EXPECT_EQ(b.Counter(), "T0 U0") << "the taps left never show below 0";
    b.tw.Seconds(0.2);
    EXPECT_EQ(b.Lit(), 0);
    EXPECT_FALSE(b.grid().IsEffecting);
}

TEST(AldricOthello, AResetDuringATapsLinesStopsThemAndLeavesTheStartLayout) {
    OthelloBoard b(3, 3, {{1, 2, 0}, {2, 1, 0}, {0, 0, 0}, {0, 2, 0}});
    b.Tap(1, 1);
    // The first line ended at 0.4 s and the second is under way, with two more waiting.
    b.tw.Seconds(0.5);
    ASSERT_TRUE(b.cell(1, 0).IsPush) << "the first line has lit its cell";
    b.game().ResetMiniGame();  // the HUD's reset
    EXPECT_FALSE(b.grid().IsEffecting);
    EXPECT_EQ(b.Lit(), 4);
    EXPECT_EQ(b.Counter(), "T1 U0");
    // (2, 1) and (1, 2) are lit beside it, but their opposite cells (2, 3) and (3, 2) are off the
    // board.
    b.Tap(2, 2);  // a tap let in by the reset plays only its own lines: none here
    // Longer than the 1.1 s the stopped lines had left, so a line that survived the reset would
    // show in the checks below. The count of 1 also shows that the reset cleared the earlier tap.
    b.tw.Seconds(2);
    EXPECT_FALSE(b.cell(1, 0).IsPush) << "the stopped lines light nothing more";
    EXPECT_FALSE(b.cell(0, 1).IsPush);
    EXPECT_FALSE(b.cell(2, 0).IsPush);
    EXPECT_TRUE(b.cell(2, 2).IsPush);
    EXPECT_EQ(b.grid().inputCounting, 1);
    EXPECT_FALSE(b.grid().IsEffecting);
}

TEST(AldricOthello, LightingEveryCellClearsOnceAndLeavingBringsBackTheStart) {
    // A row: lit, dark, dark. A tap in the middle lights it and, by its line, the last cell.
    OthelloBoard b(3, 1, {{0, 0, 0}});
    b.Tap(1, 0);
    // One line takes 0.4 s, and the clear follows once it has lit the last cell.
    b.tw.Seconds(0.6);
    EXPECT_TRUE(b.game().GameClear);
    EXPECT_EQ(b.grid().inputCounting, 1);
    b.Leave();
    b.Enter();
    EXPECT_EQ(b.Lit(), 1);
    EXPECT_EQ(b.Counter(), "T1 U0");
    EXPECT_FALSE(b.game().GameClear);
}

TEST(AldricOthello, ADigitWithoutTenPicturesOpensTheBoardInert) {
    // Nine pictures end at index 8 and leave the digit 9 without one.
    OthelloBoard b(3, 1, {{0, 0, 0}}, 10, 9);
    EXPECT_TRUE(b.game().IsInert());
    b.Tap(1, 0);
    EXPECT_FALSE(b.cell(1, 0).IsPush);
}
