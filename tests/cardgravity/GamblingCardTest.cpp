// The card board played by touch: cards pulled onto places, the check
// button's evaluation, the display and the load check.
#include <gtest/gtest.h>

#include "cardgravity/CardGravityFixture.h"
#include "minigames/placement/cards/Mini_GamblingCard.h"

using namespace qmhtest;

namespace {
// The texts serve twice, as what a card says and as the end of its object name, so the card "5" is
// found as "Card5".
const char* kTexts[] = {"1", "2", "3", "4", "5", "6", "Plus", "Multi"};
float CardX(int i) { return -4.2f + 1.2f * i; }
// The places are shifted half a step against the cards, so seven places sit centred over eight
// cards. Card "5" has index 4 and lies at x = 0.6.
float PlaceX(int i) { return -3.6f + 1.2f * i; }

// Fewer than ten digit pictures builds a board that must fail its load check.
json CardBoard(int digitPictures = 10) {
    json places = json::array(), cards = json::array(), digits = json::array(), order = json::array(), pictures = json::array();
    for (int i = 0; i < 7; ++i) {
        places.push_back(Obj(110 + 2 * i, "Place" + std::to_string(i), {PlaceX(i), 0.5f, 0},
                             {Comp("CardPlace", {{"id", 111 + 2 * i}, {"cardObj", 200}})}));
        // cardList follows the places from left to right, and that is the order in which the row
        // is read.
        order.push_back(111 + 2 * i);
    }
    // Three ids per card, from 210 to 231, stay clear of the display, whose ids start at 300.
    for (int i = 0; i < 8; ++i)
        cards.push_back(Obj(210 + 3 * i, std::string("Card") + kTexts[i], {CardX(i), -2.5f, 0},
                            {Comp("BoxCollider3D", {{"size", {0.9, 1.2, 0.2}}}), Comp("DragObject"),
                             Comp("CardMove", {{"numStr", kTexts[i]}})}));
    for (int d = 0; d < digitPictures; ++d) pictures.push_back("D" + std::to_string(d));
    // Digit0 is the leftmost and is wired up below as the thousands, Digit3 as the units.
    for (int i = 0; i < 4; ++i)
        digits.push_back(Obj(310 + 2 * i, "Digit" + std::to_string(i), {-1.5f + i, 3, 0}, {Comp("SpriteRenderer", {{"id", 311 + 2 * i}})}));
    json display = Obj(300, "Display", {}, {Comp("NumberSpriteSet", {{"id", 301}, {"numberImage", pictures}, {"renderer1000", 311},
                                                                      {"renderer100", 313}, {"renderer10", 315}, {"renderer1", 317}})},
                       digits);
    json calc = Obj(400, "Calc", {}, {Comp("CardCalculation", {{"id", 401}, {"cardList", order}, {"numSet", 301}})});
    json board = Obj(100, "Cards", {},
                     {Comp("Mini_GamblingCard", {{"key", "Cards"}, {"minigameCamera", 2}, {"cardObj", 200}, {"placeObj", 150},
                                                 {"cardCalculation", 401}})},
                     {Obj(150, "Places", {}, json::array(), places), Obj(200, "CardPile", {}, json::array(), cards), display, calc});
    return json::array({board});
}

struct CardGame : Board {
    explicit CardGame(int digitPictures = 10) : Board(CardBoard(digitPictures)) { Enter(*this, game()); }
    Mini_GamblingCard& game() { return Get<Mini_GamblingCard>("Cards"); }
    CardCalculation& calc() { return Get<CardCalculation>("Calc"); }
    int Index(const std::string& text) {
        for (int i = 0; i < 8; ++i)
            if (text == kTexts[i]) return i;
        return -1;
    }
    // Drags the card with `text` from where it lies onto place `place` (-1: back to free space).
    void Lay(const std::string& text, int place) {
        // The live position is used, so a card already on a place can be picked up again.
        eng::Vec3 from = Pos(std::string("Card") + text);
        // The drop is 0.3 to the right of the place and 0.2 above it, so the card lands exactly on
        // the place just when the board pulls it there.
        Drag(from.x, from.y, place < 0 ? CardX(Index(text)) : PlaceX(place) + 0.3f, place < 0 ? -2.5f : 0.7f);
        tw.Frames(1);
    }
    // Fills from place 0 on. A row of six texts leaves the last place empty, which some cases rely
    // on.
    void LayRow(const std::vector<std::string>& row) {
        for (size_t i = 0; i < row.size(); ++i) Lay(row[i], static_cast<int>(i));
    }
    std::vector<int> Shown() { return Get<NumberSpriteSet>("Display").Shown(); }
    std::string Picture(int i) { return Get<eng::SpriteRenderer>("Digit" + std::to_string(i)).sprite; }
};
}  // namespace

