// The gravity block machine: the drag-step table, the stack drop, the
// release fall, a seeded random run that must never put two blocks in one
// cell, the answer test and a reset in the middle of a fall.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "minigames/connection/cellboards/Mini_ConvertMachine.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;

namespace {
struct BlockAt {
    int x, y, key;
};

// A w x h grid of unit cells under "Stage" (cell "Cxy"), `fixed` ones walls; blocks "K<i>".
json MachineChildren(int w, int h, std::vector<std::pair<int, int>> fixed, std::vector<BlockAt> blocks, std::vector<BlockAt> keys) {
    json kids = json::array();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            bool wall = false;
            for (auto f : fixed) wall |= f.first == x && f.second == y;
            int key = 0;
            for (auto k : keys)
                if (k.x == x && k.y == y) key = k.key;
            kids.push_back(Node(1000 + 10 * x + y, "C" + std::to_string(x) + std::to_string(y),
                                json::array({{{"type", "MachineBlockInfo"}, {"gameGrid", 202}, {"IsFixed", wall}, {"correctKey", key}}}),
                                json::array(), {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0}));
        }
    for (size_t i = 0; i < blocks.size(); ++i)
        kids.push_back(Node(2000 + 10 * static_cast<int>(i), "K" + std::to_string(i),
                            json::array({{{"type", "MachineBlock"}, {"gameGrid", 202}, {"correctKey", blocks[i].key}}}), json::array(),
                            {static_cast<float>(blocks[i].x) + 0.5f, static_cast<float>(blocks[i].y) + 0.5f, -0.1f}));
    return json::array({Node(200, "Stage",
                             json::array({{{"type", "MachineStage"}, {"id", 201}, {"convertMachine", 101}},
                                          {{"type", "GridLayout"}, {"id", 202}, {"cellSize", {1, 1, 0}}}}),
                             kids, {-3, -3, 0})});
}

struct MachineBoard : LockBoard {
    MachineBoard(int w, int h, std::vector<std::pair<int, int>> fixed, std::vector<BlockAt> blocks, std::vector<BlockAt> keys = {})
        : LockBoard("Mini_ConvertMachine", {{"key", "Machine"}, {"machineStage", 201}}, MachineChildren(w, h, fixed, blocks, keys)) {
        Enter();
    }
    MachineStage& stage() { return Get<MachineStage>("Stage"); }
    MachineBlock& block(int i) { return Get<MachineBlock>("K" + std::to_string(i)); }
    MachineBlockInfo& cell(int x, int y) { return Get<MachineBlockInfo>("C" + std::to_string(x) + std::to_string(y)); }
    void Press(int i) {
        block(i).PressBlock();
        cam().drag = true;
        tw.Frames(1);
    }
    // The finger passes over a cell during the drag.
    void Over(int x, int y) {
        cam().drag = true;
        cell(x, y).OverPos();
    }
    void Lift() {
        cam().drag = false;
        tw.Frames(1);
    }
    eng::Vec3Int At(int i) { return block(i).cellPos; }
    // Every cell is empty exactly when it is open and holds no block, and no two blocks share a cell.
    ::testing::AssertionResult Sound() {
        std::map<eng::Vec3Int, int> held;
        for (auto& c : stage().infos) {
            if (c->IsEmpty != (!c->IsFixed && !c->currentBlock))
                return ::testing::AssertionFailure() << "cell " << c->cellPos.x << "," << c->cellPos.y << " breaks the invariant";
            if (c->currentBlock && ++held[c->currentBlock->cellPos] > 1) return ::testing::AssertionFailure() << "a block is held twice";
        }
        std::map<eng::Vec3Int, int> at;
        for (auto& b : stage().blocks)
            if (!b->IsMoving && ++at[b->cellPos] > 1)
                return ::testing::AssertionFailure() << "two blocks in " << b->cellPos.x << "," << b->cellPos.y;
        return ::testing::AssertionSuccess();
    }
};
}  // namespace

