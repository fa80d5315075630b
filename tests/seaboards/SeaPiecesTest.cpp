// The sea's pieces one move at a time: waves breaking and pushing, floes
// turning and waiting, enemy ships choosing their step.
#include <gtest/gtest.h>

#include <string>

#include "seaboards/SeaFixture.h"

using namespace qmhtest;

namespace {
// IsMoving is set first so the wave can be seen to clear it: at once when it breaks, or at the end
// of its glide. The rest of the turn does not run, so one wave can be watched alone.
void MoveWave(SeaBoard& b, int i) {
    b.wave(i).IsMoving = true;
    b.wave(i).MoveWave();
}
}  // namespace

TEST(SeaWaves, AWaveBreaksWithoutMovingOnTheBottomRowAboveAWallAndAboveAHazard) {
    struct Case {
        std::string what;
        SeaPlan::At wave;
    };
    SeaPlan p;
    p.ship = {-3, 3};
    p.walls = {{0, 0}};
    p.floes = {{{2, 0}, true, false}};
    // The first three waves line up with the cases below. The fourth has a free cell under it and
    // shows the normal glide from (-1, 2) to (-1, 1).
    p.waves = {{-2, -3}, {0, 1}, {2, 1}, {-1, 2}};
    SeaBoard b(p);
    const Case cases[] = {{"the bottom row", {-2, -3}}, {"above a wall", {0, 1}}, {"above a floe", {2, 1}}};
    for (size_t i = 0; i < 3; ++i) {
        MoveWave(b, static_cast<int>(i));
        // Checked before the clock moves: a wave that cannot roll breaks inside MoveWave, without
        // a glide.
        EXPECT_FALSE(b.wave(static_cast<int>(i)).activeCheck) << cases[i].what;
        EXPECT_FALSE(b.wave(static_cast<int>(i)).IsMoving) << cases[i].what;
        EXPECT_FALSE(b.Active("Wave" + std::to_string(i))) << cases[i].what;
        b.tw.Seconds(1.5);
        EXPECT_TRUE(At(b.Pos("Wave" + std::to_string(i)), cases[i].wave.x, cases[i].wave.y)) << cases[i].what;
    }
    MoveWave(b, 3);
    EXPECT_TRUE(b.wave(3).IsMoving) << "a free wave glides";
    b.tw.Seconds(1.5);
    EXPECT_FALSE(b.wave(3).IsMoving);
    EXPECT_TRUE(At(b.Pos("Wave3"), -1, 1));
    EXPECT_TRUE(b.wave(3).activeCheck);
}

// The ship goes left to (-1, 0). The wave then rolls from (-1, 1) into that cell, and the ship is
// pushed on to (-1, -1).
TEST(SeaWaves, AWaveRollingIntoTheShipPushesItOneCellDownAndBreaks) {
    SeaPlan p;
    p.ship = {0, 0};
    p.waves = {{-1, 1}};
    p.floes = {{{3, 3}, false, false}};
    SeaBoard b(p);
    b.Press(2, 6);  // left, under the wave: it rolls into the ship
    EXPECT_TRUE(At(b.Pos("Ship"), -1, -1));
    EXPECT_FALSE(b.wave(0).activeCheck);
    EXPECT_FALSE(b.Active("Wave0"));
    EXPECT_TRUE(b.Still());
    EXPECT_TRUE(b.Buttons());
}

