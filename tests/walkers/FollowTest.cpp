// The tailing game: the walker's pace and stops, its arrival however long
// its steps, the gauge's thresholds, a day restarted after a fail, and the
// load check of the days.
#include <gtest/gtest.h>

#include "minigames/action/walkers/Mini_Follow.h"
#include "walkers/WalkersFixture.h"

using namespace qmhtest;

namespace {
// Day k runs along z = 10 k: the walker from x 0 to x `length`, a stop at
// `stop` (none when negative), the player 5 units behind.
json Day(int k, float length, float stageTime, float stop) {
    const float z = 10.0f * k;
    // Each day takes ids from a block of 20, and the gauge begins at 700, so days 0 to 4 fit
    // before they collide.
    const int id = 600 + 20 * k;
    // Tests edit these children by index: 0 and 1 are the path points, 2 is the player's start
    // point.
    json kids = json::array({Obj(id + 1, "P0", {0, 0, z}, Comp("FollowPoint", {{"number", 0}})),
                             Obj(id + 2, "P1", {length, 0, z}, Comp("FollowPoint", {{"number", 1}})),
                             Obj(id + 3, "PlayerPoint" + std::to_string(k), {-5, 0, z}, json::array()),
                             Obj(id + 4, "WalkerPoint" + std::to_string(k), {0, 0, z}, json::array())});
    json stops = json::array();
    // A stop at 0 counts as a stop. Without one the Stops object is still made, only empty, so
    // objStopPoints has something to refer to.
    if (stop >= 0) stops.push_back(Sensor(id + 6, "Stop" + std::to_string(k), {stop, 0, z}, "AIStopPoint"));
    kids.push_back(Obj(id + 5, "Stops" + std::to_string(k), {}, json::array(), stops));
    return Obj(id, "Day" + std::to_string(k), {},
               Comp("FollowLevel", {{"id", id + 10}, {"objPlayerPoint", id + 3}, {"objOtherPlayerPoint", id + 4},
                                    {"stageTime", stageTime}, {"objStopPoints", id + 5}}),
               kids);
}

json Gauge() {
    // The marks are authored at x -50 and 50, which makes the starting gap 100 gauge units. The
    // gauge tests measure from the walker's mark: the player's mark stands at 50 - s.
    return Obj(700, "GaugeCanvas", {}, Comp("Canvas"),
               {Obj(701, "Gauge", {}, {Comp("RectTransform", {{"sizeDelta", {400, 40}}}),
                                       Comp("UIFollowGage", {{"id", 702}, {"uiPlayer", 711}, {"uiAIPlayer", 721}, {"uiAIRenderer", 722}})}),
                Obj(710, "PlayerMark", {}, Comp("RectTransform", {{"id", 711}, {"anchoredPosition", {-50, 0}}, {"sizeDelta", {40, 40}}})),
                Obj(720, "WalkerMark", {}, {Comp("RectTransform", {{"id", 721}, {"anchoredPosition", {50, 0}}, {"sizeDelta", {40, 40}}}),
                                            Comp("Image", {{"id", 722}})})});
}

json FollowBoard(json fields = json::object(), json days = json::array()) {
    // An empty list means the three default days, so a test cannot ask for a board of no days this
    // way. Of these only the first has a stop, halfway at x 10.
    if (days.empty()) days = json::array({Day(0, 20, 10, 10), Day(1, 20, 10, -1), Day(2, 20, 10, -1)});
    json list = json::array();
    // The level list refers to the FollowLevel components and not to their objects: 610, 630 and
    // 650 for the default days.
    for (auto& d : days) list.push_back(d["components"][0]["id"]);
    json children = days;
    children.push_back(Figure(200, "Player", {-5, 0, 0}, Comp("Follower", {{"controller", 101}})));
    children.push_back(Obj(300, "Walker", {0, 0, 0}, {Comp("SphereCollider3D", {{"radius", 0.3}}), Comp("AIPointMover")}));
    children.push_back(Obj(400, "Start", {}, json::array()));
    json game{{"id", 51}, {"key", "Follow"}, {"minigameCamera", 2}, {"objPlayer", 200}, {"objAIPlayer", 300},
              {"gameLevelList", list}, {"objUIStartBt", 400}, {"uIFollowGage", 702}, {"uiLevelText", 502},
              {"uIController", 101}, {"processDialogueKey", {"F_Day1", "", "F_Day3"}}};
    // A key given in fields replaces the whole value, so a board with another number of days must
    // bring its own processDialogueKey, one entry a day.
    game.update(fields);
    return json::array({Stick(100), Label(500, "DayText"), Gauge(), Obj(50, "Follow", {}, Comp("Mini_Follow", game), children)});
}

struct Follow : Board {
    explicit Follow(json fields = json::object(), json days = json::array()) : Board(FollowBoard(std::move(fields), std::move(days))) {
        Enter(*this, game());
    }
    Mini_Follow& game() { return Get<Mini_Follow>("Follow"); }
    UIFollowGage& gauge() { return Get<UIFollowGage>("Gauge"); }
    AIPointMover& walker() { return Get<AIPointMover>("Walker"); }
    // The walker's mark carries the fade: alpha 1 is fully shown, and it falls while the player is
    // too far behind.
    float Alpha() { return Get<eng::Image>("WalkerMark").color.a; }
    float PlayerMarkX() { return Get<eng::RectTransform>("PlayerMark").anchoredPosition.x; }
    std::string Label() { return Get<eng::Text>("DayText").text; }
    bool Shown(const std::string& n) { return tw.Find(n)->ActiveSelf(); }
    void Start() { game().StageStart(), tw.Frames(1); }
};

// The walker alone on one day's path.
struct LoneWalker : Board {
    // There is no Mini_Follow on this board, so the constructor prepares the day itself. The path
    // points are gathered before the walker is given the day, and the walker is started last.
    LoneWalker(float length, float stageTime, float stop)
        : Board(json::array({Day(0, length, stageTime, stop),
                             Obj(300, "Walker", {0, 0, 0}, {Comp("SphereCollider3D", {{"radius", 0.3}}), Comp("AIPointMover")})})) {
        auto& day = Get<FollowLevel>("Day0");
        day.SearchPathPoints();
        walker().InitLevel(day);
        walker().StageStart();
    }
    AIPointMover& walker() { return Get<AIPointMover>("Walker"); }
    // Seconds of physics from now until the day's path is done; -1 when not within `limit`.
    double UntilEnd(double limit) {
        // The count starts at the call, so after 6.3 s of walking the result is only the time that
        // remains.
        const double from = tw.world().time().fixedTime;
        while (!walker().StageEnd) {
            // Without the limit a walker that never arrives would hang the test; -1 lies outside
            // the range of each check made on the result.
            if (tw.world().time().fixedTime - from > limit) return -1;
            tw.Frames(1);
        }
        return tw.world().time().fixedTime - from;
    }
};
}  // namespace

