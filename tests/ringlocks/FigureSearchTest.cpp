// The figure search: the three levels by their taps, the turning figures,
// the reset on every entry and the load check.
#include <gtest/gtest.h>

#include "minigames/placement/ringlocks/FindPiers.h"
#include "ringlocks/LockFixture.h"

using namespace qmhtest;

namespace {
// Each level has two figures, at x -2 (index 0) and x 2 (index 1); the
// answer is figure 1 in level 1, figure 0 in levels 2 and 3.
json SearchBoard(bool level3 = true) {
    // Indexed from 0 while the level names count from 1, so answers[0] belongs to Level1.
    const int answers[] = {1, 0, 0};
    json levels = json::array();
    for (int n = 0; n < 3; ++n) {
        json figures = json::array();
        for (int i = 0; i < 2; ++i) {
            // Gives each level its own ten ids, for example 211 for figure 1 of level 2. The click
            // event below targets the same id.
            const int id = 200 + n * 10 + i;
            // The name is the level from 1 and then the figure from 0, so F20 is the left figure
            // of level 2.
            figures.push_back({{"name", "F" + std::to_string(n + 1) + std::to_string(i)},
                               {"position", {i == 0 ? -2 : 2, 0, 0}},
                               {"components",
                                {{{"type", "BoxCollider3D"}, {"size", {1.2, 1.2, 1}}},
                                 {{"type", "PiersClickCheck"}, {"id", id}, {"rotateSpeed", 2}, {"answerCheck", i == answers[n]}},
                                 {{"type", "ClickObject"}, {"clickEvent", {{{"target", id}, {"method", "ClickCheck"}}}}}}}});
        }
        levels.push_back({{"id", 112 + n}, {"name", "Level" + std::to_string(n + 1)}, {"children", figures}});
    }
    json changer{{"type", "PiersLevelChange"}, {"id", 111}, {"level1", 112}, {"level2", 113}};
    // Leaving level3 unset makes the board that the load check must refuse.
    if (level3) changer["level3"] = 114;
    return BoardRoot({{"type", "Mini_FindPiers"}, {"key", "Figures"}, {"piersLevelChange", 111}},
                     {{{"id", 110}, {"name", "Levels"}, {"components", {changer}}, {"children", levels}}});
}
// The figures of all levels share the same two places, so a tap reaches the one in whichever level
// is shown.
void TapFigure(LockBoard& b, int index) {
    const float x = index == 0 ? -2 : 2;
    b.Down(x, 0);
    b.Up(x, 0);
    b.tw.Frames(1);
}
// The one level shown, 0 for none.
int Shown(LockBoard& b) {
    // Two or more active levels give -1, which matches no expected value, so a level left switched
    // on fails the test.
    int shown = 0;
    for (int n = 1; n <= 3; ++n)
        if (b.tw.Find("Level" + std::to_string(n))->ActiveSelf()) shown = shown ? -1 : n;
    return shown;
}
}  // namespace

TEST(FigureSearch, TheRightFigureOpensTheNextLevelAndAWrongOneInLevelTwoOrThreeGoesBackToOne) {
    struct Case {
        std::vector<int> taps;
        int shown;
        bool open;
    };
    // The last row goes to level 2, then 3, back to 1 on the wrong tap, and through 2 and 3 again
    // to the end. Once solved, no level is shown, hence 0.
    const Case cases[] = {
        {{}, 1, false},
        {{0}, 1, false},           // a wrong tap in level 1 does nothing
        {{1}, 2, false},
        {{1, 1}, 1, false},        // wrong in level 2
        {{1, 0}, 3, false},
        {{1, 0, 1}, 1, false},     // wrong in level 3
        {{1, 0, 0}, 0, true},
        {{0, 1, 0, 1, 1, 0, 0}, 0, true},  // back to level 1 once, then straight through
    };
    for (const Case& c : cases) {
        LockBoard b(SearchBoard());
        b.Enter();
        for (int tap : c.taps) TapFigure(b, tap);
        const std::string what = "taps " + testing::PrintToString(c.taps);
        EXPECT_EQ(Shown(b), c.shown) << what;
        EXPECT_EQ(b.game().GameClear, c.open) << what;
        EXPECT_EQ(b.Cleared(), c.open) << what;
    }
}

TEST(FigureSearch, GoingBackToLevelOneClearsTheFlagsOfEveryFigureItPassed) {
    LockBoard b(SearchBoard());
    b.Enter();
    // Right, right, wrong: the taps go to F11, F20 and F31, the figures checked below.
    for (int tap : {1, 0, 1}) TapFigure(b, tap);
    auto& changer = b.Get<PiersLevelChange>("Levels");
    EXPECT_FALSE(changer.level1Clear);
    EXPECT_FALSE(changer.level2Clear);
    for (const char* f : {"F11", "F20", "F31"}) {
        EXPECT_FALSE(b.Get<PiersClickCheck>(f).clearCheck) << f;
        EXPECT_FALSE(b.Get<PiersClickCheck>(f).failCheck) << f;
    }
}

TEST(FigureSearch, FiguresTurnAboutTheirOwnAxisEveryFrame) {
    LockBoard b(SearchBoard());
    b.Enter();
    // Half a second turns the figure by -60 degrees, so adding 60 should leave about 0. The
    // remainder folds a wrap past 360 away, and 2.5 degrees allows for about 0.02 seconds of
    // turning.
    const float before = b.tw.Find("F10")->transform().EulerAngles().z;
    b.tw.Seconds(0.5);
    // -1 x 60 x 2 degrees a second.
    EXPECT_NEAR(std::remainder(b.tw.Find("F10")->transform().EulerAngles().z - before + 60, 360.0f), 0, 2.5);
}

TEST(FigureSearch, EveryEntryStartsAtLevelOne) {
    LockBoard b(SearchBoard());
    b.Enter();
    TapFigure(b, 1);
    // Without having reached level 2, finding level 1 after the second entry would prove nothing.
    ASSERT_EQ(Shown(b), 2);
    // Leaves by switching the board off, then enters the same board again, so any progress it kept
    // would show.
    b.game().object().SetActive(false);
    b.Enter();
    EXPECT_EQ(Shown(b), 1);
    EXPECT_FALSE(b.Get<PiersLevelChange>("Levels").level1Clear);
}

TEST(FigureSearch, AMalformedSearchLogsAndOpensInert) {
    LockBoard b(SearchBoard(false));
    EXPECT_TRUE(b.tw.Logged("all three levels must be set"));
    EXPECT_TRUE(b.game().IsInert());
    b.Enter();
    // These taps would lead from level 1 to level 3 on a working board.
    TapFigure(b, 1);
    TapFigure(b, 0);
    EXPECT_FALSE(b.Get<PiersLevelChange>("Levels").level1Clear) << "the camera takes no touch";
    // Even when the rule is asked for directly, an inert search must not count as cleared.
    b.game().CheckGameClear();
    EXPECT_FALSE(b.Cleared());
}
