// The wooden box: blocks stay where dropped, slots read the resting block.
#include <gtest/gtest.h>

#include "minigames/placement/tokens/WoodenBox.h"
#include "tokenboards/TokenFixture.h"

using namespace qmhtest;

namespace {
// Slots at x -2.5, 0, 2.5 (y 2) want 1, nothing and 2; blocks 1 and 2 rest at (-2.5, -2) and (2.5, -2).
json Block(int id, int num, float x) {
    // The component ids are one above the object ids, and the board's lists use the component ids:
    // block 140 is listed as 141. Sprite order 2 is the resting value that the held block is
    // compared with later.
    return Obj(id, "Block" + std::to_string(num), x, -2,
               {Box(0.9f, 0.9f), {{"type", "DragObject"}}, Sprite("Graphic/Block", 2),
                {{"type", "WoodenClickCheck"}, {"id", id + 1}, {"pieceNumber", num}}});
}
// A wanted number of 0 means that the slot must stay empty, and 0 is also what a slot reads when
// no resting block is on it.
json Slot(int id, const std::string& name, int wants, float x) {
    return Obj(id, name, x, 2, {Box(1, 1, true, 0.2f), {{"type", "WoodenCollisionCheck"}, {"id", id + 1}, {"clearNumber", wants}}});
}
struct WoodBoard : TokenBoard {
    WoodBoard()
        : TokenBoard({{"type", "Mini_WoodenBox"}, {"colCheckList", {111, 121, 131}}, {"clickCheckList", {141, 151}}},
                     json::array({Slot(110, "SlotA", 1, -2.5f), Slot(120, "SlotEmpty", 0, 0), Slot(130, "SlotB", 2, 2.5f),
                                  Block(140, 1, -2.5f), Block(150, 2, 2.5f)})) {}
    WoodenCollisionCheck& slot(const std::string& n) { return Get<WoodenCollisionCheck>(n); }
};
}  // namespace

TEST(WoodenBox, TheRuleAsATableOfPlacements) {
    struct Step {
        float x0, y0, x1, y1;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool clear;
    };
    // The slot's box covers x -3 to -2 around -2.5. In the last row block 1 is dropped at x -2.2
    // and covers -2.65 to -1.75, so part of it lies outside but it still counts. A block moved
    // away to y 0 ends at 0.45, well below the slot's lower edge at 1.5.
    const Case cases[] = {
        {"both right, the empty slot empty", {{-2.5f, -2, -2.5f, 2}, {2.5f, -2, 2.5f, 2}}, true},
        {"swapped", {{-2.5f, -2, 2.5f, 2}, {2.5f, -2, -2.5f, 2}}, false},
        {"a block on the slot that wants none", {{-2.5f, -2, -2.5f, 2}, {2.5f, -2, 0, 2}}, false},
        {"one placed, then moved away", {{-2.5f, -2, -2.5f, 2}, {2.5f, -2, 2.5f, 2}, {2.5f, 2, 2.5f, 0}}, false},
        {"dropped off-centre, still overlapping", {{-2.5f, -2, -2.2f, 2.3f}, {2.5f, -2, 2.7f, 1.8f}}, true},
    };
    for (const Case& c : cases) {
        WoodBoard b;
        for (Step s : c.steps) b.Move(s.x0, s.y0, s.x1, s.y1);
        EXPECT_EQ(b.Check(), c.clear) << c.what;
    }
}

TEST(WoodenBox, ABlockStaysWhereDroppedAndAHeldBlockDoesNotCount) {
    WoodBoard b;
    b.Move(-2.5f, -2, -2.2f, 2.3f);
    EXPECT_NEAR(b.Pos("Block1").x, -2.2f, 1e-4);
    EXPECT_EQ(b.slot("SlotA").nowNumber, 1);
    // Block 2 is over its slot but still held: the slot goes on reading 0, and the sprite is drawn
    // one order higher until the release.
    b.Hold(2.5f, -2, 2.5f, 2);
    EXPECT_EQ(b.slot("SlotB").nowNumber, 0);
    EXPECT_EQ(b.Get<eng::SpriteRenderer>("Block2").sortingOrder, 3);
    EXPECT_FALSE(b.Check());
    b.Up(2.5f, 2);
    b.Settle();
    EXPECT_EQ(b.Get<eng::SpriteRenderer>("Block2").sortingOrder, 2);
    // Nothing moved between this check and the failed one; letting go is the whole difference.
    EXPECT_TRUE(b.Check());
}

TEST(WoodenBox, AfterAClearABlockDroppedOnAnySlotIsPulledOntoIt) {
    WoodBoard b;
    // Dropped off-centre on purpose: a block already on the slot's centre could not show whether
    // it was pulled.
    b.Move(-2.5f, -2, -2.2f, 2.3f);
    b.Move(2.5f, -2, 2.5f, 2);
    EXPECT_NEAR(b.Pos("Block1").x, -2.2f, 1e-4) << "no pull before the clear";
    ASSERT_TRUE(b.Check());
    // The pull is given time here, because it is the slots that bring resting blocks in once the
    // board is clear.
    b.Settle();
    EXPECT_NEAR(b.Pos("Block1").x, -2.5f, 1e-4);
    EXPECT_NEAR(b.Pos("Block1").y, 2, 1e-4);
    b.Move(2.5f, 2, 0.3f, 1.8f);
    EXPECT_NEAR(b.Pos("Block2").x, 0, 1e-4) << "onto the slot that wants none";
    // The clear is judged anew at each check. With block 2 on the slot that wants none the answer
    // goes back to false, even though the board was clear before.
    EXPECT_FALSE(b.Check());
    EXPECT_TRUE(b.game().GameSaved == false) << "no core: nothing is recorded";
}

TEST(WoodenBox, AResetSendsTheBlocksHomeAndEndsThePull) {
    WoodBoard b;
    b.Move(-2.5f, -2, -2.5f, 2);
    b.Move(2.5f, -2, 2.5f, 2);
    ASSERT_TRUE(b.Check());
    b.game().ResetMiniGame();
    b.Settle();
    EXPECT_NEAR(b.Pos("Block1").y, -2, 1e-4);
    EXPECT_FALSE(b.slot("SlotA").snapCheck);
    EXPECT_EQ(b.slot("SlotA").nowNumber, 0);
    // The same off-centre drop as in the pull test now has to stay where it lands, since the reset
    // ended the pulling.
    b.Move(-2.5f, -2, -2.2f, 2.3f);
    EXPECT_NEAR(b.Pos("Block1").x, -2.2f, 1e-4);
}
