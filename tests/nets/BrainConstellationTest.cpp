// The star chart: which orders of activation complete which nodes, the length
// of an activation and its tap lock, a reset in the middle of one, and the
// load check of the authored lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/SpriteEffects.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "minigames/connection/nets/Mini_BrainConstellation.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;

namespace {
// A node's place in the vector is its number, and `near` refers to other nodes by that number.
// `maxCount` is both the lights it needs and the lights and glows built for it.
struct NodeSpec {
    int maxCount;
    std::vector<int> near;
};

// Node i at x = -4 + 2i: its lights, glows and rails are children; its own
// rail slides right when its tween plays.
json Nodes(const std::vector<NodeSpec>& specs) {
    json nodes = json::array();
    for (size_t i = 0; i < specs.size(); ++i) {
        // Each node owns a block of 100 ids: lights from +10, glows from +20, rails from +40 and
        // its own rail at +60, so node 2's second rail is 1241. More than ten lights would run
        // into the glow ids.
        const int id = 1000 + 100 * static_cast<int>(i);
        const std::string n = std::to_string(i);
        json small = json::array(), big = json::array(), rails = json::array(), children = json::array();
        for (int k = 0; k < specs[i].maxCount; ++k) {
            small.push_back(id + 10 + k), big.push_back(id + 20 + k);
            children.push_back(Node(id + 10 + k, "Small" + n + "_" + std::to_string(k)));
            children.push_back(Node(id + 20 + k, "Big" + n + "_" + std::to_string(k),
                                    json::array({{{"type", "SpriteRenderer"}}})));
        }
        for (size_t k = 0; k < specs[i].near.size(); ++k) {
            // One rail is made per neighbour, in the order of `near`. The load check reports lists
            // whose lengths disagree, so both must grow together.
            rails.push_back(id + 40 + static_cast<int>(k));
            children.push_back(Node(id + 40 + static_cast<int>(k), "Rail" + n + "_" + std::to_string(k)));
        }
        children.push_back(Node(id + 60, "OwnRail" + n,
                                json::array({{{"type", "SpriteRenderer"}, {"color", {0.9, 0.8, 0.5, 1}}},
                                             {{"type", "TweenAnimation"}, {"kind", "LocalMove"}, {"endValue", {1, 0, 0}},
                                              {"duration", 1}, {"ease", "Linear"}, {"autoPlay", false}}})));
        // The click event passes the node's index to the dispatcher's ClickCheck. Tests patch this
        // JSON by position: the click event is in component 1 and the Constellation is component
        // 2, so a change in the order of components breaks them.
        json node = Button(id, "Node" + n, -4.0f + 2 * static_cast<float>(i), 0, 151, "ClickCheck", static_cast<int>(i),
                           json::array({{{"type", "Constellation"},
                                         {"routine", 151},
                                         {"smallLight", small},
                                         {"bigLight", big},
                                         {"listRail", rails},
                                         {"nearCount", specs[i].near},
                                         {"rail", id + 60},
                                         {"maxCount", specs[i].maxCount}},
                                        {{"type", "SpriteOutline"}, {"enabled", false}}}));
        node["children"] = children;
        nodes.push_back(node);
    }
    return nodes;
}

// Id 151 ties the board together: the game, every node and every button refer to the dispatcher by
// it, while the dispatcher finds the nodes through their parent, object 200. The board is already
// entered when the constructor ends.
struct Chart : LockBoard {
    explicit Chart(const std::vector<NodeSpec>& specs)
        : LockBoard("Mini_BrainConstellation", {{"key", "Stars"}, {"routine", 151}},
                    json::array({Node(150, "Dispatcher",
                                      json::array({{{"type", "ConstellationRoutine"}, {"id", 151}, {"constellObj", 200}}})),
                                 Node(200, "Nodes", json::array(), Nodes(specs))})) {
        Enter();
    }
    Constellation& node(int i) { return Get<Constellation>("Node" + std::to_string(i)); }
    ConstellationRoutine& dispatcher() { return Get<ConstellationRoutine>("Dispatcher"); }
    // The x position repeats the layout formula in Nodes, and the two must change together.
    void Tap(int i) { Down(-4.0f + 2 * i, 0), Up(-4.0f + 2 * i, 0); }
    // Taps node i and lets its activation run to its end.
    void Activate(int i) {
        Tap(i);
        // An activation takes 2.3 s plus half a second per neighbour, and 0.1 s is added to be
        // past its end. With two neighbours that makes 3.4 s.
        tw.Seconds(2.3 + 0.5 * static_cast<double>(node(i).nearCount.size()) + 0.1);
    }
    bool Outlined(int i) { return tw.Find("Node" + std::to_string(i))->GetComponent<eng::SpriteOutline>()->Enabled(); }
};
}  // namespace