TEST(FollowWalker, WalksItsPathInItsStageTimeAndStandsTwoSecondsAtAStop) {
    {
        LoneWalker w(20, 10, -1);
        // The speed comes from the day: 20 units in 10 s is 2 units a second.
        EXPECT_FLOAT_EQ(w.walker().moveSpeed, 2);
        EXPECT_NEAR(w.UntilEnd(30), 10, 0.1);
        EXPECT_NEAR(w.Pos("Walker").x, 20, 0.1);
    }
    LoneWalker w(20, 10, 10);
    // At 2 units a second the stop at x 10 is reached after about 5 s, so at 6 s the walker is in
    // the middle of its two seconds there.
    w.tw.Seconds(6);
    EXPECT_TRUE(w.walker().IsFreeze) << "standing at the stop";
    const float stoodAt = w.Pos("Walker").x;
    w.tw.Seconds(0.3);
    EXPECT_FLOAT_EQ(w.Pos("Walker").x, stoodAt);
    // The walk of 10 s and the stand of 2 s make 12, of which 6.3 s have already run.
    EXPECT_NEAR(w.UntilEnd(30), 12 - 6.3, 0.1) << "two seconds later than without the stop";
}

TEST(FollowWalker, AWalkerOfLongStepsStillEndsOnEveryPointAndEndsItsDay) {
    // 25 units a second: half a unit a step, five times the arrival distance,
    // and the point lies between two steps.
    LoneWalker w(100.25f, 4.01f, -1);
    // 100.25 units in 4.01 s is 25 units a second, and a physics step lasts 0.02 s.
    EXPECT_NEAR(w.walker().moveSpeed * 0.02f, 0.5f, 1e-4);
    // 200 full steps come to x 100 and one more covers the last quarter unit: 201 steps of 0.02 s
    // are 4.02 s.
    EXPECT_NEAR(w.UntilEnd(10), 4.02, 0.03);
    EXPECT_NEAR(w.Pos("Walker").x, 100.25f, 1e-3) << "it ends on its last point";
    EXPECT_FALSE(w.walker().StageSet);
    w.tw.Seconds(1);
    EXPECT_NEAR(w.Pos("Walker").x, 100.25f, 1e-3) << "and walks no further";
}

