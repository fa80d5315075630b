// The mansion board: three pieces, three snap points.
#include <gtest/gtest.h>

#include "minigames/placement/slots/Mini_MansionLogic.h"
#include "slotboards/SlotBoardFixture.h"

using namespace qmhtest;

namespace {
// Point i at (3i - 3, 2) wants piece i + 1; piece i starts at (3i - 3, -2).
float PointX(int i) { return 3.0f * i - 3; }
const std::string P(int i) { return "P" + std::to_string(i + 1); }
const std::string T(int i) { return "T" + std::to_string(i + 1); }

// Builds the board with three pieces and a chosen number of points. The number sets both the
// points that exist and the list each piece gets: 3 gives the ids 301, 311 and 321, while 2 leaves
// out the third point everywhere, so no list names a missing object.
json MansionRoot(int points = 3) {
    json all = json::array();
    for (int i = 0; i < points; ++i) all.push_back(301 + 10 * i);
    json pieces = json::array(), slots = json::array();
    for (int i = 0; i < 3; ++i)
        pieces.push_back(DragPiece(100 + 10 * i, P(i), PointX(i), -2,
                                   {{"type", "MansionSnapObject"}, {"objNumber", i + 1}, {"snapPoint", all}}));
    for (int i = 0; i < points; ++i)
        slots.push_back(Obj(300 + 10 * i, T(i), PointX(i), 2,
                            json::array({{{"type", "MansionSnapPoint"}, {"id", 301 + 10 * i}, {"BtnImage", 99}, {"clearNumber", i + 1}}})));
    return Obj(90, "Root", 0, 0, json::array({BoardComp("Mini_MansionLogic", {{"btnImage", 99}, {"board", 98}})}),
               json::array({Obj(99, "Pieces", 0, 0, json::array(), pieces), Obj(98, "Points", 0, 0, json::array(), slots)}));
}
using MansionBoard = SlotBoard<Mini_MansionLogic>;
// Drops each piece 0.4 to the left of its point and 0.3 below it, which is 0.5 away, so snapping
// has to do the rest.
void PlaceAll(MansionBoard& b, int upTo = 3) {
    for (int i = 0; i < upTo; ++i) b.Move(PointX(i), -2, PointX(i) - 0.4f, 1.7f);
}
}  // namespace

TEST(MansionLogic, TheCheckButtonClearsOnlyWhenEveryPointHoldsItsRestingPiece) {
    struct Case {
        const char* what;
        void (*play)(MansionBoard&);
        bool clear;
    };
    const Case cases[] = {
        {"solved", [](MansionBoard& b) { PlaceAll(b); }, true},
        {"two pieces traded", [](MansionBoard& b) {
             PlaceAll(b);
             // P3 comes from T3, so P1 takes that point in exchange: every point is held, but two
             // by the wrong piece.
             b.Move(PointX(2), 2, PointX(0), 2);
         }, false},
        {"the last one still held over its point", [](MansionBoard& b) {
             PlaceAll(b, 2);
             // P3 is brought onto T3 but not released, so the third point must not count it.
             b.Down(PointX(2), -2);
             b.MoveTo(PointX(2), 2);
             b.tw.Frames(2);
         }, false},
        {"one snapped then moved away", [](MansionBoard& b) {
             PlaceAll(b);
             // Six units below T2, out of reach of the points, so the second one is left empty.
             b.Move(PointX(1), 2, 0, -4);
         }, false},
    };
    for (const Case& c : cases) {
        MansionBoard b(MansionRoot());
        b.Enter();
        c.play(b);
        EXPECT_EQ(b.Check(), c.clear) << c.what;
    }
}

TEST(MansionLogic, PiecesSwapFromAPointGoBackFromFreeSpaceAndKeepTheirOrders) {
    MansionBoard b(MansionRoot());
    b.Enter();
    b.Down(PointX(0), -2);
    // Two units below T2, and the piece is not drawn in: it stays loose at (0, 0), where the next
    // drag picks it up. A held piece has order 6, a loose one 5.
    b.MoveTo(0, 0);
    EXPECT_EQ(b.Order(P(0)), 6) << "held";
    b.Up(0, 0);
    b.tw.Frames(2);
    EXPECT_EQ(b.Order(P(0)), 5) << "loose";
    b.Move(0, 0, PointX(0), 2);
    b.Move(PointX(1), -2, PointX(1), 2);
    // P1 and P2 rest on their own points first. P1 then goes from T1 onto T2, and P2 moves to T1.
    b.Move(PointX(0), 2, PointX(1), 2);
    EXPECT_NEAR(b.X(P(0)), PointX(1), 1e-4);
    EXPECT_NEAR(b.X(P(1)), PointX(0), 1e-4);
    EXPECT_NEAR(b.Y(P(1)), 2, 1e-4);
    // T1 is held by P2. P3 starts from free space and has no point to offer, so it returns to (3,
    // -2) and T1 still reports 2.
    b.Move(PointX(2), -2, PointX(0), 2);  // from free space onto a held point
    EXPECT_NEAR(b.X(P(2)), PointX(2), 1e-4);
    EXPECT_NEAR(b.Y(P(2)), -2, 1e-4);
    EXPECT_EQ(b.Get<MansionSnapPoint>(T(0)).nowNumber, 2);
}

TEST(MansionLogic, FewerPointsThanPiecesMakeTheBoardInert) {
    // Two points for three pieces: the board finds this at start-up, logs both numbers and goes
    // inert.
    MansionBoard b(MansionRoot(2));
    EXPECT_TRUE(b.game().IsInert());
    EXPECT_TRUE(b.tw.Logged("snap points on the board: 2 authored, 3 needed"));
    b.Enter();
    b.Place(P(0), PointX(0), 2);
    EXPECT_NEAR(b.Y(P(0)), 2, 1e-4) << "an inert board's pieces never settle";
    // One piece lies on its point, but an inert board never clears.
    EXPECT_FALSE(b.Check());
}
