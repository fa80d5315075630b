// The rope rules on text-drawn grids, without scene objects: moves, releases,
// removing a committed rope, corner pictures and the clear trace.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "minigames/connection/linkgrids/RopeRules.h"

namespace {
using Spot = std::pair<int, int>;  // post column and row, counted from the lower left

// Rows top first, one character a post (posts two cells apart, a rope cell
// between each two neighbours): '.' plain, a digit a drag post of that colour,
// '#' empty, 'X' a crossing drag post (vertical colour 1, horizontal 2),
// '|' a plain post passable only along its column, '-' only along its row.
struct Grid {
    std::deque<RopePost> posts;
    RopeField f;
    int height = 0;
    explicit Grid(const std::vector<std::string>& rows) : height(static_cast<int>(rows.size())) {
        for (int r = 0; r < height; ++r)
            for (int i = 0; i < static_cast<int>(rows[r].size()); ++i) {
                RopePost p;
                p.cell = {2 * i, 2 * (height - 1 - r)};
                const char ch = rows[r][i];
                if (ch >= '0' && ch <= '9') p.DragPoint = true, p.linkImage = ch - '0';
                if (ch == '#') p.Empty = true;
                if (ch == 'X') p.DragPoint = p.BothLink = true, p.verticalImage = 1, p.horizonImage = 2;
                if (ch == '|') p.VerticalLink = true;
                if (ch == '-') p.HorizonLink = true;
                posts.push_back(p);
            }
        for (auto& p : posts) {
            f.AddPost(p);
            f.AddRopeCell({p.cell.x + 1, p.cell.y});
            f.AddRopeCell({p.cell.x, p.cell.y + 1});
        }
    }
    RopePost& At(Spot s) { return *f.Find({2 * s.first, 2 * s.second}); }
    void Press(Spot s) { f.Press(At(s)); }
    void Over(Spot s) { f.Over(At(s)); }
    bool Release(Spot s) { return f.Release(At(s)); }
    // Press on the first spot, move over the others; with `lift`, release on the last.
    bool Draw(const std::vector<Spot>& path, bool lift = true) {
        Press(path.front());
        for (size_t i = 1; i < path.size(); ++i) Over(path[i]);
        return lift && Release(path.back());
    }
    int Rope(Spot a, Spot b) { return f.RopeAt(*SegmentCell(At(a).cell, At(b).cell)); }
    size_t Selected() { return f.Selection().size(); }
    int ShownRopes() {
        int n = 0;
        for (auto& p : posts)
            for (RopeCell c : {RopeCell{p.cell.x + 1, p.cell.y}, RopeCell{p.cell.x, p.cell.y + 1}}) n += f.IsOn(c);
        return n;
    }
};
}  // namespace

TEST(RopeRules, TheSegmentCellIsTheMiddleCellAndCollidingTextKeysStayApart) {
    struct Case {
        RopeCell a, b;
        bool some;
        RopeCell mid;
    } const cases[] = {
        {{0, 0}, {0, 2}, true, {0, 1}},   {{4, -2}, {2, -2}, true, {3, -2}},
        {{-3, 0}, {-1, 0}, true, {-2, 0}}, {{0, 0}, {0, -1}, true, {0, 0}},  // truncated toward zero
        {{0, 0}, {2, 2}, false, {}},      {{1, 12}, {11, 2}, false, {}},
    };
    for (const Case& c : cases) {
        const auto mid = SegmentCell(c.a, c.b);
        ASSERT_EQ(mid.has_value(), c.some) << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y;
        if (c.some) EXPECT_EQ(*mid, c.mid);
    }
    // Posts whose x and y written one after the other read the same ("112") are two posts.
    RopePost p, q;
    p.cell = {1, 12}, q.cell = {11, 2};
    RopeField f;
    EXPECT_TRUE(f.AddPost(p));
    EXPECT_TRUE(f.AddPost(q));
    EXPECT_EQ(f.Find({1, 12}), &p);
    EXPECT_EQ(f.Find({11, 2}), &q);
    RopePost again;
    again.cell = {1, 12};
    EXPECT_FALSE(f.AddPost(again));
}