// Each case presses left as in the test before, so the push would land on (-1, -1). Each closes
// that cell in another way, and the ship dies instead, which also brings the broken wave back.
TEST(SeaWaves, APushIntoAWallAHazardOrBelowTheBottomResetsTheBoard) {
    struct Case {
        std::string what;
        SeaPlan plan;
    };
    auto base = [] {
        SeaPlan p;
        p.ship = {0, 0};
        p.waves = {{-1, 1}};
        p.floes = {{{3, 3}, false, false}};
        return p;
    };
    Case cases[] = {{"a wall", base()}, {"a floe", base()}, {"the bottom", base()}};
    cases[0].plan.walls = {{-1, -1}};
    // Hazards move before waves, so this floe has reached (-1, -1) by the time the ship is pushed.
    cases[1].plan.floes.push_back({{-2, -1}, false, true});  // glides right under the wave first
    // With bottom 0 the wave may still roll to y 0; only the push to y -1 goes below.
    cases[2].plan.bottom = 0;
    for (auto& c : cases) {
        SeaBoard b(c.plan);
        b.Press(2, 6);
        EXPECT_TRUE(At(b.Pos("Ship"), 0, 0)) << c.what;
        EXPECT_TRUE(b.wave(0).activeCheck) << c.what;
        EXPECT_TRUE(b.Active("Wave0")) << c.what;
        EXPECT_TRUE(At(b.Pos("Wave0"), -1, 1)) << c.what;
        EXPECT_EQ(b.seq().waveNum, 0) << c.what;
        EXPECT_TRUE(b.Still()) << c.what;
    }
}

// In the first pass the wave rolls into (0, 0), pushes the ship to (0, -1) and breaks. Two presses
// up bring the ship to (0, 1), and the third pass reaches waveCount, so the wave returns to (0, 1)
// on top of it. The ship is pushed to (0, 0) and the count starts again at 0.
TEST(SeaWaves, ARefillOnTheShipsCellPushesItAtOnceAndThatWaveStaysBroken) {
    SeaPlan p;
    p.waveCount = 3;
    p.ship = {-1, 0};
    p.waves = {{0, 1}};
    p.floes = {{{3, 3}, false, false}};
    SeaBoard b(p);
    b.Press(3);  // under the wave: pushed to (0, -1), the wave breaks
    ASSERT_TRUE(At(b.Pos("Ship"), 0, -1));
    b.Press(0);
    b.Press(0);  // onto the wave's origin: the refill lands on the ship
    EXPECT_TRUE(At(b.Pos("Ship"), 0, 0));
    EXPECT_FALSE(b.wave(0).activeCheck);
    EXPECT_FALSE(b.Active("Wave0"));
    EXPECT_TRUE(At(b.Pos("Wave0"), 0, 1)) << "the refilled wave stays where it came back";
    EXPECT_EQ(b.seq().waveNum, 0);
    EXPECT_TRUE(b.Still());
    EXPECT_TRUE(b.Buttons());
}

// One MoveIce can turn and glide in the same step: at (3, 1) heading right the floe ends at (2, 1)
// heading left. The cases also fix the order of the checks. A bound comes before a wave, so at y
// -3 the wave at y -4 is ignored and the floe turns. A wave comes before a wall, so with both on
// (1, 1) the floe waits and keeps its heading.
TEST(SeaFloes, AFloeTurnsAtABoundOrAWallAndAWaveAheadHoldsIt) {
    struct Case {
        std::string what;
        SeaPlan::Floe floe;
        std::vector<SeaPlan::At> walls, waves;
        SeaPlan::At after;
        bool heading;  // turnDirection after the step
    };
    const Case cases[] = {
        {"free, down", {{2, 1}, true, true}, {}, {}, {2, 0}, true},
        {"free, left", {{2, 1}, false, false}, {}, {}, {1, 1}, false},
        {"the bottom bound, with a wave ahead", {{2, -3}, true, true}, {}, {{2, -4}}, {2, -2}, false},
        {"the right bound", {{3, 1}, false, true}, {}, {}, {2, 1}, false},
        {"a wall ahead", {{2, 1}, true, false}, {{2, 2}}, {}, {2, 0}, true},
        {"a wave ahead on a wall", {{2, 1}, false, false}, {{1, 1}}, {{1, 1}}, {2, 1}, false},
    };
    for (const Case& c : cases) {
        SeaPlan p;
        p.ship = {-3, 3};
        p.floes = {c.floe};
        p.walls = c.walls;
        p.waves = c.waves;
        SeaBoard b(p);
        b.floe(0).IsMoving = true;
        b.floe(0).MoveIce();
        b.tw.Seconds(1.5);
        EXPECT_TRUE(At(b.Pos("Floe0"), c.after.x, c.after.y)) << c.what << " at " << b.Pos("Floe0").x << "," << b.Pos("Floe0").y;
        EXPECT_EQ(b.floe(0).turnDirection, c.heading) << c.what;
        EXPECT_FALSE(b.floe(0).IsMoving) << c.what;
    }
}

