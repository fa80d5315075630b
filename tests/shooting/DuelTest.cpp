// The two-gauge duel: presses, the pour at a turn, refills, the final phase,
// the clear, the hint, leaving and the HUD reset, and the load check.
#include <gtest/gtest.h>

#include "minigames/action/shooting/Mini_IceCastleShot.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;

namespace {
// Tests name just the fields they change, with designated initialisers, and C++ wants those in
// declaration order: reordering the fields breaks the callers.
struct Timing {
    // In seconds. 100 is longer than any test runs, so a turn or a refill happens only where a
    // test shortens its time.
    float minTime = 100, maxTime = 100, gageTime = 100;
    int gageUpNum = 2, maxCount = 10;
};

// One id makes three: the node has `id`, its ShotGageInfo `id + 1` and its mark `id + 2`.
// Gauge(220, ...) thus yields 221, the number the routine names as its left gauge, so ids passed
// in must lie at least three apart.
json Gauge(int id, const std::string& name, bool left, float x) {
    return Node(id, name,
                json::array({{{"type", "ShotGageInfo"}, {"id", id + 1}, {"routine", 201}, {"TargetPos", id + 2}, {"useLeft", left}}}),
                json::array({Node(id + 2, name + "Mark", json::array(), json::array(), {0, 1, 0})}), {x, 2, 0});
}
// Numbered like the gauges: the node at 250 carries its GunPoseInfo as 251, which the routine
// refers to as leftInfo.
json Pose(int id, const std::string& name, bool left, float x) {
    return Node(id, name, json::array({{{"type", "GunPoseInfo"}, {"id", id + 1}, {"routine", 201}, {"useLeft", left}}}),
                json::array(), {x, 0, 0});
}

// The numbers in `routine` are references to nodes and components built further down; changing an
// id in one place without the other breaks the link. The hand starts at x 6, over the right gauge,
// because the gun starts facing right.
json DuelChildren(const Timing& t) {
    json routine{{"type", "ShotRoutine"}, {"id", 201},       {"poseLeft", 210},    {"poseRight", 211},
                 {"hand", 212},           {"leftGage", 221}, {"rightGage", 231},   {"clickEffect", 240},
                 {"handEffect", 241},     {"leftInfo", 251}, {"rightInfo", 261},   {"minTime", t.minTime},
                 {"maxTime", t.maxTime},  {"gageTime", t.gageTime}, {"gageUpNum", t.gageUpNum}, {"MaxCount", t.maxCount},
                 {"clickSound", {{"sound", "Demo/Beep"}}}};
    return json::array({Node(200, "Routine", json::array({routine}),
                             json::array({Node(210, "PoseLeft"), Node(211, "PoseRight"), Node(212, "Hand", json::array(), json::array(), {6, 3.5f, 0}),
                                          Node(240, "ClickEffect", json::array({{{"type", "ParticleSystem"}}})), Node(241, "HandEffect")})),
                        Gauge(220, "LeftGage", true, -6), Gauge(230, "RightGage", false, 6), Pose(250, "LeftPose", true, -3),
                        Pose(260, "RightPose", false, 3)});
}

struct Duel : LockBoard {
    // Enters the board as part of construction, so a test begins on an open board with both gauges
    // at MaxCount and no cycle running.
    explicit Duel(Timing t = {})
        : LockBoard("Mini_IceCastleShot", {{"key", "Mini_IceCastleShot"}, {"routine", 201}, {"leftGage", 221}, {"rightGage", 231}},
                    DuelChildren(t)) {
        Enter();
    }
    ShotRoutine& r() { return Get<ShotRoutine>("Routine"); }
    ShotGageInfo& left() { return Get<ShotGageInfo>("LeftGage"); }
    ShotGageInfo& right() { return Get<ShotGageInfo>("RightGage"); }
    // Writes the counts past the rules of a press. Where cycles must run, a test presses first and
    // sets afterwards, because the press starts them but also changes a count.
    void Set(int l, int rr) {
        left().count = l;
        right().count = rr;
    }
    std::pair<int, int> Counts() { return {left().count, right().count}; }
};
}  // namespace

TEST(Duel, APressLowersTheFacedSideOrRaisesBothWithinTheirBounds) {
    struct Case {
        bool facingLeft;
        int left, right, num;
        int wantLeft, wantRight;
    };
    // Button 1 is the right one and 2 the left; pressing the faced side lowers it, pressing the
    // other raises both. Each gauge is bounded for itself: in 10/4 the left stays and the right
    // still rises to 5. The 5/0 row also shows that a low sum alone does not start the final
    // phase, or the left would drop to 4.
    const Case cases[] = {
        {false, 7, 3, 1, 7, 2},    // faced right: right lowers
        {false, 7, 3, 2, 8, 4},    // the other side raises both
        {true, 7, 3, 2, 6, 3},     // faced left: left lowers
        {true, 7, 3, 1, 8, 4},
        {false, 5, 0, 1, 5, 0},    // a faced gauge at 0 stays at 0
        {false, 10, 4, 2, 10, 5},  // a raise at MaxCount stays at MaxCount
        {false, 7, 3, 3, 7, 3},    // no such button
    };
    for (const Case& c : cases) {
        Duel d;
        // Facing is set directly, so no turn is needed and no pour disturbs the counts.
        d.r().directionCheck = c.facingLeft;
        d.Set(c.left, c.right);
        d.r().ClickCheck(c.num);
        EXPECT_EQ(d.Counts(), std::make_pair(c.wantLeft, c.wantRight)) << c.facingLeft << " " << c.left << "/" << c.right << " num " << c.num;
    }
}