TEST(GamblingCardBoard, ACardInReachIsPulledOntoThePlaceAndAHeldOneIsNot) {
    CardGame g;
    g.Down(CardX(4), -2.5f);
    g.MoveTo(PlaceX(0) + 0.5f, 0.8f);
    // The card is within reach but the finger is still down: no place may take it before the
    // release.
    g.tw.Frames(2);
    EXPECT_FALSE(g.Get<CardPlace>("Place0").obj) << "held over the place";
    g.Up(PlaceX(0) + 0.5f, 0.8f);
    g.tw.Frames(1);
    // Let go 0.5 to the right, the card must stand at the place's own x.
    EXPECT_NEAR(g.Pos("Card5").x, PlaceX(0), 1e-4);
    EXPECT_EQ(g.Get<CardPlace>("Place0").numStr, "5");
}

TEST(GamblingCardBoard, TheCheckButtonEvaluatesTheRowAndClearsAboveTwentyTwoHundred) {
    struct Case {
        std::vector<std::string> row;
        std::vector<int> shown;
        bool clear;
        const char* why;
    };
    // The solved row is 56 * 43 + 1 = 2409. The other rows fail in different ways: a result that
    // is too small, an operator at the end, a missing operator, and an empty place.
    const Case cases[] = {
        {{"5", "6", "Multi", "4", "3", "Plus", "1"}, {2, 4, 0, 9}, true, "solved"},
        {{"1", "2", "Plus", "3", "4", "Multi", "5"}, {0, 1, 8, 2}, false, "12+34*5 = 182"},
        {{"6", "5", "4", "Multi", "3", "2", "Plus"}, {0, 0, 0, 0}, false, "an operator in the last place"},
        {{"5", "6", "Multi", "4", "3", "2", "1"}, {0, 0, 0, 0}, false, "the Plus card left off the row"},
        {{"5", "6", "Multi", "4", "3", "Plus"}, {0, 0, 0, 0}, false, "an empty place"},
    };
    for (const Case& c : cases) {
        // A new board for each row, so neither cards nor a clear carry over.
        CardGame g;
        g.LayRow(c.row);
        g.game().CheckGameClear();
        EXPECT_EQ(g.Shown(), c.shown) << c.why;
        EXPECT_EQ(g.game().GameClear, c.clear) << c.why;
        EXPECT_EQ(g.tw.Logged("mini-game clear Cards"), c.clear) << c.why;
    }
}

// The limit itself is not enough: 22 * 100 + 0 = 2200 must not clear, while 22 * 100 + 1 = 2201
// must.
TEST(GamblingCardBoard, ExactlyTwentyTwoHundredDoesNotClearAndOneMoreDoes) {
    for (auto [last, clear] : {std::pair{"0", false}, std::pair{"1", true}}) {
        CardGame g;
        // Cards 1 to 5 relabelled: the row reads 22 * 100 + last.
        const char* texts[] = {"2", "2", "10", "0", last};
        // numStr changes but the object names do not, so LayRow() below still asks for cards 1 to
        // 5. Cards 3 and 4 now say "10" and "0", which join to 100.
        for (int i = 0; i < 5; ++i) g.Get<CardMove>("Card" + std::to_string(i + 1)).numStr = texts[i];
        g.LayRow({"1", "2", "Multi", "3", "4", "Plus", "5"});
        g.game().CheckGameClear();
        EXPECT_EQ(g.calc().calNumber, clear ? 2201 : 2200);
        EXPECT_EQ(g.game().GameClear, clear) << last;
    }
}

