// The handle door: a quarter turn in the handle's own sense, the counts,
// the latching lights, the reset in the middle of a turn and the load check.
#include <gtest/gtest.h>

#include "minigames/placement/ringlocks/OpenDoor2.h"
#include "ringlocks/LockFixture.h"

using namespace qmhtest;

namespace {
// The angle is the starting z rotation in degrees. A direction of 1 turns counterclockwise and -1
// clockwise, and 0 is refused at load. A countType of 0 counts modulo four and 1 modulo two; the
// tests also use 7, whose count stays at 0.
struct HandleSpec {
    float angle;
    float direction;
    int countType;
};
// Handles H0.. under "Handles"; the blue light watches `blue` (handle index ->
// wanted count), the red one `red`.
json DoorBoard(const std::vector<HandleSpec>& specs, json blue, json blueNums, json red, json redNums, bool redLight = true) {
    // Handles stand 2 units apart from x -4, so five of them are centred on the origin.
    json handles = json::array();
    for (size_t i = 0; i < specs.size(); ++i)
        handles.push_back({{"name", "H" + std::to_string(i)},
                           {"position", {static_cast<float>(i) * 2 - 4, 0, 0}},
                           {"rotation", {0, 0, specs[i].angle}},
                           {"components",
                            {{{"type", "HandleRotate"},
                              {"id", 120 + static_cast<int>(i)},
                              {"countType", specs[i].countType},
                              {"routine", 111},
                              {"baseDirection", specs[i].direction}}}}});
    // Turns handle indices into component ids, so {0, 1} becomes 120 and 121. The ids must follow
    // the numbering used for the handles above.
    auto ids = [](const json& idx) {
        json out = json::array();
        for (int i : idx) out.push_back(120 + i);
        return out;
    };
    json routine{{"type", "HandleRoutine"},  {"id", 111},           {"handleObj", 110},
                 {"blueLightOnCheck", ids(blue)}, {"blueNumList", blueNums}, {"redLightOnCheck", ids(red)},
                 {"redNumList", redNums},     {"blueLight", 130}};
    // Left out, the red light stays unset, which the load check must report.
    if (redLight) routine["redLight"] = 131;
    json children = {{{"id", 110}, {"name", "Handles"}, {"components", {routine}}, {"children", handles}},
                     {{"id", 130}, {"name", "Blue"}},
                     {{"id", 131}, {"name", "Red"}}};
    return BoardRoot({{"type", "Mini_OpenDoor2"}, {"key", "Door"}, {"routine", 111}}, children);
}
HandleRoutine& Routine(LockBoard& b) { return b.Get<HandleRoutine>("Handles"); }
HandleRotate& Handle(LockBoard& b, int i) { return b.Get<HandleRotate>("H" + std::to_string(i)); }
float ZOf(LockBoard& b, int i) { return b.tw.Find("H" + std::to_string(i))->transform().EulerAngles().z; }
// A quarter at 5 degrees a frame takes 18 frames, about 0.3 seconds, so the wait of 0.6 lets the
// turn finish and the next press count.
void Press(LockBoard& b, int i) {
    Routine(b).ClickCheck(i);
    b.tw.Seconds(0.6);
}
bool Lit(LockBoard& b, const std::string& light) { return b.tw.Find(light)->ActiveSelf(); }
}  // namespace

TEST(HandleDoor, AHandleTurnsAQuarterInItsOwnSenseAndRestsWhereItWasTurnedTo) {
    struct Case {
        HandleSpec spec;
        float halfway, end;
    };
    // {270, 1} passes 315 and ends at 0, not 360, while {90, -1} passes 45 and ends at 0 from the
    // other side.
    const Case cases[] = {
        {{0, -1, 0}, 315, 270}, {{0, 1, 0}, 45, 90}, {{90, -1, 0}, 45, 0}, {{270, 1, 0}, 315, 0}, {{180, 1, 0}, 225, 270},
    };
    std::vector<HandleSpec> specs;
    for (const Case& c : cases) specs.push_back(c.spec);
    // Both lights want a count of 3, but each handle is turned once, so the door can't be solved
    // before the last handle has been tried.
    LockBoard b(DoorBoard(specs, {0}, {3}, {1}, {3}));
    b.Enter();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int h = static_cast<int>(i);
        const std::string what = "handle " + std::to_string(i);
        Routine(b).ClickCheck(h);
        b.tw.Seconds(0.15);
        // The margin of 6 degrees covers one frame more or less.
        EXPECT_NEAR(ZOf(b, h), cases[i].halfway, 6) << what;  // 5 degrees a frame
        b.tw.Seconds(0.45);
        EXPECT_NEAR(ZOf(b, h), cases[i].end, 1e-3) << what;
        // The stored angle must be wrapped like the transform, since it is compared with the same
        // end value.
        EXPECT_FLOAT_EQ(Handle(b, h).angle, cases[i].end) << what;
        EXPECT_EQ(Handle(b, h).count, 1) << what;
        EXPECT_FALSE(Routine(b).routineCheck) << what;
    }
}

