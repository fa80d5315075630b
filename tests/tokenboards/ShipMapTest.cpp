// The map: a point catches the first resting token inside its rectangle.
#include <gtest/gtest.h>

#include "minigames/placement/tokens/ShipMap.h"
#include "tokenboards/TokenFixture.h"

using namespace qmhtest;

namespace {
// Points at (-1.5, 2) and (1.5, 2) want tokens 1 and 2 and catch within half a unit;
// tokens 1, 2, 3 rest at x -1.5, 1.5, 0 (y -2).
json Token(int id, int num, float x) {
    return Obj(id, "Token" + std::to_string(num), x, -2, {Box(0.6f, 0.6f), {{"type", "DragObject"}}, {{"type", "ShipMapMoveNum"}, {"nowNum", num}}});
}
// The bounds run top, right, bottom, left. For the point at x -1.5 they are 2.5, -1, 1.5 and -2,
// so half a unit is allowed on each side of (-1.5, 2).
json Point(int id, int wants, float x) {
    return Obj(id, "Point" + std::to_string(wants), x, 2,
               {{{"type", "ShipMapPoint"}, {"checkPos", {2.5, x + 0.5f, 1.5, x - 0.5f}}, {"numObj", 110}, {"clearNum", wants}}});
}
json MapPieces(json extraPointFields = json::object()) {
    json p1 = Point(121, 1, -1.5f), p2 = Point(122, 2, 1.5f);
    p1["components"][0].update(extraPointFields);
    // The order of the children matters: when two tokens lie in one rectangle the earlier child
    // wins, so Token1 comes before Token3 whatever their x.
    return json::array({Obj(110, "Tokens", 0, 0, json::array(), json::array({Token(111, 1, -1.5f), Token(112, 2, 1.5f), Token(113, 3, 0)})),
                        Obj(120, "Points", 0, 0, json::array(), json::array({p1, p2}))});
}
struct MapBoard : TokenBoard {
    // Both fields name the parent objects; the board takes its tokens and points from their
    // children.
    MapBoard() : TokenBoard({{"type", "Mini_ShipMap"}, {"numObj", 110}, {"pointObj", 120}}, MapPieces()) {}
    ShipMapPoint& point(int n) { return Get<ShipMapPoint>("Point" + std::to_string(n)); }
    // Placed by hand, without a frame passing.
    void Put(const std::string& token, float x, float y) { tw.Find(token)->transform().localPosition = {x, y, 0}; }
};
struct Step {
    float x0, y0, x1, y1;
};
}  // namespace

TEST(ShipMap, TheRuleAsATableOfPlacements) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool clear;
    };
    // The off-centre drops stay within half a unit of their points, for example (-1.3, 2.3)
    // against (-1.5, 2). The last row misses by a tenth: y 2.6 lies above the top bound of 2.5.
    const Case cases[] = {
        {"both right", {{-1.5f, -2, -1.3f, 2.3f}, {1.5f, -2, 1.6f, 1.7f}}, true},
        {"swapped", {{-1.5f, -2, 1.5f, 2}, {1.5f, -2, -1.5f, 2}}, false},
        {"one point empty", {{-1.5f, -2, -1.5f, 2}}, false},
        {"right, then moved away", {{-1.5f, -2, -1.5f, 2}, {1.5f, -2, 1.5f, 2}, {1.5f, 2, 1.5f, 0}}, false},
        {"dropped just outside the rectangle", {{-1.5f, -2, -1.5f, 2.6f}, {1.5f, -2, 1.5f, 2}}, false},
    };
    for (const Case& c : cases) {
        MapBoard b;
        for (Step s : c.steps) b.Move(s.x0, s.y0, s.x1, s.y1);
        EXPECT_EQ(b.Check(), c.clear) << c.what;
    }
}

TEST(ShipMap, ACaughtTokenIsPulledOntoThePointAndAHeldOneIsNot) {
    MapBoard b;
    b.Hold(-1.5f, -2, -1.3f, 2.3f);
    // -1 is the value of a point that holds no token. The held token is already inside the
    // rectangle, so only the finger keeps it from being caught.
    EXPECT_EQ(b.point(1).nowNum, -1);
    EXPECT_NEAR(b.Pos("Token1").x, -1.3f, 1e-4);
    b.Up(-1.3f, 2.3f);
    // The catch happens in the frames after the release, not in the release itself.
    b.tw.Frames(2);
    EXPECT_EQ(b.point(1).nowNum, 1);
    EXPECT_TRUE(b.point(1).snapCheck);
    EXPECT_NEAR(b.Pos("Token1").x, -1.5f, 1e-4);
    EXPECT_NEAR(b.Pos("Token1").y, 2, 1e-4);
}

TEST(ShipMap, ATokenOnABoundIsOutsideAndOfTwoInsideTheFirstInOrderIsTaken) {
    MapBoard b;
    // Exactly on the top bound of 2.5, so the comparison has to be strict for the token to stay
    // free.
    b.Put("Token1", -1.5f, 2.5f);
    b.tw.Frames(1);
    EXPECT_EQ(b.point(1).nowNum, -1);
    EXPECT_NEAR(b.Pos("Token1").y, 2.5f, 1e-4) << "not pulled";
    // Token3 is put down first and Token1 second, yet Token1 must win. That separates the order of
    // the children from the order of placing; both positions are inside the rectangle.
    b.Put("Token3", -1.2f, 2.2f);
    b.Put("Token1", -1.8f, 1.8f);
    b.tw.Frames(1);
    EXPECT_EQ(b.point(1).nowNum, 1);
    EXPECT_NEAR(b.Pos("Token3").x, -1.2f, 1e-4) << "the later token stays where it is";
}

TEST(ShipMap, AResetSendsTokensHomeAndEmptiesThePoints) {
    MapBoard b;
    b.Move(-1.5f, -2, -1.5f, 2);
    ASSERT_EQ(b.point(1).nowNum, 1);
    // The token's position and the point's number are read with no frame in between, so the reset
    // itself must restore both.
    b.game().ResetMiniGame();
    EXPECT_NEAR(b.Pos("Token1").y, -2, 1e-4);
    EXPECT_EQ(b.point(1).nowNum, -1);
    // The point looks for tokens again each frame; this one shows that it finds nothing once the
    // token is home.
    b.tw.Frames(1);
    EXPECT_FALSE(b.point(1).clearCheck);
}
