// The lever panel: the rotary levers' stops and what they drive, the answer
// bands, the slider's limits and bases, the check button and the load check.
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/placement/ringlocks/DeerCircle.h"
#include "ringlocks/LockFixture.h"

using namespace qmhtest;

namespace {
// Builds a board of two rotary levers and a slider from JSON, moves them with finger gestures,
// then reads the poses of the driven objects and the clear flags. PanelBoard supplies the data,
// and its arguments make the malformed variants or give the first lever another type. HoldLeverAt
// and Slide turn angles and distances into finger positions, and the small readers fetch poses by
// object name. A LockBoard has already run its set-up when constructed, but it must be entered
// before it is touched. Each case gets a fresh board, because levers and slider keep their pose
// between gestures.
constexpr float kDeg = 3.14159265f / 180;
// The rest rotation of 45 equals minAngle, so a lever starts at a stop. The driven object is
// picked by id: 140 for "Dial", 141 for any other name. clearMin and clearMax bound the driven
// object's angle or scale, not the lever's own angle.
json Lever(const std::string& name, float x, int operationType, const std::string& driven, float clearMin, float clearMax, int id) {
    return {{"name", name},
            {"position", {x, 0, 0}},
            {"rotation", {0, 0, 45}},
            {"components",
             {{{"type", "BoxCollider3D"}, {"size", {0.7, 1.9, 1}}, {"offset", {0, 0.9, 0}}},
              {{"type", "DragObject"}, {"UseOnlyPressCheck", true}},
              {{"type", "RotateLever"},
               {"id", id},
               {"operationObj", driven == "Dial" ? 140 : 141},
               {"operationType", operationType},
               {"minAngle", 45},
               {"maxAngle", 315},
               {"clearMinFloat", clearMin},
               {"clearMaxFloat", clearMax},
               {"axisLine", {0, 1, 0}},
               {"offsetPos", {x, 0, 0}}}}}};
}
// A turning lever at x -4 drives the dial (start z 80), a scaling lever at
// x 4 the antler; the slider at y -3 moves the deer (limits 2 x 1.5).
json PanelBoard(int levers = 2, bool sliderDrag = true, int firstType = 2) {
    json slider{{"name", "Slider"},
                {"position", {0, -3, 0}},
                {"components",
                 {{{"type", "BoxCollider3D"}, {"size", {5, 0.8, 1}}},
                  {{"type", "ScrollLever"},
                   {"id", 151},
                   {"scrollObj", 152},
                   {"operationObj", 142},
                   {"minPosX", -1.5},
                   {"maxPosX", 1.5},
                   {"clearMinFloat", 1.6},
                   {"clearMaxFloat", 2.4}}}},
                {"children", {{{"id", 152}, {"name", "Knob"}}}}};
    if (sliderDrag) slider["components"].push_back({{"type", "DragObject"}, {"UseOnlyPressCheck", true}});
    json children = {{{"id", 140}, {"name", "Dial"}, {"position", {-4, -2, 0}}, {"rotation", {0, 0, 80}}},
                     {{"id", 141}, {"name", "Antler"}, {"position", {4, -2, 0}}},
                     {{"id", 142}, {"name", "Deer"}, {"position", {0, 2, 0}}},
                     Lever("L0", -4, firstType, "Dial", 20, 340, 131),
                     Lever("L1", 4, 1, "Antler", 1.05f, 1.11f, 132),
                     slider};
    json leverIds = levers == 2 ? json{131, 132} : json{131};
    return BoardRoot({{"type", "Mini_DeerCircle"}, {"key", "Panel"}, {"OnCheckButton", true}, {"scrollLever", 151}, {"rotateLevers", leverIds}},
                     children);
}
// The finger 1.5 units from the lever's pivot, `deg` from straight up (anticlockwise).
eng::Vec2 Around(float pivotX, float deg) { return {pivotX - 1.5f * std::sin(deg * kDeg), 1.5f * std::cos(deg * kDeg)}; }
void HoldLeverAt(LockBoard& b, float pivotX, float deg) {
    // The grab point assumes the lever still rests at 45, so use this once per lever on a board.
    // The finger stays down afterwards, and the caller must lift it before touching another piece.
    eng::Vec2 grab = Around(pivotX, 45), to = Around(pivotX, deg);
    b.Down(grab.x, grab.y);
    b.MoveTo(to.x, to.y);
}
float LeverZ(LockBoard& b, const std::string& name) { return b.tw.Find(name)->transform().LocalEulerAngles().z; }
float DialZ(LockBoard& b) { return b.tw.Find("Dial")->transform().LocalEulerAngles().z; }
float AntlerScale(LockBoard& b) { return b.tw.Find("Antler")->transform().localScale.x; }
float DeerX(LockBoard& b) { return b.tw.Find("Deer")->transform().localPosition.x; }
float KnobX(LockBoard& b) { return b.tw.Find("Knob")->transform().localPosition.x; }
void Slide(LockBoard& b, float from, float to) { b.Drag(from, -3, to, -3); }
// Compares angles around the circle, so -20 and 340 count as equal and 359.9 lies 0.1 from 0.
float Near360(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }
}  // namespace

