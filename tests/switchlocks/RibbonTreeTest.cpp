// The ribbon order: right presses take the lines away in order, any wrong
// press brings them all back; the board clears itself on the next frame.
#include <gtest/gtest.h>

#include <vector>

#include "minigames/placement/switchlocks/Mini_RibbonTree.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;

namespace {
// Lines of the given colours at y = 2, 1, 0...; `orderNums` defaults to their positions.
json RibbonChildren(const std::vector<int>& colors, int offset, std::vector<int> orderNums = {}, int objLines = -1) {
    // An empty list means every line's order number is its position; passing numbers lets a test
    // put a line out of its place.
    if (orderNums.empty())
        for (size_t i = 0; i < colors.size(); ++i) orderNums.push_back(static_cast<int>(i));
    json lines = json::array(), lineRefs = json::array(), objRefs = json::array();
    for (size_t i = 0; i < colors.size(); ++i) {
        const int id = 300 + 10 * static_cast<int>(i);
        lines.push_back(Node(id, "Line" + std::to_string(i),
                             json::array({{{"type", "RibbonActiveCheck"}, {"id", id + 1}, {"colorNum", colors[i]}, {"orderNum", orderNums[i]}}}),
                             json::array(), {0, 2.0f - i, 0}));
        lineRefs.push_back(id + 1);
        // The two lists hold different ids: `line` takes the component (node id + 1), `objLine`
        // the node itself. A negative objLines lists every node, while 2 of 3 leaves the last one
        // out for the load check.
        if (objLines < 0 || static_cast<int>(i) < objLines) objRefs.push_back(id);
    }
    json ribbon{{"type", "RibbonClickCheck"}, {"id", 151}, {"line", lineRefs}, {"objLine", objRefs}, {"offset", offset}};
    json children = json::array({Node(150, "Ribbon", json::array({ribbon})), Node(200, "Lines", json::array(), lines)});
    // Three colour buttons at x = -2, 0 and 2, each passing its own number to ClickButton. Their
    // positions matter to the test that taps them.
    for (int n = 0; n < 3; ++n)
        children.push_back(Button(400 + n, "Color" + std::to_string(n), -2.0f + 2 * n, -3, 151, "ClickButton", n));
    return children;
}

// Opens a board whose ribbon logic has id 151, the id RibbonChildren gives it.
struct Ribbon : LockBoard {
    explicit Ribbon(json children) : LockBoard("Mini_RibbonTree", {{"key", "Ribbon"}, {"ribbon", 151}}, std::move(children)) {
        Enter();
    }
    RibbonClickCheck& ribbon() { return Get<RibbonClickCheck>("Ribbon"); }
    // Counts the line objects that are still switched on, since a right press hides a line rather
    // than removing it from the list.
    int Shown() {
        int n = 0;
        for (const auto& o : ribbon().objLine) n += o->ActiveSelf() ? 1 : 0;
        return n;
    }
};
}  // namespace

TEST(RibbonTree, RightPressesTakeTheLinesAwayInOrderAndAWrongOneBringsThemAllBack) {
    struct Case {
        std::vector<int> presses;
        int nowOrder;
        int shown;
        bool clear;
    };
    // Colours of the lines from the top: 1, 0, 1.
    const Case cases[] = {
        {{1, 0, 1}, 3, 0, true},
        {{1}, 1, 2, false},
        {{1, 1}, 0, 3, false},              // wrong colour at the second line
        {{0}, 0, 3, false},                 // the second line's colour one step early
        {{1, 0, 2}, 0, 3, false},           // wrong at the last line: every line is back
        {{1, 0, 0, 1, 0, 1}, 3, 0, true},   // a reset, then the whole order
        {{1, 0, 1, 0, 2}, 3, 0, true},      // presses after the last right one change nothing
    };
    for (const Case& c : cases) {
        Ribbon r(RibbonChildren({1, 0, 1}, 3));
        for (int n : c.presses) r.ribbon().ClickButton(n);
        EXPECT_EQ(r.ribbon().nowOrder, c.nowOrder) << c.presses.size();
        EXPECT_EQ(r.Shown(), c.shown) << c.presses.size();
        // The presses only finish the ribbon; the board takes over the clear on a later frame, so
        // GameClear is read after one.
        r.tw.Frames(1);
        EXPECT_EQ(r.game().GameClear, c.clear) << c.presses.size();
    }
}