TEST(ConvertMachine, ADragStepGoesOnlyIntoAnEmptyNeighbourAndNotWhileTheBlockMoves) {
    struct Case {
        const char* what;
        int x, y;
        bool moves;
    };
    // Block K0 at (1, 1) of a 4 x 3 grid; a wall at (0, 1); K1 at (2, 1).
    const Case cases[] = {{"up", 1, 2, true},          {"down", 1, 0, true},       {"diagonal", 2, 2, false},
                          {"two away", 3, 1, false},   {"the wall", 0, 1, false},  {"the other block", 2, 1, false}};
    for (const Case& c : cases) {
        std::vector<BlockAt> blocks = {{1, 1, 0}, {2, 1, 0}, {2, 0, 0}, {1, 0, 0}};
        if (c.y == 0) blocks.pop_back();  // room below for the step down
        MachineBoard b(4, 3, {{0, 1}}, blocks);
        b.Press(0);
        b.Over(c.x, c.y);
        b.tw.Seconds(0.2);
        EXPECT_EQ(b.At(0) == (eng::Vec3Int{c.x, c.y, 0}), c.moves) << c.what;
    }
    MachineBoard b(4, 3, {}, {{1, 0, 0}});
    b.Press(0);
    b.Over(1, 1);
    b.Over(1, 2);  // the block is still on its way to (1, 1)
    b.tw.Seconds(0.3);
    EXPECT_EQ(b.At(0), (eng::Vec3Int{1, 1, 0})) << "an over event during a move is lost";
}

TEST(ConvertMachine, TheStackAboveALeftCellDropsOneCellAndStopsAtAGap) {
    // K0 at the bottom of column 1 under K1, K2; K3 above a gap at (1, 4).
    MachineBoard b(3, 6, {}, {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 4, 0}});
    b.Press(0);
    b.Over(2, 0);
    b.tw.Seconds(0.15);
    EXPECT_EQ(b.At(0), (eng::Vec3Int{2, 0, 0}));
    b.tw.Seconds(0.15);
    EXPECT_EQ(b.At(1), (eng::Vec3Int{1, 0, 0}));
    EXPECT_EQ(b.At(2), (eng::Vec3Int{1, 1, 0}));
    EXPECT_EQ(b.At(3), (eng::Vec3Int{1, 4, 0})) << "above the gap nothing moves";
    EXPECT_TRUE(b.Sound());
}

TEST(ConvertMachine, NothingDropsWhenTheBlockWasDraggedUpAndItFallsBackOnRelease) {
    MachineBoard b(3, 4, {}, {{1, 0, 0}, {0, 0, 0}});
    b.Press(0);
    b.Over(1, 1);
    b.tw.Seconds(0.2);
    EXPECT_EQ(b.At(0), (eng::Vec3Int{1, 1, 0}));
    b.Lift();
    b.tw.Seconds(0.2);
    EXPECT_EQ(b.At(0), (eng::Vec3Int{1, 0, 0})) << "back down in 0.1 s";
    EXPECT_EQ(b.At(1), (eng::Vec3Int{0, 0, 0}));
    EXPECT_TRUE(b.Sound());
}

TEST(ConvertMachine, TheReleaseFallGoesOneCellATenthToTheFirstObstacleAndAPlainPressCausesNone) {
    // K0 on a ledge at (0, 3) over a wall at (0, 2); column 1 is empty down to a wall at (1, 0).
    MachineBoard b(2, 5, {{0, 2}, {1, 0}}, {{0, 3, 0}});
    b.Press(0);
    b.Over(1, 3);
    b.tw.Seconds(0.15);
    b.Lift();
    b.tw.Seconds(0.12);
    EXPECT_EQ(b.At(0).y, 2);
    b.tw.Seconds(0.2);
    EXPECT_EQ(b.At(0), (eng::Vec3Int{1, 1, 0})) << "two cells down, on the wall";
    EXPECT_TRUE(b.Sound());

    MachineBoard p(2, 5, {{0, 2}}, {{1, 3, 0}});
    p.block(0).PressBlock();
    p.tw.Seconds(0.2);
    p.Lift();
    p.tw.Seconds(0.5);
    EXPECT_EQ(p.At(0), (eng::Vec3Int{1, 3, 0})) << "a press without a drag causes no fall";
}