TEST(BrainConstellation, ANodeCompletesWithOneLightPerNeighbourActivatedAfterIt) {
    // Node 0 needs three lights and has neighbours 1 and 2; they need one each.
    const std::vector<NodeSpec> star{{3, {1, 2}}, {1, {0}}, {1, {0}}};
    struct Case {
        std::vector<int> order;
        std::vector<int> lights;  // nowCount of each node afterwards
        bool clear;
    };
    // In the first case node 0 takes its own light, then nodes 1 and 2 each give it one more as
    // they are activated, which makes 3. In the third, node 1 runs while node 0 is still inactive,
    // so node 0 ends with its own light and node 2's, which is 2 of 3 and no clear.
    const Case cases[] = {
        {{0, 1, 2}, {3, 1, 1}, true},
        {{0, 2, 1}, {3, 1, 1}, true},
        {{1, 0, 2}, {2, 1, 1}, false},  // node 1 came before node 0: node 0 misses its light
        {{1, 2, 0}, {1, 1, 1}, false},  // node 0 last: only its own light
        {{0, 1}, {2, 1, 0}, false},
        {{0, 0, 1, 1, 2}, {3, 1, 1}, true},  // a second tap on an activated node does nothing
    };
    for (const Case& c : cases) {
        // A new chart for each case keeps lights and activated nodes from carrying over.
        Chart chart(star);
        for (int i : c.order) chart.Activate(i);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(chart.node(i).nowCount, c.lights[i]) << "node " << i;
        EXPECT_EQ(chart.game().GameClear, c.clear);
        EXPECT_EQ(chart.tw.Logged("mini-game clear Stars"), c.clear);
    }
}

TEST(BrainConstellation, ALoneNodeWithOneLightIsCompleteAfterItsOwnActivation) {
    // With no neighbours there is nothing to wait for, so the node's own light fills its count of
    // one and clears the whole board.
    Chart chart({{1, {}}});
    chart.Activate(0);
    EXPECT_TRUE(chart.node(0).gameClear);
    EXPECT_TRUE(chart.game().GameClear);
    EXPECT_TRUE(chart.Active("Small0_0"));
}

TEST(BrainConstellation, AnActivationTakesItsTimeAndLocksTapsMeanwhile) {
    Chart chart({{2, {1, 2}}, {2, {0}}, {1, {0}}});
    chart.Tap(0);
    // The lock sits in the dispatcher that all nodes share, which is why node 0's run also refuses
    // a tap on node 1.
    EXPECT_TRUE(chart.dispatcher().clickCheck);
    EXPECT_TRUE(chart.Outlined(0));
    // Node 0 runs for 3.3 s. This stops at 3.1 s, inside the run, and the later 0.3 s reaches 3.4
    // s, just after it.
    chart.tw.Seconds(2.3 + 0.5 * 2 - 0.2);
    chart.Tap(1);  // refused: node 0 still runs
    EXPECT_FALSE(chart.node(1).startSet);
    EXPECT_TRUE(chart.dispatcher().clickCheck);
    chart.tw.Seconds(0.3);
    EXPECT_FALSE(chart.dispatcher().clickCheck);
    EXPECT_FALSE(chart.Outlined(0));
    EXPECT_FALSE(chart.Active("Rail0_1"));
    chart.Tap(1);
    EXPECT_TRUE(chart.node(1).startSet);
}

