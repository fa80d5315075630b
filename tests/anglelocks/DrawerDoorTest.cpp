// The dial lock: turning while held, the spring-back, the angle window of
// each target in order, the clear without a button, the load check.
#include <gtest/gtest.h>

#include <algorithm>

#include "anglelocks/LockFixture.h"
#include "minigames/placement/anglelocks/Mini_DrawerDoor.h"
#include "anglelocks/LockRoom.h"

using namespace qmhtest;

namespace {
// Builds the children the lock refers to: the dial, the touch pad and one light per target. Ids
// count up from 130, so target 0 gets id 130 and the name "Light1". Door() counts the same way,
// and the two must stay in step for the objLight references to resolve.
json DoorBoard(json targets) {
    json lights = json::array(), list = json::array();
    int id = 130;
    for (auto& a : targets) {
        lights.push_back(Plain(id, "Light" + std::to_string(id - 129)));
        list.push_back({{"angle", a}, {"objLight", id++}});
    }
    json children = json::array({{{"id", 110}, {"name", "Dial"}, {"components", {{{"type", "DoorGear"}, {"id", 111}}}}},
                                 Pad(120, "Touch", 3, 0)});
    for (auto& l : lights) children.push_back(l);
    return children;
}
// Builds the game's own data for the same targets. The ids 111 and 121 belong to the dial and the
// pad in DoorBoard.
json Door(json targets) {
    json list = json::array();
    int id = 130;
    for (auto& a : targets) list.push_back({{"angle", a}, {"objLight", id++}});
    return {{"type", "Mini_DrawerDoor"}, {"key", "Door"}, {"doorGear", 111}, {"touchPoint", 121}, {"correctList", list}};
}
// Enters the lock on construction, so each test that uses this fixture starts with an open,
// playable dial.
struct DoorLock : LockBoard {
    explicit DoorLock(json targets) : LockBoard("Door", Door(targets), DoorBoard(targets)) { Enter(); }
    Mini_DrawerDoor& door() { return lock<Mini_DrawerDoor>(); }
    float DialAngle() { return AngleToIdentity(tw.Find("Dial")->transform().Rotation()); }
    // Gives the unsigned angle between two rotations, from 0 to 180 degrees, so it hides the sense
    // of the turn: a total of -54 reads as 54.
    static float AngleToIdentity(eng::Quat q) { return eng::Quat::Angle(q, eng::Quat::Identity()); }
    // Holds the touch area for `seconds`, then lets go.
    void Hold(double seconds) {
        Down(3, 0);
        tw.Seconds(seconds);
        Up(3, 0);
    }
    // A release entered with the dial at `total` degrees.
    void ReleaseAt(float total) {
        // Writes the total directly and runs the check, without turning the dial or going through
        // the touch area.
        door().totalAngle = total;
        door().CheckGearCorrect();
    }
};
}  // namespace

TEST(DrawerDoor, HeldTheDialTurnsAt54DegreesASecondAndStopsPast345) {
    DoorLock b(json::array({90}));
    b.Down(3, 0);
    b.tw.Seconds(1);
    EXPECT_NEAR(b.door().totalAngle, -54, 1.5);
    EXPECT_NEAR(b.DialAngle(), 54, 1.5);
    // The stop lies about 345 / 54 = 6.4 seconds in. Nine seconds of holding would reach 486
    // degrees without it.
    b.tw.Seconds(8);
    EXPECT_LT(b.door().totalAngle, -345);
    // The dial stops on the first step beyond 345, so the margin leaves room for one frame's
    // overshoot.
    EXPECT_GT(b.door().totalAngle, -346.5);
}