TEST(RibbonTree, ALineAuthoredOutOfItsPlaceNeverMatches) {
    // The second line stands at position 1 but carries order number 5. The press of 1 succeeds,
    // then 0 has the right colour but the wrong order, so it counts as a wrong press and nowOrder
    // falls back to 0.
    Ribbon r(RibbonChildren({1, 0}, 2, {0, 5}));
    r.ribbon().ClickButton(1);
    r.ribbon().ClickButton(0);
    EXPECT_EQ(r.ribbon().nowOrder, 0);
    EXPECT_FALSE(r.ribbon().clearCheck);
}

TEST(RibbonTree, TheTappedButtonsSolveItAndTheClearIsRecordedByTheNextFrame) {
    Ribbon r(RibbonChildren({2, 0}, 2));
    // Button 2 is at x = 2 and button 0 at x = -2, which is the order of the line colours 2, 0.
    r.Down(2, -3), r.Up(2, -3);
    r.Down(-2, -3), r.Up(-2, -3);
    EXPECT_TRUE(r.ribbon().clearCheck);
    r.tw.Frames(1);
    EXPECT_TRUE(r.game().GameClear);
    EXPECT_TRUE(r.tw.Logged("mini-game clear Ribbon"));
}

TEST(RibbonTree, LeavingBringsEveryLineBack) {
    Ribbon r(RibbonChildren({1, 0, 1}, 3));
    r.ribbon().ClickButton(1);
    r.ribbon().ClickButton(0);
    // Two of the three lines are gone at this point, so both the count and the hidden lines have
    // something to restore.
    r.Leave();
    r.Enter();
    EXPECT_EQ(r.ribbon().nowOrder, 0);
    EXPECT_EQ(r.Shown(), 3);
}

TEST(RibbonTree, MalformedRibbonsOpenInertAndIgnorePresses) {
    struct Case {
        json children;
        const char* problem;
    };
    // In turn: one line object short, an order longer than the two lines, an order of zero, and no
    // ribbon at all.
    const Case cases[] = {
        {RibbonChildren({1, 0, 1}, 3, {}, 2), "line objects: 2 authored, 3 needed"},
        {RibbonChildren({1, 0}, 3), "the order must take one to all of the ribbon lines"},
        {RibbonChildren({1, 0}, 0), "the order must take one to all of the ribbon lines"},
        {json::array(), "ribbon is not set"},
    };
    for (const Case& c : cases) {
        // The case without children also gets a null reference, since id 151 would not exist
        // there.
        LockBoard b("Mini_RibbonTree", {{"key", "Ribbon"}, {"ribbon", c.children.empty() ? json(nullptr) : json(151)}}, c.children);
        b.Enter();
        EXPECT_TRUE(b.game().IsInert()) << c.problem;
        EXPECT_TRUE(b.tw.Logged(c.problem)) << c.problem;
        // The last case has no Ribbon node, so the presses are tried only where there is one.
        if (auto* o = b.tw.Find("Ribbon")) {
            // Starts with 1, 0, the right order for the two-line cases, so an inert ribbon must
            // refuse even correct presses.
            for (int n : {1, 0, 1, 0}) o->GetComponent<RibbonClickCheck>()->ClickButton(n);
            EXPECT_EQ(o->GetComponent<RibbonClickCheck>()->nowOrder, 0);
        }
        b.tw.Frames(2);
        EXPECT_FALSE(b.game().GameClear);
    }
}
