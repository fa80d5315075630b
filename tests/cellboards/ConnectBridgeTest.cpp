// The sliding bridge: the root search and the slide choice as tables, a
// tap's slide and its lock, the check that stays solved until a reset, a
// covered root forgotten across a visit, and the load check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/connection/cellboards/BridgeSearch.h"
#include "minigames/connection/cellboards/Mini_ConnectBridge.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;

namespace {
std::vector<bool> Cover(std::vector<int> cells) {
    std::vector<bool> c(kBridgeRoots, false);
    for (int i : cells) c[static_cast<size_t>(i)] = true;
    return c;
}

TEST(BridgeSearch, AChainOfCoveredRootsFromThirtyOneToEitherGoalIsAPathAndNothingElse) {
    struct Case {
        const char* what;
        std::vector<int> covered;
        bool path;
    };
    const Case cases[] = {
        {"along row 3, then down to 32", {31, 30, 29, 28, 27, 26, 25, 24, 32}, true},
        {"down to row 5 and along it to 40", {31, 39, 47, 46, 45, 44, 43, 42, 41, 40}, true},
        {"everything but 31", {32, 40, 30, 29, 28, 27, 26, 25, 24, 33, 34}, false},
        {"a gap in the row", {31, 30, 29, 27, 26, 25, 24, 32}, false},
        {"31 to 32 is a row end, not a step", {31, 32}, false},
        {"the wrap from 39 to 40 is no step", {31, 39, 40}, false},
        {"a goal alone", {32, 40}, false},
        {"up and round", {31, 23, 22, 21, 20, 19, 18, 17, 16, 24, 32}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(BridgePathExists(Cover(c.covered)), c.path) << c.what;
    EXPECT_FALSE(BridgePathExists(std::vector<bool>(47, true))) << "a short cover list finds nothing";
}

TEST(BridgeSearch, ATileSlidesToTheFirstFreeOfUpDownLeftRightAndNeverAcrossARowEnd) {
    struct Case {
        const char* what;
        std::vector<int> freePlaces;
        int from;
        int want;
    };
    // Twelve places, four to a row.
    const Case cases[] = {
        {"only the right one free", {6}, 5, 6},  {"only the one below", {9}, 5, 9},   {"up before down", {1, 9}, 5, 1},
        {"down before left", {9, 4}, 5, 9},      {"left before right", {4, 6}, 5, 4}, {"none free", {}, 5, -1},
        {"left of a row's first is the row above's last", {3}, 4, -1},
        {"right of a row's last is the next row's first", {8}, 7, -1},
        {"above the top row", {}, 1, -1},
    };
    for (const Case& c : cases) {
        std::vector<bool> free(12, false);
        for (int f : c.freePlaces) free[static_cast<size_t>(f)] = true;
        EXPECT_EQ(BridgeSlideTarget(free, c.from, 4), c.want) << c.what;
    }
}

// Eight places (two rows of four, 2 units apart) under "Places"; tiles "T<i>" on the listed places,
// each with a bridge piece behind it; 48 roots under "Roots", root <r> placed on place <p> for each pair in `onPlace`.
json BridgeChildren(std::vector<int> tilePlaces, std::vector<std::pair<int, int>> onPlace, int roots = 48) {
    auto placePos = [](int p) { return eng::Vec3{-3.0f + 2.0f * static_cast<float>(p % 4), p < 4 ? 1.0f : -1.0f, 0}; };
    json places = json::array(), tiles = json::array(), rootNodes = json::array();
    for (int p = 0; p < 8; ++p)
        places.push_back(Node(1000 + p, "Place" + std::to_string(p), json::array({{{"type", "BridgePlaceInfo"}, {"WoodTileObj", 200}}}),
                              json::array(), placePos(p)));
    for (size_t i = 0; i < tilePlaces.size(); ++i) {
        const int id = 2000 + 10 * static_cast<int>(i);
        json tile{{"type", "BridgeMoveTile"}, {"id", id + 1}, {"woodTileObj", 100}, {"woodMoveObj", 200}, {"startCount", tilePlaces[i]}};
        // Deep, so it reaches every root stacked behind its place.
        json piece = Node(id + 2, "Piece" + std::to_string(i),
                          json::array({{{"type", "BoxCollider3D"}, {"isTrigger", true}, {"size", {0.3, 0.3, 20}}}}), json::array(), {0, 0, 0.5f});
        json t = Piece(id, "T" + std::to_string(i), 0, 0, json::array({tile}));
        const eng::Vec3 pos = placePos(tilePlaces[i]);
        t["position"] = {pos.x, pos.y, 0};
        t["children"] = json::array({piece});
        tiles.push_back(t);
    }
    for (int r = 0; r < roots; ++r) {
        eng::Vec3 pos{50.0f + static_cast<float>(r), 50, 0.5f};
        // Roots on one place stand one behind another, apart, so they never touch each other.
        float depth = 1;
        for (auto [root, place] : onPlace) {
            if (root == r) pos = placePos(place) + eng::Vec3{0, 0, depth};
            depth += 0.4f;
        }
        rootNodes.push_back(Node(3000 + r, "Root" + std::to_string(r),
                                 json::array({{{"type", "BoxCollider3D"}, {"isTrigger", true}, {"size", {0.3, 0.3, 0.3}}}, {{"type", "BridgeRootCheck"}}}),
                                 json::array(), pos));
    }
    return json::array({Node(100, "Places", json::array(), places), Node(200, "Tiles", json::array(), tiles),
                        Node(300, "Roots", json::array({{{"type", "BridgeClearCheck"}, {"id", 301}, {"rootObj", 300}}}), rootNodes)});
}

struct BridgeBoard : LockBoard {
    explicit BridgeBoard(std::vector<int> tilePlaces, std::vector<std::pair<int, int>> onPlace = {}, int roots = 48)
        : LockBoard("Mini_ConnectBridge", {{"key", "Bridge"}, {"tileObj", 200}, {"placeObj", 100}, {"rootClearCheck", 301}},
                    BridgeChildren(std::move(tilePlaces), std::move(onPlace), roots)) {
        Enter();
        tw.Seconds(0.1);
    }
    BridgeMoveTile& tile(int i) { return Get<BridgeMoveTile>("T" + std::to_string(i)); }
    bool Covered(int r) { return Get<BridgeRootCheck>("Root" + std::to_string(r)).colCheck; }
};
}  // namespace

TEST(ConnectBridge, ATapSlidesTheTileToItsFreeNeighbourInHalfASecondAndLocksEveryTileMeanwhile) {
    // Tiles on places 0, 1 and 4: T1's free neighbours are 5 (down) and 2 (right); down comes first.
    BridgeBoard b({0, 1, 4});
    b.tile(1).MovePossibleCheck();
    EXPECT_EQ(b.tile(1).startCount, 5);
    EXPECT_TRUE(b.tile(0).clickCheck) << "every tile locked during the slide";
    b.tile(0).MovePossibleCheck();
    EXPECT_EQ(b.tile(0).startCount, 0) << "a tap during a slide does nothing";
    b.tw.Seconds(0.3);
    EXPECT_GT(b.Pos("T1").y, -1.0f) << "still on its way";
    EXPECT_FALSE(b.Get<BridgePlaceInfo>("Place5").tileCheck) << "occupancy is read only when the slide ends";
    b.tw.Seconds(0.3);
    EXPECT_NEAR(b.Pos("T1").x, -1, 1e-4);
    EXPECT_NEAR(b.Pos("T1").y, -1, 1e-4);
    EXPECT_TRUE(b.Get<BridgePlaceInfo>("Place5").tileCheck);
    EXPECT_FALSE(b.Get<BridgePlaceInfo>("Place1").tileCheck);
    EXPECT_FALSE(b.tile(0).clickCheck);
}

TEST(ConnectBridge, ATileWithNoFreeNeighbourStaysAndEveryTileIsTappableAtOnce) {
    BridgeBoard b({0, 1, 4, 5, 2, 6});  // T0 on place 0: right 1 and below 4 taken
    b.tile(0).MovePossibleCheck();
    EXPECT_EQ(b.tile(0).startCount, 0);
    EXPECT_FALSE(b.tile(0).clickCheck);
    EXPECT_FALSE(b.tile(3).clickCheck);
    EXPECT_NEAR(b.Pos("T0").x, -3, 1e-4);
}

// The chain 31, 30, ..., 24, 32, every root of it lying on place `p`.
std::vector<std::pair<int, int>> ChainOn(int p) {
    std::vector<std::pair<int, int>> out;
    for (int r : {31, 30, 29, 28, 27, 26, 25, 24, 32}) out.push_back({r, p});
    return out;
}

TEST(ConnectBridge, ASolvedCheckStaysSolvedUntilTheBoardResets) {
    BridgeBoard b({0}, ChainOn(0));
    ASSERT_TRUE(b.Covered(31));
    EXPECT_TRUE(b.Check());
    b.tile(0).MovePossibleCheck();  // down to place 4, off the chain
    b.tw.Seconds(0.7);
    ASSERT_FALSE(b.Covered(31));
    EXPECT_TRUE(b.Check()) << "found once, it stays found";
    b.game().ResetMiniGame();
    b.tw.Seconds(0.1);
    EXPECT_TRUE(b.Covered(31)) << "the tile is back on the chain";
    b.tile(0).MovePossibleCheck();
    b.tw.Seconds(0.7);
    EXPECT_FALSE(b.Check()) << "the reset forgot the old find";
}

TEST(ConnectBridge, ARootCoveredWhenLeavingReadsUncoveredOnTheNextVisit) {
    BridgeBoard b({0}, ChainOn(4));
    ASSERT_FALSE(b.Covered(31));
    b.tile(0).MovePossibleCheck();  // onto place 4, over the chain
    b.tw.Seconds(0.7);
    ASSERT_TRUE(b.Covered(31));
    b.Leave();  // the reset sends the tile home while the roots are hidden
    b.Enter();
    b.tw.Seconds(0.1);
    EXPECT_FALSE(b.Covered(31));
    EXPECT_FALSE(b.Check()) << "no pass on the reset board";
}

TEST(ConnectBridge, AMalformedBoardOpensInert) {
    struct Case {
        const char* what;
        std::vector<int> tiles;
        int roots;
    };
    const Case cases[] = {{"47 roots", {0}, 47}, {"a tile on no place", {9}, 48}};
    for (const Case& c : cases) {
        BridgeBoard b(c.tiles, ChainOn(0), c.roots);
        EXPECT_TRUE(b.game().IsInert()) << c.what;
        b.tile(0).MovePossibleCheck();
        EXPECT_FALSE(b.tile(0).clickCheck) << c.what;
        EXPECT_EQ(b.tile(0).startCount, c.tiles[0]) << c.what;
    }
}
