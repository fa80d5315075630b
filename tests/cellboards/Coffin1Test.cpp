// The pipe-count board: the count rule as a table, the quarter turn with its
// type swap, input held off for a tap's whole cycle, the light sound once per
// lit period, a reset in the middle of a turn and the load check.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "minigames/connection/cellboards/Mini_Coffin1.h"
#include "minigames/connection/cellboards/PipeCount.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;

namespace {
// Short names to keep the tile tables readable; any other type, such as the elbow's 3, is neither
// counted nor an obstacle.
constexpr int H = kPipeHorizontal, V = kPipeVertical, S = kPipeStopper;

TEST(PipeCount, CountsStraightPipesInLineUntilACrossingPipeAndDarkensOnAStopperNextToTheRun) {
    struct Case {
        const char* what;
        std::vector<PipeTileAt> tiles;
        // No value means the block must be dark, whatever it wants. That differs from 0, which is
        // a real count and lights a block that wants 0.
        std::optional<int> want;
    };
    // The block stands at (2, 2) on a board from 0 to 5 each way.
    const Case cases[] = {
        {"an upright pipe above counts", {{{2, 3, 0}, V}}, 1},
        {"a level pipe above ends the upward walk", {{{2, 3, 0}, H}, {{2, 4, 0}, V}}, 0},
        {"a gap does not break the run", {{{2, 3, 0}, V}, {{2, 5, 0}, V}}, 2},
        {"upright pipes below count", {{{2, 1, 0}, V}, {{2, 0, 0}, V}}, 2},
        {"level pipes beside count, upright ones end the walk", {{{1, 2, 0}, H}, {{3, 2, 0}, H}, {{4, 2, 0}, V}, {{5, 2, 0}, H}}, 2},
        {"other types are transparent", {{{2, 3, 0}, 5}, {{2, 4, 0}, V}}, 1},
        {"a stopper right next to the block darkens it", {{{2, 3, 0}, V}, {{1, 2, 0}, S}}, std::nullopt},
        {"a stopper right after a run darkens it", {{{2, 3, 0}, V}, {{2, 4, 0}, V}, {{2, 5, 0}, S}}, std::nullopt},
        {"a stopper after a gap only ends that walk", {{{2, 3, 0}, V}, {{2, 5, 0}, S}, {{3, 2, 0}, H}}, 2},
        {"nothing in line", {{{3, 3, 0}, V}}, 0},
    };
    const PipeBounds bounds{5, 0, 0, 5};
    // In the gap case with a stopper, the pipe at (2, 3) counts 1, the empty (2, 4) parts the
    // stopper from the run, and the pipe on the right adds 1, making 2. With (2, 4) filled, the
    // stopper would touch the run and darken the block.
    for (const Case& c : cases) EXPECT_EQ(CountPipes({2, 2, 0}, c.tiles, bounds), c.want) << c.what;
}

TEST(PipeCount, ABlockAtABoundSkipsThatDirection) {
    // The level pipe at (-1, 5) is in the block's row but beyond the left bound of 0, so the walk
    // to the left ends before it.
    const std::vector<PipeTileAt> tiles = {{{2, 6, 0}, V}, {{2, 4, 0}, V}, {{-1, 5, 0}, H}};
    // At the top bound: the pipe above lies outside and is never reached; the one below counts.
    EXPECT_EQ(CountPipes({2, 5, 0}, tiles, {5, 0, 0, 5}), 1);
    // Less than one unit from the left bound: that walk is skipped as well.
    EXPECT_EQ(CountPipes({0.5f, 5, 0}, {{{-0.5f, 5, 0}, H}}, {5, 0, 0, 5}), 0);
}

// Pipes "P<i>" under "Pipes" (types and angles given), blocks "B<i>" under "Blocks".
struct PipeSpec {
    float x, y;
    int type;
    // The starting turn about z in degrees. It is set apart from the type, so a spec has to give a
    // pair that belongs together; the tests use a level pipe at 0.
    float angle;
};
struct BlockSpec {
    float x, y;
    // The count that lights the block; 0 asks for no counted pipe in line.
    int want;
    bool litAtStart;
};

// Pipe i gets the ids from 1000 + 10 * i and block i those from 2000 + 10 * i, with the parts at +
// 1, + 2 and + 3, so fewer than 100 pipes fit before the ranges meet.
json CoffinChildren(const std::vector<PipeSpec>& pipes, const std::vector<BlockSpec>& blocks, float baseDirection) {
    json ps = json::array();
    for (size_t i = 0; i < pipes.size(); ++i) {
        const int id = 1000 + 10 * static_cast<int>(i);
        json piece = Node(id, "P" + std::to_string(i),
                          json::array({{{"type", "TileTypeInfo"}, {"id", id + 1}, {"tileType", pipes[i].type}},
                                       {{"type", "PipeInfo"}, {"id", id + 2}, {"pipeType", id + 1}, {"baseDirection", baseDirection},
                                        {"pipeSound", {{"sound", "Sound/SFX/click"}}}}}),
                          json::array(), {pipes[i].x, pipes[i].y, 0});
        piece["rotation"] = {0, 0, pipes[i].angle};
        ps.push_back(piece);
    }
    json bs = json::array();
    for (size_t i = 0; i < blocks.size(); ++i) {
        const int id = 2000 + 10 * static_cast<int>(i);
        const std::string n = "B" + std::to_string(i);
        // One of the two looks is switched off to agree with lightOnCheck below. This has to come
        // before the node is built, because the array takes copies and a later change would not
        // reach them.
        json on = Node(id + 2, n + "On"), off = Node(id + 3, n + "Off");
        (blocks[i].litAtStart ? off : on)["active"] = false;
        bs.push_back(Node(id, n,
                          json::array({{{"type", "PipeNumBlock"}, {"id", id + 1}, {"routine", 401}, {"lightOn", id + 2},
                                        {"lightOff", id + 3}, {"clearCount", blocks[i].want}, {"tileObj", 200},
                                        {"lightSound", {{"sound", "Sound/SFX/success"}}}, {"lightOnCheck", blocks[i].litAtStart}}}),
                          json::array({on, off}), {blocks[i].x, blocks[i].y, 0}));
    }
    // The walks are held to 0 to 4 each way here, one less than in the count table above, so a
    // test has to keep its pipes within that.
    json routine{{"type", "PipeRoutine"}, {"id", 401}, {"maxTop", 4}, {"maxLeft", 0}, {"maxBottom", 0}, {"maxRight", 4}, {"blockObj", 300}};
    return json::array({Node(200, "Pipes", json::array(), ps), Node(300, "Blocks", json::array(), bs), Node(400, "Routine", json::array({routine}))});
}

struct CoffinBoard : LockBoard {
    // The ids 200, 300 and 401 must match the nodes made in CoffinChildren. baseDirection has to
    // be below zero for the board to open, hence the default of -1.
    CoffinBoard(std::vector<PipeSpec> pipes, std::vector<BlockSpec> blocks, float baseDirection = -1)
        : LockBoard("Mini_Coffin1", {{"key", "Coffin"}, {"pipeObj", 200}, {"blockObj", 300}, {"routine", 401}},
                    CoffinChildren(pipes, blocks, baseDirection)) {
        Enter();
    }
    PipeInfo& pipe(int i) { return Get<PipeInfo>("P" + std::to_string(i)); }
    PipeNumBlock& block(int i) { return Get<PipeNumBlock>("B" + std::to_string(i)); }
    int Type(int i) { return Get<TileTypeInfo>("P" + std::to_string(i)).type; }
    // What the transform shows, as opposed to PipeInfo's own angle; the tests compare both, since
    // a turn moves one over time.
    float ShownAngle(int i) { return tw.Find("P" + std::to_string(i))->transform().LocalEulerAngles().z; }
    // One tap's whole cycle: the turn, the pause and the light check.
    void Turn(int i) {
        pipe(i).ClickPipe();
        // Longer than a whole cycle, which ends before 0.75 s, so the light check has run and the
        // next tap is let in.
        tw.Seconds(0.8);
    }
};

// A block at (2, 2) wanting one upright pipe; P0 above it starts level, P1 is an elbow (type 3) to its right.
CoffinBoard OneLamp() { return CoffinBoard({{2, 3, H, 0}, {3, 3, 3, 0}}, {{2, 2, 1, false}}); }

// A pipe back at 0 may read as 359.999 after rounding; that becomes -0.001 and compares well with
// 0, while 90, 180 and 270 pass through unchanged.
float Near360(float a) { return a > 359.5f ? a - 360 : a; }
}  // namespace

