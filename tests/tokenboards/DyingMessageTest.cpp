// The stone message: a sensor is right with exactly its own stone inside.
#include <gtest/gtest.h>

#include "minigames/placement/tokens/DyingMessage.h"
#include "tokenboards/TokenFixture.h"

using namespace qmhtest;

namespace {
// Sensors at (-1.5, 2) and (1.5, 2) want stones 1 and 2; stones 1, 3, 2 rest at x -1.5, 0, 1.5 (y -2).
// A sensor feels a stone through the small collider below it.
json Stone(int id, int num, float x) {
    const std::string name = "Stone" + std::to_string(num);
    // The child collider takes the id after the stone's own, so stones need ids at least two
    // apart, as 130, 140 and 150 are.
    return Obj(id, name, x, -2, {Box(0.8f, 0.8f), {{"type", "DragObject"}}, {{"type", "MsgStone"}, {"number", num}}},
               json::array({Obj(id + 1, name + "Feel", 0, 0, {Box(0.3f, 0.3f, true, 0.2f), {{"type", "SensorTarget"}}})}));
}
json Sensor(int id, int wants, float x) {
    // The trigger is one unit square: the sensor at (-1.5, 2) covers x -2 to -1 and y 1.5 to 2.5,
    // and the drops below are chosen against those bounds.
    return Obj(id, "Sensor" + std::to_string(wants), x, 2, {Box(1, 1, true, 0.2f), {{"type", "SnapSensor"}, {"correctNumber", wants}}});
}
struct StoneBoard : TokenBoard {
    StoneBoard()
        : TokenBoard({{"type", "Mini_DyingMessage"}},
                     json::array({Sensor(110, 1, -1.5f), Sensor(120, 2, 1.5f), Stone(130, 1, -1.5f), Stone(140, 3, 0), Stone(150, 2, 1.5f)})) {}
    SnapSensor& sensor(int n) { return Get<SnapSensor>("Sensor" + std::to_string(n)); }
};
struct Step {
    float x0, y0, x1, y1;
};
}  // namespace

TEST(DyingMessage, TheRuleAsATableOfPlacements) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool clear;
    };
    // In the intruder row stone 3 is dropped at (-2.1, 1.6). Its 0.3 wide feeler reaches x -1.95,
    // just inside the sensor's edge at -2, so it counts as a second stone. It is then picked up at
    // x -2.4, which lies on stone 3 (-2.5 to -1.7) but clear of stone 1 (from -1.9), so the press
    // cannot lift the right stone instead.
    const Case cases[] = {
        {"both right", {{-1.5f, -2, -1.3f, 2.2f}, {1.5f, -2, 1.5f, 2}}, true},
        {"swapped", {{-1.5f, -2, 1.5f, 2}, {1.5f, -2, -1.5f, 2}}, false},
        {"a second stone beside the right one", {{-1.5f, -2, -1.3f, 2.2f}, {1.5f, -2, 1.5f, 2}, {0, -2, -1.7f, 1.8f}}, false},
        {"right, then moved away", {{-1.5f, -2, -1.5f, 2}, {1.5f, -2, 1.5f, 2}, {1.5f, 2, 3.5f, 0}}, false},
        {"the intruder taken out again", {{-1.5f, -2, -1.5f, 2}, {0, -2, -2.1f, 1.6f}, {1.5f, -2, 1.5f, 2}, {-2.4f, 1.6f, 0, -3}}, true},
    };
    for (const Case& c : cases) {
        // A new board for each row keeps one row's placements out of the next.
        StoneBoard b;
        for (Step s : c.steps) b.Move(s.x0, s.y0, s.x1, s.y1);
        EXPECT_EQ(b.Check(), c.clear) << c.what;
    }
}

TEST(DyingMessage, ASolveLaysEachStoneOntoItsSensor) {
    StoneBoard b;
    b.Move(-1.5f, -2, -1.3f, 2.2f);
    b.Move(1.5f, -2, 1.6f, 1.9f);
    EXPECT_NEAR(b.Pos("Stone1").x, -1.3f, 1e-4) << "stones stay where dropped";
    // The snap belongs to the successful check, so the dropped position has to be read before this
    // call and the sensor's position after it.
    ASSERT_TRUE(b.Check());
    EXPECT_NEAR(b.Pos("Stone1").x, -1.5f, 1e-4);
    EXPECT_NEAR(b.Pos("Stone1").y, 2, 1e-4);
    EXPECT_NEAR(b.Pos("Stone2").x, 1.5f, 1e-4);
}

TEST(DyingMessage, ASensorThatLosesItsLastStoneIsResetAndAStoneStillHeldIsFelt) {
    StoneBoard b;
    b.Hold(-1.5f, -2, -1.5f, 2);
    EXPECT_TRUE(b.sensor(1).IsInCorrect) << "the sensor feels a held stone";
    // At y 0 the feeler ends at 0.15, far below the sensor's lower edge at 1.5, while the finger
    // is still down.
    b.MoveTo(-1.5f, 0);
    b.Settle();
    EXPECT_FALSE(b.sensor(1).IsInCorrect);
    EXPECT_TRUE(b.sensor(1).objSensorTarget.empty());
    b.Up(-1.5f, 0);
}

TEST(DyingMessage, EveryEntryStartsAfreshAndLeavingSendsTheStonesHome) {
    StoneBoard b;
    b.Move(-1.5f, -2, -1.5f, 2);
    b.Move(1.5f, -2, 1.5f, 2);
    b.Leave();
    EXPECT_NEAR(b.Pos("Stone1").y, -2, 1e-4);
    b.Enter();
    b.Settle();
    // The check runs again on the re-entered board, so this also shows that the solved placement
    // was not carried over.
    EXPECT_FALSE(b.Check());
    EXPECT_TRUE(b.sensor(1).objSensorTarget.empty());
}