TEST(HandleDoor, AHandleCountsItsTurnsModuloFourOrTwo) {
    struct Case {
        int countType;
        std::vector<int> counts;
    };
    for (const Case& c : {Case{0, {1, 2, 3, 0, 1}}, Case{1, {1, 0, 1, 0, 1}}, Case{7, {0, 0, 0, 0, 0}}}) {
        // No count goes above 3, so a wanted 9 keeps the lights off and the door takes all five
        // presses.
        LockBoard b(DoorBoard({{0, -1, c.countType}}, {0}, {9}, {0}, {9}));
        b.Enter();
        std::vector<int> seen;
        // The count is read after each press, because the sequence shows where it wraps and the
        // final value alone would not.
        for (size_t i = 0; i < c.counts.size(); ++i) Press(b, 0), seen.push_back(Handle(b, 0).count);
        EXPECT_EQ(seen, c.counts) << "type " << c.countType;
    }
}

TEST(HandleDoor, APressDuringATurnIsDropped) {
    LockBoard b(DoorBoard({{0, -1, 0}, {0, -1, 0}}, {0}, {3}, {1}, {3}));
    b.Enter();
    Routine(b).ClickCheck(0);
    b.tw.Seconds(0.1);
    // Comes 0.1 seconds into a turn of about 0.3. The long wait after it shows that the press was
    // not queued either.
    Routine(b).ClickCheck(1);
    b.tw.Seconds(1);
    EXPECT_EQ(Handle(b, 0).count, 1);
    EXPECT_EQ(Handle(b, 1).count, 0);
    // The chosen index still names handle 0, so a dropped press must not overwrite it.
    EXPECT_EQ(Routine(b).clickNum, 0);
}

TEST(HandleDoor, LightsLatchAndBothOpenTheDoorForGood) {
    // Blue: H0 at 1. Red: H0 at 2 and H1 at 1.
    LockBoard b(DoorBoard({{0, -1, 0}, {0, -1, 1}}, {0}, {1}, {0, 1}, {2, 1}));
    b.Enter();
    // H0 goes to 1, which is all the blue light wants. The red light needs H0 at 2 as well as H1
    // at 1.
    Press(b, 0);
    EXPECT_TRUE(Lit(b, "Blue"));
    EXPECT_FALSE(Lit(b, "Red"));
    // H0 moves on to 2, so blue's condition no longer holds, and red still waits for H1.
    Press(b, 0);
    EXPECT_TRUE(Lit(b, "Blue")) << "a light stays on after its handle is turned away";
    EXPECT_FALSE(b.game().GameClear);
    // H1 reaches 1 while H0 rests at 2. Red comes on, and with blue still lit the door opens.
    Press(b, 1);
    EXPECT_TRUE(Lit(b, "Red"));
    EXPECT_TRUE(Routine(b).clearCheck);
    EXPECT_TRUE(b.game().GameClear);
    EXPECT_TRUE(b.Cleared());
    Press(b, 0);
    EXPECT_EQ(Handle(b, 0).count, 2) << "a solved door takes no more turns";
}

TEST(HandleDoor, AResetDuringATurnStopsItRestoresEveryHandleAndTakesTheNextPress) {
    LockBoard b(DoorBoard({{90, -1, 0}, {0, 1, 0}}, {0}, {1}, {1}, {3}));
    b.Enter();
    // One turn gives H0 the count that lights Blue, so the reset has a light, a count and an angle
    // to undo.
    Press(b, 0);
    ASSERT_TRUE(Lit(b, "Blue"));
    Routine(b).ClickCheck(1);
    // Stops handle 1 about a third of the way through its turn.
    b.tw.Seconds(0.1);
    b.game().ResetMiniGame();
    b.tw.Seconds(1);
    // The handle returns to its authored 90 degrees, not to zero.
    EXPECT_NEAR(ZOf(b, 0), 90, 1e-3);
    EXPECT_NEAR(ZOf(b, 1), 0, 1e-3);
    EXPECT_EQ(Handle(b, 0).count, 0);
    EXPECT_EQ(Handle(b, 1).count, 0);
    EXPECT_FALSE(Lit(b, "Blue"));
    EXPECT_FALSE(Routine(b).routineCheck);
    // Ends at 90, a full quarter from the restored start, so nothing of the interrupted turn is
    // left in the angle.
    Press(b, 1);
    EXPECT_EQ(Handle(b, 1).count, 1);
    EXPECT_NEAR(ZOf(b, 1), 90, 1e-3);
}

TEST(HandleDoor, AMalformedBoardLogsAndOpensInert) {
    struct Case {
        json board;
        const char* problem;
    };
    const Case cases[] = {
        {DoorBoard({{0, -1, 0}}, {0}, {1, 2}, {0}, {1}), "blue counts: 2 authored, 1 needed"},
        {DoorBoard({}, json::array(), json::array(), json::array(), json::array()), "handles: 0 authored, at least 1 needed"},
        {DoorBoard({{0, -1, 0}}, {0}, {1}, {0}, {1}, false), "both lights must be set"},
        {DoorBoard({{0, 0, 0}}, {0}, {1}, {0}, {1}), "handle H0 has no turn speed"},
    };
    for (const Case& c : cases) {
        LockBoard b(c.board);
        EXPECT_TRUE(b.tw.Logged(c.problem)) << c.problem;
        EXPECT_TRUE(b.game().IsInert()) << c.problem;
        b.Enter();
        // Also tried on the board without handles, where index 0 does not exist, so the press must
        // be dropped before a handle is looked up.
        Routine(b).ClickCheck(0);
        b.tw.Seconds(1);
        EXPECT_FALSE(Routine(b).routineCheck) << c.problem;
        EXPECT_FALSE(b.Cleared()) << c.problem;
    }
}