TEST(ConvertMachine, ASeededRandomRunNeverPutsTwoBlocksInOneCell) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        MachineBoard b(4, 4, {{3, 0}}, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}});
        std::mt19937 rng(seed);
        for (int step = 0; step < 120; ++step) {
            const int r = static_cast<int>(rng() % 10);
            if (r < 2) {
                b.Press(static_cast<int>(rng() % 6));
            } else if (r < 8) {
                // Back and forth over the pressed block's neighbours, often mid-move.
                if (b.stage().pressBlock) {
                    eng::Vec3Int at = b.stage().pressBlock->cellPos;
                    const int d = static_cast<int>(rng() % 4);
                    at.x += d == 0 ? 1 : d == 1 ? -1 : 0;
                    at.y += d == 2 ? 1 : d == 3 ? -1 : 0;
                    if (at.x >= 0 && at.x < 4 && at.y >= 0 && at.y < 4) b.Over(at.x, at.y);
                }
            } else {
                b.Lift();  // a quick release, often during the last step
            }
            b.tw.Frames(1 + static_cast<int>(rng() % 6));
            ASSERT_TRUE(b.Sound()) << "seed " << seed << " step " << step;
        }
        b.Lift();
        b.tw.Seconds(1);
        ASSERT_TRUE(b.Sound()) << "seed " << seed << " at rest";
        for (auto& k : b.stage().blocks) {
            EXPECT_FALSE(k->IsMoving);
            EXPECT_EQ(b.stage().Cell(k->cellPos)->currentBlock.get(), k.get()) << "seed " << seed;
        }
    }
}

TEST(ConvertMachine, ADragBackIntoACellAStackIsDroppingIntoIsRefused) {
    // K0 under K1; K0 dragged right, then straight back while K1 drops into its old cell.
    MachineBoard b(3, 3, {}, {{0, 0, 0}, {0, 1, 0}});
    b.Press(0);
    b.Over(1, 0);
    b.tw.Seconds(0.1);
    b.tw.Frames(2);  // the step has ended and K1's drop has begun
    b.Over(0, 0);
    b.tw.Seconds(0.5);
    EXPECT_EQ(b.At(0), (eng::Vec3Int{1, 0, 0}));
    EXPECT_EQ(b.At(1), (eng::Vec3Int{0, 0, 0}));
    EXPECT_TRUE(b.Sound());
}

TEST(ConvertMachine, TheAnswerClearsOnceAndAResetMidFallLeavesTheAuthoredBoard) {
    MachineBoard b(2, 4, {}, {{0, 3, 7}}, {{1, 0, 7}});
    EXPECT_FALSE(b.Check());
    b.Press(0);
    b.Over(1, 3);
    b.tw.Seconds(0.15);
    b.Lift();
    b.tw.Seconds(0.12);
    ASSERT_TRUE(b.block(0).IsMoving) << "mid-fall";
    b.game().ResetMiniGame();  // the HUD's reset
    b.tw.Seconds(0.5);
    EXPECT_EQ(b.At(0), (eng::Vec3Int{0, 3, 0})) << "no move ends on the restored board";
    EXPECT_TRUE(b.Sound());
    EXPECT_TRUE(b.cell(1, 1).IsEmpty);
    b.Press(0);
    b.Over(1, 3);
    b.tw.Seconds(0.15);
    b.Lift();
    b.tw.Seconds(0.5);
    EXPECT_TRUE(b.Check());
}

TEST(ConvertMachine, TwoBlocksOnOneCellOpenTheBoardInert) {
    MachineBoard b(2, 2, {}, {{0, 0, 0}, {0, 0, 0}});
    EXPECT_TRUE(b.game().IsInert());
}
