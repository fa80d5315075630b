// The chase: the timer's text and colour, a fail at zero back to level 1,
// sensors advancing the level, one clear, and a malformed board inert.
#include <gtest/gtest.h>

#include "minigames/action/walkers/Mini_Chase.h"
#include "walkers/WalkersFixture.h"

using namespace qmhtest;

namespace {
// Levels take their ids from the ranges 300, 310, 320 and 340, ten apart, so a board holds at most
// ten levels before a trace's id meets a map's. With levels 0 the three lists stay empty, which
// the load check is tested with.
json ChaseBoard(int levels = 3, json fields = json::object()) {
    json traces = json::array(), maps = json::array(), ends = json::array(), children = json::array();
    for (int i = 0; i < levels; ++i) {
        // Names count from 1 while ids and currentLevel count from 0: i = 0 gives Trace1 with id
        // 300, and its sensor stands at x 3.
        const std::string n = std::to_string(i + 1);
        // Each trace holds its end's sensor, so the sensor is there only while the trace is.
        children.push_back(Obj(300 + i, "Trace" + n, {}, json::array(), Sensor(340 + i, "Sensor" + n, {3.0f * (i + 1), 0, 0}, "TraceSensor")));
        children.push_back(Obj(310 + i, "Map" + n, {}, json::array()));
        children.push_back(Obj(320 + i, "End" + n, {}, json::array()));
        traces.push_back(300 + i), maps.push_back(310 + i), ends.push_back(320 + i);
    }
    children.push_back(Figure(200, "Player", {0, 0, -3}, Comp("Chaser", {{"controller", 101}, {"chaseBase", 51}})));
    children.push_back(Obj(400, "Start", {}, json::array()));
    json game{{"id", 51}, {"key", "Chase"}, {"minigameCamera", 2}, {"objPlayer", 200}, {"chaseTraces", 52},
              {"objUIStartBt", 400}, {"uiTimer", 502}, {"uIController", 101}};
    // The merge comes last, so a test can add a key or replace a whole value of the game
    // component.
    game.update(fields);
    // The order is relied on: the misfit test reaches the trace lists as element 2 of this array,
    // component 1.
    return json::array({Stick(100), Label(500, "Timer"),
                        Obj(50, "Chase", {},
                            {Comp("Mini_Chase", game),
                             Comp("ChaseTraces", {{"id", 52}, {"TraceList", traces}, {"TraceMapList", maps}, {"TraceEndList", ends}})},
                            children)});
}

struct Chase : Board {
    // The world is built from the json first and the board is entered in the body, so a test
    // begins on an opened board whose clock still waits for Start().
    explicit Chase(int levels = 3, json fields = json::object()) : Board(ChaseBoard(levels, std::move(fields))) { Enter(*this, game()); }
    Mini_Chase& game() { return Get<Mini_Chase>("Chase"); }
    eng::Text& timer() { return Get<eng::Text>("Timer"); }
    bool Shown(const std::string& n) { return tw.Find(n)->ActiveSelf(); }
    void Start() { game().StageStart(), tw.Frames(1); }
    // Here i counts from 1, like the names: Reach(2) puts the player at x 6, on Sensor2. The 0.06
    // s after the jump gives physics a few steps to report the contact.
    void Reach(int i) {
        tw.Find("Player")->transform().SetPosition({3.0f * i, 0, 0});
        tw.Seconds(0.06);
    }
};
}  // namespace

TEST(Chase, TheTimerShowsWholeSecondsAndTruncatedHundredths) {
    struct Case {
        float t;
        const char* text;
    } cases[] = {{30, "30.00"}, {4.567f, "04.56"}, {0.009f, "00.00"}, {0, "00.00"}, {-1, "00.00"}, {9.999f, "09.99"}, {125.5f, "125.50"}};
    // Rounding would turn 4.567 into 04.57 and 9.999 into 10.00, so these cases hold the text to
    // truncation. Two digits are a minimum width: 125.5 keeps all three.
    for (const Case& c : cases) EXPECT_EQ(Mini_Chase::TimerText(c.t), c.text) << c.t;
    // NaN compares false with every number, so a plain check for below zero would let it through
    // to the formatting.
    EXPECT_EQ(Mini_Chase::TimerText(std::nanf("")), "00.00");
}

TEST(Chase, TheTimerTurnsRedAtItsWarningAndWhiteOnTheStepAfterANewLevel) {
    Chase b;
    EXPECT_EQ(b.timer().text, "30.00");
    b.Start();
    // The time is set just above the threshold: 0.1 s later about 5.1 s are left, and 0.2 s after
    // that about 4.9 s.
    b.game().realTime = 5.2f;
    b.tw.Seconds(0.1);
    EXPECT_EQ(b.timer().color, Mini_Chase::kTimerColor) << "above 5 s";
    b.tw.Seconds(0.2);
    EXPECT_EQ(b.timer().color, Mini_Chase::kWarnColor) << "at 5 s or less";
    b.Reach(1);
    EXPECT_EQ(b.game().currentLevel, 1);
    EXPECT_TRUE(b.Shown("End1"));
    EXPECT_TRUE(b.Shown("Trace2"));
    EXPECT_FALSE(b.Shown("Trace1"));
    // Reach itself runs 0.06 s, so a refilled 30 s has already lost a little by now.
    EXPECT_GT(b.game().realTime, 29.8f) << "a full level's time";
    EXPECT_EQ(b.timer().color, Mini_Chase::kTimerColor);
}

