// The ship's moves and the sea's turn: refused moves, the fixed order on the
// virtual clock, the trapped turn, the refill, deaths, the goal.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "seaboards/SeaFixture.h"

using namespace qmhtest;

TEST(SeaEscape, ARefusedMoveShowsTheButtonsAtOnceAndNothingMoves) {
    struct Case {
        std::string what;
        int dir;
        SeaPlan plan;
    };
    // Each edit starts from a wave and a floe well away from the ship. They block nothing and are
    // there to show that the sea does not move.
    auto with = [](auto edit) {
        SeaPlan p;
        p.waves = {{-2, 3}};
        p.floes = {{{2, 3}, true, false}};
        edit(p);
        return p;
    };
    const Case cases[] = {
        {"a Wall tile", 0, with([](SeaPlan& p) { p.walls = {{0, 1}}; })},
        {"an active wave", 2, with([](SeaPlan& p) { p.waves.push_back({-1, 0}); })},
        {"a floe", 3, with([](SeaPlan& p) { p.floes.push_back({{1, 0}, false, false}); })},
        {"an enemy ship", 1, with([](SeaPlan& p) {
             // Enemy0 blocks the way down and Enemy1 is the distant hazard to watch. The floes
             // must go, since floes and enemies share ids.
             p.ice = false;
             p.floes.clear();
             p.enemies = {{0, -1}, {3, 3}};
         })},
        {"the top bound", 0, with([](SeaPlan& p) { p.top = 0.5f; })},
        {"the bottom bound", 1, with([](SeaPlan& p) { p.bottom = -0.5f; })},
        {"the left bound", 2, with([](SeaPlan& p) { p.left = 0; })},
        {"the right bound", 3, with([](SeaPlan& p) { p.right = 0.9f; })},
    };
    for (const Case& c : cases) {
        SeaBoard b(c.plan);
        const eng::Vec3 wave = b.Pos("Wave0");
        const std::string hazard = c.plan.ice ? "Floe0" : "Enemy1";
        const eng::Vec3 h = b.Pos(hazard);
        EXPECT_FALSE(b.ship().TileMoveCheck(c.dir)) << c.what;
        b.tw.Frames(1);
        b.ship().ShipMoveBtn(c.dir);
        EXPECT_TRUE(b.Buttons()) << c.what << ": the buttons come back at once";
        b.tw.Seconds(4);
        EXPECT_TRUE(At(b.Pos("Ship"), 0, 0)) << c.what;
        // Compared exactly, not with At, so even a small drift would show that a turn had begun.
        EXPECT_EQ(b.Pos("Wave0"), wave) << c.what << ": no sea turn";
        EXPECT_EQ(b.Pos(hazard), h) << c.what;
        EXPECT_EQ(b.seq().waveNum, 0) << c.what;
    }
}

// Going up and back down takes two passes, short of the nine that bring waves back, and puts the
// ship beside the cell again. A broken wave is hidden but keeps its position, so the last press
// moves onto a cell where its object still stands.
TEST(SeaEscape, TheCellOfABrokenWaveIsFree) {
    SeaPlan p;
    p.waves = {{-1, 0}};  // above a Wall tile: it breaks where it stands at the first turn
    p.walls = {{-1, -1}};
    p.floes = {{{3, 3}, false, false}};
    SeaBoard b(p);
    EXPECT_FALSE(b.ship().TileMoveCheck(2)) << "an active wave blocks";
    b.Press(0);
    b.Press(1);
    ASSERT_FALSE(b.wave(0).activeCheck);
    ASSERT_TRUE(At(b.Pos("Wave0"), -1, 0));
    b.Press(2);
    EXPECT_TRUE(At(b.Pos("Ship"), -1, 0));
}

// With moveTime 0.5 the starts are due at 0.5 s for Enemy0, 0.6 s for Enemy1, 1.1 s for Wave0 and
// 1.2 s for Wave2. The next group waits for the full glide of the last piece before it.
TEST(SeaEscape, OneTurnRunsHazardsApartThenWavesApartThenCountsThePass) {
    SeaPlan p;
    p.ice = false;
    p.moveTime = 0.5f;
    p.enemies = {{-3, 3}, {3, 3}};
    p.waves = {{-2, 2}, {-1, -3}, {2, 2}};  // the middle one breaks on the bottom row
    SeaBoard b(p);
    std::map<std::string, double> began;
    auto watch = [&](const std::string& name, bool moving) {
        // Keeps only the first time, as the condition stays true for many frames.
        if (moving && !began.count(name)) began[name] = b.tw.world().time().time;
    };
    const double t0 = b.tw.world().time().time;
    b.ship().ShipMoveBtn(0);
    for (int i = 0; i < 300 && b.ship().Busy(); ++i) {
        b.tw.Frames(1);
        watch("Enemy0", b.enemy(0).IsMoving);
        watch("Enemy1", b.enemy(1).IsMoving);
        // A wave counts as begun once it has sunk a hundredth below its start at y 2, whatever its
        // flag says.
        watch("Wave0", b.Pos("Wave0").y < 1.99f);
        watch("Wave2", b.Pos("Wave2").y < 1.99f);
    }
    // A piece that never began gives -1, which cannot pass the checks below.
    auto since = [&](const std::string& n) { return began.count(n) ? began[n] - t0 : -1.0; };
    EXPECT_NEAR(since("Enemy0"), 0.5, 0.05) << "after the ship's glide";
    EXPECT_NEAR(since("Enemy1") - since("Enemy0"), 0.1, 0.03);
    EXPECT_NEAR(since("Wave0") - since("Enemy1"), 0.5, 0.05) << "after both hazards' glides";
    // The broken wave in between adds no pause.
    EXPECT_NEAR(since("Wave2") - since("Wave0"), 0.1, 0.03);
    EXPECT_EQ(b.seq().waveNum, 1);
    EXPECT_TRUE(b.Buttons());
    EXPECT_TRUE(b.Still());
}

