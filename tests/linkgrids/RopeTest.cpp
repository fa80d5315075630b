// The rope board on scene objects: drawing by touch through the board's
// camera, stages in order, the stage kept across a reset, the clear after the
// last stage, and the load check.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "minigames/BoardInRoom.h"
#include "minigames/connection/linkgrids/Mini_Rope.h"

using namespace qmhtest;

namespace {
// Stage s holds one row of posts written as in the rules test ('.' plain, a
// digit a drag post of that colour) on a one-unit grid: posts two cells
// apart, centred on the screen, so post i stands at x = 2i - (n - 1), y = 0.
json Pictures(const std::string& kind, int n) {
    // The index in the list is the colour or picture number, so picture 2 of kind "Rope" is
    // "Graphic/Test/Rope2", the name a test can compare with a sprite.
    json out = json::array();
    for (int i = 0; i < n; ++i) out.push_back("Graphic/Test/" + kind + std::to_string(i));
    return out;
}
// Every id is an offset from base, so the references between components can be written before the
// nodes they name are built. Stage 0 starts at 1000 and stage 1 at 1500. Posts take base + 100 +
// 10i and ropes start at base + 200, so a row may hold at most ten posts before ids collide.
json StageNode(int s, const std::string& row, int colours = 3) {
    const int base = 1000 + 500 * s, n = static_cast<int>(row.size());
    const std::string tag = std::to_string(s);
    json posts = json::array(), ropes = json::array(), nodes = json::array();
    for (int i = 0; i < n; ++i) {
        const int id = base + 100 + 10 * i;
        // Each event goes to id + 1, the RopeBlock on the same object as the collider, so a touch
        // on a post reaches that post's own block.
        auto call = [&](const char* m) { return json::array({{{"target", id + 1}, {"method", m}}}); };
        json comps = json::array({{{"type", "RopeBlock"}, {"id", id + 1}, {"objConnect", id + 2}, {"objPushBack", id + 3}},
                                  {{"type", "BoxCollider3D"}, {"size", {1, 1, 1}}},
                                  {{"type", "ClickObject"},
                                   {"pressEvent", call("PressBlock")},
                                   {"overEvent", call("OverBlock")},
                                   {"releaseEvent", call("ReleaseBlock")}}});
        const std::string name = "P" + tag + std::to_string(i);
        posts.push_back(Node(id, name, comps,
                             json::array({Node(id + 2, name + "Corner", json::array({{{"type", "SpriteRenderer"}}})),
                                          Node(id + 3, name + "Mark")}),
                             {2.0f * i + 0.5f, 0.5f, 0}));
        json node{{"type", "RopeBridge"}};
        // Both assignments hang on the one condition through the comma. A plain post's node
        // carries neither field, while '2' gives a drag point with colour index 2.
        if (row[i] != '.') node["DragPoint"] = true, node["linkImage"] = row[i] - '0';
        nodes.push_back(Node(base + 300 + i, "N" + tag + std::to_string(i), json::array({node}), json::array(),
                             {2.0f * i + 0.5f, 0.5f, 0}));
        // A rope lies in the cell between post i and post i + 1, so a row of n posts has n - 1
        // ropes and the last post adds none.
        if (i + 1 < n)
            ropes.push_back(Node(base + 200 + 2 * i, "R" + tag + std::to_string(i),
                                 json::array({{{"type", "SpriteRenderer"}, {"id", base + 201 + 2 * i}}, {{"type", "LinkRope"}}}),
                                 json::array(), {2.0f * i + 1.5f, 0.5f, 0}));
    }
    posts.push_back(Node(base + 20, "Links" + tag,
                         json::array({{{"type", "LinkGrid"}, {"id", base + 21}, {"stageGrid", base + 12},
                                       {"linkImage", Pictures("Rope", colours)}}}),
                         ropes));
    posts.push_back(Node(base + 30, "Level" + tag, json::array({{{"type", "RopeLevel"}, {"id", base + 31}, {"stageGrid", base + 12}}}),
                         nodes));
    // The grid's offset centres the row. With four posts it is -3.5, so post 1 at local 2.5 lands
    // at x = -1. The half units put posts and ropes in the middle of their one-unit cells. Corner
    // pictures come four to a colour.
    json grid = Node(base + 10, "Grid" + tag,
                     json::array({{{"type", "GridLayout"}, {"id", base + 12}, {"cellSize", {1, 1, 0}}},
                                  {{"type", "RopeGrid"}, {"id", base + 11}, {"stageGrid", base + 12}, {"linkGrid", base + 21},
                                   {"ropeLevel", base + 31}, {"connectImage", Pictures("Corner", 4 * colours)}}}),
                     posts, {-(2.0f * n - 1) / 2, -0.5f, 0});
    // 101 is the id PlayBoardInRoom gives the board component, so the stage's reference back to
    // its board resolves there too.
    return Node(base, "Stage" + tag, json::array({{{"type", "RopeStage"}, {"id", base + 1}, {"ropeGrid", base + 11}, {"ropeBase", 101}}}),
                json::array({grid}));
}
json RopeGame(int stages) {
    json list = json::array();
    // 1001 + 500 * s is base + 1 in StageNode, the RopeStage component and not its object. The
    // list order is the order of play.
    for (int s = 0; s < stages; ++s) list.push_back(1001 + 500 * s);
    return {{"key", "Ropes"}, {"ropeStages", list}};
}
// The rows differ in length and colour, so a test must pass DrawRow 3 for stage 0 and 4 for stage
// 1.
json Stages() { return json::array({StageNode(0, "1.1"), StageNode(1, "2..2")}); }

struct RopeBoard : LockBoard {
    explicit RopeBoard(json children = Stages(), json game = RopeGame(2)) : LockBoard("Mini_Rope", game, children) { Enter(); }
    Mini_Rope& rope() { return board<Mini_Rope>(); }
    // A drag by touch over the posts of one row, from post `from` to post `to`.
    void DrawRow(int n, int from, int to, bool lift = true) {
        // The same formula as the layout in StageNode: for n = 4 the posts are at -3, -1, 1 and 3.
        // A wrong n would make the finger miss the posts.
        auto x = [n](int i) { return 2.0f * i - (n - 1); };
        Down(x(from), 0);
        // The finger stops at every post on the way, in either direction, instead of jumping to
        // the end. From 3 to 0 it visits 2, 1 and 0.
        for (int i = from; i != to;) {
            i += to > from ? 1 : -1;
            MoveTo(x(i), 0);
        }
        if (lift) Up(x(to), 0);
    }
    bool Shown(const std::string& name) { return Active(name); }
};
}  // namespace

