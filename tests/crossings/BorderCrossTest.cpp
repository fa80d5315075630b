// The border crossing: the move rule, the follower, being seen before or
// after the watchers turn, the watchers' steps, the clear and the HUD reset
// during a turn.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "engine/ui/Selectable.h"
#include "minigames/action/crossings/Mini_BorderCross.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;

namespace {
// A 4 x 3 grid of unit tiles, row 0 at the top (y 1), column 0 at x -1.5;
// tile 6 is a wall. The heroine starts on `start`, the follower off the grid.
eng::Vec3 TilePos(int i) { return {float(i % 4) - 1.5f, 1.0f - float(i / 4), 0}; }

// What a watcher sees is a trigger box marked as an Enemy tile. It is 0.6 wide and the heroine's
// box 0.5, so from centre to centre they reach 0.3 + 0.25 = 0.55. That is less than the tile
// distance of 1, so a sight never touches someone on a neighbouring tile.
json Sight(int id, eng::Vec3 at) {
    return Node(id, "Sight" + std::to_string(id),
                json::array({{{"type", "BoxCollider3D"}, {"size", {0.6, 0.6, 1}}, {"isTrigger", true}},
                             {{"type", "TileLogic"}, {"eTileType", "Enemy"}}}),
                json::array(), at);
}

// The count gives the facing in quarter turns: 0 is down, 1 left, 2 up, 3 right. rotateType
// selects the sense in which it steps, lowering the count when true.
struct Watcher {
    int tile;
    bool rotateType;
    int count;
};

// Builds the objects of the board. They refer to each other by id, so the numbers have to agree
// across the nodes: tiles are 500 to 511, the heroine's control is 211, the follower's 221 and the
// routine 201. Changing one means changing every field that names it.
json BorderChildren(int start, const std::vector<Watcher>& watchers, std::vector<int> goal, int tileOffset) {
    json tiles = json::array();
    for (int i = 0; i < 12; ++i)
        tiles.push_back(Node(500 + i, "Tile" + std::to_string(i), json::array({{{"type", "TileLogic"}, {"eTileType", i == 6 ? "Wall" : "Ground"}}}),
                             json::array(), TilePos(i)));
    json objs = json::array({Node(490, "Blocks", json::array(), tiles)});
    json buttons = json::array();
    for (int d = 0; d < 4; ++d)
        buttons.push_back(Node(610 + d, "Arrow" + std::to_string(d), json::array({{{"type", "Button"}, {"id", 620 + d}}})));
    objs.push_back(Node(600, "Panel", json::array({{{"type", "UIControlUI"}, {"id", 601}}}), buttons));
    // With four columns, a step up or down changes the tile index by tileOffset, 4, and a step
    // sideways by moveOffset, 1. wall1 lists the left column and wall2 the right one. Without them
    // a step right from tile 3 would land on tile 4, at the start of the next row.
    json player{{"type", "PlayerControl"}, {"id", 211}, {"creature", 220}, {"blockObj", 490}, {"uiControlUI", 601},
                {"routine", 201},        {"startCount", start}, {"tileOffset", tileOffset}, {"moveOffset", 1},
                {"wall1", {0, 4, 8}},    {"wall2", {3, 7, 11}}};
    objs.push_back(Node(210, "Heroine", json::array({{{"type", "BoxCollider3D"}, {"size", {0.5, 0.5, 1}}}, player}), json::array(), TilePos(start)));
    // Parked far outside the grid, so it touches no tile or goal before its first move.
    objs.push_back(Node(220, "Follower",
                        json::array({{{"type", "BoxCollider3D"}, {"size", {0.5, 0.5, 1}}}, {{"type", "CreatureControl"}, {"id", 221}}}),
                        json::array(), {-5, -5, 0}));
    json refs = json::array();
    int id = 700;
    for (const Watcher& w : watchers) {
        // Each watcher takes a block of ten ids: the first has object 710, control 711 and sight
        // 712. The routine's list refers to the control, not to the object.
        id += 10;
        refs.push_back(id + 1);
        // Its sight: the tile below it at rotation 0.
        objs.push_back(Node(id, "Watcher" + std::to_string(w.tile),
                            json::array({{{"type", "EnemyControl"}, {"id", id + 1}, {"rotateType", w.rotateType}, {"count", w.count}}}),
                            json::array({Sight(id + 2, {0, -1, 0})}), TilePos(w.tile)));
        // Changes the object pushed last, so it must directly follow the push. A count of 3 gives
        // -270 degrees, which is the same as +90, facing right.
        objs.back()["rotation"] = {0, 0, -90.0f * float(w.count)};  // authored as its count faces
    }
    // A goal is an extra trigger laid over the ground tile, so the tile below stays walkable and
    // keeps its own type.
    for (int g : goal)
        objs.push_back(Node(800 + g, "Goal" + std::to_string(g),
                            json::array({{{"type", "BoxCollider3D"}, {"size", {0.6, 0.6, 1}}, {"isTrigger", true}},
                                         {{"type", "TileLogic"}, {"eTileType", "Goal"}}}),
                            json::array(), TilePos(g)));
    objs.push_back(Node(200, "Routine", json::array({{{"type", "BorderCrossRoutine"}, {"id", 201}, {"marisol", 211}, {"creature", 221},
                                                      {"enemy", refs}}})));
    return objs;
}

// Opens the board as a player would find it and lets it run for 0.1 seconds before the test acts.
// The arguments choose the start tile, the watchers, the goal tiles and the row step.
struct Border : LockBoard {
    explicit Border(int start, std::vector<Watcher> watchers = {}, std::vector<int> goal = {}, int tileOffset = 4)
        : LockBoard("Mini_BorderCross", {{"key", "Mini_BorderCross"}, {"routine", 201}, {"uiControlUI", 601}},
                    BorderChildren(start, watchers, goal, tileOffset)) {
        Enter();
        tw.Seconds(0.1);
    }
    PlayerControl& heroine() { return Get<PlayerControl>("Heroine"); }
    BorderCrossRoutine& routine() { return Get<BorderCrossRoutine>("Routine"); }
    bool ButtonsOn() { return Get<eng::Button>("Arrow0").IsInteractable(); }
    // Calls the move directly instead of clicking an arrow, so it does not ask whether the buttons
    // are on. Tests that press twice wait for the turn to end first.
    void Press(int d) { heroine().ClickCheck(d); }
    bool At(const std::string& n, int tile) { return eng::Vec3::Distance(Pos(n), TilePos(tile)) < 1e-3f; }
    float Angle(const std::string& n) {
        // Measures where the watcher's down side points after its rotation. Unturned it is (0,
        // -1), giving 0. Turned to the right it is (1, 0), giving 90.
        const eng::Vec3 down = tw.Find(n)->transform().Rotation() * eng::Vec3{0, -1, 0};
        return std::atan2(down.x, -down.y) * 57.29578f;  // 0 facing down, +90 facing right
    }
};
}  // namespace