TEST(Coffin1, EachTurnIsAQuarterClockwiseThatSwapsAStraightPipeAndFourComeBackToTheStart) {
    CoffinBoard b = OneLamp();
    // Clockwise lowers the angle, so the first turn goes from 0 to -90, kept as 270.
    const float angles[] = {270, 180, 90, 0};
    const int types[] = {V, H, V, H};
    for (int k = 0; k < 4; ++k) {
        b.Turn(0);
        EXPECT_FLOAT_EQ(b.pipe(0).angle, angles[k]) << "turn " << k + 1;
        EXPECT_NEAR(Near360(b.ShownAngle(0)), angles[k], 1e-3) << k;
        EXPECT_EQ(b.Type(0), types[k]) << k;
        EXPECT_EQ(b.block(0).IsLit(), types[k] == V) << "the light check follows every turn";
        // P1 at (3, 3) is diagonal to the block and never in its line, so turning it leaves the
        // count alone.
        b.Turn(1);
        EXPECT_EQ(b.Type(1), 3) << "an elbow keeps its type";
    }
}

TEST(Coffin1, InputStaysOffFromTheTapToTheEndOfTheLightCheck) {
    CoffinBoard b = OneLamp();
    ASSERT_TRUE(b.cam().CanInput);
    b.pipe(0).ClickPipe();
    double elapsed = 0, typeSwapped = -1;
    // The limit of 2 s lets the test fail instead of hanging if input never comes back.
    while (!b.cam().CanInput && elapsed < 2) {
        if (elapsed < 0.6) EXPECT_FALSE(b.block(0).IsLit()) << "lit only by the check after the pause, at " << elapsed;
        b.tw.Frames(1);
        elapsed += b.tw.world().time().deltaTime;
        // Takes the first frame that shows the new type; typeSwapped stays at -1 if the swap never
        // comes, which fails the check below.
        if (typeSwapped < 0 && b.Type(0) == V) typeSwapped = elapsed;
    }
    EXPECT_NEAR(typeSwapped, 0.3, 0.05) << "the turn";
    // 0.3 s of turning and 0.3 s of pause make the lower limit.
    EXPECT_GE(elapsed, 0.6) << "the turn, then the pause, then the check";
    EXPECT_LT(elapsed, 0.75);
    EXPECT_TRUE(b.block(0).IsLit());
}