TEST(DrawerDoor, AReleasedDialWaitsThenSpringsBackAt108IgnoringInput) {
    DoorLock b(json::array({90}));
    b.Hold(1);
    const float released = b.door().totalAngle;
    // The flag stays up from the release until the return has ended, and a press in that time has
    // no effect.
    EXPECT_TRUE(b.door().touchCheck);
    // Held again during the wait: ignored.
    b.Down(3, 0);
    b.tw.Seconds(0.1);
    EXPECT_FLOAT_EQ(b.door().totalAngle, released);
    b.Up(3, 0);
    b.tw.Seconds(0.3);
    const float mid = b.door().totalAngle;
    b.tw.Seconds(0.2);
    // At 108 degrees a second, 0.2 seconds cover 21.6 degrees. The measurement relies on the
    // return running through the whole interval, so the wait must be over before it and the dial
    // not yet home after it.
    EXPECT_NEAR(b.door().totalAngle - mid, 108 * 0.2f, 2.5);
    b.tw.Seconds(0.5);
    // An exact comparison: the return must land on 0, not merely near it.
    EXPECT_FLOAT_EQ(b.door().totalAngle, 0);
    EXPECT_FALSE(b.door().touchCheck);
    EXPECT_FLOAT_EQ(b.DialAngle(), 0);
}

TEST(DrawerDoor, AReleaseAtRestStartsNoReturn) {
    DoorLock b(json::array({90}));
    b.tw.Frames(3);
    EXPECT_FALSE(b.door().touchCheck);
}

TEST(DrawerDoor, EachTargetHasAWindowOfFiveDegreesOnTheTurnReached) {
    struct Case { float target, total; bool lit; };
    // The total is negative and compares with the target modulo 360. For target 90, -274.9 stands
    // at 85.1 and is 4.9 away, so it lights; -275 stands at 85, exactly 5 away, and does not.
    // Target 0 also accepts -2 and -358, two degrees to either side of the wrap.
    const Case cases[] = {
        {15, -345, true},      // the same rotation a whole turn away
        {90, -270, true},      {90, -274.9f, true}, {90, -275.1f, false},
        {90, -265.1f, true},   {90, -264.9f, false}, {90, -275, false}, {90, -265, false},
        {300, -60, true},      {300, -60 + 180, false},
        {0, -2, true},         {0, -358, true},
    };
    for (const Case& c : cases) {
        // A fresh lock for each case, so a light from an earlier one cannot carry over.
        DoorLock b(json::array({c.target}));
        b.ReleaseAt(c.total);
        EXPECT_EQ(b.Shown("Light1"), c.lit) << c.target << " at " << c.total;
        EXPECT_EQ(b.door().correctList[0].correct, c.lit);
    }
}

TEST(DrawerDoor, TargetsLightOnlyInOrderAndAMissKeepsEarlierLights) {
    // In totals these targets are reached at -90, -180 and -60.
    DoorLock b(json::array({270, 180, 300}));
    b.ReleaseAt(-180);  // the second target while the first is unlit
    EXPECT_FALSE(b.Shown("Light1"));
    EXPECT_FALSE(b.Shown("Light2"));
    b.ReleaseAt(-90);
    EXPECT_TRUE(b.Shown("Light1"));
    // -30 stands at 330, which is 150 degrees from the second target, the one now due.
    b.ReleaseAt(-30);  // a miss
    EXPECT_TRUE(b.Shown("Light1"));
    EXPECT_FALSE(b.Shown("Light2"));
    b.ReleaseAt(-180);
    EXPECT_TRUE(b.Shown("Light2"));
    // The third target is still unlit, so two lights must not clear the lock.
    EXPECT_FALSE(b.door().GameClear);
}

TEST(DrawerDoor, TheLastLightClearsTheLockInTheSameFrameWithoutAButton) {
    DoorLock b(json::array({270}));
    // 90 / 54 is about 1.67 seconds and brings the total to -90, which is target 270. No time is
    // run after the release, so a delayed clear would fail the checks below.
    b.Hold(90.0 / 54);  // a quarter turn
    EXPECT_TRUE(b.Shown("Light1"));
    EXPECT_TRUE(b.door().GameClear);
    EXPECT_TRUE(b.tw.Logged("mini-game clear Door"));
}

TEST(DrawerDoor, LeavingDuringTheReturnResetsTheDialAndTheLights) {
    // The second target keeps the lock from clearing on the first light, so there is still a
    // return to interrupt.
    DoorLock b(json::array({270, 180}));
    b.Hold(90.0 / 54);
    ASSERT_TRUE(b.Shown("Light1"));
    b.Leave();
    EXPECT_FALSE(b.Shown("Light1"));
    EXPECT_FALSE(b.door().touchCheck);
    EXPECT_FLOAT_EQ(b.door().totalAngle, 0);
    EXPECT_FLOAT_EQ(b.DialAngle(), 0);
    b.Enter();
    b.tw.Seconds(1);  // the stopped return never resumes
    EXPECT_FLOAT_EQ(b.door().totalAngle, 0);
    // A new hold is accepted after entering again, which shows that the interrupted return did not
    // leave input blocked.
    b.Hold(0.5);
    EXPECT_TRUE(b.door().touchCheck);
}

