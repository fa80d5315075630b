// The hint-paper board: six strips with authored homes, six slots.
#include <gtest/gtest.h>

#include "minigames/placement/slots/Mini_HintPaper.h"
#include "slotboards/SlotBoardFixture.h"

using namespace qmhtest;

namespace {
// Slot i at (2i - 5, 2) wants strip i + 1; strip i's home is (2i - 5, -2),
// authored away from where the scene puts it.
float SlotX(int i) { return 2.0f * i - 5; }
const std::string P(int i) { return "P" + std::to_string(i + 1); }
const std::string S(int i) { return "S" + std::to_string(i + 1); }

// Builds the board's scene. Ids step by ten: strip 1 is object 100 with component 105, slot 1 is
// object 200 with component 201, strip 2 is 110 and 115, and so on. The parameter shortens the
// strip list of the first slot only; the other slots and the board keep all six.
json PaperRoot(int stripsOfFirstSlot = 6) {
    json strips = json::array(), slots = json::array(), slotIds = json::array(), stripIds = json::array();
    for (int i = 0; i < 6; ++i) {
        slotIds.push_back(201 + 10 * i);
        stripIds.push_back(105 + 10 * i);
    }
    for (int i = 0; i < 6; ++i) {
        json strip = DragPiece(100 + 10 * i, P(i), 0, -4,
                               {{"type", "PaperClickCheck"}, {"id", 105 + 10 * i}, {"originPos", {SlotX(i), -2, 0}},
                                {"paperNumber", i + 1}, {"paperSlot", slotIds}, {"offset", 0.6}});
        strips.push_back(strip);
        json own = stripIds;
        // With 5 the list of S1 keeps 105 to 145 and loses 155; with 6 nothing is erased.
        if (i == 0) own.erase(own.begin() + stripsOfFirstSlot, own.end());
        slots.push_back(Obj(200 + 10 * i, S(i), SlotX(i), 2,
                            json::array({{{"type", "PaperSlotCheck"}, {"id", 201 + 10 * i}, {"paperCheck", own},
                                          {"clearNumber", i + 1}, {"offset", 0.6}}})));
    }
    return Obj(90, "Root", 0, 0,
               json::array({BoardComp("Mini_HintPaper", {{"slotCheckList", slotIds}, {"paperCheckList", stripIds}})}),
               json::array({Obj(99, "Strips", 0, 0, json::array(), strips), Obj(98, "Slots", 0, 0, json::array(), slots)}));
}
using PaperBoard = SlotBoard<Mini_HintPaper>;
PaperSlotCheck& Slot(PaperBoard& b, int i) { return b.Get<PaperSlotCheck>(S(i)); }
// Drags the strips from their homes into their slots. Each drop is 0.3 off the centre on both
// axes, about 0.42 away, so a solved board also shows that an inexact drop counts.
void PlaceAll(PaperBoard& b, int upTo = 6) {
    for (int i = 0; i < upTo; ++i) b.Move(SlotX(i), -2, SlotX(i) + 0.3f, 2.3f);
}
}  // namespace

TEST(HintPaper, StripsStartAtTheirAuthoredHomesWithNoSoundOwed) {
    PaperBoard b(PaperRoot());
    // Entering is what carries the strips home: the scene puts all six at (0, -4), and the checks
    // expect them spread along y = -2.
    b.Enter();
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(b.X(P(i)), SlotX(i), 1e-4);
        EXPECT_NEAR(b.Y(P(i)), -2, 1e-4);
        EXPECT_TRUE(b.Get<PaperClickCheck>(P(i)).soundCheck) << "no drop sound before a drag";
        EXPECT_EQ(Slot(b, i).nowNumber, 0) << "an empty slot reports 0";
    }
}