TEST(Coffin1, TheLightSoundPlaysOncePerLitPeriod) {
    CoffinBoard b = OneLamp();
    EXPECT_FALSE(b.block(0).soundCheck);
    b.Turn(0);
    ASSERT_TRUE(b.block(0).IsLit());
    EXPECT_TRUE(b.block(0).soundCheck) << "played on lighting";
    // The elbow does not touch the count, but its turn runs the light check again with the lamp
    // still lit.
    b.Turn(1);  // lit again on this check: no second sound
    EXPECT_TRUE(b.block(0).soundCheck);
    b.Turn(0);  // dark
    EXPECT_FALSE(b.block(0).IsLit());
    EXPECT_FALSE(b.block(0).soundCheck) << "the next lighting plays it again";
    b.Turn(0);  // upright again
    EXPECT_TRUE(b.block(0).IsLit());
    EXPECT_TRUE(b.block(0).soundCheck);
}

TEST(Coffin1, AResetDuringATurnStopsItRestoresTheTileAndGivesInputBack) {
    CoffinBoard b = OneLamp();
    b.pipe(0).ClickPipe();
    // Halfway through the 0.3 s turn, before the type has swapped.
    b.tw.Seconds(0.15);
    b.game().ResetMiniGame();  // the HUD's reset
    EXPECT_TRUE(b.cam().CanInput) << "the stopped cycle would have turned input back on";
    // Outlasts a whole cycle, so a turn or check still running would show its effect.
    b.tw.Seconds(1);
    EXPECT_FLOAT_EQ(b.pipe(0).angle, 0);
    EXPECT_NEAR(Near360(b.ShownAngle(0)), 0, 1e-3) << "no quarter turn off the restored angle";
    EXPECT_EQ(b.Type(0), H);
    EXPECT_FALSE(b.block(0).IsLit());
    // And during the light check's pause.
    b.pipe(0).ClickPipe();
    // The turn ended at 0.3 s and the pause lasts to 0.6 s, so the pipe is already upright here
    // and the reset has to swap its type back as well.
    b.tw.Seconds(0.5);
    b.game().ResetMiniGame();
    b.tw.Seconds(1);
    EXPECT_EQ(b.Type(0), H);
    EXPECT_FALSE(b.block(0).IsLit()) << "the stopped light check lit nothing";
    EXPECT_TRUE(b.cam().CanInput);
}

TEST(Coffin1, TheCheckSolvesOnlyWithEveryLampLitAndLeavingRestoresTheAuthoredBoard) {
    // B1 at (0, 1) wants no level pipe beside it; P1 at (1, 1) starts level.
    CoffinBoard b({{2, 3, H, 0}, {1, 1, H, 0}}, {{2, 2, 1, false}, {0, 1, 0, false}});
    EXPECT_FALSE(b.Check());
    // Upright, P0 gives B0 its count of 1. P1 is still level beside B1, which counts 1 and wants
    // 0.
    b.Turn(0);
    EXPECT_FALSE(b.Check()) << "one lamp still dark";
    // Now upright, P1 ends B1's walk to the right, and the count of 0 is what it wants.
    b.Turn(1);
    EXPECT_TRUE(b.Check());
    b.Leave();
    b.Enter();
    EXPECT_EQ(b.Type(0), H);
    EXPECT_EQ(b.Type(1), H);
    EXPECT_FALSE(b.block(0).IsLit()) << "the authored look, not a recount";
    EXPECT_FALSE(b.game().GameClear);
}

TEST(Coffin1, ATurnSpeedNotBelowZeroOpensTheBoardInert) {
    CoffinBoard b({{2, 3, H, 0}}, {{2, 2, 1, false}}, 1);
    EXPECT_TRUE(b.game().IsInert());
    b.pipe(0).ClickPipe();
    // Long enough for a full cycle, so the unchanged type means that the tap started none.
    b.tw.Seconds(1);
    EXPECT_EQ(b.Type(0), H);
}