TEST(FollowGauge, KeepsTheGapBetweenTooCloseAndTooFar) {
    // The cases sit on both sides of each threshold. Both limits belong to the good range: 35 does
    // not fail and 165 is not far, while 34.9 and 165.1 are already outside.
    struct Case {
        float s;
        bool fails, far;
        float alpha;  // after one fading step of 0.02 s, failTime 2
    } cases[] = {{35, false, false, 1}, {34.9f, true, false, 1}, {100, false, false, 1},
                 {165, false, false, 1}, {165.1f, false, true, 0.99f}, {250, false, true, 0.99f}};
    for (const Case& c : cases) {
        // With a fail line the fail waits on its dialogue, so the flags can be read.
        Follow b({{"failDialogueKey", "F_Fail"}});
        b.gauge().SetLevelDistance(100);  // one gauge unit a world unit
        // UpdateGage judges the gap and ColorUpdate then fades by that verdict, so the order
        // matters. One step takes 0.02 / 2 = 0.01 from the alpha, which gives 0.99.
        b.gauge().UpdateGage(c.s);
        b.gauge().ColorUpdate();
        EXPECT_EQ(b.gauge().LevelFail, c.fails) << c.s;
        EXPECT_EQ(b.gauge().IsFar, c.far) << c.s;
        EXPECT_NEAR(b.Alpha(), c.alpha, 1e-4) << c.s;
        // At s = 165 the mark stands at -115. Failed gaps are left out, and so is 250, since
        // beyond 200 the mark no longer follows.
        if (!c.fails && c.s <= 200) EXPECT_FLOAT_EQ(b.PlayerMarkX(), 50 - c.s) << c.s;
    }
}

TEST(FollowGauge, AFullFadeFailsAfterFailTimeAndAReturnRestoresTheMarker) {
    Follow b({{"failDialogueKey", "F_Fail"}});
    auto& g = b.gauge();
    g.SetLevelDistance(100);
    // 180 is too far but still below 200, so the mark moves, to -130, and that is the place it has
    // to keep.
    g.UpdateGage(180);
    const float markAt = b.PlayerMarkX();
    g.UpdateGage(210);
    EXPECT_FLOAT_EQ(b.PlayerMarkX(), markAt) << "beyond 200 the player's marker stays put";
    // Fifty steps are 1 s, half of the failTime of 2 s, so half of the alpha is gone.
    for (int i = 0; i < 50; ++i) g.ColorUpdate();
    EXPECT_NEAR(b.Alpha(), 0.5f, 1e-3);
    g.UpdateGage(165);
    g.ColorUpdate();
    EXPECT_FLOAT_EQ(b.Alpha(), 1) << "back within 165: fully shown at once";
    // The second fade starts from a full marker. Had the first one been carried over, about 50
    // steps would be enough to fail instead of 100.
    g.UpdateGage(170);
    int steps = 0;
    while (!g.LevelFail && steps < 1000) g.ColorUpdate(), ++steps;
    EXPECT_NEAR(steps, 100, 1) << "2 s of 0.02 s steps";
    // The fail line keeps the board waiting on its dialogue, paused, with the day not yet reset.
    EXPECT_TRUE(b.game().GamePause);
}

TEST(FollowDays, ADayStartsWithTheAuthoredGapWhateverTheWorldDistance) {
    json days = json::array({Day(0, 20, 10, -1), Day(1, 20, 10, -1)});
    days[1]["children"][2]["position"] = {-13, 0, 10};  // 13 units behind on day 2
    // Two days need two dialogue keys; with the default three the load check would leave the board
    // inert.
    Follow b({{"processDialogueKey", {"", ""}}}, days);
    EXPECT_NEAR(b.gauge().distRatio * b.game().distance, 0, 1e-4) << "nothing measured yet";
    b.Start();
    b.tw.Seconds(0.02);
    EXPECT_NEAR(b.PlayerMarkX(), -50, 1) << "s is the gap of 100";
    // Setting the level and resetting jumps straight to day 2 without playing day 1.
    b.game().currentLevel = 1;
    b.game().ResetMiniGame();
    b.Start();
    b.tw.Seconds(0.02);
    // The same 100 gauge units now stand for 13 world units instead of 5, about 7.7 a unit instead
    // of 20, so the scale has to be measured anew for each day.
    EXPECT_NEAR(b.PlayerMarkX(), -50, 1);
    EXPECT_NEAR(b.gauge().originDist, 13, 0.1);
}

