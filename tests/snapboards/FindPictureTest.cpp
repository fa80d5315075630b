// The picture row: a held picture follows the finger sideways only, trades
// slots at once with each picture it passes, lands on its last slot; the
// rule, the reset on entry and the load check of the row.
#include <gtest/gtest.h>

#include <vector>

#include "minigames/placement/snapslots/Mini_FindPicture.h"
#include "snapboards/SnapBoardFixture.h"

using namespace qmhtest;

namespace {
constexpr float kLead = PictureDisCheck::kFingerLead;
// Art (and the finger) at x -3, 0, 3; each picture's own position, like its
// slot's, lies kLead to the right of its art. Slots want 1, 2, 3 and start
// with pictures 2, 3, 1.
const float kArt[] = {-3, 0, 3};
// Index is the slot, value the picture on it: slot 0 holds picture 2. Since slots want 1, 2, 3, no
// picture starts on its own slot.
const int kStart[] = {2, 3, 1};
// Component ids follow the picture's number, not its place in the row: picture 2 is 223, wherever
// it lies. Slots go by index: slot 0 is 301.
int PicComp(int n) { return 200 + n * 10 + 3; }
int SlotComp(int i) { return 301 + i * 10; }

// The edits are merged into the first picture built, which is number 2, and into slot 0, to break
// one field at a time. `slots` shortens both the slot objects and the board's slot list, while all
// three pictures stay and keep naming their start slots.
json Row(int slots = 3, json pictureEdit = json::object(), json slotEdit = json::object()) {
    json pics = json::array(), row = json::array(), picList = json::array(), slotList = json::array();
    for (int n = 1; n <= 3; ++n) picList.push_back(PicComp(n));
    for (int i = 0; i < 3; ++i) {
        const int n = kStart[i];
        json p{{"type", "PictureDisCheck"}, {"id", PicComp(n)}, {"pictureNumber", n}, {"originSlot", SlotComp(i)}, {"originOrder", 2}};
        if (i == 0) p.update(pictureEdit);
        // The object sits kLead to the right of its art, so the collider is shifted back by the
        // same amount. That is why the tests can press at the art's x.
        pics.push_back({{"id", 200 + n * 10},
                        {"name", "Picture" + std::to_string(n)},
                        {"position", {kArt[i] + kLead, 0, 0}},
                        {"components",
                         {{{"type", "BoxCollider3D"}, {"size", {2, 3, 1}}, {"offset", {-kLead, 0, 0}}},
                          {{"type", "DragObject"}, {"UseOnlyPressCheck", true}},
                          {{"type", "SpriteRenderer"}, {"sortingOrder", 2}},
                          p}}});
    }
    for (int i = 0; i < slots; ++i) {
        // originPicture mirrors the picture's originSlot; the load check wants both to agree. The
        // slotOrder of 10 + i gives each slot its own draw order, so a sprite's order tells which
        // slot its picture has.
        json s{{"type", "PictureSlotCheck"}, {"id", SlotComp(i)}, {"originPicture", PicComp(kStart[i])},
               {"pictureCheck", picList}, {"clearNumber", i + 1}, {"slotOrder", 10 + i}};
        if (i == 0) s.update(slotEdit);
        row.push_back({{"id", 300 + i * 10}, {"name", "Slot" + std::to_string(i + 1)}, {"position", {kArt[i] + kLead, 0, 0}}, {"components", {s}}});
        slotList.push_back(SlotComp(i));
    }
    return json::array({BoardRoot("Mini_FindPicture", {{"pictureCheckList", picList}, {"slotCheckList", slotList}},
                                  json::array({Group(210, "Pictures", pics), Group(310, "Slots", row)}))});
}
PictureDisCheck& Pic(Board& b, int n) { return b.Get<PictureDisCheck>("Picture" + std::to_string(n)); }
PictureSlotCheck& Slot(Board& b, int i) { return b.Get<PictureSlotCheck>("Slot" + std::to_string(i + 1)); }
// Holds the picture whose art is at `from` with the finger at `to` for `seconds`.
void Hold(Board& b, float from, float to, double seconds) {
    // The finger stays down afterwards, so a test can look at the row in mid-drag. Release must
    // follow with the same x, or the lift would happen away from where the picture was held.
    b.Down(from, 0);
    b.MoveTo(to, 0.5f);
    b.tw.Seconds(seconds);
}
void Release(Board& b, float at) {
    b.Up(at, 0.5f);
    b.tw.Frames(2);
}
}  // namespace

TEST(FindPicture, AHeldPictureEasesSidewaysTowardTheFingerAndNeverUpOrDown) {
    Board b(Row());
    Enter(b);
    PictureDisCheck& p = Pic(b, 3);  // on the middle slot, object at x kLead
    b.Down(0, 0);
    b.MoveTo(1, 1.5f);
    // Read straight after the move: the target is a whole unit away, and less than a tenth of it
    // may have been covered.
    const float afterOne = b.Pos("Picture3").x;
    EXPECT_GT(afterOne, kLead);
    EXPECT_LT(afterOne, kLead + 0.1f) << "eases, never jumps";
    EXPECT_FLOAT_EQ(b.Pos("Picture3").y, 0);
    EXPECT_FLOAT_EQ(b.tw.Find("Picture3")->transform().localScale.x, PictureDisCheck::kHeldScale);
    EXPECT_FALSE(p.clearCheck);
    b.tw.Seconds(4);  // 0.4 units short of the next slot, past any swap
    EXPECT_NEAR(b.Pos("Picture3").x, 1 + kLead, 0.01f);
    EXPECT_FLOAT_EQ(b.Pos("Picture3").y, 0);
    // The picture has moved a full unit but the middle slot still counts it as its own, so
    // releasing it brings it back there.
    EXPECT_EQ(Slot(b, 1).nowPicture.get(), &p);
    Release(b, 1);
    EXPECT_NEAR(b.Pos("Picture3").x, kLead, 1e-4) << "back on its own slot";
    EXPECT_FLOAT_EQ(b.tw.Find("Picture3")->transform().localScale.x, 1);
}