TEST(Chase, ATimerAtZeroFailsBackToLevelOneWithFullTime) {
    Chase b;
    b.Start();
    b.Reach(1);
    // Failing on the second level shows that the fall goes to the first one and not to the level
    // being played.
    b.game().realTime = 0.05f;
    b.tw.Seconds(0.2);
    EXPECT_TRUE(b.game().GamePause);
    EXPECT_EQ(b.game().currentLevel, 0);
    EXPECT_TRUE(b.Shown("Trace1"));
    EXPECT_FALSE(b.Shown("Trace2"));
    // End1 was shown when level 1 was finished, so the reset has to hide it again.
    for (const char* n : {"End1", "End2", "End3"}) EXPECT_FALSE(b.Shown(n)) << n;
    EXPECT_EQ(b.timer().text, "30.00");
    EXPECT_EQ(b.timer().color, Mini_Chase::kWarnColor) << "red until the next start";
    EXPECT_EQ(b.Pos("Player"), (eng::Vec3{0, 0, -3})) << "back at its origin";
    EXPECT_TRUE(b.Shown("Start"));
    b.tw.Seconds(1);
    EXPECT_EQ(b.timer().text, "30.00") << "the clock waits for the start button";
    b.Start();
    b.tw.Seconds(0.1);
    EXPECT_EQ(b.timer().color, Mini_Chase::kTimerColor);
    EXPECT_FALSE(b.game().GameClear);
}

TEST(Chase, TheLastSensorClearsOnceAndAReplayRecordsNothing) {
    Chase b;
    b.Reach(1);
    EXPECT_EQ(b.game().currentLevel, 0) << "no level ends before the start button";
    // The player leaves the sensor before the start, so the Reach(1) below is a new entry and not
    // a contact left over from this one.
    b.tw.Find("Player")->transform().SetPosition({0, 0, -3});
    b.tw.Seconds(0.06);
    b.Start();
    for (int i = 1; i <= 3; ++i) b.Reach(i);
    EXPECT_TRUE(b.game().GameClear);
    EXPECT_TRUE(b.game().GamePause);
    const std::string stopped = b.timer().text;
    b.tw.Seconds(1);
    EXPECT_EQ(b.timer().text, stopped) << "the timer stops where it was";
    EXPECT_TRUE(b.Shown("End3"));
    EXPECT_TRUE(b.tw.Logged("mini-game clear Chase"));
    // The first clear has already logged the line, so the log is emptied for the last check to
    // speak of the replay alone.
    eng::log::Clear();
    b.game().object().SetActive(false);
    b.tw.Frames(1);
    Enter(b, b.game());
    b.Start();
    for (int i = 1; i <= 3; ++i) b.Reach(i);
    EXPECT_FALSE(b.tw.Logged("mini-game clear Chase"));
}

TEST(Chase, MisfitTraceListsOpenTheBoardInert) {
    {
        // The load check logs while the board is built, so the log is cleared before that.
        eng::log::Clear();
        Chase b(0);
        EXPECT_TRUE(b.game().IsInert());
        EXPECT_TRUE(b.tw.Logged("traces: 0 authored, at least 1 needed"));
    }
    eng::log::Clear();
    json board = ChaseBoard();
    // Only the id leaves the list, which makes two ends for three traces; the End1 object itself
    // stays in the scene.
    board[2]["components"][1]["TraceEndList"].erase(0);
    Board raw(board);
    auto& g = raw.Get<Mini_Chase>("Chase");
    EXPECT_TRUE(g.IsInert());
    EXPECT_TRUE(raw.tw.Logged("trace end markers: 2 authored, 3 needed"));
    Enter(raw, g);
    g.StageStart();
    raw.tw.Seconds(0.5);
    EXPECT_EQ(raw.Get<eng::Text>("Timer").text, "30.00") << "an inert chase never runs its clock";
}

TEST(Chase, EachLevelStartsWithItsSoundAndTheFirstStartPlaysItToo) {
    Chase b(3, {{"gunSound", {{"sound", "Sound/SFX/click"}}}});
    auto* own = b.tw.Find("Chase")->GetComponent<eng::AudioSource>();
    ASSERT_NE(own, nullptr) << "run alone, the board plays through its own source";
    EXPECT_FALSE(own->IsPlaying());
    b.Start();
    EXPECT_TRUE(own->IsPlaying()) << "the first press of the start button";
    // Stopped by hand, so that a source found playing later can only have been started by the new
    // level.
    own->Stop();
    b.tw.Find("Player")->transform().SetPosition({3, 0, 0});
    // The loop leaves on the frame that changes the level, so the sound is checked right at its
    // start; Reach would run a fixed time past it. Ten frames are the limit, and the assertion
    // after it catches a level that did not end.
    for (int i = 0; i < 10 && b.game().currentLevel == 0; ++i) b.tw.Frames(1);
    ASSERT_EQ(b.game().currentLevel, 1);
    EXPECT_TRUE(own->IsPlaying()) << "the next level";
    own->Stop();
    b.Reach(2), b.Reach(3);
    EXPECT_TRUE(b.game().GameClear);
}
