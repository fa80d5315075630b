// The blizzard escape: the weighted draw, the gauges, the losing events and
// their order, the group's steps, the clear, the HUD reset mid-answer and the
// load check.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "minigames/action/choices/Mini_BlizzardEscape.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;

namespace {
// One answer: stamina, body heat, sense, distance.
struct Answer {
    // Each number is the change an answer makes, so the default of zeros with a distance of 1
    // advances the trip and leaves all three gauges alone.
    int st = 0, heat = 0, sen = 0, dist = 1;
};
// Every case on the board gets the same left and right answer, so a test describes a whole turn
// with these two values. The other fields are varied one at a time to reach the clear, the losing
// events or the load check.
struct BoardSetup {
    Answer left, right{0, 0, 0, 1};
    int clearDistance = 8;
    // The whole weight of 100 sits on case 0, so any roll from 0 to 99 picks it. That keeps the
    // drawn case, and with it Cut0, predictable across turns.
    std::vector<int> weights = {100, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    bool keys = true;
    int cases = 2;
};

// The nodes and components refer to each other by id: the routine is 201, its gauges 202, the
// masks start at 220, the buttons at 300 and the cuts at 400. Changing a number here means
// changing the reference to it as well.
json Children(const BoardSetup& s) {
    json select = json::array(), btns = json::array(), cuts = json::array(), pieces = json::array();
    for (int i = 0; i < s.cases; ++i) {
        const Answer& l = s.left;
        const Answer& r = s.right;
        select.push_back({{"caseText", {"k" + std::to_string(i), "e" + std::to_string(i), "j", "c"}},
                          {"LeftBtnCount", 2 * i}, {"Leftstamina", l.st}, {"LeftbodyHeat", l.heat}, {"Leftsense", l.sen},
                          {"Leftdistance", l.dist}, {"RightBtnCount", 2 * i + 1}, {"Rightstamina", r.st},
                          {"RightbodyHeat", r.heat}, {"Rightsense", r.sen}, {"Rightdistance", r.dist}, {"CutCount", i}});
        // A button's place in btnObjs must equal the LeftBtnCount or RightBtnCount of its case.
        // For case 1 the pair is 2 and 3, which are nodes 302 and 303.
        for (int k = 0; k < 2; ++k) {
            btns.push_back(300 + 2 * i + k);
            pieces.push_back(Node(300 + 2 * i + k, "Btn" + std::to_string(2 * i + k), json::array({{{"type", "SpriteRenderer"}}})));
        }
        cuts.push_back(400 + i);
        pieces.push_back(Node(400 + i, "Cut" + std::to_string(i), json::array({{{"type", "SpriteRenderer"}}})));
    }
    json states = json::array();
    for (int g = 0; g < 3; ++g) {
        // One gauge level is worth 0.1 units of mask height. The masks are authored at y -2, so
        // the starting level of 15 shows them at -0.5.
        states.push_back({{"maskObj", 220 + g}, {"offSet", 0.1}});
        pieces.push_back(Node(220 + g, "Mask" + std::to_string(g), json::array(), json::array(), {float(g), -2, 0}));
    }
    pieces.push_back(Node(210, "Group", json::array(), json::array(), {0, 3.24f, -0.2f}));
    json routine{{"type", "EscapeRoutineInfo"}, {"id", 201}, {"selectList", select}, {"btnObjs", btns}, {"cutCases", cuts},
                 {"caseLuckNum", s.weights}, {"stateInfo", 202}, {"engine", 101}, {"group", 210},
                 {"clearDistance", s.clearDistance}};
    json gauges{{"type", "StateGaugeCheck"}, {"id", 202}, {"states", states}, {"routine", 201}};
    return json::array({Node(200, "Escape", json::array({routine, gauges}), pieces)});
}

// Without the four dialogue keys a losing condition has no event to play, and the tests use that
// to see the turn carry on instead of failing.
json Game(const BoardSetup& s) {
    json g{{"key", "Mini_BlizzardEscape"}, {"routine", 201}};
    if (s.keys)
        for (const char* e : {"stamina", "heat", "sense", "groupEnd"}) g[std::string(e) + "DialogueKey"] = std::string("Lost_") + e;
    return g;
}

struct Blizzard : LockBoard {
    explicit Blizzard(BoardSetup s = {}) : LockBoard("Mini_BlizzardEscape", Game(s), Children(s)) { Enter(); }
    EscapeRoutineInfo& r() { return Get<EscapeRoutineInfo>("Escape"); }
    StateGaugeCheck& g() { return Get<StateGaugeCheck>("Escape"); }
    std::vector<int> Levels() { return {g().states[0].stackCount, g().states[1].stackCount, g().states[2].stackCount}; }
    float CutAlpha(int i) { return Get<eng::SpriteRenderer>("Cut" + std::to_string(i)).color.a; }
    // One whole answer, fades and gauge steps included.
    void Answer(bool left) {
        // Eight seconds cover the slowest answer used here, in which two gauges drop by 15 levels
        // each, so callers can read settled values straight afterwards.
        left ? r().BtnLeftClick() : r().BtnRightClick();
        tw.Seconds(8);
    }
};
}  // namespace

TEST(Blizzard, TheDrawTakesTheFirstRunningTotalAboveTheRoll) {
    struct Case {
        std::vector<int> weights;
        int v, want;
    };
    // These weights add up to 60, so rolls from 60 to 99 lie above every running total and fall
    // back to case 0.
    const std::vector<int> thirty{30, 30, 0, 0, 0, 0, 0, 0, 0, 0};
    // The running totals are 50, 110 and 120. A roll stops at 99, so the second total already
    // catches everything the first one leaves.
    const std::vector<int> over{50, 60, 10, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<int> late{0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 100};
    const Case cases[] = {
        {thirty, 0, 0},  {thirty, 29, 0}, {thirty, 30, 1}, {thirty, 59, 1}, {thirty, 60, 0}, {thirty, 99, 0},
        {over, 49, 0},   {over, 50, 1},   {over, 99, 1},   // case 2 is never drawn
        {late, 0, 9},    {late, 99, 9},   // only the first ten weights count
        {{10, 10}, 15, 1}, {{10, 10}, 50, 0},  // a short list reads as zeros
    };
    for (const Case& c : cases) {
        // DrawCase writes its running totals into an array owned by the caller. Each table row
        // starts with a zeroed one, while the loop over all rolls further down reuses a single
        // array.
        std::array<int, EscapeRoutineInfo::kDrawn> sums{};
        EXPECT_EQ(EscapeRoutineInfo::DrawCase(c.weights, c.v, sums), c.want) << "v " << c.v;
    }
    std::array<int, EscapeRoutineInfo::kDrawn> sums{};
    for (int v = 0; v < 100; ++v) EXPECT_NE(EscapeRoutineInfo::DrawCase(over, v, sums), 2) << v;
}

TEST(Blizzard, TheGaugesClampAtZeroAndTwentyAndShowTheirLevel) {
    Blizzard b;
    EXPECT_EQ(b.Levels(), (std::vector<int>{15, 15, 15}));
    EXPECT_NEAR(b.tw.Find("Mask0")->transform().localPosition.y, -2 + 1.5f, 1e-4);
    // The levels are set by hand next to both limits: +3 from 20 has no room at all, and -4 from 1
    // has room for one step before the floor.
    b.g().states[0].stackCount = 20;
    b.g().states[1].stackCount = 1;
    b.g().StartRoutine(b.g().RenewalState(3, -4, 0));
    b.tw.Seconds(0.25);
    EXPECT_EQ(b.g().states[0].stackCount, 20) << "a step at the top still takes its time";
    EXPECT_EQ(b.g().states[1].stackCount, 1);
    EXPECT_FALSE(b.g().stateZero);
    b.tw.Seconds(1);
    EXPECT_EQ(b.Levels(), (std::vector<int>{20, 0, 15}));
    EXPECT_TRUE(b.g().stateZero);
    // With the renewal over, routineCheck is set and stateZero reports the gauge that ran out,
    // here the second one.
    EXPECT_TRUE(b.r().routineCheck);
    EXPECT_NEAR(b.tw.Find("Mask0")->transform().localPosition.y, -2 + 2.0f, 1e-4);
    EXPECT_NEAR(b.tw.Find("Mask1")->transform().localPosition.y, -2, 1e-4);
}

TEST(Blizzard, OnlyTheFirstEmptyGaugeInOrderDecidesTheTurn) {
    struct Case {
        bool keys;
        const char* lost;  // the event logged, or none
    };
    const Case cases[] = {{true, "Lost_stamina"}, {false, nullptr}};
    for (const Case& c : cases) {
        // The gauges start at 15, so -15 brings stamina and heat to exactly 0 in the same answer,
        // and the order of the gauges has to settle which one counts.
        Blizzard b({.left = {-15, -15, 0, 1}, .keys = c.keys});
        b.Answer(true);
        EXPECT_FALSE(b.tw.Logged("losing event Lost_heat"));
        if (c.lost) {
            EXPECT_TRUE(b.tw.Logged(std::string("losing event ") + c.lost));
            EXPECT_EQ(b.Levels(), (std::vector<int>{15, 15, 15})) << "the fail resets the board";
            EXPECT_EQ(b.r().nowDistance, 0);
        } else {
            EXPECT_FALSE(b.tw.Logged("losing event"));
            EXPECT_EQ(b.Levels(), (std::vector<int>{0, 0, 15})) << "the turn goes on";
            EXPECT_EQ(b.r().nowDistance, 1);
            EXPECT_FALSE(b.r().clickCheck);
            // The right answer changes no gauge and adds 1 to the distance. Two gauges still stand
            // at 0 here, which must not block the turn.
            b.Answer(false);
            EXPECT_EQ(b.r().nowDistance, 2) << "and the next answer is taken";
        }
    }
}

TEST(Blizzard, TheGroupStepsWithTheDistanceAndIsLostBelowMinusTwo) {
    struct Case {
        int from, dist;
        bool keys;
        int want;
        bool lost;
    };
    const Case cases[] = {
        {0, 0, true, -1, false}, {1, 3, true, 2, false}, {2, 1, true, 2, false},
        {-2, 0, true, 0, true},  // lost: the fail's reset puts the group back at 0
        {-2, 0, false, -3, false},
    };
    for (const Case& c : cases) {
        // A clear distance of 50 is out of reach for one answer, so the clear cannot interfere
        // with the group's result.
        Blizzard b({.left = {0, 0, 0, c.dist}, .clearDistance = 50, .keys = c.keys});
        // Only the count is set, and the group node stays at x 0. The position check therefore
        // shows that the move ends at count times 1.45: from 1 with distance 3 the count becomes 2
        // and x becomes 2.9, not one step of 1.45.
        b.r().groupCount = c.from;
        b.Answer(true);
        EXPECT_EQ(b.r().groupCount, c.want) << c.from << " + " << c.dist;
        EXPECT_EQ(b.tw.Logged("losing event Lost_groupEnd"), c.lost) << c.from << " + " << c.dist;
        if (!c.lost)
            EXPECT_NEAR(b.tw.Find("Group")->transform().localPosition.x, c.want * 1.45f, 1e-3) << c.from << " + " << c.dist;
    }
}

TEST(Blizzard, ReachingTheDistanceClearsAndTakesNoMorePresses) {
    Blizzard b({.left = {-1, 0, 0, 2}, .clearDistance = 4});
    b.Answer(true);
    EXPECT_FALSE(b.game().GameClear);
    // This second left answer brings the distance from 2 to 4. If the right press after it were
    // taken too, its extra 1 would show in the distance.
    b.r().BtnLeftClick();
    b.r().BtnRightClick();  // ignored while the answer runs
    b.tw.Seconds(6);
    EXPECT_EQ(b.r().nowDistance, 4);
    EXPECT_TRUE(b.game().GameClear);
    EXPECT_TRUE(b.tw.Logged("mini-game clear Mini_BlizzardEscape"));
    b.Answer(true);
    EXPECT_EQ(b.r().nowDistance, 4) << "no answer after the clear";
    // Two left answers cost one stamina each, 15 to 13. A third one after the clear would leave
    // 12.
    EXPECT_EQ(b.Levels(), (std::vector<int>{13, 15, 15}));
}

TEST(Blizzard, ALosingEventInTheClearingAnswerWinsAndLeavesAFreshFirstCase) {
    struct Case {
        Answer left;
        int from;
    };
    // The first row empties the sense gauge while its distance of 8 meets the goal. The second
    // moves the group from -2 to -3 with a distance of 0, so its goal is set to 0 to be met as
    // well.
    const Case cases[] = {{{0, 0, -15, 8}, 0}, {{0, 0, 0, 0}, -2}};
    for (const Case& c : cases) {
        Blizzard b({.left = c.left, .clearDistance = c.left.dist == 0 ? 0 : 8});
        b.r().groupCount = c.from;
        b.Answer(true);
        EXPECT_TRUE(b.tw.Logged("losing event"));
        EXPECT_FALSE(b.game().GameClear);
        EXPECT_FALSE(b.tw.Logged("mini-game clear"));
        EXPECT_EQ(b.Levels(), (std::vector<int>{15, 15, 15}));
        EXPECT_EQ(b.r().nowDistance, 0);
        // The answer's fades end on a reset board, so the first cut must be active and fully
        // opaque rather than stuck partway through a fade.
        EXPECT_TRUE(b.tw.Find("Cut0")->ActiveSelf());
        EXPECT_FLOAT_EQ(b.CutAlpha(0), 1.0f);
        EXPECT_FALSE(b.r().clickCheck) << "the fresh board takes a press";
    }
}

TEST(Blizzard, AHudResetMidAnswerLeavesTheBoardAsAtStart) {
    for (double at : {0.2, 0.8, 1.5, 2.6, 3.6}) {  // before the fade, fading out, the gauges, the group's move, fading in
        Blizzard b({.left = {-5, -5, -5, 2}});
        b.r().BtnLeftClick();
        b.tw.Seconds(at);
        b.game().ResetMiniGame();
        // Six seconds give any step of the interrupted answer that survived the reset time to run
        // and spoil the values below.
        b.tw.Seconds(6);
        EXPECT_EQ(b.Levels(), (std::vector<int>{15, 15, 15})) << at;
        EXPECT_EQ(b.r().nowDistance, 0) << at;
        EXPECT_EQ(b.r().groupCount, 0) << at;
        const eng::Vec3 g = b.tw.Find("Group")->transform().localPosition;
        EXPECT_NEAR(g.x, 0, 1e-4) << at;
        EXPECT_NEAR(g.y, 3.24f, 1e-4) << at;
        EXPECT_TRUE(b.tw.Find("Cut0")->ActiveSelf()) << at;
        EXPECT_FLOAT_EQ(b.CutAlpha(0), 1.0f) << at;
        EXPECT_FALSE(b.r().Answering()) << at;
        // A fresh answer gives distance 2 and gauges 15 - 5 = 10. Had the interrupted answer been
        // applied too, the distance would read 4 and the gauges 5.
        b.Answer(true);
        EXPECT_EQ(b.r().nowDistance, 2) << "one answer, not two: " << at;
        EXPECT_EQ(b.Levels(), (std::vector<int>{10, 10, 10})) << at;
    }
}

TEST(Blizzard, AMalformedBoardOpensInertWithALogLine) {
    struct Case {
        BoardSetup s;
        const char* problem;
    };
    // The board has two cases by default, so a weight on case 4 could draw one that does not
    // exist. With no cases at all, even the default weight on case 0 is out of range.
    const Case cases[] = {
        {{.weights = {100, 0, 0}}, "fewer than 10"},
        {{.weights = {50, 0, 0, 0, 50, 0, 0, 0, 0, 0}}, "case 4 can be drawn"},
        {{.cases = 0}, "case 0 can be drawn"},
    };
    for (const Case& c : cases) {
        Blizzard b(c.s);
        EXPECT_TRUE(b.game().IsInert()) << c.problem;
        EXPECT_TRUE(b.tw.Logged(c.problem)) << c.problem;
        // A press on an inert board must be harmless, including on the board that has no case to
        // answer.
        b.r().BtnLeftClick();
        b.tw.Seconds(6);
        EXPECT_EQ(b.r().nowDistance, 0);
    }
}