// The expected values follow from the lever angle taken as signed, between -45 and 45. The dial is
// 80 plus four times the angle: 30 gives 200, and -20 gives 0. The antler is 0.93 plus a hundredth
// per degree: 30 gives 1.23, and -20 gives 0.73. A finger at 200 is 115 from the stop at 315 but
// 155 from the one at 45, so 315 wins.
TEST(LeverPanel, ALeverKeepsOutOfItsStopBandAndDrivesItsObjectByItsSignedAngle) {
    struct Case {
        float finger;
        float lever, dial, antler;
    };
    // Set-up poses: dial 80 + 180, antler 1.38 (the pose of a lever at a stop).
    const Case cases[] = {
        {30, 30, 200, 1.23f},
        {-20, 340, 0, 0.73f},
        {0, 0, 80, 0.93f},
        {100, 45, 260, 1.38f},   // inside the band: the nearer stop, and the driven object stays
        {180, 45, 260, 1.38f},   // exactly halfway: minAngle
        {200, 315, 260, 1.38f},  // nearer the other stop
    };
    for (const Case& c : cases) {
        LockBoard b(PanelBoard());
        b.Enter();
        HoldLeverAt(b, -4, c.finger);
        EXPECT_LT(Near360(LeverZ(b, "L0"), c.lever), 0.05f) << c.finger;
        EXPECT_LT(Near360(DialZ(b), c.dial), 0.05f) << c.finger;
        b.Up(0, 0);
        HoldLeverAt(b, 4, c.finger);
        EXPECT_NEAR(AntlerScale(b), c.antler, 1e-3) << c.finger;
        b.Up(0, 0);
    }
}

TEST(LeverPanel, TheAnswerBandsIncludeTheirLowEndAndExcludeTheirHighEnd) {
    LockBoard b(PanelBoard());
    b.Enter();
    auto& turning = b.Get<RotateLever>("L0");
    auto& scaling = b.Get<RotateLever>("L1");
    // The turning band crosses 0: at most 20 or above 340.
    for (auto [z, in] : std::vector<std::pair<float, bool>>{{0, true}, {19.5f, true}, {100, false}, {339.5f, false}, {340.5f, true}}) {
        // The driven object is posed directly, without a gesture, because ClearCheck judges its
        // transform and not the lever's angle.
        b.tw.Find("Dial")->transform().SetLocalEulerAngles({0, 0, z});
        turning.ClearCheck();
        EXPECT_EQ(turning.gameClear, in) << z;
    }
    // 1.05f and 1.11f are the same literals that PanelBoard gives L1, so both ends of the band are
    // tested exactly.
    for (auto [s, in] : std::vector<std::pair<float, bool>>{{1.04f, false}, {1.05f, true}, {1.08f, true}, {1.11f, false}}) {
        b.tw.Find("Antler")->transform().localScale = {s, s, 1};
        scaling.ClearCheck();
        EXPECT_EQ(scaling.gameClear, in) << s;
    }
}

TEST(LeverPanel, ALeverOfAnotherTypeTurnsButDrivesNothing) {
    LockBoard b(PanelBoard(2, true, 5));
    b.Enter();
    HoldLeverAt(b, -4, 0);
    b.Up(0, 0);
    EXPECT_LT(Near360(LeverZ(b, "L0"), 0), 0.05f);
    // The dial is still at its authored 80, not at 260, so set-up does not pose it for this type
    // either.
    EXPECT_LT(Near360(DialZ(b), 80), 0.05f);
    b.Get<RotateLever>("L0").ClearCheck();
    EXPECT_FALSE(b.Get<RotateLever>("L0").gameClear);
}