TEST(HintPaper, TheCheckButtonClearsOnlyWhenEverySlotHoldsItsRestingStrip) {
    struct Case {
        const char* what;
        void (*play)(PaperBoard&);
        bool clear;
    };
    const Case cases[] = {
        {"solved", [](PaperBoard& b) { PlaceAll(b); }, true},
        {"two strips traded", [](PaperBoard& b) {
             PlaceAll(b);
             // Strip 5 goes onto strip 6, which takes S5 in return. All slots are full, but two
             // report the wrong number.
             b.Move(SlotX(4), 2, SlotX(5), 2);
         }, false},
        {"the last one still held over its slot", [](PaperBoard& b) {
             PlaceAll(b, 5);
             // Pressed and moved without a release: strip 6 lies exactly on S6, yet it must not
             // count while it is held.
             b.Down(SlotX(5), -2);
             b.MoveTo(SlotX(5), 2);
             b.tw.Frames(2);
         }, false},
        {"one moved off its slot onto another's home", [](PaperBoard& b) {
             PlaceAll(b, 5);
             // Strip 6 was never placed, so S6 stays empty wherever strip 3 ends up.
             b.Move(SlotX(2), 2, SlotX(5), -2);
         }, false},
    };
    for (const Case& c : cases) {
        // A new board for each case, so no placement carries over.
        PaperBoard b(PaperRoot());
        b.Enter();
        c.play(b);
        EXPECT_EQ(b.Check(), c.clear) << c.what;
    }
}

TEST(HintPaper, AStripSwapsWithTheOccupantWhetherFromASlotOrFromItsHome) {
    PaperBoard b(PaperRoot());
    b.Enter();
    b.Move(SlotX(0), -2, SlotX(0), 2);
    b.Move(SlotX(1), -2, SlotX(0), 2);  // P2 from its home onto P1
    b.tw.Frames(3);
    EXPECT_NEAR(b.X(P(1)), SlotX(0), 1e-4);
    EXPECT_NEAR(b.Y(P(1)), 2, 1e-4);
    EXPECT_NEAR(b.X(P(0)), SlotX(1), 1e-4) << "the occupant takes the newcomer's home and stays there";
    EXPECT_NEAR(b.Y(P(0)), -2, 1e-4);
    EXPECT_EQ(Slot(b, 0).nowNumber, 2);

    b.Move(SlotX(2), -2, SlotX(2), 2);
    // P3 was settled in S3 first, so S3 is the spot it gives away: P2 moves there and not to P3's
    // home. Then S1 reports 3 and S3 reports 2.
    b.Move(SlotX(2), 2, SlotX(0), 2);  // P3 from a slot onto P2
    b.tw.Frames(3);
    EXPECT_NEAR(b.X(P(1)), SlotX(2), 1e-4);
    EXPECT_NEAR(b.Y(P(1)), 2, 1e-4);
    EXPECT_EQ(Slot(b, 2).nowNumber, 2);
    EXPECT_EQ(Slot(b, 0).nowNumber, 3);
}

TEST(HintPaper, AStripDroppedAwayFromEverySlotGoesBackToItsLastSpot) {
    PaperBoard b(PaperRoot());
    b.Enter();
    // (0, 0) lies between the rows. The nearest slots, at (-1, 2) and (1, 2), are about 2.24 away,
    // far beyond the authored offset of 0.6.
    b.Move(SlotX(0), -2, 0, 0);
    EXPECT_NEAR(b.X(P(0)), SlotX(0), 1e-4) << "home";
    EXPECT_NEAR(b.Y(P(0)), -2, 1e-4);
    b.Move(SlotX(0), -2, SlotX(0), 2);
    // The same drop, but now from S1. Settling there has made the slot the strip's last spot, so
    // it returns to y = 2 and no longer to its home at y = -2.
    b.Move(SlotX(0), 2, 0, 0);
    EXPECT_NEAR(b.Y(P(0)), 2, 1e-4) << "its slot";
    EXPECT_EQ(b.Order(P(0)), 1);
}

TEST(HintPaper, ASlotReadingFewerThanSixStripsMakesTheBoardInert) {
    // One slot with a short list is enough to make the whole board inert, although the other five
    // are complete.
    PaperBoard b(PaperRoot(5));
    EXPECT_TRUE(b.game().IsInert());
    EXPECT_TRUE(b.tw.Logged("strips of S1: 5 authored, at least 6 needed"));
    b.Enter();
    // Placing, resetting and checking still run on an inert board; they must get through the short
    // list without harm, and the check must say no.
    b.Place(P(0), SlotX(0), 2);
    b.game().ResetMiniGame();
    EXPECT_FALSE(b.Check());
}