TEST(BrainConstellation, AResetMidActivationLeavesNothingLitAndTheNextActivationRestartsTheRail) {
    Chart chart({{3, {1, 2}}, {1, {0}}, {1, {0}}});
    // Node 1 is finished first, so the reset has to put out the light of a completed node as well
    // as the state of a running one.
    chart.Activate(1);
    chart.Tap(0);
    chart.tw.Seconds(2.3 + 0.2);  // node 0 visits node 1 along its first rail
    ASSERT_TRUE(chart.Active("Rail0_0"));
    ASSERT_TRUE(chart.Outlined(1));
    chart.game().ResetMiniGame();
    for (const char* name : {"Rail0_0", "Rail0_1", "Small0_0", "Big0_0", "Small1_0"}) EXPECT_FALSE(chart.Active(name)) << name;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(chart.Outlined(i)) << "node " << i;
    EXPECT_FALSE(chart.dispatcher().clickCheck);
    EXPECT_EQ(chart.node(0).nowCount, 0);
    EXPECT_FLOAT_EQ(chart.Pos("OwnRail0").x, -4);
    // About 0.8 s of the run was left at the reset, so 3 s is long enough for a routine that had
    // survived to show itself.
    chart.tw.Seconds(3);
    EXPECT_FALSE(chart.Active("Small0_0")) << "the stopped activation lights nothing later";
    EXPECT_FLOAT_EQ(chart.Pos("OwnRail0").x, -4) << "the rail's tween was stopped too";

    chart.Tap(0);
    chart.tw.Seconds(0.5);
    // The rail's tween is linear and moves one unit in one second, so half a second from -4 gives
    // -3.5. The tolerance allows for the length of a frame.
    EXPECT_NEAR(chart.Pos("OwnRail0").x, -3.5, 0.05) << "restarted from its beginning";
    // This is 2.9 s into a run of 3.3 s: the node has its own light before it is done with its
    // neighbours.
    chart.tw.Seconds(2.4);
    EXPECT_EQ(chart.node(0).nowCount, 1);
}

TEST(BrainConstellation, LeavingResetsButTheRecordedClearStays) {
    Chart chart({{1, {}}});
    chart.Activate(0);
    ASSERT_TRUE(chart.game().GameClear);
    // Leaving and entering again is enough to unset the clear flag, the node's start and its
    // light, with no call to ResetMiniGame.
    chart.Leave();
    chart.Enter();
    EXPECT_FALSE(chart.game().GameClear);
    EXPECT_FALSE(chart.node(0).startSet);
    EXPECT_FALSE(chart.Active("Small0_0"));
}

TEST(BrainConstellation, MalformedListsAreLoggedAndTheBoardIsInert) {
    struct Case {
        std::vector<NodeSpec> specs;
        json patch;  // applied to node 0's Constellation
        std::string problem;
    };
    // Each patch breaks one rule and leaves the others alone: a neighbour index must exist, there
    // must be one rail per neighbour, and both light lists must hold `maxCount` entries. In the
    // second case the neighbours are emptied while node 0 keeps its one rail; in the last, two
    // lights are wanted but only glow 1020 is listed.
    const Case cases[] = {
        {{{1, {1}}, {1, {0}}}, {{"nearCount", {5}}}, "nearCount 5 is no node"},
        {{{1, {1}}, {1, {0}}}, {{"nearCount", json::array()}}, "listRail"},
        {{{1, {}}}, {{"maxCount", 2}}, "smallLight"},
        {{{2, {}}}, {{"bigLight", {1020}}}, "bigLight"},
    };
    for (const Case& c : cases) {
        json nodes = Nodes(c.specs);
        // The patch comes after Nodes has run because Nodes derives the lists from the spec and
        // would always make them agree.
        nodes[0]["components"][2].update(c.patch);
        LockBoard board("Mini_BrainConstellation", {{"key", "Stars"}, {"routine", 151}},
                        json::array({Node(150, "Dispatcher",
                                          json::array({{{"type", "ConstellationRoutine"}, {"id", 151}, {"constellObj", 200}}})),
                                     Node(200, "Nodes", json::array(), nodes)}));
        board.Enter();
        EXPECT_TRUE(board.game().IsInert()) << c.problem;
        EXPECT_TRUE(board.tw.Logged(c.problem)) << c.problem;
        board.Down(-4, 0), board.Up(-4, 0);
        board.tw.Seconds(3);
        EXPECT_FALSE(board.Get<Constellation>("Node0").startSet);
    }
}

TEST(BrainConstellation, AButtonNamingNoNodeMakesTheBoardInert) {
    json nodes = Nodes({{1, {}}});
    // There is a single node, so 0 is the only valid argument and 4 points past the end.
    nodes[0]["components"][1]["clickEvent"][0]["arg"] = 4;
    LockBoard board("Mini_BrainConstellation", {{"key", "Stars"}, {"routine", 151}},
                    json::array({Node(150, "Dispatcher",
                                      json::array({{{"type", "ConstellationRoutine"}, {"id", 151}, {"constellObj", 200}}})),
                                 Node(200, "Nodes", json::array(), nodes)}));
    board.Enter();
    EXPECT_TRUE(board.game().IsInert());
    EXPECT_TRUE(board.tw.Logged("names no node"));
}
