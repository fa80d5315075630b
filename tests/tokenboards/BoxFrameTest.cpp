// The box frame: a cell is covered while a box overlaps it.
#include <gtest/gtest.h>

#include "minigames/placement/tokens/BoxFrame.h"
#include "tokenboards/TokenFixture.h"

using namespace qmhtest;

namespace {
// Two cells side by side at (-0.5, 2) and (0.5, 2), touching each other; boxes at (-2, -2) and (2, -2).
// A box is felt through its marked part below it, not through the collider that takes the touch.
json BoxPiece(int id, const std::string& name, float x) {
    // The 0.8 box takes the drag, and the 0.5 part sits at the same centre and moves along as its
    // child. Coverage therefore reaches only 0.25 from the centre of the piece.
    return Obj(id, name, x, -2, {Box(0.8f, 0.8f), {{"type", "DragObject"}}, {{"type", "BoxMoveCheck"}}},
               json::array({Obj(id + 1, name + "Part", 0, 0,
                                {Box(0.5f, 0.5f, false, 0.2f), {{"type", "MedicineColCheck"}, {"eColType", "Wall"}}})}));
}
json Cell(int id, const std::string& name, float x) { return Obj(id, name, x, 2, {Box(1, 1, true, 0.2f), {{"type", "BoxColCheck"}}}); }
struct FrameBoard : TokenBoard {
    // Board and BoxObj name the two group nodes, and the cells and boxes are found as their
    // children.
    FrameBoard()
        : TokenBoard({{"type", "Mini_BoxFrame"}, {"Board", 110}, {"BoxObj", 120}},
                     json::array({Obj(110, "Cells", 0, 0, json::array(), json::array({Cell(111, "Left", -0.5f), Cell(112, "Right", 0.5f)})),
                                  Obj(120, "Boxes", 0, 0, json::array(), json::array({BoxPiece(130, "BoxA", -2), BoxPiece(140, "BoxB", 2)}))})) {}
    BoxColCheck& cell(const std::string& n) { return Get<BoxColCheck>(n); }
};
// A drag from (x0, y0) to (x1, y1). The start must be where the box lies at that moment, which may
// be where an earlier step left it.
struct Step {
    float x0, y0, x1, y1;
};
}  // namespace

TEST(BoxFrame, TheRuleAsATableOfPlacements) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool clear;
    };
    // Left spans x -1 to 0 and Right 0 to 1. A box at 0 has its part from -0.25 to 0.25 and covers
    // both, while one at -0.4 reaches only from -0.65 to -0.15 and stays on Left.
    const Case cases[] = {
        {"nothing placed: touching cells do not cover each other", {}, false},
        {"each cell under a box", {{-2, -2, -0.5f, 2}, {2, -2, 0.5f, 2}}, true},
        {"one cell left open", {{-2, -2, -0.5f, 2}}, false},
        {"one box across both cells", {{-2, -2, 0, 2}}, true},
        {"both boxes on one cell", {{-2, -2, -0.6f, 2}, {2, -2, -0.4f, 2}}, false},
        {"covered, then one box moved away", {{-2, -2, -0.5f, 2}, {2, -2, 0.5f, 2}, {0.5f, 2, 3, 0}}, false},
    };
    for (const Case& c : cases) {
        FrameBoard b;
        for (Step s : c.steps) b.Move(s.x0, s.y0, s.x1, s.y1);
        EXPECT_EQ(b.Check(), c.clear) << c.what;
    }
}

TEST(BoxFrame, ACellStaysCoveredWhileAnyBoxOverlapsItAndOpensWhenTheLastLeaves) {
    FrameBoard b;
    b.Move(-2, -2, -0.6f, 2);
    b.Move(2, -2, -0.4f, 2);
    EXPECT_EQ(b.cell("Left").colCount, 2);
    // At y = 2.35 the touch is above the marked parts, which end at 2.25, but still within the 0.8
    // boxes, which end at 2.4. One box leaves and the other keeps the cell covered.
    b.Move(-0.4f, 2.35f, -0.4f, -1);
    EXPECT_EQ(b.cell("Left").colCount, 1);
    EXPECT_TRUE(b.cell("Left").colCheck);
    b.Move(-0.6f, 2, -3, -1);
    EXPECT_EQ(b.cell("Left").colCount, 0);
    EXPECT_FALSE(b.cell("Left").colCheck);
}

TEST(BoxFrame, BoxesStayWhereDroppedUntilAResetOrAnExit) {
    FrameBoard b;
    // Dropped off the centre of the cell on purpose: the box stays at -0.3 and is not pulled to
    // -0.5.
    b.Move(-2, -2, -0.3f, 2.1f);
    EXPECT_NEAR(b.Pos("BoxA").x, -0.3f, 1e-4);
    b.Leave();
    EXPECT_NEAR(b.Pos("BoxA").x, -2, 1e-4);
    b.Enter();
    EXPECT_FALSE(b.Check());
}