TEST(RopeRules, AMoveIsTakenOnlyToAFreeNeighbourTwoCellsAwayAlongTheAllowedWays) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<Spot> path;
        size_t selected;  // posts in the rope after the moves
    } const cases[] = {
        {"a neighbour in the row", {"1.."}, {{0, 0}, {1, 0}}, 2},
        {"a neighbour in the column", {".", "1"}, {{0, 0}, {0, 1}}, 2},
        {"a diagonal post", {"..", "1."}, {{0, 0}, {1, 1}}, 1},
        {"a post two posts away", {"1.."}, {{0, 0}, {2, 0}}, 1},
        {"an empty post", {"1#."}, {{0, 0}, {1, 0}}, 1},
        {"a vertical-only post entered along its row", {"1|."}, {{0, 0}, {1, 0}}, 1},
        {"a vertical-only post entered along its column", {"|", "1"}, {{0, 0}, {0, 1}}, 2},
        {"leaving a horizontal-only post along its column", {" .", "1-"}, {{0, 0}, {1, 0}, {1, 1}}, 2},
        {"a drag post of another colour", {"12"}, {{0, 0}, {1, 0}}, 1},
        {"a drag post of its colour, passed and continued", {"1.1."}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 4},
        {"a crossing along its column in its vertical colour", {"X", "1"}, {{0, 0}, {0, 1}}, 2},
        {"a crossing along its row in its vertical colour", {"1X"}, {{0, 0}, {1, 0}}, 1},
        {"a crossing along its row in its horizontal colour", {"2X."}, {{0, 0}, {1, 0}, {2, 0}}, 3},
        {"a plain post already in the rope, not the one before", {"...", "1.."}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 0}}, 5},
        {"moving back shrinks the rope by one", {"1.."}, {{0, 0}, {1, 0}, {2, 0}, {1, 0}}, 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = c.rows;
        for (auto& r : rows)
            for (auto& ch : r)
                if (ch == ' ') ch = '#';
        Grid g(rows);
        g.Draw(c.path, false);
        EXPECT_EQ(g.Selected(), c.selected) << c.what;
        EXPECT_EQ(g.ShownRopes(), static_cast<int>(c.selected) - 1) << c.what;
    }
}

TEST(RopeRules, APressOnAPlainPostDrawsNothingAndAStartPostLeavesOnlyOnItsSide) {
    Grid g({"...", ".1."});
    g.Draw({{0, 0}, {1, 0}}, false);
    EXPECT_FALSE(g.f.IsCanDrag());
    EXPECT_EQ(g.ShownRopes(), 0);

    struct Case {
        EOpenDirection way;
        Spot to;
        bool taken;
    } const cases[] = {{EOpenDirection::Right, {2, 0}, true}, {EOpenDirection::Right, {0, 0}, false},
                       {EOpenDirection::Right, {1, 1}, false}, {EOpenDirection::Top, {1, 1}, true},
                       {EOpenDirection::Left, {0, 0}, true},   {EOpenDirection::Down, {2, 0}, false}};
    for (const Case& c : cases) {
        g.f.Reset();
        g.At({1, 0}).openWay = c.way;
        g.Draw({{1, 0}, c.to}, false);
        EXPECT_EQ(g.Selected(), c.taken ? 2u : 1u) << static_cast<int>(c.way) << " to " << c.to.first << "," << c.to.second;
    }
}