TEST(Duel, OnlyTheRightButtonClicksAndTheGaugesShowTheirCounts) {
    Duel d;
    auto* src = d.tw.Find("Routine")->GetComponent<eng::AudioSource>();
    ASSERT_NE(src, nullptr);
    // Both gauges are full, so this raise changes nothing and the positions below come from the
    // next press alone.
    d.r().ClickCheck(2);
    EXPECT_FALSE(src->IsPlaying()) << "the left button makes no click";
    d.r().ClickCheck(1);
    EXPECT_TRUE(src->IsPlaying());
    // Left 10, right 10 - 1 (raised back to 10 by the left press, then lowered): right moved 0.4 to -x, its mark 0.5.
    EXPECT_FLOAT_EQ(d.Pos("RightGage").x, 6 - 0.4f);
    EXPECT_FLOAT_EQ(d.Pos("RightGageMark").x, 6 - 0.5f);
    EXPECT_FLOAT_EQ(d.Pos("Hand").x, 6 - 0.5f) << "the hand marks the faced gauge";
    // The faced side's pose shrinks along with its gauge: one count below full takes 0.05 off its
    // x scale.
    EXPECT_FLOAT_EQ(d.Get<GunPoseInfo>("RightPose").transform().localScale.x, 1 - 0.05f);
}

