// The clock: the angle window of each hand, the tape that holds the hands,
// the check with the drawer and its delayed clear, which a reset or leaving
// cancels; the load check.
#include <gtest/gtest.h>

#include <algorithm>

#include "anglelocks/LockFixture.h"
#include "minigames/placement/anglelocks/Mini_PiersClock.h"
#include "anglelocks/LockRoom.h"

using namespace qmhtest;

namespace {
// Seconds into the tape's Rotate state at which AnimationEnd fires. The hands are held until then,
// so the tests place their steps just before or after this moment.
constexpr float kTapeEnd = 1.5f;
// The tape starts a frame or two after the entry.
constexpr float kTapeWait = kTapeEnd + 0.1f;

// The collider is shifted by half its length, which puts the object's origin at the foot of the
// hand and makes it the pivot: a length of 1.6 covers y 0 to 1.6. The ClockHand component gets id
// + 1, the number that Clock() lists as rotObj.
json Hand(int id, const std::string& name, float length, float startDeg) {
    return {{"id", id},
            {"name", name},
            {"rotation", {0, 0, startDeg}},
            {"components",
             {{{"type", "BoxCollider3D"}, {"size", {0.4, length, 0.2}}, {"offset", {0, length / 2, 0}}},
              {{"type", "DragObject"}},
              {{"type", "ClockHand"}, {"id", id + 1}}}}};
}
// Builds the tape with a small animator: the Rotate trigger leads from Idle to Rotate, and Reset
// leads back to Idle from either state. Rotate lasts 0.1 s longer than the time of AnimationEnd,
// so the event falls inside the state. `clock` is the component id of the lock.
json TapeObject(int id, int clock) {
    json reset = {{"to", "Idle"}, {"conditions", {{{"parameter", "Reset"}, {"mode", "If"}}}}};
    return {{"id", id},
            {"name", "Tape"},
            {"components",
             {{{"type", "Animator"},
               {"parameters", {{{"name", "Rotate"}, {"type", "Trigger"}}, {{"name", "Reset"}, {"type", "Trigger"}}}},
               {"states",
                {{{"name", "Idle"},
                  {"transitions", {reset, {{"to", "Rotate"}, {"conditions", {{{"parameter", "Rotate"}, {"mode", "If"}}}}}}}},
                 {{"name", "Rotate"},
                  {"duration", kTapeEnd + 0.1f},
                  {"events", {{{"time", 0.05}, {"function", "PlayTapeSound"}}, {{"time", kTapeEnd}, {"function", "AnimationEnd"}}}},
                  {"transitions", {reset}}}}}},
              {{"type", "ClockTape"}, {"id", id + 1}, {"ClockBase", clock}}}}};
}
// Two hands at the origin: the hour hand (up, at z 0) and the minute hand (down, nearer the camera).
json ClockChildren(int base = 100) {
    // Starts half a turn away from the hour hand, so the two colliders do not cover each other and
    // a touch above the origin meets the hour hand alone.
    json minute = Hand(base + 20, "MinuteHand", 2.5f, 180);
    minute["position"] = {0, 0, -0.1};
    return json::array({Hand(base + 10, "HourHand", 1.6f, 0), minute, TapeObject(base + 30, base + 1),
                        Plain(base + 40, "DrawerClose"), Plain(base + 41, "DrawerOpen", 0, 0, false)});
}
// The ids must match those of ClockChildren for the same base: with base 100 the hands are
// components 111 and 121, the tape is component 131, and the drawers are objects 140 and 141. The
// tape points back at base + 1, the id that the board (101) or the room (501) gives the lock.
json Clock(float hourAt = 120, float minuteAt = 0, int base = 100) {
    return {{"type", "Mini_PiersClock"},
            {"key", "Clock"},
            {"ClockHands",
             {{{"rotObj", base + 11}, {"correctAngle", hourAt}}, {{"rotObj", base + 21}, {"correctAngle", minuteAt}}}},
            {"Tape", base + 31},
            {"objDrawerClose", base + 40},
            {"objDrawerOpen", base + 41}};
}
// Sets the angle directly, without a drag, so a test can place a hand exactly, even while touches
// would not move it.
void Turn(eng::World& w, const std::string& hand, float deg) {
    w.FindObject(hand, eng::FindScope::ActiveScene, true)->transform().SetRotation(eng::Quat::AngleAxis(deg, {0, 0, 1}));
}
// Enters the lock while being built, so a test starts with the tape already under way unless
// noEffect is set.
struct ClockLock : LockBoard {
    explicit ClockLock(json game = Clock()) : LockBoard("Clock", game, ClockChildren()) { Enter(); }
    Mini_PiersClock& clock() { return lock<Mini_PiersClock>(); }
    void Set(float hour, float minute) {
        Turn(tw.world(), "HourHand", hour);
        Turn(tw.world(), "MinuteHand", minute);
    }
    // After the tape: the hands set and the check button pressed.
    void Check(float hour, float minute) {
        // Lets the tape finish first, so that the check meets a clock in play.
        tw.Seconds(kTapeWait);
        Set(hour, minute);
        clock().CheckGameClear();
    }
    // The angle to the unturned pose, which has no direction: a quarter turn clockwise reads 90,
    // not -90 or 270.
    float HourAngle() { return eng::Quat::Angle(tw.Find("HourHand")->transform().Rotation(), eng::Quat::Identity()); }
};
}  // namespace

