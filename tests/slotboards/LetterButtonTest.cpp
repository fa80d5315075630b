// The letter board: six letters, six slots on a row above them.
#include <gtest/gtest.h>

#include "minigames/placement/slots/Mini_LetterButton.h"
#include "slotboards/SlotBoardFixture.h"

using namespace qmhtest;

namespace {
// Slot i at (2i - 5, 2) wants letter i + 1; letter i starts at (2i - 5, -2).
float SlotX(int i) { return 2.0f * i - 5; }
const std::string L(int i) { return "L" + std::to_string(i + 1); }
const std::string S(int i) { return "S" + std::to_string(i + 1); }

// Builds the board's scene; slot components have the ids 201, 211 and so on to 251. The parameters
// touch L1 alone: firstSlots replaces its slot list, and slotsOfFirst then cuts the list from the
// end. The other five letters can reach all six slots.
json LetterRoot(int slotsOfFirst = 6, json firstSlots = json()) {
    json all = json::array();
    for (int i = 0; i < 6; ++i) all.push_back(200 + 10 * i + 1);
    json letters = json::array();
    for (int i = 0; i < 6; ++i) {
        json own = all;
        if (i == 0) {
            // A null list, the default, stands for all six slots.
            own = firstSlots.is_null() ? all : firstSlots;
            while (static_cast<int>(own.size()) > slotsOfFirst) own.erase(own.size() - 1);
        }
        letters.push_back(DragPiece(100 + 10 * i, L(i), SlotX(i), -2,
                                    {{"type", "LetterClickCheck"}, {"letterNumber", i + 1}, {"letterSlot", own}}));
    }
    json slots = json::array();
    for (int i = 0; i < 6; ++i)
        slots.push_back(Obj(200 + 10 * i, S(i), SlotX(i), 2,
                            json::array({{{"type", "LetterSlotCheck"}, {"id", 200 + 10 * i + 1}, {"BtnImage", 99}, {"clearNumber", i + 1}}})));
    return Obj(90, "Root", 0, 0, json::array({BoardComp("Mini_LetterButton", {{"btnImage", 99}, {"board", 98}})}),
               json::array({Obj(99, "Letters", 0, 0, json::array(), letters), Obj(98, "Slots", 0, 0, json::array(), slots)}));
}
using LetterBoard = SlotBoard<Mini_LetterButton>;
LetterSlotCheck& Slot(LetterBoard& b, int i) { return b.Get<LetterSlotCheck>(S(i)); }
// Drops each letter 0.3 and 0.2 off its slot, about 0.36 away and so well within the one unit in
// which a letter settles.
void PlaceAll(LetterBoard& b, int upTo = 6) {
    for (int i = 0; i < upTo; ++i) b.Move(SlotX(i), -2, SlotX(i) + 0.3f, 2.2f);
}
}  // namespace

TEST(LetterButton, TheCheckButtonClearsOnlyWhenEverySlotHoldsItsRestingLetter) {
    struct Case {
        const char* what;
        void (*play)(LetterBoard&);
        bool clear;
    };
    const Case cases[] = {
        {"solved", [](LetterBoard& b) { PlaceAll(b); }, true},
        {"nothing placed", [](LetterBoard&) {}, false},
        {"two letters traded", [](LetterBoard& b) {
             PlaceAll(b);
             // L1 comes from a slot, so it swaps with L2: both slots stay full, with the wrong
             // letters.
             b.Move(SlotX(0), 2, SlotX(1), 2);
         }, false},
        {"the last one still held over its slot", [](LetterBoard& b) {
             PlaceAll(b, 5);
             // No release follows. L6 lies on S6 but is still held, so the sixth slot counts as
             // empty.
             b.Down(SlotX(5), -2);
             b.MoveTo(SlotX(5), 2);
             b.tw.Frames(2);
         }, false},
        {"one snapped then moved away", [](LetterBoard& b) {
             PlaceAll(b);
             // The spot is 5.5 units below the slot row, too far for another slot to draw L3 in,
             // so S3 is simply left empty.
             b.Place(L(2), 4.5f, -3.5f);
         }, false},
    };
    for (const Case& c : cases) {
        LetterBoard b(LetterRoot());
        b.Enter();
        c.play(b);
        EXPECT_EQ(b.Check(), c.clear) << c.what;
        // The clear must be logged exactly when the check says yes, so a board that reports no but
        // still clears the game fails here too.
        EXPECT_EQ(b.tw.Logged("mini-game clear K"), c.clear) << c.what;
    }
}