TEST(BorderCross, TheMoveRuleRefusesEdgesAndWallsAtNoCost) {
    struct Case {
        int from, dir;
        bool moves;
        int to;
    };
    // Directions are 0 up, 1 down, 2 left and 3 right. From tile 5 they lead to 5 - 4 = 1, 5 + 4 =
    // 9, 4 and 6, and the last is refused because 6 is a wall. A refused move must leave the start
    // tile and the position as they were.
    const Case cases[] = {
        {1, 0, false, 1},  // off the first row
        {9, 1, false, 9},  // off the last row
        {4, 2, false, 4},  // listed in wall1
        {7, 3, false, 7},  // listed in wall2
        {5, 3, false, 5},  // onto the Wall tile 6
        {2, 1, false, 2},  // down onto it
        {5, 0, true, 1},  {5, 1, true, 9}, {5, 2, true, 4}, {1, 3, true, 2},
    };
    for (const Case& c : cases) {
        Border b(c.from);
        b.Press(c.dir);
        EXPECT_EQ(b.heroine().startCount, c.to) << c.from << " dir " << c.dir;
        EXPECT_TRUE(b.At("Heroine", c.to)) << c.from << " dir " << c.dir;
        EXPECT_EQ(b.ButtonsOn(), !c.moves) << "a refused move gives the buttons back at once";
        EXPECT_EQ(b.routine().TurnRunning(), c.moves);
    }
}

TEST(BorderCross, TheFollowerTakesTheTileTheHeroineLeft) {
    Border b(9);
    b.Press(0);  // to 5
    EXPECT_TRUE(b.At("Follower", 9)) << "from off the grid to her start tile";
    // Long enough for an unseen turn to finish and the buttons to come back, so the next press
    // starts a new turn.
    b.tw.Seconds(1.6);
    ASSERT_TRUE(b.ButtonsOn());
    b.Press(2);  // to 4
    EXPECT_TRUE(b.At("Follower", 5));
    EXPECT_TRUE(b.At("Heroine", 4));
}