// CorrectCheck is called right after the entry, as it judges the hands even while the tape still
// runs.
TEST(PiersClock, EachHandMustPointStrictlyInsideItsTolerance) {
    struct Case { float target, at, tolerance; bool correct; };
    // The limit itself is outside: with target 120 and tolerance 5, 124.9 is 4.9 off and passes,
    // while 125 is 5 off and fails. The difference is taken around the circle, so 359 is 1 away
    // from 0, and -330 is the same direction as 30.
    const Case cases[] = {
        {120, 124.9f, 5, true}, {120, 125, 5, false}, {120, 115.1f, 5, true}, {120, 115, 5, false},
        {0, 359, 5, true},      {30, -330, 5, true},  {120, 128, 10, true},   {120, 121, 0.5f, false},
    };
    for (const Case& c : cases) {
        json game = Clock();
        game["ClockHands"][0]["correctAngle"] = c.target;
        game["ClockHands"][0]["correctOffset"] = c.tolerance;
        ClockLock b(game);
        // The minute hand sits on its own target of 0, so only the hour hand decides the case.
        b.Set(c.at, 0);
        b.clock().CorrectCheck();
        EXPECT_EQ(b.clock().ClockHands[0].Correct, c.correct) << c.target << " at " << c.at;
        EXPECT_TRUE(b.clock().ClockHands[1].Correct);
    }
}

TEST(PiersClock, TheHandsFollowTheFingerOnlyOnceTheTapeHasEnded) {
    ClockLock b;
    b.tw.Seconds(kTapeEnd - 0.2f);
    // Both ends of the drag lie one unit from the pivot. It begins at (0, 1), on the hour hand,
    // and would turn it by 90 degrees if the tape did not hold it.
    b.Drag(0, 1, 1, 0);
    EXPECT_LT(b.HourAngle(), 0.01f);
    EXPECT_FALSE(b.clock().IsPlay);
    b.tw.Seconds(kTapeWait);
    EXPECT_TRUE(b.clock().IsPlay);
    b.Drag(0, 1, 1, 0);  // a quarter turn clockwise
    EXPECT_NEAR(b.HourAngle(), 90, 0.5);
}

TEST(PiersClock, ACheckOpensTheDrawerAndTheClearFollowsHalfASecondLaterOnce) {
    ClockLock b;
    // The hour hand is 120 degrees off, so the press must leave the drawer and the clear alone.
    b.Check(0, 0);
    EXPECT_FALSE(b.clock().GameClear);
    EXPECT_TRUE(b.Shown("DrawerClose"));
    b.Set(120, 0);
    b.clock().CheckGameClear();
    EXPECT_TRUE(b.clock().GameClear);
    EXPECT_TRUE(b.Shown("DrawerOpen"));
    EXPECT_FALSE(b.Shown("DrawerClose"));
    // Stops at 0.45 s, just short of the half second; the 0.1 s further on reaches 0.55 s, just
    // past it.
    b.tw.Seconds(0.45);
    EXPECT_FALSE(b.tw.Logged("mini-game clear Clock"));
    // If this press restarted the delay, the clear would come at about 0.95 s and the log line
    // expected at 0.55 s would be absent. If it queued another clear, IsInvoking would still be
    // true at the end.
    b.clock().CheckGameClear();  // a second press while the drawer is open
    b.tw.Seconds(0.1);
    EXPECT_TRUE(b.tw.Logged("mini-game clear Clock"));
    EXPECT_TRUE(b.clock().GameClear);
    EXPECT_FALSE(b.clock().IsInvoking());
}

TEST(PiersClock, AfterTheHudResetTheHandsPlayAtOnceWithTheDrawerShut) {
    ClockLock b;
    b.Check(120, 0);
    b.clock().ResetMiniGame();
    EXPECT_TRUE(b.Shown("DrawerClose"));
    EXPECT_FALSE(b.Shown("DrawerOpen"));
    EXPECT_FALSE(b.clock().GameClear);
    EXPECT_LT(b.HourAngle(), 0.01f);
    // No wait comes before this drag: unlike a new entry, the reset must not make the player sit
    // through the tape again.
    b.Drag(0, 1, 1, 0);
    EXPECT_NEAR(b.HourAngle(), 90, 0.5);
}

