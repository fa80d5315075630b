// The cookie palette: cookies fly home, slots keep the last cookie's verdict.
#include <gtest/gtest.h>

#include "minigames/placement/tokens/CookieGame.h"
#include "tokenboards/TokenFixture.h"

using namespace qmhtest;

namespace {
// Slots at (-1, 2) and (1, 2) want cookies 1 and 2; cookies 1 and 2 rest at (-1, -2) and (1, -2).
json Cookie(int id, int num, float x) {
    // The lists on the board name the CookieClickCheck at id + 1, so cookies 130 and 140 appear
    // there as 131 and 141. The 4 is the sorting order at rest.
    return Obj(id, "Cookie" + std::to_string(num), x, -2,
               {Box(0.8f, 0.8f), {{"type", "DragObject"}}, Sprite("Graphic/Cookie" + std::to_string(num), 4),
                {{"type", "CookieClickCheck"}, {"id", id + 1}, {"cookieNum", num}}});
}
// The slot wants the cookie whose cookieNum equals answer. With no plate given, its sprite is an
// empty name until a cookie is put on it.
json Slot(int id, int answer, float x, const std::string& plate = "") {
    return Obj(id, "Slot" + std::to_string(answer), x, 2,
               {Box(1, 1, true, 0.2f), Sprite(plate), {{"type", "CookieCollisionCheck"}, {"id", id + 1}, {"answerNum", answer}}});
}
struct CookieBoard : TokenBoard {
    // Both lists can be replaced without touching the scene, which always holds two slots and two
    // cookies.
    explicit CookieBoard(json slots = json::array({111, 121}), json cookies = json::array({131, 141}), const std::string& plate = "")
        : TokenBoard({{"type", "Mini_CookieGame"}, {"colCheckList", slots}, {"clickCheckList", cookies}},
                     json::array({Slot(110, 1, -1, plate), Slot(120, 2, 1, plate), Cookie(130, 1, -1), Cookie(140, 2, 1)})) {}
    CookieCollisionCheck& slot(int n) { return Get<CookieCollisionCheck>("Slot" + std::to_string(n)); }
};
}  // namespace

TEST(CookieGame, EverySlotRightClearsAndWhateverIsPlacedTheCheckReadsTheLastCookiePutOnEachSlot) {
    // Only x is stored, because cookies rest at y = -2 and slots lie at y = 2.
    struct Step {
        float fromX, toX;  // a cookie from its rest spot onto the slot above toX
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool clear;
    };
    // In the fourth case both slots are right after two steps, then cookie 2 is taken from its
    // rest spot again and put on slot 1, which turns that verdict wrong. In the last case cookie 1
    // replaces cookie 2 on slot 1 and the board clears.
    const Case cases[] = {
        {"both right", {{-1, -1}, {1, 1}}, true},
        {"swapped", {{-1, 1}, {1, -1}}, false},
        {"one slot never filled", {{-1, -1}}, false},
        {"right, then the wrong cookie on top", {{-1, -1}, {1, 1}, {1, -1}}, false},
        {"wrong, then mended", {{1, -1}, {-1, -1}, {1, 1}}, true},
    };
    for (const Case& c : cases) {
        CookieBoard b;
        // A cookie can be picked up at its rest spot in every step, even when used before, because
        // it has flown home by then.
        for (Step s : c.steps) b.Move(s.fromX, -2, s.toX, 2);
        EXPECT_EQ(b.Check(), c.clear) << c.what;
        EXPECT_NEAR(b.Pos("Cookie1").y, -2, 1e-4) << c.what << ": cookies always fly home";
        EXPECT_NEAR(b.Pos("Cookie2").y, -2, 1e-4) << c.what;
        // The flight home must also end the contact with the slot, or the cookie would still count
        // a slot it no longer touches.
        EXPECT_EQ(b.Get<CookieClickCheck>("Cookie1").collisionCount, 0) << c.what;
    }
}

TEST(CookieGame, ACookieStillHeldOverItsSlotIsNotPutThere) {
    CookieBoard b;
    // Slot 1 is made right first, so the result of Check depends on slot 2 alone.
    b.Move(-1, -2, -1, 2);
    b.Hold(1, -2, 1, 2);
    EXPECT_FALSE(b.slot(2).clearCheck);
    EXPECT_EQ(b.Get<eng::SpriteRenderer>("Cookie2").sortingOrder, 5) << "raised while held";
    EXPECT_FALSE(b.Check());
    b.Up(1, 2);
    b.Settle();
    EXPECT_TRUE(b.Check());
    EXPECT_EQ(b.Get<eng::SpriteRenderer>("Cookie2").sortingOrder, 4);
    EXPECT_EQ(b.Get<eng::SpriteRenderer>("Slot2").sprite, "Graphic/Cookie2") << "the slot shows the cookie";
}

TEST(CookieGame, ACookieLetGoAwayFromEverySlotFliesHomeAndNoSlotChanges) {
    CookieBoard b;
    // The point (-3, 0) is well clear of slot 1, which spans x -1.5 to -0.5 and y 1.5 to 2.5.
    b.Move(-1, -2, -3, 0);
    EXPECT_NEAR(b.Pos("Cookie1").x, -1, 1e-4);
    EXPECT_NEAR(b.Pos("Cookie1").y, -2, 1e-4);
    EXPECT_FALSE(b.slot(1).soundCheck);
    EXPECT_EQ(b.Get<eng::SpriteRenderer>("Slot1").sprite, "");
}

TEST(CookieGame, ASlotSoundsForItsFirstCookieOnlyUntilAReset) {
    CookieBoard b;
    // The first cookie is the wrong one for slot 1, which shows that the sound mark is set by any
    // cookie and not only by the right one.
    b.Move(1, -2, -1, 2);
    EXPECT_TRUE(b.slot(1).soundCheck);
    b.Move(-1, -2, -1, 2);
    EXPECT_TRUE(b.slot(1).soundCheck);
    EXPECT_TRUE(b.slot(1).clearCheck);
    // The reset is called directly, without leaving the board, and must take back the sound mark,
    // the verdict and the picture together.
    b.game().ResetMiniGame();
    EXPECT_FALSE(b.slot(1).soundCheck);
    EXPECT_FALSE(b.slot(1).clearCheck);
    EXPECT_EQ(b.Get<eng::SpriteRenderer>("Slot1").sprite, "");
}

TEST(CookieGame, AnEmptiedSlotShowsItsPlateAgain) {
    // Same ids as the defaults, spelled out only to reach the plate argument behind them.
    CookieBoard b(json::array({111, 121}), json::array({131, 141}), "Graphic/Plate");
    b.Move(-1, -2, -1, 2);
    EXPECT_EQ(b.Get<eng::SpriteRenderer>("Slot1").sprite, "Graphic/Cookie1");
    b.game().ResetMiniGame();
    EXPECT_EQ(b.Get<eng::SpriteRenderer>("Slot1").sprite, "Graphic/Plate") << "not a blank quad where the plate was";
}

TEST(CookieGame, LeavingResetsTheBoard) {
    CookieBoard b;
    b.Move(-1, -2, -1, 2);
    b.Move(1, -2, 1, 2);
    ASSERT_TRUE(b.slot(1).clearCheck);
    // The verdict is read before the board is entered again, so it is the leaving that clears it
    // and not the next entry.
    b.Leave();
    EXPECT_FALSE(b.slot(1).clearCheck);
    b.Enter();
    EXPECT_FALSE(b.Check());
}