TEST(BorderCross, SeenAtTheNewTileResetsAfterOnePointOneSecondsByATurningWatcherAfterTwo) {
    {
        // The sight hangs one tile below the watcher: from tile 1 it covers 1 + 4 = 5, just where
        // the heroine arrives. The checks at 1.0 and 1.2 seconds enclose the reset at 1.1.
        Border b(9, {{1, false, 0}});  // sight on tile 5
        b.Press(0);
        b.tw.Seconds(1.0);
        EXPECT_TRUE(b.At("Heroine", 5));
        b.tw.Seconds(0.2);
        EXPECT_TRUE(b.At("Heroine", 9)) << "reset 1.1 s after the press";
        EXPECT_EQ(b.Get<EnemyControl>("Watcher1").count, 0) << "before any watcher turned";
        EXPECT_TRUE(b.ButtonsOn());
    }
    {
        // The step from 3 wraps round to 0, which turns the sight from tile 2 to tile 5. The
        // checks at 1.9 and 2.1 seconds enclose the later reset.
        Border b(9, {{1, false, 3}});  // facing right (tile 2) now; down (tile 5) after its step
        b.Press(0);
        b.tw.Seconds(1.2);
        EXPECT_TRUE(b.At("Heroine", 5)) << "unseen on arrival";
        b.tw.Seconds(0.7);
        EXPECT_TRUE(b.At("Heroine", 5));
        b.tw.Seconds(0.2);
        EXPECT_TRUE(b.At("Heroine", 9)) << "reset 2.0 s after the press";
        // The turn had moved the count on to 0, so finding 3 again shows that the reset also
        // restores the watchers.
        EXPECT_EQ(b.Get<EnemyControl>("Watcher1").count, 3) << "the watcher back at its start";
    }
}

TEST(BorderCross, WatchersStepInBothSenses) {
    struct Case {
        bool rotateType;
        int count;
        std::vector<float> angles;  // after each step, 0 facing down, +90 right, -90 left
    };
    // In the second row the counts -1 and 3 face the same way, right. That is why 90 appears twice
    // before the watcher visibly goes on.
    const Case cases[] = {
        {false, 0, {-90, 180, 90, 0, -90}},  // counts 1, 2, 3, 0, 1
        {true, 0, {90, 90, 180, -90, 0}},    // counts -1, then 3, 2, 1, 0
    };
    for (const Case& c : cases) {
        Border b(9, {{1, c.rotateType, c.count}});
        auto& w = b.Get<EnemyControl>("Watcher1");
        for (float want : c.angles) {
            // Steps the watcher directly, so no press, waiting time or reset plays a part in this
            // test.
            w.RotateEnemy();
            float got = b.Angle("Watcher1");
            // Half a turn may be measured as 180 or as -180 for the same facing, so only its size
            // is compared.
            if (std::fabs(std::fabs(want) - 180) < 1) got = std::fabs(got);
            EXPECT_NEAR(got, want, 0.5f) << c.rotateType << " count " << w.count;
        }
    }
}

TEST(BorderCross, TheClearNeedsBothOnTheGoalAndLeavesTheButtonsOff) {
    // Two goal tiles one above the other, since the follower always ends up one tile behind the
    // heroine.
    Border b(9, {}, {1, 5});
    b.Press(0);  // the heroine on 5, the follower on 9
    b.tw.Seconds(1.6);
    EXPECT_FALSE(b.game().GameClear) << "only the heroine arrived";
    b.Press(0);  // the heroine on 1, the follower on 5
    b.tw.Seconds(1.6);
    EXPECT_TRUE(b.game().GameClear);
    EXPECT_FALSE(b.ButtonsOn());
    EXPECT_TRUE(b.tw.Logged("mini-game clear Mini_BorderCross"));
}

TEST(BorderCross, AResetDuringATurnTurnsNoWatcher) {
    // From tile 2 this watcher sees tile 6, not the heroine on 5, so the only reset is the one
    // called below.
    Border b(9, {{2, false, 0}});
    b.Press(0);
    // After the press but before the watchers turn, so their step is still ahead.
    b.tw.Seconds(0.7);
    b.game().ResetMiniGame();
    // In total 2.2 seconds after the press, later than the turn would have needed. A step still
    // waiting would have changed the count by now.
    b.tw.Seconds(1.5);
    EXPECT_EQ(b.Get<EnemyControl>("Watcher2").count, 0);
    EXPECT_TRUE(b.At("Heroine", 9));
    EXPECT_TRUE(b.ButtonsOn());
}

TEST(BorderCross, AMalformedGridOpensInert) {
    // The grid has tiles 0 to 11, so 12 is the first start outside it. A tileOffset of 0 would
    // make up and down lead nowhere. In both cases the board opens but takes no moves, and the log
    // names the cause.
    for (auto [start, offset, problem] : {std::tuple{12, 4, "startCount 12 is outside"}, std::tuple{1, 0, "tileOffset 0"}}) {
        Border b(start, {}, {}, offset);
        EXPECT_TRUE(b.game().IsInert()) << problem;
        EXPECT_TRUE(b.tw.Logged(problem));
        b.Press(1);
        EXPECT_FALSE(b.routine().TurnRunning());
    }
}