TEST(PiersClock, LeavingWhileTheClearIsPendingDropsItAndTheNextEntryReplaysTheTape) {
    ClockLock b;
    b.Check(120, 0);
    // Leaves 0.2 s into the half second, while the clear is still waiting. The full second
    // afterwards would be ample for it to arrive.
    b.tw.Seconds(0.2);
    b.Leave();
    b.tw.Seconds(1);
    EXPECT_FALSE(b.tw.Logged("mini-game clear Clock"));
    b.Enter();
    EXPECT_FALSE(b.clock().IsPlay);
    EXPECT_TRUE(b.Shown("DrawerClose"));
    b.tw.Seconds(kTapeWait);
    EXPECT_TRUE(b.clock().IsPlay);
}

TEST(PiersClock, WithoutEffectTheHandsPlayAtOnceAndTheClearIsImmediate) {
    json game = Clock();
    game["noEffect"] = true;
    // With noEffect the load check must accept a clock that has no tape, otherwise the board would
    // open inert and the clear below could not come.
    game.erase("Tape");
    ClockLock b(game);
    EXPECT_TRUE(b.clock().IsPlay);
    b.Set(120, 0);
    // No frame runs between this press and the checks, so the clear has to happen within the call.
    // The drawer stays shut because opening it belongs to the skipped effect.
    b.clock().CheckGameClear();
    EXPECT_TRUE(b.tw.Logged("mini-game clear Clock"));
    EXPECT_TRUE(b.Shown("DrawerClose"));
}

TEST(PiersClock, AMalformedClockLogsAndOpensInertWithoutCrashing) {
    struct Case { const char* what; json game; json children = ClockChildren(); };
    json tapeWithoutAnimator = ClockChildren();
    // Child 2 is the tape and its component 0 the Animator; the ClockTape stays, so the reference
    // from the clock still resolves.
    tapeWithoutAnimator[2]["components"].erase(0);
    const Case cases[] = {
        {"no hands", [] { json g = Clock(); g["ClockHands"] = json::array(); return g; }()},
        {"a hand unset", [] { json g = Clock(); g["ClockHands"][1].erase("rotObj"); return g; }()},
        {"no tape", [] { json g = Clock(); g.erase("Tape"); return g; }()},
        {"a tape without its animator", Clock(), tapeWithoutAnimator},
    };
    for (const Case& c : cases) {
        LockBoard b("Clock", c.game, c.children);
        b.Enter();
        EXPECT_TRUE(b.game().IsInert()) << c.what;
        EXPECT_TRUE(b.tw.Logged("mini-game Clock is malformed")) << c.what;
        // An inert lock must also bear the calls that the HUD can make. The waits outlast both the
        // tape and the half-second delay, so a late clear would show up.
        b.tw.Seconds(kTapeWait);
        b.game().CheckGameClear();
        b.game().ResetMiniGame();
        b.tw.Seconds(1);
        EXPECT_FALSE(b.game().GameClear) << c.what;
    }
}

namespace {
// Base 500 lets the tape's back reference hit 501, the id LockRoomScene gives the lock, and keeps
// the pieces at 510 and above, clear of the scene's own 500 to 502.
Stage* RoomWithClock(RoomGame& g) {
    json game = Clock(120, 0, 500);
    game["OnCheckButton"] = true;
    return g.Play(LockRoomScene("Clock", game, ClockChildren(500)));
}
}  // namespace

TEST(PiersClock, TheHudResetCancelsThePendingClearAndASecondSolveRecordsOnce) {
    RoomGame g;
    Stage* s = RoomWithClock(g);
    g.TapWorld(0, 0);
    // The extra second gives the room time to bring the mini-game up before the tape begins.
    g.tw.Seconds(1 + kTapeWait);
    ASSERT_EQ(g.state().GetCurrentGameFlow(), EGameFlow::MiniGame);
    auto* clock = g.tw.Find("Clock")->GetComponent<Mini_PiersClock>();
    ASSERT_TRUE(clock->IsPlay);
    Turn(g.tw.world(), "HourHand", 120);
    Turn(g.tw.world(), "MinuteHand", 0);
    g.hud().CheckMiniGame();
    EXPECT_TRUE(clock->EndEffect);
    // 0.3 s is inside the half second, so the reset meets a clear that is still pending; the next
    // second shows that it never arrives.
    g.tw.Seconds(0.3);
    g.hud().ResetMiniGame();
    g.tw.Seconds(1);
    EXPECT_FALSE(s->IsMiniGameClear("Clock"));
    EXPECT_FALSE(clock->GameSaved);
    EXPECT_FALSE(g.tw.Logged("mini-game clear Clock"));

    // The reset turned the hands back to their start, so the second solve has to set both again.
    Turn(g.tw.world(), "HourHand", 120);
    Turn(g.tw.world(), "MinuteHand", 0);
    g.hud().CheckMiniGame();
    g.tw.Seconds(0.6);
    EXPECT_TRUE(s->IsMiniGameClear("Clock"));
    EXPECT_TRUE(clock->GameSaved);
    // Counts the saved lines instead of looking for one, so a cancelled first solve that still
    // left a record would be noticed.
    const std::vector<std::string> saved = g.Saved();
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "MiniGameClear,Clock"), 1);
}