TEST(DrawerDoor, TheHudResetStopsTheReturnAndPutsTheLightsOut) {
    DoorLock b(json::array({270, 180}));
    b.Hold(90.0 / 54);
    // Resets while the lock is still entered, unlike the test above, which leaves it.
    b.door().ResetMiniGame();
    EXPECT_FALSE(b.Shown("Light1"));
    EXPECT_FALSE(b.door().touchCheck);
    b.tw.Seconds(1);
    EXPECT_FLOAT_EQ(b.door().totalAngle, 0);
}

TEST(DrawerDoor, AMalformedDialLogsAndOpensInertWithoutCrashing) {
    struct Case { const char* what; json game; };
    // Each case breaks one thing in the game's data, while the board keeps its dial, pad and
    // light.
    const Case cases[] = {
        {"no targets", Door(json::array())},
        {"a light unset", [] { json g = Door(json::array({90})); g["correctList"][0].erase("objLight"); return g; }()},
        {"no dial", [] { json g = Door(json::array({90})); g.erase("doorGear"); return g; }()},
    };
    for (const Case& c : cases) {
        LockBoard b("Door", c.game, DoorBoard(json::array({90})));
        b.Enter();
        EXPECT_TRUE(b.game().IsInert()) << c.what;
        EXPECT_TRUE(b.tw.Logged("mini-game Door is malformed")) << c.what;
        b.Down(3, 0);
        // A working dial would turn 54 degrees in this second, so a total of 0 shows that the
        // press was ignored.
        b.tw.Seconds(1);
        b.Up(3, 0);
        EXPECT_FLOAT_EQ(b.lock<Mini_DrawerDoor>().totalAngle, 0) << c.what;
        // Asks for the clear directly: an empty target list must not pass as every target lit.
        b.game().CheckGameClear();
        EXPECT_FALSE(b.game().GameClear) << c.what;
    }
}

namespace {
// Points Door()'s references at the children built here, which have ids of their own. A change to
// an id below needs the same change in these references.
Stage* RoomWithDoor(RoomGame& g) {
    json game = Door(json::array({270, 180}));
    game.update({{"doorGear", 511}, {"touchPoint", 521}});
    game["correctList"][0]["objLight"] = 530;
    game["correctList"][1]["objLight"] = 531;
    json children = {{{"id", 510}, {"name", "Dial"}, {"components", {{{"type", "DoorGear"}, {"id", 511}}}}},
                     Pad(520, "Touch", 3, 0), Plain(530, "Light1"), Plain(531, "Light2")};
    return g.Play(LockRoomScene("Door", game, children));
}
}  // namespace

TEST(DrawerDoor, InARoomTheLastLightRecordsTheClearOnceAndKeepsIt) {
    RoomGame g;
    Stage* s = RoomWithDoor(g);
    g.TapWorld(0, 0);
    g.tw.Seconds(1);
    ASSERT_EQ(g.state().GetCurrentGameFlow(), EGameFlow::MiniGame);
    auto* door = g.tw.Find("Door")->GetComponent<Mini_DrawerDoor>();
    door->totalAngle = -90;
    door->CheckGearCorrect();
    g.tw.Frames(3);
    // -90 lights only the first of the two targets, so nothing may be recorded yet.
    EXPECT_FALSE(s->IsMiniGameClear("Door"));
    door->totalAngle = -180;
    door->CheckGearCorrect();
    g.tw.Frames(10);
    EXPECT_TRUE(s->IsMiniGameClear("Door"));
    EXPECT_TRUE(door->GameClear && door->GameSaved);
    const std::vector<std::string> saved = g.Saved();
    // Counts the saved entries after ten more frames, so a clear recorded again on a later frame
    // would show as 2.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "MiniGameClear,Door"), 1);
}