TEST(Rope, StagesArePlayedInOrderAndLeavingKeepsTheStageReached) {
    RopeBoard b;
    EXPECT_TRUE(b.Shown("Stage0"));
    EXPECT_FALSE(b.Shown("Stage1"));
    // Both ends of "1.1" are drag posts of colour 1, so this single drag solves stage 0 and moves
    // the board on.
    b.DrawRow(3, 0, 2);
    EXPECT_EQ(b.rope().currentLevel, 1);
    EXPECT_FALSE(b.Shown("Stage0"));
    EXPECT_TRUE(b.Shown("Stage1"));

    // Half a rope on stage 1, then leave: the rope goes, the stage stays.
    b.DrawRow(4, 0, 2, false);
    // The first digit is the stage and the second the place in the row: R10 is the rope between
    // posts 0 and 1 of stage 1, and P11Mark belongs to its post 1.
    EXPECT_TRUE(b.Shown("R10"));
    EXPECT_TRUE(b.Shown("P11Mark"));
    b.Leave();
    b.Up(1, 0);  // the finger leaves the glass while the board is hidden
    b.Enter();
    EXPECT_EQ(b.rope().currentLevel, 1);
    EXPECT_TRUE(b.Shown("Stage1"));
    EXPECT_FALSE(b.Shown("R10"));
    EXPECT_FALSE(b.Shown("P11Mark"));
    EXPECT_FALSE(b.rope().GameClear);

    // Drawn from right to left this time, so a rope may start at either drag post. It also shows
    // that the abandoned drag does not block a new one.
    b.DrawRow(4, 3, 0);
    // The level now equals the number of stages, one past the last index, which is how a finished
    // board reads.
    EXPECT_EQ(b.rope().currentLevel, 2);
    EXPECT_TRUE(b.rope().GameClear);
    EXPECT_TRUE(b.tw.Logged("mini-game clear Ropes"));
    EXPECT_TRUE(b.Shown("Stage1")) << "the last stage stays in view";
    // R11 joins the two plain posts of "2..2". They have no colour of their own, so the picture
    // comes from the drag post the rope started at.
    EXPECT_EQ(b.Get<eng::SpriteRenderer>("R11").sprite, "Graphic/Test/Rope2");
}

