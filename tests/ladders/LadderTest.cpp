// The ladder lottery: the nearest end above and the trace as tables, the
// walk arriving at any frame time, the check on unstable and placed rungs,
// a refused drop that stays refused, leaving with a rung placed, and the
// clear recorded again after every reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/BoardInRoom.h"
#include "minigames/connection/paths/LadderTrace.h"
#include "minigames/connection/paths/Mini_Ladder.h"

using namespace qmhtest;

namespace {
LadderPoint At(float y, int bar, int otherEnd = -1, bool finish = false, bool correct = false) {
    return {{bar == 0 ? -2.0f : 2.0f, y, 0}, finish, correct, otherEnd, bar};
}

TEST(LadderTrace, TheNearestEndStrictlyAboveWinsAndEqualHeightsGoToTheEarlierContact) {
    const std::vector<LadderPoint> pts = {At(0, 0), At(1, 0), At(1, 0), At(0.5f, 0), At(0, 0), At(-1, 0)};
    struct Case {
        const char* what;
        std::vector<int> list;
        int ref, want;
    };
    const Case cases[] = {
        {"the lowest above", {1, 3, 5}, 0, 3},     {"a tie goes to the earlier entry", {2, 1}, 3, 2},
        {"a level end is not taken", {4}, 0, -1},  {"nothing above", {5, 0}, 1, -1},
        {"the reference itself is skipped", {0, 1}, 0, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(NearestAbove(pts, c.list, c.ref), c.want) << c.what;
}

TEST(LadderTrace, TheWayCrossesEveryRungItMeetsUpToAFinish) {
    // Two bars. Points: 0 start (bar 0), rung A at y 0 (1 on bar 0, 2 on bar 1), rung B at y 1 (3 on bar 1, 4 on bar 0),
    // finishes 5 (bar 0, wrong) and 6 (bar 1, correct).
    std::vector<LadderPoint> pts = {At(-2, 0), At(0, 0, 2), At(0, 1, 1), At(1, 1, 4), At(1, 0, 3), At(2, 0, -1, true), At(2, 1, -1, true, true)};
    struct Case {
        const char* what;
        std::vector<std::vector<int>> bars;
        bool complete, correct;
        size_t points;
    };
    const Case cases[] = {
        {"rung A only: to the correct finish", {{0, 1, 5}, {2, 6}}, true, true, 4},
        {"both rungs: back to the wrong one", {{0, 1, 4, 5}, {2, 3, 6}}, true, false, 6},
        {"straight up to bar 0's finish", {{0, 5}, {6}}, true, false, 2},
        {"nothing above the start", {{0}, {}}, false, false, 1},
    };
    for (const Case& c : cases) {
        const LadderWay w = TraceLadder(pts, c.bars, 0, 0);
        EXPECT_EQ(w.complete, c.complete) << c.what;
        EXPECT_EQ(w.correct, c.correct) << c.what;
        EXPECT_EQ(w.points.size(), c.points) << c.what;
    }
    pts[2].bar = -1;  // rung A's far end touches no bar
    EXPECT_FALSE(TraceLadder(pts, {{0, 1, 5}, {6}}, 0, 0).complete);
}

TEST(LadderTrace, ASlantedRungThatLeadsBackEndsTheTraceIncomplete) {
    // Start at y -0.5 on bar 0. Rung A rises from bar 0 at y 0 to bar 1 at y 2; rung B falls from bar 1 at
    // y 3 to bar 0 at y -1, below rung A, which the walk would then meet again and again.
    const std::vector<LadderPoint> pts = {At(-0.5f, 0), At(0, 0, 2), At(2, 1, 1), At(3, 1, 4), At(-1, 0, 3)};
    const LadderWay w = TraceLadder(pts, {{1, 4}, {2, 3}}, 0, 0);
    EXPECT_FALSE(w.complete) << "meeting rung A a second time ends the trace";
    EXPECT_EQ(w.points.size(), 5u);
}

TEST(LadderTrace, AStepNeverPassesItsTarget) {
    const eng::Vec3 target{0, 1, 0};
    EXPECT_EQ(StepTowards({0, 0, 0}, target, 0.3f).y, 0.3f);
    EXPECT_EQ(StepTowards({0, 0.9f, 0}, target, 0.3f).y, 1.0f) << "a long frame lands on the point";
    // At 3 units a second with 0.1 s frames, a walk of 1.05 arrives in four steps.
    eng::Vec3 p{0, -0.05f, 0};
    int steps = 0;
    while (!(p == target) && steps < 10) p = StepTowards(p, target, 3 * 0.1f), ++steps;
    EXPECT_EQ(steps, 4);
}

// Bars at x -2 and 2 (y -3 to 3); the start at (-2, -2.5); finishes at (-2, 2.5) (wrong) and (2, 2.5) (correct);
// a loose rung "L" four long waiting at (10, 0); with `fixedAt`, a fixed rung at that height; `markers` plain markers on bar 0.
json End(int id, const std::string& name, float x, bool control) {
    return Node(id, name,
                json::array({{{"type", "BoxCollider3D"}, {"isTrigger", true}, {"size", {0.6, 0.3, 0.3}}},
                             {{"type", "WidthBarCollider"}, {"CanControl", control}}}),
                json::array(), {x, 0, 0});
}
json Marker(int id, const std::string& name, float x, float y, bool finish, bool correct) {
    return Node(id, name,
                json::array({{{"type", "BoxCollider3D"}, {"isTrigger", true}, {"size", {0.6, 0.3, 0.3}}},
                             {{"type", "WidthBarCollider"}, {"id", id + 1}, {"EndPoint", finish}, {"CorrectPoint", correct}}}),
                json::array(), {x, y, 0});
}
json LadderChildren(float fixedAt, std::vector<float> markers, float speed) {
    auto bar = [](int id, const std::string& n, float x) {
        return Node(id, n,
                    json::array({{{"type", "BoxCollider3D"}, {"isTrigger", true}, {"size", {0.3, 6, 0.3}}}, {{"type", "HeightBar"}, {"id", id + 1}}}),
                    json::array(), {x, 0, 0});
    };
    json loose = Node(300, "L", json::array({{{"type", "WidthBar"}, {"id", 301}}, {{"type", "DragObject"}}}),
                      json::array({End(310, "L0", -2, true), End(320, "L1", 2, true)}), {10, 0, 0});
    json kids = json::array({bar(200, "Bar0", -2), bar(210, "Bar1", 2), loose, Marker(400, "Start", -2, -2.5f, false, false),
                             Marker(410, "Wrong", -2, 2.5f, true, false), Marker(420, "Goal", 2, 2.5f, true, true),
                             Node(500, "Walker", json::array({{{"type", "SpriteRenderer"}}}), json::array(), {-2, -2.5f, 0}),
                             Node(600, "Finder", json::array({{{"type", "LadderWayFinder"}, {"id", 601}, {"StartBar", 201}, {"StartPos", 401},
                                                                {"objPlayer", 500}, {"handleBarList", {301}}, {"playerSpeed", speed}}}))});
    if (fixedAt > -10)
        kids.push_back(Node(700, "Fixed", json::array({{{"type", "WidthBar"}}}), json::array({End(710, "F0", -2, false), End(720, "F1", 2, false)}),
                            {0, fixedAt, 0}));
    for (size_t i = 0; i < markers.size(); ++i) kids.push_back(Marker(800 + 10 * static_cast<int>(i), "M" + std::to_string(i), -2, markers[i], false, false));
    return kids;
}

struct LadderBoard : LockBoard {
    explicit LadderBoard(float fixedAt = -100, std::vector<float> markers = {}, float speed = 3)
        : LockBoard("Mini_Ladder", {{"key", "Ladder"}, {"wayFinder", 601}}, LadderChildren(fixedAt, std::move(markers), speed)) {
        Enter();
        tw.Seconds(0.1);
    }
    LadderWayFinder& finder() { return Get<LadderWayFinder>("Finder"); }
    WidthBar& rung() { return Get<WidthBar>("L"); }
    // Drops the loose rung with its centre at (x, y), as a drag and release would.
    void Drop(float x, float y) {
        tw.Find("L")->transform().SetPosition({x, y, 0});
        tw.Seconds(0.1);
        rung().CheckPosition();
    }
    void Walk() { tw.Seconds(8); }
};
}  // namespace

TEST(Ladder, ACheckWithALooseRungOffTheBarsDoesNothing) {
    LadderBoard b;
    EXPECT_FALSE(b.rung().IsStable());
    b.game().CheckGameClear();
    b.Walk();
    EXPECT_FALSE(b.finder().IsLineComplete);
    EXPECT_TRUE(b.finder().contactPoints.empty());
    EXPECT_NEAR(b.Pos("Walker").y, -2.5f, 1e-4);
}

TEST(Ladder, TheCorrectFinishClearsAndAWrongOneResetsTheBoard) {
    LadderBoard good;
    good.Drop(0, 0);
    ASSERT_TRUE(good.rung().IsStable());
    good.game().CheckGameClear();
    good.Walk();
    EXPECT_TRUE(good.game().GameClear);
    EXPECT_NEAR(good.Pos("Walker").x, 2, 1e-4);
    EXPECT_NEAR(good.Pos("Walker").y, 2.5f, 1e-4);

    LadderBoard bad(1);  // a fixed rung at 1 sends the walk back to bar 0
    bad.Drop(0, 0);
    bad.game().CheckGameClear();
    bad.Walk();
    EXPECT_FALSE(bad.game().GameClear);
    EXPECT_NEAR(bad.Pos("L").x, 10, 1e-4) << "the fail reset sends the rung home";
    EXPECT_NEAR(bad.Pos("Walker").y, -2.5f, 1e-4);
}

TEST(Ladder, AWalkFasterThanItsArrivalWindowStillArrives) {
    // 27 units a second at 60 frames: 0.45 a frame, which no leg's length is a multiple of.
    LadderBoard b(-100, {}, 27);
    b.Drop(0, 0);
    b.game().CheckGameClear();
    b.tw.Seconds(2);
    EXPECT_TRUE(b.game().GameClear);
    EXPECT_FALSE(b.finder().IsChecking());
}

TEST(Ladder, ADropOverTwoMarkersStaysRefusedAfterLeavingOneOfThem) {
    LadderBoard b(-100, {0, 0.2f});
    b.tw.Find("L")->transform().SetPosition({0, 0.1f, 0});
    b.tw.Seconds(0.1);
    auto& end = b.Get<WidthBarCollider>("L0");
    EXPECT_FALSE(end.PosEnable);
    b.tw.Find("L")->transform().SetPosition({0, 0.35f, 0});  // off the marker at 0, still on the one at 0.2
    b.tw.Seconds(0.1);
    EXPECT_FALSE(end.PosEnable) << "one overlap is left";
    b.rung().CheckPosition();
    EXPECT_NEAR(b.Pos("L").x, 10, 1e-4) << "a refused drop goes home";
}

TEST(Ladder, LeavingWithARungPlacedBringsItHomeTouchingNoBar) {
    LadderBoard b;
    b.Drop(0, 0);
    ASSERT_TRUE(b.rung().IsStable());
    b.Leave();
    b.Enter();
    b.tw.Seconds(0.1);
    EXPECT_NEAR(b.Pos("L").x, 10, 1e-4);
    EXPECT_FALSE(b.rung().IsStable()) << "no bar kept from the last visit";
    for (const char* bar : {"Bar0", "Bar1"})
        for (auto& e : b.Get<HeightBar>(bar).contactList) EXPECT_NE(e->object().name.substr(0, 1), "L") << bar;
    b.game().CheckGameClear();
    b.Walk();
    EXPECT_FALSE(b.game().GameClear);
}

TEST(LadderInRoom, EveryResetLetsTheNextSolveRecordAgain) {
    RoomGame g;
    json kids = LadderChildren(-100, {}, 30);
    PlayBoardInRoom(g, "Mini_Ladder", {{"key", "Ladder"}, {"wayFinder", 601}}, kids);
    auto* ladder = g.tw.Find("Mini")->GetComponent<Mini_Ladder>();
    for (int round = 0; round < 2; ++round) {
        g.tw.Find("L")->transform().SetPosition({0, 0, 0});
        g.tw.Seconds(0.1);
        ladder->CheckGameClear();
        g.tw.Seconds(2);
        EXPECT_TRUE(ladder->GameSaved) << "round " << round;
        ladder->ResetMiniGame();
        EXPECT_FALSE(ladder->GameSaved) << round;
    }
}