TEST(GamblingCardBoard, TheDisplayShowsTheDigitPictures) {
    CardGame g;
    g.LayRow({"5", "6", "Multi", "4", "3", "Plus", "1"});
    g.game().CheckGameClear();
    // 2409 shows D2 in the thousands and D9 in the units, so the picture index equals the digit.
    EXPECT_EQ(g.Picture(0), "D2");
    EXPECT_EQ(g.Picture(3), "D9");
}

TEST(GamblingCardBoard, ACardSnappedThenMovedAwayEmptiesItsPlaceAndTheRowShowsZero) {
    CardGame g;
    g.LayRow({"1", "2", "Plus", "3", "4", "Multi", "5"});
    g.game().CheckGameClear();
    EXPECT_EQ(g.Shown(), (std::vector<int>{0, 1, 8, 2}));
    // Card 3 lay on place 3. Taking it off leaves a gap inside the row, which shows zeros and does
    // not keep the earlier 0182.
    g.Lay("3", -1);
    EXPECT_FALSE(g.Get<CardPlace>("Place3").obj);
    g.game().CheckGameClear();
    EXPECT_EQ(g.Shown(), (std::vector<int>{0, 0, 0, 0}));
}

TEST(GamblingCardBoard, TwoOperatorsSideBySideKeepTheDisplayAndDoNotClear) {
    CardGame g;
    g.LayRow({"1", "2", "Plus", "3", "4", "Multi", "5"});
    // This first reading, 12 + 34 * 5 = 182, puts something on the display that the later check
    // could overwrite.
    g.game().CheckGameClear();
    g.Lay("3", -1);
    g.Lay("4", -1);
    // The order matters: the cards 3 and 4 are gone, so places 3 and 4 are free, and each later
    // move goes to a place that an earlier one emptied.
    g.Lay("Multi", 3);
    g.Lay("5", 4);
    g.Lay("6", 5);
    g.Lay("4", 6);
    // 1 2 Plus Multi 5 6 4: an empty middle operand.
    g.game().CheckGameClear();
    // An unreadable operand leaves the last display standing, unlike a gap or a misplaced
    // operator, which sets it to zeros.
    EXPECT_EQ(g.Shown(), (std::vector<int>{0, 1, 8, 2}));
    EXPECT_FALSE(g.game().GameClear);
}

TEST(GamblingCardBoard, AClearStaysUntilTheResetAndTheResetSendsTheCardsHome) {
    CardGame g;
    g.LayRow({"5", "6", "Multi", "4", "3", "Plus", "1"});
    g.game().CheckGameClear();
    // Card 1 has to leave the last place before card 2 can take it. The new row gives 2408 + 2 =
    // 2410.
    g.Lay("1", -1);
    g.Lay("2", 6);  // 56*43+2: still above, and the clear flag never drops on its own
    g.game().CheckGameClear();
    EXPECT_TRUE(g.calc().clearCheck);
    g.game().ResetMiniGame();
    EXPECT_FALSE(g.calc().clearCheck);
    EXPECT_FALSE(g.game().GameClear);
    // Card 5 was lying on place 0, so being back at its own spot shows that the reset moved it.
    EXPECT_NEAR(g.Pos("Card5").x, CardX(4), 1e-4);
    EXPECT_NEAR(g.Pos("Card5").y, -2.5f, 1e-4);
    EXPECT_EQ(g.Shown(), (std::vector<int>{0, 0, 0, 0}));
}

TEST(GamblingCardBoard, ABoardWithTooFewDigitPicturesLogsAndOpensInertWithoutClearing) {
    // Four pictures cover the digits 0 to 3 alone, too few to show every result.
    CardGame g(4);
    EXPECT_TRUE(g.game().IsInert());
    EXPECT_TRUE(g.tw.Logged("digit pictures: 4 authored, at least 10 needed"));
    // This is the row that clears a complete board, so the missing clear comes from the inert
    // state and not from the cards.
    g.LayRow({"5", "6", "Multi", "4", "3", "Plus", "1"});
    g.game().CheckGameClear();
    EXPECT_FALSE(g.game().GameClear);
    // An inert board also leaves its camera without input.
    EXPECT_FALSE(g.game().minigameCamera->CanInput);
}