TEST(LetterButton, ALetterFromASlotSwapsWithTheOccupantAndOneFromFreeSpaceGoesBack) {
    LetterBoard b(LetterRoot());
    b.Enter();
    b.Move(SlotX(0), -2, SlotX(0), 2);
    b.Move(SlotX(1), -2, SlotX(1), 2);
    EXPECT_EQ(b.Order(L(0)), 1) << "in a slot";
    // The drop is slightly off S2's centre, yet both letters end exactly on a slot: L1 on S2 and
    // L2 on S1, the slot L1 came from.
    b.Move(SlotX(0), 2, SlotX(1) + 0.2f, 2.1f);  // L1 from S1 onto L2 in S2
    EXPECT_NEAR(b.X(L(0)), SlotX(1), 1e-4);
    EXPECT_NEAR(b.X(L(1)), SlotX(0), 1e-4);
    EXPECT_EQ(Slot(b, 0).nowNumber, 2);
    EXPECT_EQ(Slot(b, 1).nowNumber, 1);

    // The nearest slots are about 3.16 away, so the letter stays where it is dropped. It does not
    // return to its start, and its order is 2, against 1 in a slot.
    b.Move(SlotX(2), -2, 0, -1);  // L3 loose: that spot is its last one
    EXPECT_NEAR(b.X(L(2)), 0, 1e-4);
    EXPECT_EQ(b.Order(L(2)), 2);
    // L1 holds S2. L3 comes from no slot, so there is none to give in exchange, and it goes back
    // to (0, -1).
    b.Move(0, -1, SlotX(1), 2);  // from free space onto a held slot
    EXPECT_NEAR(b.X(L(2)), 0, 1e-4);
    EXPECT_NEAR(b.Y(L(2)), -1, 1e-4);
    EXPECT_EQ(Slot(b, 1).nowNumber, 1) << "one letter per slot";
}

TEST(LetterButton, ALetterWithinOneUnitOfASlotSettlesAndOneJustBeyondStaysLoose) {
    // Both checks ask about S1 only. At 1.0 the letter is at x = -4, exactly one unit from S1 at
    // -5, and S1 takes it, so the limit itself is included. At 1.01 it is at -3.99, and S1 must
    // report -1, the number of an empty slot.
    for (auto [dx, settles] : {std::pair{1.0f, true}, std::pair{1.01f, false}}) {
        LetterBoard b(LetterRoot());
        b.Enter();
        b.Place(L(0), SlotX(0) + dx, 2);
        EXPECT_EQ(b.X(L(0)) == SlotX(0), settles) << dx;
        EXPECT_EQ(Slot(b, 0).nowNumber, settles ? 1 : -1) << dx;
    }
}

TEST(LetterButton, AHeldLetterRaisesItsOrderAndTheSlotCountsItOnlyOnceReleased) {
    LetterBoard b(LetterRoot());
    b.Enter();
    b.Down(SlotX(0), -2);
    // Brought exactly onto S1 and kept held. The release below happens at the same point, so it is
    // the only thing that can turn the slot's number from -1 to 1.
    b.MoveTo(SlotX(0), 2);
    b.tw.Frames(2);
    EXPECT_EQ(b.Order(L(0)), 3);
    EXPECT_EQ(Slot(b, 0).nowNumber, -1);
    b.Up(SlotX(0), 2);
    b.tw.Frames(2);
    EXPECT_EQ(Slot(b, 0).nowNumber, 1);
}

TEST(LetterButton, TwoLettersRestingInOneSlotReportTheLaterInItsPieceOrder) {
    // L6 does not read S1, so it may rest beside L1 in S1's reach.
    LetterBoard b(LetterRoot());
    b.Enter();
    b.Move(SlotX(0), -2, SlotX(0), 2);
    auto& l6 = b.Get<LetterClickCheck>(L(5));
    // The first entry is S1. With it gone, L6 is neither drawn to the middle of S1 nor sent away
    // because L1 is there.
    l6.letterSlot.erase(l6.letterSlot.begin());
    // About 0.71 from S1, so within its reach, and about 1.58 from S2, so no other slot draws it
    // in. S1 finds both L1 and L6 and reports 6, the later one, although L6 no longer lists S1.
    b.Place(L(5), SlotX(0) + 0.5f, 2.5f);
    EXPECT_NEAR(b.X(L(5)), SlotX(0) + 0.5f, 1e-4);
    EXPECT_EQ(Slot(b, 0).nowNumber, 6);
}

TEST(LetterButton, LeavingAfterTheFirstDeactivationPutsEveryLetterBack) {
    LetterBoard b(LetterRoot());
    b.Enter();
    PlaceAll(b);
    // Leaves a solved board. On return the letters must be back on the lower row and the slots
    // empty, so the old solution cannot be checked a second time.
    b.Leave();
    b.Enter();
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(b.Y(L(i)), -2, 1e-4) << i;
        EXPECT_EQ(Slot(b, i).nowNumber, -1) << i;
    }
    EXPECT_FALSE(b.Check());
}

TEST(LetterButton, ALetterWithFewerThanSixSlotsMakesTheBoardInertWithoutIndexingPastItsList) {
    struct Case {
        const char* what;
        int slots;
        json list;
        const char* logged;
    };
    // Two ways to break L1's list: one entry too few, or six entries of which the last, 9999, is
    // no object of this board. The second message counts from 0, so its 5 is the sixth entry.
    const Case cases[] = {
        {"five slots", 5, json(), "letter slots of L1: 5 authored, at least 6 needed"},
        {"an unset slot", 6, json::array({201, 211, 221, 231, 241, 9999}), "letter slots of L1 5 is not set"},
    };
    for (const Case& c : cases) {
        LetterBoard b(LetterRoot(c.slots, c.list));
        EXPECT_TRUE(b.game().IsInert()) << c.what;
        EXPECT_TRUE(b.tw.Logged(c.logged)) << c.what;
        b.Enter();
        // Entering an inert board must leave the player's input off.
        EXPECT_FALSE(b.cam().CanInput) << c.what;
        // Each of these calls would normally go through the slot lists; on an inert board they
        // must do no harm and never clear.
        b.Place(L(0), SlotX(0), 2);
        b.game().ResetMiniGame();
        EXPECT_FALSE(b.Check()) << c.what;
    }
}
