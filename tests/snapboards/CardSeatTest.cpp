// Cards and seats: a card put down takes the seat it snapped to, taken up
// frees it, and draws above, on or among the others by its sort orders.
#include <gtest/gtest.h>

#include "engine/fx/SortingGroup.h"
#include "minigames/placement/snapslots/CardSeat.h"
#include "snapboards/SnapBoardFixture.h"

using namespace qmhtest;

namespace {
// A cube-shaped trigger with no position of its own. Cards get one of size 0.4 and seats one of
// 0.5, each on a child object apart from the main components.
json Trigger(const std::string& name, float size) {
    return {{"name", name}, {"components", {{{"type", "BoxCollider3D"}, {"isTrigger", true}, {"size", {size, size, size}}}}}};
}
// The CardFrame's id is always the card's id plus 2, and `calls` relies on that to aim the
// SnapObject's events at it: a push runs ForwardSort, a snap runs BackToOriginSort. Change the id
// rule in both spots or the sort orders stop following the drag.
json Card(int id, const std::string& name, int number, float x) {
    auto calls = [&](const char* method) { return json::array({{{"target", id + 2}, {"method", method}}}); };
    return {{"id", id},
            {"name", name},
            {"position", {x, 0, 0}},
            // The deep body collider takes the touch before the seats' colliders.
            {"components",
             {{{"type", "BoxCollider3D"}, {"size", {1, 1, 3}}},
              {{"type", "SortingGroup"}, {"sortingOrder", 7}},
              {{"type", "CardFrame"}, {"id", id + 2}, {"number", number}},
              {{"type", "SnapObject"}, {"snapType", "Movable"}, {"pushEvent", calls("ForwardSort")}, {"snapEvent", calls("BackToOriginSort")}}}},
            {"children", {Trigger(name + "Col", 0.4f)}}};
}
// Unlike a card's, the seat's SnapObject sets no snapType and no events; it is the target that a
// card snaps to.
json Seat(int id, const std::string& name, int correct, float x) {
    return {{"id", id},
            {"name", name},
            {"position", {x, 0, 0}},
            {"components", {{{"type", "SnapObject"}}, {{"type", "CardSeat"}, {"correctNumber", correct}}}},
            {"children", {Trigger(name + "Col", 0.5f)}}};
}
// Card 2 and card 5 start at x -4 and -6; seat 1 wants 2 (x 1), seat 2 wants 5 (x 3).
json Table() { return json::array({Card(20, "CardA", 2, -4), Card(30, "CardB", 5, -6), Seat(40, "Seat1", 2, 1), Seat(50, "Seat2", 5, 3)}); }

// The tenth of a second between move and release lets frames run with the card already over its
// target before the finger lifts.
void PutDown(Board& b, float x0, float x1) {
    b.Down(x0, 0);
    b.MoveTo(x1, 0);
    b.tw.Seconds(0.1);
    b.Up(x1, 0);
    b.tw.Frames(1);
}
// A card's draw order is that of its SortingGroup, not of a sprite.
int Order(Board& b, const std::string& card) { return b.tw.Find(card)->GetComponent<eng::SortingGroup>()->sortingOrder; }
}  // namespace

TEST(CardSeats, ACardPutDownOnASeatTakesItAndIsCorrectOnlyWhenTheNumbersMatch) {
    struct Case {
        float seatX;
        const char* seat;
        bool correct;
    };
    // The same card, number 2, is used both times: seat 1 wants 2 and seat 2 wants 5, so both
    // seats are taken but only the first is correct.
    for (Case c : {Case{1, "Seat1", true}, Case{3, "Seat2", false}}) {
        Board b(Table());
        // The authored order 7 is kept as the card's original one before any touch changes it.
        EXPECT_EQ(b.Get<CardFrame>("CardA").originSort, 7);
        // The release is 0.1 off centre, so the exact x checked below shows that the card was
        // pulled onto the seat.
        PutDown(b, -4, c.seatX + 0.1f);
        auto& seat = b.Get<CardSeat>(c.seat);
        EXPECT_NEAR(b.Pos("CardA").x, c.seatX, 1e-4) << c.seat;
        EXPECT_TRUE(seat.IsSnap) << c.seat;
        EXPECT_EQ(seat.snapCardNumber, 2) << c.seat;
        EXPECT_EQ(seat.IsCorrect, c.correct) << c.seat;
        EXPECT_FALSE(b.Get<SnapObject>(c.seat).SnapEnable) << "a taken seat accepts no other card";
        EXPECT_EQ(Order(b, "CardA"), 10) << "seated order";
    }
}