TEST(Rope, ALiftOffADragPostDiscardsTheRopeAndAPressAloneLeavesTheDragOpen) {
    RopeBoard b(json::array({StageNode(0, "1..1")}), RopeGame(1));
    b.DrawRow(4, 0, 2);  // lifted on a plain post
    EXPECT_FALSE(b.Shown("R00"));
    EXPECT_FALSE(b.Shown("R01"));
    EXPECT_FALSE(b.Shown("P01Mark"));

    // Pressed and lifted without a move: no post hears the lift.
    b.Down(-3, 0);
    b.Up(-3, 0);
    EXPECT_TRUE(b.Shown("P00Mark"));
    // The drag is still open although the finger is up, because the press alone set it and nothing
    // closed it.
    EXPECT_TRUE(b.Get<RopeGrid>("Grid0").field.IsCanDrag());
    // The next press ends it first.
    b.Down(3, 0);
    EXPECT_FALSE(b.Shown("P00Mark"));
    EXPECT_TRUE(b.Shown("P03Mark"));
    b.MoveTo(1, 0);
    b.MoveTo(-1, 0);
    b.MoveTo(-3, 0);
    b.Up(-3, 0);
    EXPECT_TRUE(b.rope().GameClear);
    for (const char* r : {"R00", "R01", "R02"}) EXPECT_TRUE(b.Shown(r)) << r;
    EXPECT_FALSE(b.Shown("P01Corner")) << "a straight rope shows no corner";
}

TEST(RopeInRoom, AStageClearAfterTheLastOneOnlyClearsAgainAndRecordsNothing) {
    RoomGame g;
    Stage* stage = PlayBoardInRoom(g, "Mini_Rope", RopeGame(2), Stages());
    // The events are called on the blocks directly, without touch, so the test depends only on the
    // order press, over, release.
    auto post = [&](const std::string& name) { return g.tw.Find(name)->GetComponent<RopeBlock>(); };
    auto draw = [&](int s, int n) {
        const std::string tag = std::to_string(s);
        post("P" + tag + "0")->PressBlock();
        for (int i = 1; i < n; ++i) post("P" + tag + std::to_string(i))->OverBlock();
        post("P" + tag + std::to_string(n - 1))->ReleaseBlock();
    };
    draw(0, 3);
    draw(1, 4);
    auto& game = *g.tw.Find("Mini")->GetComponent<Mini_Rope>();
    ASSERT_TRUE(stage->IsMiniGameClear("Ropes"));
    for (int again = 0; again < 2; ++again) {
        // No stage follows, so the board has to stay on stage 1 with the level at 2, neither
        // counting on to 3 nor reaching past the stage list.
        draw(1, 4);  // the committed rope is taken up and drawn again
        EXPECT_EQ(game.currentLevel, 2);
        EXPECT_EQ(game.currentRopeStage.get(), g.tw.Find("Stage1")->GetComponent<RopeStage>());
        EXPECT_TRUE(g.tw.Find("Stage1")->ActiveSelf());
        EXPECT_TRUE(game.GameClear);
    }
    const std::vector<std::string> saved = g.Saved();
    // Stage 1 was solved three times in all, yet the save holds one line for the clear.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "MiniGameClear,Ropes"), 1);
}

TEST(Rope, AMalformedBoardIsLoggedAndOpensInert) {
    struct Case {
        const char* what;
        json children;
        json game;
        const char* logged;
    };
    json stray = Stages();
    // Child 0 of the stage is its grid, whose children are three posts, then Links, then Level at
    // index 4. The stray node sits in cell 7, while the posts are in cells 0, 2 and 4.
    stray[0]["children"][0]["children"][4]["children"].push_back(
        Node(1390, "Stray", json::array({{{"type", "RopeBridge"}}}), json::array(), {7.5f, 0.5f, 0}));
    json deep = Stages();
    // The holder puts one extra level between stage 1 and its grid. All ids still resolve, so only
    // the parent check can catch it.
    deep[1]["children"] = json::array({Node(1990, "Holder", json::array(), deep[1]["children"])});
    const Case cases[] = {
        {"no stage", Stages(), {{"key", "Ropes"}}, "rope stages"},
        {"a node on no post", stray, RopeGame(2), "has no post"},
        {"a colour without pictures", json::array({StageNode(0, "1.1"), StageNode(1, "2.2", 2)}), RopeGame(2),
         "colour 2 has no rope picture"},
        {"a grid below its stage", deep, RopeGame(2), "not its direct child"},
    };
    for (const Case& c : cases) {
        // Cleared before the board is built, because the load check logs during construction and a
        // line from an earlier case could otherwise satisfy this one.
        eng::log::Clear();
        RopeBoard b(c.children, c.game);
        EXPECT_TRUE(b.rope().IsInert()) << c.what;
        EXPECT_TRUE(b.tw.Logged(c.logged)) << c.what;
        if (!b.tw.Find("Stage0")) continue;
        // Stage 0 has three posts in every case, so on a sound board this drag would solve it and
        // raise the level to 1.
        b.DrawRow(3, 0, 2);
        EXPECT_FALSE(b.rope().GameClear) << c.what;
        EXPECT_EQ(b.rope().currentLevel, 0) << c.what;
    }
}
