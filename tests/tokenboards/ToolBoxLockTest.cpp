// The maze lock: a held ball rolls where the finger last moved until a wall
// stops it; let go, it rests on a point of its set.
#include <gtest/gtest.h>

#include "minigames/placement/tokens/ToolBoxLock.h"
#include "tokenboards/TokenFixture.h"

using namespace qmhtest;

namespace {
json Wall(int id, float x, float y, float w, float h) {
    return Obj(id, "Wall" + std::to_string(id), x, y, {Box(w, h), {{"type", "ToolWallCheck"}, {"eColType", "Wall"}}});
}
// A point is both a trigger that the ball reports as Snap and the SnapPoint that holds the number.
// `balls` lists ball component ids, and clearNum 0 marks a point that wants no ball.
json Point(int id, const std::string& name, float x, int clearNum, json balls) {
    return Obj(id, name, x, 0,
               {Box(0.6f, 0.6f, true, 0.2f), {{"type", "ToolWallCheck"}, {"eColType", "Snap"}},
                {{"type", "SnapPoint"}, {"dragBall", balls}, {"clearNum", clearNum}}});
}
// The DragMoveBall component takes the id after the object's, so ball 111 is referred to as 112 in
// the points' lists. The number 101 is the board component that the fixture adds.
json Ball(int id, const std::string& name, float x, int number) {
    return Obj(id, name, x, 0,
               {{{"type", "SphereCollider3D"}, {"radius", 0.3}}, {{"type", "Body3D"}},
                {{"type", "DragObject"}, {"UseOnlyPressCheck", true}},
                {{"type", "DragMoveBall"},
                 {"id", id + 1},
                 {"pointSet", 120},
                 {"ballNumber", number},
                 {"toolBoxBase", 101},
                 {"ballSound", {{"sound", "Demo/Beep"}}}}});
}
// A corridor along y = 0 closed at x 3.5; points at x -3, 0 and 3 (the last wants ball 1);
// ball 1 starts on the first point. `extra` points go after them in the set.
json Maze(json extraPoints = json::array(), json balls = json::array({Ball(111, "Ball1", -3, 1)}), json watched = json::array({112})) {
    // The order here is the order of the set: the first point is where a ball goes when it is let
    // go out of reach, and later points win over earlier ones.
    json points = json::array({Point(121, "Start", -3, 0, watched), Point(122, "Middle", 0, 0, watched), Point(123, "End", 3, 1, watched)});
    for (auto& p : extraPoints) points.push_back(p);
    // The long walls leave y -0.5 to 0.5 open for a ball of radius 0.3. The end wall is centred on
    // 3.75 and half a unit wide, so its face is at 3.5 and the ball's centre stops at 3.2.
    return json::array({Obj(110, "Balls", 0, 0, json::array(), balls), Obj(120, "Points", 0, 0, json::array(), points),
                        Wall(130, 0, 0.75f, 9, 0.5f), Wall(131, 0, -0.75f, 9, 0.5f), Wall(132, 3.75f, 0, 0.5f, 1)});
}
struct MazeBoard : TokenBoard {
    explicit MazeBoard(json pieces = Maze()) : TokenBoard({{"type", "Mini_ToolBoxLock"}, {"snap", 120}, {"ball", 110}}, pieces) {}
    // Presses the ball at x, nudges the finger a little toward `dir` and rests it there for `seconds`.
    void Roll(float x, float dir, double seconds) {
        // The small nudge only gives the direction. The finger then rests while the ball goes on
        // rolling, so the distance depends on the time and not on how far the finger moved.
        Down(x, 0);
        fingerX_ = x + 0.1f * dir;
        MoveTo(fingerX_, 0);
        tw.Seconds(seconds);
    }
    void LetGo() {
        Up(fingerX_, 0);
        Settle();
    }
    // Remembered so that the release happens where the finger rests and does not add a last
    // movement.
    float fingerX_ = 0;
    SnapPoint& point(const std::string& n) { return Get<SnapPoint>(n); }
};
}  // namespace

