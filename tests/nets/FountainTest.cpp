// The fountain on the engine's contacts: where water runs, six taps round a
// tile, the delayed clear, and resets during a turn, during the clear's delay
// and while the board is hidden.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "minigames/connection/nets/Mini_Fountain.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;

namespace {
constexpr float kStep = 2;  // between neighbouring tile centres

// Neighbours lie at multiples of 60 degrees, and two tiles join when their ends face each other:
// an end at 0 meets the east neighbour's end at 180, and one at 60 meets an end at 240.
struct TileSpec {
    std::string name;
    float q, r;               // axial hex coordinates
    std::vector<int> ends;    // pipe-end directions in degrees, anticlockwise from east
    bool start = false, centre = false;
};

// One step in q goes east and one step in r goes 60 degrees up from east. Both cover kStep: At(0,
// 1) is (1, 1.73), at distance 2 from the origin.
eng::Vec2 At(float q, float r) { return {kStep * (q + r / 2), kStep * r * std::sqrt(3.0f) / 2}; }

json Tiles(const std::vector<TileSpec>& specs) {
    json tiles = json::array();
    int id = 1000;
    for (const TileSpec& t : specs) {
        const eng::Vec2 p = At(t.q, t.r);
        json ends = json::array();
        for (int deg : t.ends) {
            const float a = static_cast<float>(deg) * 3.14159265f / 180;
            // An end sits half a step from its tile's centre, so the facing ends of two neighbours
            // fall on the same spot and their spheres overlap. Ends of one tile 60 degrees apart
            // are a full unit from each other, far more than two radii of 0.15, and do not touch.
            ends.push_back(Node(++id, t.name + "End" + std::to_string(deg),
                                json::array({{{"type", "SphereCollider3D"}, {"isTrigger", true}, {"radius", 0.15}},
                                             {{"type", "FountainConnecter"}}}),
                                json::array(), {kStep / 2 * std::cos(a), kStep / 2 * std::sin(a), 0}));
        }
        const int tileId = ++id;
        json tile{{"id", tileId},
                  {"name", t.name},
                  {"position", {p.x, p.y, 0}},
                  {"components",
                   json::array({{{"type", "BoxCollider3D"}, {"size", {0.8, 0.8, 0.2}}},
                                {{"type", "ClickObject"}, {"clickEvent", json::array({{{"target", tileId + 1}, {"method", "ClickBlock"}}})}},
                                {{"type", "FountainBlock"}, {"id", tileId + 1}, {"StartPoint", t.start}, {"CenterPoint", t.centre},
                                 {"objWaterOff", tileId + 2}, {"objWater", tileId + 3}},
                                {{"type", "SortingGroup"}, {"sortingOrder", 4}}})},
                  {"children", ends}};
        tile["children"].push_back(Node(tileId + 2, t.name + "Dry"));
        tile["children"].push_back(Node(tileId + 3, t.name + "Wet"));
        // The tile's block, dry and wet objects took the three ids after its own, so the counter
        // skips them. With one end, the first tile uses 1001 for the end and 1002 to 1005 for
        // itself and these three; the next end gets 1006.
        id += 3;
        tiles.push_back(tile);
    }
    return tiles;
}

struct Fountain : LockBoard {
    std::vector<TileSpec> specs;
    // The base class is initialised before the member, so Tiles reads `s` before it is moved into
    // `specs`.
    explicit Fountain(std::vector<TileSpec> s)
        : LockBoard("Mini_Fountain", {{"key", "Fountain"}, {"fountainBlocks", 201}},
                    json::array({Node(200, "Board", json::array({{{"type", "FountainBlocks"}, {"id", 201}, {"fountainBase", 101}}}),
                                      Tiles(s))})),
          specs(std::move(s)) {
        Enter();
        tw.Frames(2);  // the first physics steps bring the contacts
    }
    FountainBlock& tile(const std::string& n) { return Get<FountainBlock>(n); }
    FountainBlocks& board() { return Get<FountainBlocks>("Board"); }
    // The touch goes through the board's input at the tile's centre, so it is refused whenever
    // input is off, unlike a direct call of ClickBlock. An unknown name taps nothing.
    void Tap(const std::string& n) {
        for (auto& t : specs)
            if (t.name == n) {
                const eng::Vec2 p = At(t.q, t.r);
                Down(p.x, p.y), Up(p.x, p.y);
            }
    }
    std::set<std::string> Wet() {
        std::set<std::string> wet;
        for (auto& t : specs)
            if (tile(t.name).WaterPoint) wet.insert(t.name);
        return wet;
    }
    // The angle reads from 0 up to 360, so a clockwise turn of 60 degrees shows as 300.
    float Turned(const std::string& n) { return tw.Find(n)->transform().localRotation.EulerAngles().z; }
};

// A line start, A, centre: A's straight pipe joins them; D stands apart.
std::vector<TileSpec> Line() {
    // D's end points between two neighbouring places in all six positions and never meets another
    // pipe. Turning D therefore runs a turn and a search without changing the water, while one
    // turn of A cuts the centre off.
    return {{"S", 0, 0, {0}, true}, {"A", 1, 0, {180, 0}}, {"C", 2, 0, {180}, false, true}, {"D", 0, 2, {90}}};
}
}  // namespace