// Every drag begins at x 0, which stays on the slider's 5-wide box however far the knob has moved.
// Only the finger's travel counts: dragging by 1 and then by 0.5 leaves the deer at 1.5 and the
// knob at half that.
TEST(LeverPanel, TheSliderMovesTheDeerTwiceAsFarAsTheKnobWithinItsLimits) {
    struct Case {
        std::vector<std::pair<float, float>> drags;
        float deer, knob;
    };
    const Case cases[] = {
        {{{0, 1}}, 1, 0.5f},
        {{{0, -1.2f}}, -1.2f, -0.6f},
        {{{0, 5}}, 3, 1.5f},              // stopped at twice the knob's limit
        {{{0, -5}, {0, -1}}, -3, -1.5f},  // and the next drag starts from the limit
        {{{0, 1}, {0, 0.5f}}, 1.5f, 0.75f},  // a second drag goes on from the first
    };
    for (const Case& c : cases) {
        LockBoard b(PanelBoard());
        b.Enter();
        for (auto [from, to] : c.drags) Slide(b, from, to);
        EXPECT_NEAR(DeerX(b), c.deer, 1e-3) << c.drags.size() << " drags to " << c.drags.back().second;
        EXPECT_NEAR(KnobX(b), c.knob, 1e-3);
    }
}

TEST(LeverPanel, TheDeerNeverPassesItsLimitWhileHeld) {
    LockBoard b(PanelBoard());
    b.Enter();
    b.Down(0, -3);
    for (float x : {1.0f, 2.0f, 4.0f, 8.0f, 6.0f, 3.0f}) {
        // The limit is checked after every move, since a clamp applied only on release would let
        // the deer overshoot while held.
        b.MoveTo(x, -3);
        EXPECT_LE(DeerX(b), 3 + 1e-4) << x;
    }
    b.Up(3, -3);
}

TEST(LeverPanel, AResetPutsEverythingBackAndTheNextDragStartsFromTheStart) {
    LockBoard b(PanelBoard());
    b.Enter();
    Slide(b, 0, 1);
    HoldLeverAt(b, -4, 0);
    b.Up(0, 0);
    b.game().ResetMiniGame();
    EXPECT_NEAR(DeerX(b), 0, 1e-4);
    EXPECT_NEAR(KnobX(b), 0, 1e-4);
    EXPECT_LT(Near360(LeverZ(b, "L0"), 45), 0.05f);
    // Reset returns the dial to its set-up pose of 260, not to the authored 80.
    EXPECT_LT(Near360(DialZ(b), 260), 0.05f);
    Slide(b, 0, 1);
    // A slider base left over from before the reset would put the deer at 2 here.
    EXPECT_NEAR(DeerX(b), 1, 1e-3);
}

TEST(LeverPanel, TheCheckButtonOpensItOnlyWithAllThreeInTheirBands) {
    struct Case {
        float slide, turn, scale;
        bool open;
    };
    // The first case lands in all three bands: deer at 2 within 1.6 to 2.4, dial at 80 - 80 = 0,
    // antler at 0.93 + 0.15 = 1.08. Each other case spoils one input: deer at 1, dial at 120, or
    // antler at 1.23.
    for (Case c : {Case{2, -20, 15, true}, Case{1, -20, 15, false}, Case{2, 10, 15, false}, Case{2, -20, 30, false}}) {
        LockBoard b(PanelBoard());
        b.Enter();
        Slide(b, 0, c.slide);
        HoldLeverAt(b, -4, c.turn);
        b.Up(0, 0);
        HoldLeverAt(b, 4, c.scale);
        b.Up(0, 0);
        // Gives the board frames in which it could clear by itself, so the next check shows that a
        // solved panel waits for CheckGameClear.
        b.tw.Frames(2);
        EXPECT_FALSE(b.game().GameClear) << "only the check button tests the panel";
        b.game().CheckGameClear();
        EXPECT_EQ(b.game().GameClear, c.open) << c.slide << " " << c.turn << " " << c.scale;
        EXPECT_EQ(b.Cleared(), c.open);
    }
}

TEST(LeverPanel, AMalformedPanelLogsAndOpensInert) {
    struct Case {
        json board;
        const char* problem;
    };
    const Case cases[] = {
        {PanelBoard(1), "rotary levers: 1 authored, at least 2 needed"},
        {PanelBoard(2, false), "the slider has no drag piece"},
    };
    for (const Case& c : cases) {
        LockBoard b(c.board);
        // The problem is logged during set-up, so it can be checked before the board is entered.
        EXPECT_TRUE(b.tw.Logged(c.problem)) << c.problem;
        EXPECT_TRUE(b.game().IsInert());
        b.Enter();
        // Playing on checks that an inert board tolerates both a drag and the check button without
        // clearing.
        Slide(b, 0, 2);
        b.game().CheckGameClear();
        EXPECT_FALSE(b.game().GameClear) << c.problem;
        EXPECT_FALSE(b.Cleared());
    }
}