// At (0, 1) the ship has the top bound above it, walls on both sides and, below, the floe that has
// just entered (0, 0). No press could be accepted, so the sea moves once more by itself: the floe
// goes on to (1, 0) and frees the cell.
TEST(SeaEscape, ATrappedShipGetsOneExtraSeaTurn) {
    SeaPlan p;
    p.top = 1;
    p.walls = {{-1, 1}, {1, 1}};
    p.floes = {{{-1, 0}, false, true}};  // heading right: it follows the ship into (0, 0)
    SeaBoard b(p);
    b.Press(0, 6);
    EXPECT_TRUE(At(b.Pos("Ship"), 0, 1));
    EXPECT_EQ(b.seq().waveNum, 2) << "the extra turn counts a second pass";
    EXPECT_TRUE(At(b.Pos("Floe0"), 1, 0)) << "the floe moved twice";
    EXPECT_TRUE(b.Buttons());
    EXPECT_FALSE(b.seq().routineCheck);
}

// The wave starts on the bottom row, so it breaks in the first turn and stays away through the
// second. The third pass brings it back to its start cell, active, and sets the count to 0.
TEST(SeaEscape, WithWaveCountThreeTheWavesComeBackAfterTheThirdTurn) {
    SeaPlan p;
    p.waveCount = 3;
    p.waves = {{2, -3}};
    p.floes = {{{3, 3}, false, false}};
    SeaBoard b(p);
    const int dirs[] = {0, 1, 0};
    for (int turn = 0; turn < 3; ++turn) {
        b.Press(dirs[turn]);
        if (turn < 2) {
            EXPECT_FALSE(b.wave(0).activeCheck) << turn;
            EXPECT_FALSE(b.Active("Wave0")) << turn;
            EXPECT_EQ(b.seq().waveNum, turn + 1);
        }
    }
    EXPECT_TRUE(b.wave(0).activeCheck);
    EXPECT_TRUE(b.Active("Wave0"));
    EXPECT_TRUE(At(b.Pos("Wave0"), 2, -3));
    EXPECT_EQ(b.seq().waveNum, 0);
}

TEST(SeaEscape, ADeathPutsTheWholeBoardBackSilently) {
    SeaPlan p;
    p.ship = {0, 1};
    p.waves = {{-2, 3}};
    p.floes = {{{2, 3}, true, true}};  // heading down
    SeaBoard b(p);
    // The floe comes down from y 3 to 2 and then 1 while the ship goes to (0, 0) and (1, 0). Their
    // third moves both end on (2, 0).
    b.Press(1);
    b.Press(3);
    ASSERT_EQ(b.seq().waveNum, 2);
    ASSERT_TRUE(At(b.Pos("Floe0"), 2, 1));
    b.Press(3);  // onto (2, 0), where the floe glides next
    EXPECT_TRUE(At(b.Pos("Ship"), 0, 1));
    EXPECT_TRUE(At(b.Pos("Floe0"), 2, 3));
    EXPECT_TRUE(b.floe(0).turnDirection);
    EXPECT_TRUE(At(b.Pos("Wave0"), -2, 3));
    EXPECT_EQ(b.seq().waveNum, 0);
    EXPECT_TRUE(b.Buttons());
    EXPECT_TRUE(b.Still());
    EXPECT_FALSE(b.tw.Logged("dialogue")) << "no fail dialogue";
}

// The ship reaches the goal cell first, but the hazards still move in that turn and the floe comes
// down from (2, 2) onto it. The goal is therefore judged only after the hazards have moved.
TEST(SeaEscape, ADeathOnTheGoalResetsAndDoesNotClear) {
    SeaPlan p;
    p.ship = {1, 1};
    p.goal = {2, 1};
    p.floes = {{{2, 2}, true, true}};
    SeaBoard b(p);
    b.Press(3);
    EXPECT_TRUE(At(b.Pos("Ship"), 1, 1));
    EXPECT_FALSE(b.seq().gameClear);
    EXPECT_FALSE(b.sea().GameClear);
    EXPECT_FALSE(b.tw.Logged("mini-game clear Sea"));
}

TEST(SeaEscape, TheGoalSetsTheClearAtOnceAndTheButtonsComeBackHalfASecondLater) {
    SeaPlan p;
    p.goal = {0, 1};
    p.floes = {{{2, 2}, false, false}};  // heading left along y 2
    SeaBoard b(p);
    b.ship().ShipMoveBtn(0);
    double cleared = -1, shown = -1;
    for (int i = 0; i < 400 && shown < 0; ++i) {
        b.tw.Frames(1);
        const double now = b.tw.world().time().time;
        if (cleared < 0 && b.seq().gameClear) cleared = now;
        // The buttons count only once the clear is set, so their state earlier in the turn cannot
        // end the loop.
        if (cleared >= 0 && b.Buttons()) shown = now;
    }
    ASSERT_GE(cleared, 0);
    EXPECT_NEAR(shown - cleared, 0.5, 0.04);
    EXPECT_TRUE(b.sea().GameClear);
    EXPECT_TRUE(b.tw.Logged("mini-game clear Sea"));
    // Play goes on; a later death clears the board's clear again.
    b.Press(0);  // up to (0, 2), where the floe glides next
    EXPECT_TRUE(At(b.Pos("Ship"), 0, 0));
    EXPECT_FALSE(b.seq().gameClear);
    EXPECT_FALSE(b.sea().GameClear);
}