TEST(FollowDays, OnlyTheDaysStopPointsShowAndAFailRestartsTheSameDay) {
    Follow b;
    EXPECT_EQ(b.Label(), "Day 1");
    EXPECT_TRUE(b.Shown("Stops0"));
    EXPECT_FALSE(b.Shown("Stops1"));
    // The last day is used so that a fail falling back to the first day would show in the label
    // and in currentLevel.
    b.game().currentLevel = 2;
    b.game().ResetMiniGame();
    EXPECT_EQ(b.Label(), "Day 3");
    EXPECT_TRUE(b.Shown("Stops2"));
    EXPECT_FALSE(b.Shown("Stops0"));
    b.Start();
    b.tw.Seconds(0.5);
    // Day 3 runs along z 20. With 5 units scaled to 100, some 41 units behind is a gap of about
    // 820, far over 165.
    b.tw.Find("Player")->transform().SetPosition({-40, 0, 20});  // far behind: fades out and fails
    // The fade needs 2 s and the rest is margin. This board has no fail line, so the reset follows
    // without a dialogue to wait for.
    b.tw.Seconds(2.2);
    EXPECT_TRUE(b.game().GamePause);
    EXPECT_EQ(b.Label(), "Day 3");
    EXPECT_EQ(b.game().currentLevel, 2);
    EXPECT_EQ(b.Pos("Player"), (eng::Vec3{-5, 0, 20})) << "back at the day's start";
    EXPECT_NEAR(b.Pos("Walker").x, 0, 1e-4);
    EXPECT_FLOAT_EQ(b.Alpha(), 1);
    EXPECT_TRUE(b.Shown("Start"));
}

TEST(FollowDays, TheWalkersLastPointEndsTheDayAndTheLastDayClears) {
    Follow b;
    for (int day = 0; day < 3; ++day) {
        b.Start();
        // The player keeps pace at the walker's 2 units a second, standing while it stands.
        auto& stick = b.Get<UIController>("Stick");
        // The limit of 1000 steps is 20 s, well over the 12 s of the longest day, so a day that
        // does not end fails the check below instead of hanging.
        for (int step = 0; step < 1000 && b.game().currentLevel == day; ++step) {
            Push(stick, b.walker().IsFreeze ? 0 : 0.4f, 0);
            b.tw.Seconds(0.02);
        }
        // The stick is let go so that the push does not carry over into the next day.
        Push(stick, 0, 0);
        // The level also moves on after the last day, to 3, which is one past the last index.
        EXPECT_EQ(b.game().currentLevel, day + 1);
        if (day < 2) {
            EXPECT_EQ(b.Label(), "Day " + std::to_string(day + 2)) << "a day with an empty key goes straight on";
            EXPECT_TRUE(b.Shown("Start"));
        }
    }
    EXPECT_TRUE(b.game().GameClear);
    EXPECT_TRUE(b.tw.Logged("mini-game clear Follow"));
    // A reset after the last day prepares no day and only shows the start button, which does nothing.
    b.game().ResetMiniGame();
    EXPECT_EQ(b.Label(), "Day 3");
    EXPECT_TRUE(b.Shown("Start"));
    b.Start();
    EXPECT_TRUE(b.game().GamePause);
}

TEST(FollowDays, MisfitDaysOpenTheBoardInert) {
    json together = json::array({Day(0, 20, 10, -1)});
    // Both start points at the origin leave a distance of 0, by which no gauge can be scaled.
    together[0]["children"][2]["position"] = {0, 0, 0};  // the player starts on the walker
    // The walker's speed is path length over stage time, so a time of 0 gives no usable speed.
    json noTime = json::array({Day(0, 20, 0, -1)});
    json noPoints = json::array({Day(0, 20, 10, -1)});
    // The first erase moves P1 to index 0, so erasing index 0 twice removes both path points.
    noPoints[0]["children"].erase(0), noPoints[0]["children"].erase(0);
    // The boards of one day bring one key, so that the problem named is the only one they have.
    // The last two cases leave days empty and get the default three, which makes two entries one
    // short.
    struct Case {
        const char* what;
        json fields, days;
        const char* problem;
    } cases[] = {
        {"start points together", {{"processDialogueKey", {""}}}, together, "day 1: the two start points are not apart"},
        {"no stage time", {{"processDialogueKey", {""}}}, noTime, "day 1: stageTime is not above 0"},
        {"no path points", {{"processDialogueKey", {""}}}, noPoints, "day 1 path points: 0 authored, at least 1 needed"},
        {"a key short", {{"processDialogueKey", {"", ""}}}, json::array(), "processDialogueKey entries: 2 authored, 3 needed"},
        {"names not one a day", {{"processDialogueName", {"A", "B"}}}, json::array(), "processDialogueName entries: 2 authored, 3 needed"},
    };
    for (const Case& c : cases) {
        eng::log::Clear();
        Follow b(c.fields, c.days);
        EXPECT_TRUE(b.game().IsInert()) << c.what;
        EXPECT_TRUE(b.tw.Logged(c.problem)) << c.what;
        // The board was already entered in the constructor, so this is a full attempt to play: an
        // inert board must stay paused through the start and the second that follows.
        b.Start();
        b.tw.Seconds(1);
        EXPECT_TRUE(b.game().GamePause) << c.what;
    }
}