TEST(ToolBoxLock, TheRuleAsATableOfReleases) {
    struct Case {
        const char* what;
        double seconds;
        bool letGo;
        float restX;
        bool clear;
    };
    // At three units a second from x -3, one second brings the ball to about 0 and half a second
    // to about -1.5, midway between two points and in reach of neither. Three seconds is more than
    // the 6.2 units to the end wall need. The held row stays at 3.2 and does not clear, because
    // only a release puts the ball on a point.
    const Case cases[] = {
        {"rolled to the closed end", 3, true, 3, true},
        {"let go near the middle point", 1, true, 0, false},
        {"let go far from every point: back on the first of its set", 0.5, true, -3, false},
        {"still held at the end", 3, false, 3.2f, false},
    };
    for (const Case& c : cases) {
        MazeBoard b;
        b.Roll(-3, 1, c.seconds);
        if (c.letGo) b.LetGo();
        EXPECT_NEAR(b.Pos("Ball1").x, c.restX, 0.1f) << c.what;
        EXPECT_EQ(b.Check(), c.clear) << c.what;
    }
}

TEST(ToolBoxLock, AHeldBallRollsThreeUnitsASecondUntilAWallStopsIt) {
    MazeBoard b;
    // The tolerance allows for the frames in which the press and the first move are taken up.
    b.Roll(-3, 1, 1);
    EXPECT_NEAR(b.Pos("Ball1").x, 0, 0.15f);
    b.tw.Seconds(3);
    EXPECT_LT(b.Pos("Ball1").x, 3.2f + 1e-3f) << "the wall at 3.5 stops a ball of radius 0.3";
    EXPECT_GT(b.Pos("Ball1").x, 3.1f);
    EXPECT_NEAR(b.Pos("Ball1").y, 0, 1e-3f);
    EXPECT_EQ(b.point("End").nowNum, 0) << "a ball rolling onto a point leaves it as it was";
    b.LetGo();
    EXPECT_EQ(b.point("End").nowNum, 1);
    EXPECT_EQ(b.point("Start").nowNum, 0) << "empty: its own value";
    EXPECT_TRUE(b.Get<eng::Body3D>("Ball1").isKinematic);
}

TEST(ToolBoxLock, LetGoWithinReachOfTwoPointsTheBallTakesTheLaterInItsSet) {
    // Pressed against the wall, the ball covers x 2.9 to 3.5. The End point covers 2.7 to 3.3 and
    // the added one 2.3 to 2.9, so the ball reaches both. The added point is last in the set and
    // takes the ball, although End is closer, and End is left without the ball it wants.
    MazeBoard b(Maze(json::array({Point(124, "Near", 2.6f, 0, json::array({112}))})));
    b.Roll(-3, 1, 3);
    b.LetGo();
    EXPECT_NEAR(b.Pos("Ball1").x, 2.6f, 1e-3f);
    EXPECT_FALSE(b.Check());
}

TEST(ToolBoxLock, AResetPutsTheBallsBackAndThePointsToTheirOwnValues) {
    MazeBoard b;
    b.Roll(-3, 1, 3);
    b.LetGo();
    ASSERT_TRUE(b.Check());
    b.game().ResetMiniGame();
    b.Settle();
    EXPECT_NEAR(b.Pos("Ball1").x, -3, 1e-3f);
    EXPECT_EQ(b.point("End").nowNum, 0);
    EXPECT_FALSE(b.Check());
    // Leaving and entering after the reset must not bring the solved state back either.
    b.Leave();
    b.Enter();
    EXPECT_FALSE(b.Check());
}

TEST(ToolBoxLock, ABallSoundsOncePerDragAtItsFirstWallOrPointOrElseWhereItRests) {
    MazeBoard b;
    // The device is exchanged after the board has been entered, so sounds made on entry are not in
    // the count.
    CountingDevice& sounds = b.CountSounds();
    b.Roll(-3, 1, 3);
    EXPECT_EQ(sounds.plays, 1) << "rolled across the middle and end points into the wall";
    b.LetGo();
    EXPECT_EQ(sounds.plays, 1) << "the sound of this drag is spent";
    // The ball now rests at x 3. It is pressed and released without a move, so it meets no new
    // wall or point and the sound can only come from the release.
    b.Down(3, 0);
    b.Settle();
    b.Up(3, 0);
    b.Settle();
    EXPECT_EQ(sounds.plays, 2) << "a new drag that touched nothing new sounds where it rests";
}