// The enemy moves along the axis with the larger distance to the ship. The other axis is tried
// only when both are equal: from (2, 2) with (1, 2) walled it goes to (2, 1), but from (3, 1) with
// (2, 1) walled it stays, as 3 is more than 1.
TEST(SeaEnemies, AnEnemyShipStepsTowardTheShipAndFallsBackOnlyOnAnExactTie) {
    struct Case {
        std::string what;
        SeaPlan::At enemy;
        std::vector<SeaPlan::At> walls;
        SeaPlan::At after;
    };
    // The ship stands at (0, 0).
    const Case cases[] = {
        {"a tie goes horizontal", {2, 2}, {}, {1, 2}},
        {"level on x and below: up", {0, -2}, {}, {0, -1}},
        {"farther on x: horizontal", {-3, 1}, {}, {-2, 1}},
        {"a tie, horizontal blocked: vertical", {2, 2}, {{1, 2}}, {2, 1}},
        {"distances differ, horizontal blocked: stays", {3, 1}, {{2, 1}}, {3, 1}},
        {"vertical blocked: stays, never horizontal", {1, 3}, {{1, 2}}, {1, 3}},
    };
    for (const Case& c : cases) {
        SeaPlan p;
        p.ice = false;
        p.enemies = {c.enemy};
        p.walls = c.walls;
        SeaBoard b(p);
        b.enemy(0).IsMoving = true;
        b.enemy(0).MoveEnemy();
        b.tw.Seconds(1.5);
        EXPECT_TRUE(At(b.Pos("Enemy0"), c.after.x, c.after.y)) << c.what << " at " << b.Pos("Enemy0").x << "," << b.Pos("Enemy0").y;
        EXPECT_FALSE(b.enemy(0).IsMoving) << c.what;
    }
}

TEST(SeaEnemies, AnotherEnemyShipBlocksWhereItStandsButNotWhileItGlides) {
    SeaPlan p;
    p.ice = false;
    p.ship = {0, 0};
    p.enemies = {{3, 0}, {2, 0}};  // Enemy0 wants (2, 0), where Enemy1 stands
    SeaBoard b(p);
    b.enemy(0).IsMoving = true;
    b.enemy(0).MoveEnemy();
    // A refused step sets outCheck and drops IsMoving in the same call, without a glide.
    EXPECT_TRUE(b.enemy(0).outCheck);
    EXPECT_FALSE(b.enemy(0).IsMoving) << "it stays this turn";
    b.tw.Seconds(1.5);
    EXPECT_TRUE(At(b.Pos("Enemy0"), 3, 0));
    // Now Enemy1 glides away first; 0.1 s later it stands on no cell.
    b.enemy(1).IsMoving = true;
    b.enemy(1).MoveEnemy();
    // A turn leaves the same 0.1 s between two hazards, so in play one enemy can enter the cell of
    // another that set off just before it.
    b.tw.Seconds(0.1);
    b.enemy(0).IsMoving = true;
    b.enemy(0).MoveEnemy();
    EXPECT_FALSE(b.enemy(0).outCheck);
    b.tw.Seconds(1.5);
    EXPECT_TRUE(At(b.Pos("Enemy0"), 2, 0));
    EXPECT_TRUE(At(b.Pos("Enemy1"), 1, 0));
}

TEST(SeaEnemies, AnEnemyShipSteppingOntoTheShipKillsIt) {
    SeaPlan p;
    p.ice = false;
    p.enemies = {{2, 0}};
    SeaBoard b(p);
    b.Press(3);  // to (1, 0); the enemy steps left onto it
    EXPECT_TRUE(At(b.Pos("Ship"), 0, 0));
    EXPECT_TRUE(At(b.Pos("Enemy0"), 2, 0));
    EXPECT_TRUE(b.Still());
}