TEST(FindPicture, PassingASlotTradesAtOnceAndReleaseLandsOnTheLastSlotTaken) {
    Board b(Row());
    Enter(b);
    // The row goes from 2, 3, 1 to 2, 1, 3 while the finger is still down; all checks up to the
    // release look at that state.
    Hold(b, 0, 3, 3);  // picture 3 from the middle slot onto the right one
    PictureDisCheck &held = Pic(b, 3), &displaced = Pic(b, 1);
    EXPECT_EQ(Slot(b, 2).nowPicture.get(), &held);
    EXPECT_EQ(held.nowSlot.get(), &Slot(b, 2));
    // The held picture takes the order of the slot it has just won, 10 + 2 = 12, and its sprite
    // shows it before the release. The displaced one takes 11 from the middle slot.
    EXPECT_EQ(held.orderNum, 12);
    EXPECT_EQ(b.tw.Find("Picture3")->GetComponent<eng::SpriteRenderer>()->sortingOrder, 12);
    EXPECT_EQ(displaced.nowSlot.get(), &Slot(b, 1));
    EXPECT_NEAR(b.Pos("Picture1").x, kLead, 1e-4) << "the displaced picture walked to the freed slot while the other is held";
    EXPECT_EQ(b.tw.Find("Picture1")->GetComponent<eng::SpriteRenderer>()->sortingOrder, 11);
    Release(b, 3);
    EXPECT_NEAR(b.Pos("Picture3").x, 3 + kLead, 1e-4);
}

TEST(FindPicture, TheCheckButtonWantsEveryPictureOnItsSlotAndNoneHeld) {
    struct Case {
        const char* name;
        float from, to;  // one drag, from art x to finger x; none when equal
        bool holdOne;
        bool clear;
    };
    // Carrying picture 1 leftwards trades twice: 2, 3, 1 becomes 2, 1, 3 and then 1, 2, 3, which
    // is solved. Stopping at x 0 gives only the first trade.
    const Case cases[] = {
        {"in order: picture 1 carried across to the left end", 3, -3, false, true},
        {"as it starts", 0, 0, false, false},
        {"one trade short", 3, 0, false, false},
        {"in order but one picture held", 3, -3, true, false},
    };
    for (const Case& c : cases) {
        Board b(Row());
        Enter(b);
        // Equal ends mark a case without a drag, so the row is checked as it was built.
        if (c.from != c.to) {
            Hold(b, c.from, c.to, 4);
            Release(b, c.to);
        }
        // After the solving drag the middle picture is pressed and not moved: the order is still
        // right, and only the hold can stop the clear.
        if (c.holdOne) b.Down(0, 0), b.tw.Frames(1);
        Game(b).CheckGameClear();
        EXPECT_EQ(Game(b).GameClear, c.clear) << c.name;
    }
}

TEST(FindPicture, EveryEntryStartsTheRowAfresh) {
    Board b(Row());
    Enter(b);
    Hold(b, 3, -3, 4);
    Release(b, -3);
    Game(b).CheckGameClear();
    // The row must really have been solved, or finding it unsolved after the next entry would
    // prove nothing.
    ASSERT_TRUE(Game(b).GameClear);
    Leave(b);
    Enter(b);
    b.tw.Frames(1);
    EXPECT_FALSE(Game(b).GameClear);
    for (int i = 0; i < 3; ++i) {
        // Both the slot's record and the picture's position are compared, since either could go
        // back to the start without the other.
        EXPECT_EQ(Slot(b, i).nowPicture.get(), &Pic(b, kStart[i])) << i;
        EXPECT_NEAR(b.Pos("Picture" + std::to_string(kStart[i])).x, kArt[i] + kLead, 1e-4) << i;
    }
    // A second check after entry shows that the order itself is unsolved again, not just that the
    // flag was lowered.
    Game(b).CheckGameClear();
    EXPECT_FALSE(Game(b).GameClear);
}

TEST(FindPicture, AMalformedRowLogsItsProblemAndOpensInert) {
    struct Bad {
        const char* name;
        json board;
        const char* problem;
    };
    // The numbers in the messages count from 0 along the board's lists. The edited picture is
    // number 2, which stands second in the list and so is reported as picture 1. In the last case
    // slot 0 names picture 3, which starts on slot 1.
    const Bad cases[] = {
        {"a slot short", Row(2), "slots: 2 authored, 3 needed"},
        {"a picture on no slot", Row(3, {{"originSlot", nullptr}}), "picture 1 starts on no slot of the row"},
        {"a slot whose start picture starts elsewhere", Row(3, json::object(), {{"originPicture", PicComp(3)}}),
         "slot 0: its start picture does not start on it"},
    };
    for (const Bad& c : cases) {
        Board b(c.board);
        EXPECT_TRUE(Game(b).IsInert()) << c.name;
        EXPECT_TRUE(b.tw.Logged(c.problem)) << c.name;
        Enter(b);
        // The drag, the check and the reset are all run on the inert board: none may crash for
        // want of a slot, and none may produce a clear.
        Hold(b, 3, -3, 1);
        Release(b, -3);
        Game(b).CheckGameClear();
        Game(b).ResetMiniGame();
        EXPECT_FALSE(Game(b).GameClear) << c.name;
    }
}