TEST(RopeRules, ALiftOnTheLastDragPostCommitsAndAnyOtherLiftDiscards) {
    struct Case {
        const char* what;
        std::vector<Spot> path;
        Spot lift;
        bool committed;
    } const cases[] = {
        {"on the last drag post", {{0, 0}, {1, 0}, {2, 0}}, {2, 0}, true},
        {"on a plain post", {{0, 0}, {1, 0}}, {1, 0}, false},
        {"on a drag post in the middle of the rope", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {2, 0}, false},
        {"on the first post alone", {{0, 0}}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        Grid g({"1.1."});
        g.Draw(c.path, false);
        g.Release(c.lift);
        EXPECT_FALSE(g.f.IsCanDrag()) << c.what;
        EXPECT_EQ(g.Selected(), 0u) << c.what;
        EXPECT_FALSE(g.At(c.path.front()).pushBack) << c.what;
        EXPECT_EQ(g.At({1, 0}).IsPush, c.committed) << c.what;
        EXPECT_EQ(g.At({1, 0}).IsLinkedBlock(g.At({0, 0})), c.committed) << c.what;
        EXPECT_EQ(g.ShownRopes(), c.committed ? 2 : 0) << c.what;
    }
    // A committed rope links each post to its neighbours by side.
    Grid g({"1.1"});
    g.Draw({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(g.At({0, 0}).rightLink, &g.At({1, 0}));
    EXPECT_EQ(g.At({1, 0}).leftLink, &g.At({0, 0}));
    EXPECT_EQ(g.At({1, 0}).rightLink, &g.At({2, 0}));
    EXPECT_EQ(g.At({2, 0}).leftLink, &g.At({1, 0}));
    EXPECT_EQ(g.Rope({0, 0}, {1, 0}), 1);
    EXPECT_EQ(g.At({1, 0}).linkImage, 1);
}

TEST(RopeRules, EnteringACommittedPlainPostFromItsLinkedPostRemovesThatRopeOnly) {
    // Colour 1 from the lower left drag post up and right to the other; colour 2 along the top.
    Grid g({"2.2",
            "..1",
            "1.."});
    g.Draw({{0, 0}, {0, 1}, {1, 1}, {2, 1}});
    g.Draw({{0, 2}, {1, 2}, {2, 2}});
    ASSERT_TRUE(g.At({1, 1}).IsPush);
    ASSERT_EQ(g.ShownRopes(), 5);

    // From elsewhere: refused.
    g.Press({1, 0});
    g.Over({1, 1});
    EXPECT_EQ(g.Selected(), 0u);
    g.Release({1, 1});
    // A colour 2 rope from the top left, entering (0, 1) from above: (0, 2) is not linked to it.
    g.Draw({{0, 2}, {0, 1}}, false);
    EXPECT_EQ(g.Selected(), 1u);
    g.Release({0, 1});
    EXPECT_TRUE(g.At({0, 1}).IsPush);

    // From its linked post: the whole colour 1 rope goes, the new one runs on through (0, 1).
    g.Draw({{0, 0}, {0, 1}}, false);
    EXPECT_EQ(g.Selected(), 2u);
    EXPECT_FALSE(g.At({1, 1}).IsPush);
    EXPECT_FALSE(g.At({2, 1}).HasLinks());
    EXPECT_EQ(g.Rope({1, 1}, {2, 1}), -1);
    EXPECT_EQ(g.Rope({0, 0}, {0, 1}), 1);
    EXPECT_TRUE(g.At({1, 2}).IsPush);  // the colour 2 rope stays
    EXPECT_EQ(g.Rope({0, 2}, {1, 2}), 2);
    // Lifting off a drag post now discards the new rope; what was removed stays removed.
    g.Release({0, 1});
    EXPECT_EQ(g.ShownRopes(), 2);
}

TEST(RopeRules, ARemovalWalkStopsWhereARopeBreaksOff) {
    // A crossing that is not a drag post, whose passage colours match neither
    // of its neighbours, ends the walk; so does a rope whose far end lost its links.
    Grid g({"3.X."});
    RopePost& x = g.At({2, 0});
    x.DragPoint = false;
    x.verticalImage = 5, x.horizonImage = 6;
    auto link = [](RopePost& a, RopePost& b) { a.InsertLink(b), b.InsertLink(a), a.IsPush = b.IsPush = true; };
    link(g.At({0, 0}), g.At({1, 0}));
    link(g.At({1, 0}), x);
    link(x, g.At({3, 0}));
    g.At({0, 0}).IsPush = false;
    g.At({1, 0}).linkImage = 3;
    g.Draw({{0, 0}, {1, 0}}, false);
    EXPECT_EQ(g.Selected(), 2u);
    EXPECT_FALSE(g.At({1, 0}).HasLinks());
    EXPECT_FALSE(x.IsLinkedBlock(g.At({1, 0})));
    EXPECT_TRUE(x.IsLinkedBlock(g.At({3, 0})));  // past the break nothing is touched
}

TEST(RopeRules, TheCornerPictureDependsOnTheTwoSidesAndTheColour) {
    struct Case {
        std::vector<Spot> path;  // a colour 2 rope through the middle post (1, 1)
        int corner;
    } const cases[] = {
        {{{1, 0}, {1, 1}, {2, 1}}, 8},   // down and right
        {{{2, 1}, {1, 1}, {1, 2}}, 9},   // right and up
        {{{1, 2}, {1, 1}, {0, 1}}, 10},  // up and left
        {{{0, 1}, {1, 1}, {1, 0}}, 11},  // left and down
        {{{0, 1}, {1, 1}, {2, 1}}, -1},  // straight
        {{{1, 0}, {1, 1}}, -1},          // a rope end
    };
    for (const Case& c : cases) {
        Grid g({"...", "...", "..."});
        for (Spot s : {Spot{1, 0}, Spot{2, 1}, Spot{1, 2}, Spot{0, 1}}) g.At(s).DragPoint = true, g.At(s).linkImage = 2;
        g.Draw(c.path, false);
        EXPECT_EQ(g.At({1, 1}).connect, c.corner) << c.path.front().first << "," << c.path.front().second;
        EXPECT_EQ(g.f.CornerPicture(g.At({1, 1})), c.corner);
    }
}

TEST(RopeRules, TheClearTraceFollowsTheStartPostsSideToAnEndPostThroughTheRightDragPosts) {
    // Start (0, 0) leaving right; colour 1 drag posts at (2, 0) and the end (2, 2).
    auto board = [] {
        auto g = std::make_unique<Grid>(std::vector<std::string>{"..1", "...", "1.1"});
        RopePost& s = g->At({0, 0});
        s.StartPoint = true, s.openWay = EOpenDirection::Right;
        g->At({2, 2}).EndPoint = true;
        return g;
    };
    {   // through the middle drag post: passes
        auto g = board();
        g->Draw({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}});
        EXPECT_TRUE(g->f.GameClearCheck());
    }
    {   // around it: one drag post short
        auto g = board();
        g->Draw({{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}});
        EXPECT_FALSE(g->f.GameClearCheck());
    }
    {   // leaving upward, against the start post's side: nothing on its right
        auto g = board();
        g->At({0, 0}).openWay = EOpenDirection::None;
        g->Draw({{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}});
        g->At({0, 0}).openWay = EOpenDirection::Right;
        EXPECT_FALSE(g->f.GameClearCheck());
        g->At({0, 0}).openWay = EOpenDirection::None;
        EXPECT_FALSE(g->f.GameClearCheck());  // no side at all fails
        g->At({0, 0}).openWay = EOpenDirection::Top;
        EXPECT_FALSE(g->f.GameClearCheck());  // passes no middle drag post
    }
    {   // a rope that stops before an end post
        auto g = board();
        g->At({2, 2}).EndPoint = false;
        g->Draw({{0, 0}, {1, 0}, {2, 0}});
        EXPECT_FALSE(g->f.GameClearCheck());
    }
    {   // no start post: holds
        Grid g({"1.1"});
        EXPECT_TRUE(g.f.GameClearCheck());
    }
}

TEST(RopeRules, ARopeLoopingBackOntoItselfFailsTheTrace) {
    // The start's rope runs round a square and comes back to it through another drag post.
    Grid g({"..", "11"});
    RopePost& s = g.At({0, 0});
    s.StartPoint = true, s.openWay = EOpenDirection::Top;
    g.Draw({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}});
    EXPECT_TRUE(s.IsPush);
    EXPECT_EQ(g.ShownRopes(), 4);
    EXPECT_FALSE(g.f.GameClearCheck());
}

TEST(RopeRules, TheStageTestRunsOnlyOnceEveryPlainPostIsCommitted) {
    Grid g({"1.1", "2.2"});
    EXPECT_FALSE(g.Draw({{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_FALSE(g.Draw({{0, 0}, {1, 0}}));  // lifted on a plain post
    EXPECT_TRUE(g.Draw({{0, 0}, {1, 0}, {2, 0}}));
    g.f.Reset();
    EXPECT_EQ(g.ShownRopes(), 0);
    EXPECT_FALSE(g.At({1, 1}).IsPush);
    EXPECT_FALSE(g.At({1, 1}).HasLinks());
    EXPECT_EQ(g.At({1, 1}).linkImage, 1);  // colours taken while drawing stay
}