TEST(Fountain, WaterRunsFromTheStartsThroughTouchingEndsOnly) {
    struct Case {
        const char* name;
        std::vector<TileSpec> tiles;
        std::set<std::string> wet;
    };
    // In the third case A's end at 0 does touch the centre, but its other end at 120 misses the
    // start's, so the water never enters A. In the ring the water reaches C both straight from A
    // and by way of B.
    const Case cases[] = {
        {"a line", Line(), {"A", "C"}},
        {"a gap", {{"S", 0, 0, {0}, true}, {"A", 1, 0, {60}}, {"C", 2, 0, {180}, false, true}}, {}},
        {"ends that miss each other", {{"S", 0, 0, {0}, true}, {"A", 1, 0, {120, 0}}, {"C", 2, 0, {180}, false, true}}, {}},
        // Two starts feed A; a start is never wet, even one fed by another.
        {"two starts", {{"S1", 0, 0, {0}, true}, {"A", 1, 0, {180, 0, 60}}, {"S2", 2, 0, {180}, true}, {"C", 1, 1, {240}, false, true}},
         {"A", "C"}},
        // A ring: each tile is reached twice and the search still ends.
        {"a ring", {{"S", 0, 0, {0}, true}, {"A", 1, 0, {180, 120, 60}}, {"B", 1, 1, {240, 180}}, {"C", 0, 1, {300, 0}, false, true}},
         {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        Fountain f(c.tiles);
        // The search is called directly, so it works on the authored layout with no tile turned.
        f.board().SearchWaterWay();
        EXPECT_EQ(f.Wet(), c.wet) << c.name;
        for (auto& t : c.tiles) {
            // A start tile is never marked wet, so it too is expected to show its dry object; the
            // wet object is tested on the centre only.
            EXPECT_EQ(f.Active(t.name + "Dry"), !f.tile(t.name).WaterPoint) << c.name << " " << t.name;
            if (t.centre) EXPECT_EQ(f.Active(t.name + "Wet"), f.tile(t.name).WaterPoint) << c.name;
        }
    }
}

TEST(Fountain, SixTapsBringATileBackAndEachTurnSnapsToItsTarget) {
    Fountain f(Line());
    for (int tap = 1; tap <= 6; ++tap) {
        f.Tap("D");
        EXPECT_TRUE(f.tile("D").IsAction);
        EXPECT_EQ(f.Get<eng::SortingGroup>("D").sortingOrder, 30);
        EXPECT_FALSE(f.cam().CanInput) << "the board ignores touches while a tile turns";
        f.tw.Seconds(1.1);
        EXPECT_FALSE(f.tile("D").IsAction);
        EXPECT_EQ(f.Get<eng::SortingGroup>("D").sortingOrder, 4);
        // The first tap gives 300 and the fifth 60; the sixth makes 360 - 360 = 0. AddAngle runs
        // down to -300 and returns to 0 at the sixth tap instead of reaching -360.
        EXPECT_NEAR(f.Turned("D"), std::fmod(360.0f - 60.0f * static_cast<float>(tap), 360.0f), 0.01f) << tap;
        EXPECT_FLOAT_EQ(f.tile("D").AddAngle, tap == 6 ? 0 : -60.0f * static_cast<float>(tap));
    }
    const eng::Quat q = f.tw.Find("D")->transform().localRotation;
    // A quaternion and its negative stand for the same rotation, so an unturned tile may have w at
    // 1 or at -1.
    EXPECT_NEAR(std::fabs(q.w), 1, 1e-4);
}

TEST(Fountain, StartTilesAndTurningTilesIgnoreTaps) {
    Fountain f(Line());
    f.tile("S").ClickBlock();
    EXPECT_FALSE(f.tile("S").IsAction);
    // ClickBlock is called directly because touches are ignored during a turn anyway, and only the
    // tile's own guard is wanted here. Had the second call counted, AddAngle would be -120.
    f.tile("D").ClickBlock();
    f.tw.Seconds(0.3);
    f.tile("D").ClickBlock();
    f.tw.Seconds(1);
    EXPECT_FLOAT_EQ(f.tile("D").AddAngle, -60);
}

TEST(Fountain, ADryCentreStopsInputAndRecordsTheClearOnceHalfASecondLater) {
    Fountain f(Line());
    // The board is won by cutting the centre off. One turn moves A's ends from 180 and 0 to 120
    // and -60, so it loses both the start and the centre.
    f.Tap("A");
    f.tw.Seconds(1.1);
    EXPECT_FALSE(f.tile("C").WaterPoint);
    EXPECT_FALSE(f.cam().CanInput);
    EXPECT_FALSE(f.tw.Logged("mini-game clear Fountain"));
    // The checks fall 1.1, 1.4 and 1.7 s after the tap, so the clear has to arrive between the
    // last two.
    f.tw.Seconds(0.3);
    EXPECT_FALSE(f.tw.Logged("mini-game clear Fountain"));
    f.tw.Seconds(0.3);
    EXPECT_TRUE(f.tw.Logged("mini-game clear Fountain"));
    EXPECT_TRUE(f.game().GameClear);
}

TEST(Fountain, AWetCentreAfterATurnGivesInputBack) {
    Fountain f(Line());
    f.Tap("D");
    f.tw.Seconds(1.1);
    EXPECT_TRUE(f.tile("C").WaterPoint);
    EXPECT_TRUE(f.cam().CanInput);
    f.tw.Seconds(1);
    EXPECT_FALSE(f.game().GameClear);
}

TEST(Fountain, AResetEndsATurnInProgress) {
    Fountain f(Line());
    f.Tap("D");
    f.tw.Seconds(0.5);
    f.game().ResetMiniGame();
    EXPECT_FALSE(f.tile("D").IsAction);
    // Together with the later tap, which ends at exactly -60, this shows that no part of the
    // broken-off turn is left in the angles.
    EXPECT_FLOAT_EQ(f.tile("D").tempAngle, 0);
    EXPECT_EQ(f.Get<eng::SortingGroup>("D").sortingOrder, 4);
    EXPECT_TRUE(f.cam().CanInput);
    f.tw.Seconds(2);
    EXPECT_NEAR(f.Turned("D"), 0, 0.01f) << "the tile no longer turns on after the reset";
    f.Tap("D");
    f.tw.Seconds(1.1);
    EXPECT_NEAR(f.Turned("D"), 300, 0.01f);
    EXPECT_FLOAT_EQ(f.tile("D").AddAngle, -60);
}

TEST(Fountain, AResetWithinTheClearsDelayCancelsIt) {
    for (bool spaceKey : {false, true}) {
        Fountain f(Line());
        // The space key resets the board only with this setting on; the HUD pass does not depend
        // on it.
        f.tw.world().settings().Set("developerShortcuts", true);
        f.Tap("A");
        // At 1.2 s the turn is over and the centre is dry, but the clear is still pending. The
        // extra second after the reset goes well past the time it was due.
        f.tw.Seconds(1.2);
        ASSERT_FALSE(f.tile("C").WaterPoint);
        if (spaceKey) f.tw.Key("space");
        else f.game().ResetMiniGame();
        f.tw.Frames(1);
        EXPECT_TRUE(f.tile("C").WaterPoint) << "all wet again";
        f.tw.Seconds(1);
        EXPECT_FALSE(f.tw.Logged("mini-game clear Fountain")) << (spaceKey ? "space" : "HUD reset");
        EXPECT_FALSE(f.game().GameClear);
        EXPECT_TRUE(f.cam().CanInput);
    }
}

TEST(Fountain, TheSpaceKeyDoesNothingUnlessShortcutsAreOn) {
    Fountain f(Line());
    // D is used because its turn leaves the centre wet, so no clear can interfere. A reset would
    // bring AddAngle back to 0.
    f.Tap("D");
    f.tw.Seconds(1.1);
    f.tw.Key("space");
    f.tw.Frames(1);
    EXPECT_FLOAT_EQ(f.tile("D").AddAngle, -60);
}

TEST(Fountain, AfterLeavingTheNextSearchSeesOnlyTheContactsOfTheRestoredBoard) {
    // A joins S to the centre only after one turn.
    Fountain f({{"S", 0, 0, {0}, true}, {"A", 1, 0, {240, 60}}, {"C", 2, 0, {180}, false, true}, {"D", 0, 2, {90}}});
    f.Tap("A");
    f.tw.Seconds(1.1);
    ASSERT_TRUE(f.tile("C").WaterPoint);
    f.Leave();  // A goes back to its start while hidden
    f.Enter();
    // D's turn serves only to start a new search. If contacts of the turned A had survived the
    // time it was hidden, A and the centre would come out wet.
    f.Tap("D");
    f.tw.Seconds(1.1);
    EXPECT_FALSE(f.tile("A").WaterPoint);
    EXPECT_FALSE(f.tile("C").WaterPoint);
}

TEST(Fountain, ABoardWithoutCentreOrStartIsInert) {
    for (const char* which : {"centre", "start"}) {
        std::vector<TileSpec> tiles = Line();
        // Index 2 is the centre C and index 0 the start S in the list that Line returns.
        if (std::string(which) == "centre") tiles[2].centre = false;
        else tiles[0].start = false;
        Fountain f(tiles);
        EXPECT_TRUE(f.game().IsInert()) << which;
        EXPECT_TRUE(f.tw.Logged(std::string(which) == "centre" ? "no centre tile" : "start tiles")) << which;
        f.Tap("A");
        f.tw.Seconds(2);
        EXPECT_FLOAT_EQ(f.tile("A").AddAngle, 0) << which;
    }
}
