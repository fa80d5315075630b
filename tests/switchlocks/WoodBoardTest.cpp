// The toggle board: which presses open it, the latch until reset, the looks
// of a board and the load check.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "minigames/placement/switchlocks/Mini_WoodBoard.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;

ENG_REGISTER_COMPONENT(HitRecorder, eng::Component).Method("Hit", &HitRecorder::Hit);

namespace {
// Four boards in a row at x = -3, -1, 1, 3; `answer` marks the answer boards.
json WoodBoards(const std::set<int>& answer) {
    json boards = json::array();
    for (int i = 0; i < 4; ++i) {
        // Each board takes a block of ten ids: the node itself, its WoodInfoSet at +3, the pressed
        // look at +4 and the released look at +6.
        const int id = 300 + 10 * i;
        // The button calls WoodClickCheck on the WoodInfoSet that sits on the same node, so a tap
        // on a board toggles that board.
        json b = Button(id, "Board" + std::to_string(i), -3.0f + 2 * i, 0, id + 3, "WoodClickCheck", nullptr,
                        json::array({{{"type", "WoodInfoSet"},
                                      {"id", id + 3},
                                      {"pushBtn", id + 4},
                                      {"noneBtn", id + 6},
                                      {"clearCheck", answer.count(i) > 0}}}));
        // The two looks are child nodes, and a board shows one of them at a time.
        b["children"] = json::array({Node(id + 4, "Push" + std::to_string(i)), Node(id + 6, "None" + std::to_string(i))});
        boards.push_back(b);
    }
    return boards;
}

// The board logic (id 151) gets the parent node of the boards through BoardBtn, and offset is the
// number of pressed answer boards it asks for. Answer and offset are separate so that tests can
// make them disagree.
struct Wood : LockBoard {
    explicit Wood(const std::set<int>& answer, int offset)
        : LockBoard("Mini_WoodBoard", {{"key", "Wood"}, {"clickCheck", 151}},
                    json::array({Node(150, "Logic", json::array({{{"type", "WoodClickCheck"}, {"id", 151}, {"BoardBtn", 200}, {"offset", offset}}})),
                                 Node(200, "Boards", json::array(), WoodBoards(answer))})) {
        Enter();
    }
    // Toggles a board without going through the input; pressing the same board twice lets it out
    // again.
    void Press(int i) { Get<WoodInfoSet>("Board" + std::to_string(i)).WoodClickCheck(); }
};
}  // namespace

TEST(WoodBoard, OnlyTheAnswerBoardsInTheirAuthoredNumberOpenIt) {
    struct Case {
        std::set<int> answer;
        int offset;
        std::vector<int> presses;
        bool open;
    };
    // Order does not matter, but an extra wrong board spoils the result. With answer boards 0 and
    // 2 and offset 1, pressing board 0 alone is enough.
    const Case cases[] = {
        {{0, 2}, 2, {0, 2}, true},
        {{0, 2}, 2, {2, 0}, true},
        {{0, 2}, 2, {0}, false},           // one answer board of two
        {{0, 2}, 2, {0, 2, 1}, false},     // every answer board plus another
        {{0, 2}, 2, {0, 2, 2}, false},     // the second press lets a board out again
        {{0, 2}, 2, {}, false},
        {{0, 2}, 1, {0}, true},            // the authored number, not the answer's size, decides
        {{0, 2, 3}, 3, {0, 2, 3}, true},
    };
    for (const Case& c : cases) {
        Wood w(c.answer, c.offset);
        for (int i : c.presses) w.Press(i);
        EXPECT_EQ(w.Check(), c.open) << "presses " << c.presses.size() << " offset " << c.offset;
        EXPECT_EQ(w.tw.Logged("mini-game clear Wood"), c.open);
    }
}

TEST(WoodBoard, ATappedBoardShowsItsPressedLookAndASecondTapLetsItOut) {
    Wood w({0}, 1);
    // Board 0 stands at x = -3, y = 0.
    w.Down(-3, 0), w.Up(-3, 0);
    EXPECT_TRUE(w.Get<WoodInfoSet>("Board0").clickCheck);
    EXPECT_TRUE(w.Active("Push0"));
    EXPECT_FALSE(w.Active("None0"));
    w.Down(-3, 0), w.Up(-3, 0);
    EXPECT_FALSE(w.Get<WoodInfoSet>("Board0").clickCheck);
    EXPECT_FALSE(w.Active("Push0"));
    EXPECT_TRUE(w.Active("None0"));
}

TEST(WoodBoard, ASolveLatchesUntilTheResetAndLeavingReleasesEveryBoard) {
    Wood w({1}, 1);
    w.Press(1);
    ASSERT_TRUE(w.Check());
    // Board 0 is not an answer, so without the latch this press would turn the next check false.
    w.Press(0);
    EXPECT_TRUE(w.Check());
    w.game().ResetMiniGame();
    EXPECT_FALSE(w.game().GameClear);
    // The reset has to drop the latch too, otherwise the board would still count as solved.
    EXPECT_FALSE(w.Check());
    // Pressed after the reset and before leaving, so that leaving has a board to release.
    w.Press(3);
    w.Leave();
    w.Enter();
    EXPECT_FALSE(w.Get<WoodInfoSet>("Board3").clickCheck);
    EXPECT_TRUE(w.Active("None3"));
}

TEST(WoodBoard, WithoutItsBoardLogicItOpensInertAndNeverClears) {
    // With no clickCheck reference and no child nodes, the board has nothing that could judge a
    // solution.
    LockBoard b("Mini_WoodBoard", {{"key", "Wood"}}, json::array());
    b.Enter();
    EXPECT_TRUE(b.game().IsInert());
    EXPECT_TRUE(b.tw.Logged("clickCheck is not set"));
    EXPECT_FALSE(b.Check());
    // An inert board leaves its camera input switched off.
    EXPECT_FALSE(b.cam().CanInput);
}