TEST(Duel, ATurnPoursTheFacedRestIntoTheOtherGaugeAsFarAsItFits) {
    struct Case {
        bool facingLeft;
        int left, right, wantLeft, wantRight;
    };
    // What moves is the smaller of the faced count and the other gauge's room, so the sum stays
    // the same. Facing left with 6/7, the right has room for 3: 3/10. With 2/5 all 2 fit: 0/7.
    // Facing right with 4/9, the left takes 6: 10/3.
    const Case cases[] = {{true, 6, 7, 3, 10}, {true, 2, 5, 0, 7}, {false, 4, 9, 10, 3}, {false, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        Duel d;
        d.r().directionCheck = c.facingLeft;
        d.Set(c.left, c.right);
        d.r().GageCountCal();
        EXPECT_EQ(d.Counts(), std::make_pair(c.wantLeft, c.wantRight)) << c.left << "/" << c.right;
    }
}

TEST(Duel, NothingRunsBeforeTheFirstPressThenTurnsFlipTheGunAndMoveTheHintTwice) {
    // Equal bounds leave no spread in the turn time, so turns fall at 1, 2, 3 and 4 s after the
    // first press.
    Duel d({.minTime = 1, .maxTime = 1});
    // Long enough for five turns if the cycles ran on their own.
    d.tw.Seconds(5);
    EXPECT_FALSE(d.r().CyclesRunning());
    EXPECT_FALSE(d.r().directionCheck);
    EXPECT_EQ(d.Counts(), std::make_pair(10, 10));
    d.r().ClickCheck(1);  // right 9
    // The extra 0.05 s carries over to every later wait of 1 s, so each check falls just after a
    // turn.
    d.tw.Seconds(1.05);
    EXPECT_TRUE(d.r().directionCheck) << "the first turn";
    EXPECT_EQ(d.Counts(), std::make_pair(10, 9)) << "the right's rest poured into the full left gauge: nothing fits";
    EXPECT_TRUE(d.Active("PoseLeft"));
    EXPECT_FALSE(d.Active("PoseRight"));
    EXPECT_FLOAT_EQ(d.tw.Find("ClickEffect")->transform().localPosition.x, 4);
    d.tw.Seconds(1);
    EXPECT_FALSE(d.r().directionCheck);
    EXPECT_FLOAT_EQ(d.tw.Find("ClickEffect")->transform().localPosition.x, -4);
    EXPECT_TRUE(d.Active("ClickEffect"));
    d.tw.Seconds(1);
    EXPECT_FALSE(d.Active("ClickEffect")) << "the hint goes at the third turn";
    EXPECT_TRUE(d.r().effectRoutineCheck);
    // The hand's blink runs separately from the click effect and may outlast it briefly, hence one
    // more second before it is checked.
    d.tw.Seconds(1);
    EXPECT_FALSE(d.Active("HandEffect")) << "its blink ends with it";
}

TEST(Duel, ARefillTopsUpBothAndALowSumStartsTheFinalPhase) {
    Duel d({.gageTime = 1, .gageUpNum = 3});
    d.r().ClickCheck(1);
    d.Set(9, 4);
    d.tw.Seconds(1.05);
    // 9 + 3 is cut to 10 and 4 + 3 gives 7. The sum of 17 is too high for the final phase.
    EXPECT_EQ(d.Counts(), std::make_pair(10, 7));
    EXPECT_FALSE(d.r().countDownCheck);

    Duel low({.gageTime = 1, .gageUpNum = 1});
    low.r().ClickCheck(1);
    // Set after the press, so the refill works on exactly 5/3; the turn time of 100 s keeps a pour
    // out of the sum.
    low.Set(5, 3);
    low.tw.Seconds(1.05);
    EXPECT_EQ(low.Counts(), std::make_pair(6, 4));
    EXPECT_TRUE(low.r().countDownCheck) << "a sum of 10";
    // Facing right, this button would normally raise both to 7/5, and button 1 after it would
    // lower the right alone. Falling to 5/3 and then 4/2 shows that the final phase ignores side
    // and facing.
    low.r().ClickCheck(2);
    EXPECT_EQ(low.Counts(), std::make_pair(5, 3)) << "every press lowers both";
    low.r().ClickCheck(1);
    EXPECT_EQ(low.Counts(), std::make_pair(4, 2));
}

TEST(Duel, BothGaugesEmptyClearTheBoardOnce) {
    Duel d;
    d.r().ClickCheck(1);
    // One empty gauge is not enough for a clear.
    d.Set(1, 0);
    d.tw.Frames(2);
    EXPECT_FALSE(d.game().GameClear);
    // Switched on by hand in place of a refill. Without it the left button would raise both
    // gauges; with it 1/0 becomes 0/0, the empty right staying at 0.
    d.r().countDownCheck = true;
    d.r().ClickCheck(2);
    // The clear is looked for after a frame, not straight after the press.
    d.tw.Frames(1);
    EXPECT_TRUE(d.game().GameClear);
    EXPECT_TRUE(d.tw.Logged("mini-game clear Mini_IceCastleShot"));
}

TEST(Duel, LeavingOrTheResetMidwayGivesFullGaugesTheGunFacingRightAndNothingRunning) {
    for (bool leave : {true, false}) {
        SCOPED_TRACE(leave ? "leaving" : "HUD reset");
        // 0.55 s falls between the first turn at 0.5 s and the first refill at 0.7 s. The two
        // presses have then left the right at 8, and the full left has taken nothing from it.
        Duel d({.minTime = 0.5f, .maxTime = 0.5f, .gageTime = 0.7f});
        d.r().ClickCheck(1);
        d.r().ClickCheck(1);
        d.tw.Seconds(0.55);
        // Proves that the gun had really turned; otherwise the checks for "facing right" below
        // would pass without any reset.
        ASSERT_TRUE(d.r().directionCheck);
        if (leave) {
            d.Leave();
            d.Enter();
        } else {
            d.game().ResetMiniGame();
        }
        EXPECT_EQ(d.Counts(), std::make_pair(10, 10));
        EXPECT_FALSE(d.r().directionCheck);
        EXPECT_FALSE(d.r().CyclesRunning());
        EXPECT_TRUE(d.Active("PoseRight"));
        EXPECT_FALSE(d.Active("PoseLeft"));
        EXPECT_FLOAT_EQ(d.Pos("LeftGage").x, -6);
        EXPECT_FLOAT_EQ(d.Pos("Hand").x, 6) << "the marker is back over the right gauge";
        // Time for several turns and refills, so a cycle that survived the reset would show
        // itself.
        d.tw.Seconds(3);
        EXPECT_EQ(d.Counts(), std::make_pair(10, 10)) << "nothing turns or refills until the next press";
        EXPECT_FALSE(d.r().directionCheck);
    }
}

TEST(Duel, AMalformedDuelOpensInertWithALogLine) {
    struct Case {
        Timing t;
        const char* problem;
    };
    // The first value pair breaks the count's lower bound, the second the order of the two turn
    // times. Each must be caught at load and named in the log.
    const Case cases[] = {{{.maxCount = 0}, "MaxCount 0 is below 1"}, {{.minTime = 3, .maxTime = 2}, "is above maxTime"}};
    for (const Case& c : cases) {
        Duel d(c.t);
        EXPECT_TRUE(d.game().IsInert()) << c.problem;
        EXPECT_TRUE(d.tw.Logged(c.problem));
        // A press starts the cycles on a sound board and must start nothing here. With MaxCount 0
        // a full gauge is also an empty one, and two empty gauges are the clear condition, so the
        // missing clear is checked too.
        d.r().ClickCheck(1);
        d.tw.Seconds(4);
        EXPECT_FALSE(d.r().CyclesRunning());
        EXPECT_FALSE(d.game().GameClear);
    }
}