TEST(CardSeats, TakingUpASeatedCardFreesItsSeatAndDrawsItOnTop) {
    Board b(Table());
    PutDown(b, -4, 1.1f);
    // Press only. The seat must be free and the card on top at once, before any movement or
    // release.
    b.Down(1, 0);
    auto& seat = b.Get<CardSeat>("Seat1");
    EXPECT_FALSE(seat.IsSnap);
    EXPECT_EQ(seat.snapCardNumber, 0);
    EXPECT_FALSE(seat.IsCorrect);
    EXPECT_TRUE(b.Get<SnapObject>("Seat1").SnapEnable);
    EXPECT_EQ(Order(b, "CardA"), 50);
    // Put down away from every seat: home, among the other cards.
    b.MoveTo(-1, 0);
    b.tw.Seconds(0.1);
    b.Up(-1, 0);
    EXPECT_NEAR(b.Pos("CardA").x, -4, 1e-4);
    // Home again after a drag, the card draws at 30, between the seated 10 and the held 50, and
    // not at its authored 7.
    EXPECT_EQ(Order(b, "CardA"), 30);
    EXPECT_FALSE(seat.IsSnap);
}

TEST(CardSeats, ASecondCardOnATakenSeatGoesHomeAndLeavesTheSeatAlone) {
    Board b(Table());
    PutDown(b, -4, 1.1f);
    // Card 5 is dropped on the seat card 2 holds. The seat's SnapEnable is off by then, so the
    // newcomer returns to x -6 and the seat still reports 2.
    PutDown(b, -6, 1.1f);
    EXPECT_NEAR(b.Pos("CardB").x, -6, 1e-4);
    auto& seat = b.Get<CardSeat>("Seat1");
    EXPECT_TRUE(seat.IsSnap);
    EXPECT_EQ(seat.snapCardNumber, 2);
    EXPECT_TRUE(seat.IsCorrect);
}

TEST(CardSeats, SortOrdersResetsAndTheCorrectnessCheck) {
    Board b(Table());
    auto& card = b.Get<CardFrame>("CardA");
    // Only the middle argument is shifted by the card's number, 20 + 2 = 22; the top and seat
    // orders are stored as given.
    card.SetSortOrder(60, 20, 5);
    EXPECT_EQ(card.topSortOrder, 60);
    EXPECT_EQ(card.frameSortOrder, 22) << "the frame order counts the card's number";
    EXPECT_EQ(card.seatSortOrder, 5);
    PutDown(b, -4, 1.1f);
    // Resetting the card moves it home and gives it the frame order 22 set above. The seat has a
    // reset of its own, called below.
    card.ResetCardFrame();
    EXPECT_NEAR(b.Pos("CardA").x, -4, 1e-4);
    EXPECT_EQ(Order(b, "CardA"), 22);

    auto& seat = b.Get<CardSeat>("Seat1");
    seat.ResetCardSeat();
    EXPECT_FALSE(seat.IsSnap);
    EXPECT_TRUE(b.Get<SnapObject>("Seat1").SnapEnable);
    // The seat is driven directly here, with a number and no card on it, to test its bookkeeping
    // alone.
    seat.SnapCard(2);
    // The flag is spoiled by hand so that CheckCorrect has to work it out again from the stored
    // number.
    seat.IsCorrect = false;
    seat.CheckCorrect();
    EXPECT_TRUE(seat.IsCorrect);
    seat.DetachCard();
    seat.CheckCorrect();
    EXPECT_FALSE(seat.IsCorrect) << "an empty seat is never correct";
}
