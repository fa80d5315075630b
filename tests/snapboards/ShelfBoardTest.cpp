// The boards built on numbered drag pieces and slots: their rule as a table
// of placements, the reset on leaving and the load check of their counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "minigames/placement/snapslots/Mini_DeadBodyConnect.h"
#include "minigames/placement/snapslots/ShelfBoard.h"
#include "room/RoomFixture.h"
#include "snapboards/SnapBoardFixture.h"

using namespace qmhtest;

namespace {
// Slots along y 2 at x -3, 0, 3 want 2, 3, 1; pieces 1, 2, 3 start along y -2.
json Shelf(const std::string& type, int dragType, int pieces = 3, int slots = 3) {
    // Indexed by slot: the left slot wants piece 2, the middle one 3 and the right one 1, so no
    // piece belongs on the slot straight above its start.
    const int wants[] = {2, 3, 1};
    json ps = json::array(), ss = json::array();
    // Pieces and slots point at each other's parent: a piece is given group 120, where the slots
    // are, and a slot is given group 110, where the pieces are. The board component names the same
    // two groups.
    for (int i = 0; i < pieces; ++i) ps.push_back(SlotPiece(111 + i, i + 1, -3.0f + 3 * i, -2, 120, dragType));
    for (int i = 0; i < slots; ++i) ss.push_back(SlotPlace(121 + i, i + 1, wants[i], -3.0f + 3 * i, 2, 110));
    return json::array({BoardRoot(type, {{"StartPosition", 110}, {"AnswerPosition", 120}},
                                  json::array({Group(110, "Start", ps), Group(120, "Answer", ss)}))});
}

struct Move {
    float x0, y0, x1, y1;
};
void Place(Board& b, const Move& m) {
    b.Drag(m.x0, m.y0, m.x1, m.y1);
    b.tw.Frames(2);
}
// Piece 1 goes to the right slot, piece 2 to the left and piece 3 to the middle, matching the
// wanted 2, 3, 1. Piece 3 comes last, so cases that vary the last move vary only the middle slot.
const std::vector<Move> kSolve = {{-3, -2, 3, 2}, {0, -2, -3, 2}, {3, -2, 0, 2}};

// The expected results are kept per drag type, because one row ends differently: a seated piece
// let go in free space.
struct Case {
    const char* name;
    std::vector<Move> moves;
    bool heldLast;  // the last move's piece is still under the finger
    bool clearType0, clearType1;
};
// The reach is the fixture's offset of 0.8, so a drop at y 2.85 misses the slot at y 2 by 0.05. In
// the last row piece 3 is dropped on the right slot, where piece 1 sits; the middle slot no longer
// holds its 3, so neither type clears.
const Case kCases[] = {
    {"solved", kSolve, false, true, true},
    {"one piece on the wrong slot", {{-3, -2, -3, 2}, {0, -2, 3, 2}, {3, -2, 0, 2}}, false, false, false},
    {"a piece still held over its slot", kSolve, true, false, false},
    {"a piece dropped just beyond its slot's reach", {{-3, -2, 3, 2}, {0, -2, -3, 2}, {3, -2, 0, 2.85f}}, false, false, false},
    // Type 0 sends a piece from a slot back to that slot; type 1 leaves it where it fell.
    {"a seated piece dragged out into free space", {{-3, -2, 3, 2}, {0, -2, -3, 2}, {3, -2, 0, 2}, {0, 2, 0, -0.5f}}, false, true, false},
    {"a seated piece swapped with its neighbour", {{-3, -2, 3, 2}, {0, -2, -3, 2}, {3, -2, 0, 2}, {0, 2, 3, 2}}, false, false, false},
};
}  // namespace

TEST(ShelfBoards, TheRuleHoldsOnlyWhenEverySlotHoldsTheNumberItWants) {
    // The drag type chooses the board class as well: 0 runs as Mini_BookShelf and 1 as
    // Mini_CardOrdering, both against the same table.
    for (int dragType : {0, 1})
        for (const Case& c : kCases) {
            Board b(Shelf(dragType == 0 ? "Mini_BookShelf" : "Mini_CardOrdering", dragType));
            Enter(b);
            for (size_t i = 0; i < c.moves.size(); ++i) {
                const Move& m = c.moves[i];
                // Only the last move of such a case is left unreleased. Its piece lies on the
                // right slot, and the rule must still fail until the finger lifts.
                if (c.heldLast && i + 1 == c.moves.size()) {
                    b.Down(m.x0, m.y0);
                    b.MoveTo(m.x1, m.y1);
                    b.tw.Frames(2);
                } else {
                    Place(b, m);
                }
            }
            MiniGame& g = Game(b);
            g.CheckGameClear();
            EXPECT_EQ(g.GameClear, dragType == 0 ? c.clearType0 : c.clearType1) << c.name << ", type " << dragType;
            // The clear is logged exactly when the flag is set, so failing cases also prove that
            // nothing was logged.
            EXPECT_EQ(b.tw.Logged("mini-game clear K"), g.GameClear) << c.name;
        }
}

TEST(ShelfBoards, LeavingPutsEveryPieceBackAndTheRuleNoLongerHolds) {
    for (const char* type : {"Mini_BookShelf", "Mini_CardOrdering"}) {
        // Both board classes get pieces of drag type 0 here; only the board's own reset is
        // compared.
        Board b(Shelf(type, 0));
        Enter(b);
        for (const Move& m : kSolve) Place(b, m);
        Game(b).CheckGameClear();
        ASSERT_TRUE(Game(b).GameClear) << type;
        Leave(b);
        // The flag drops on leaving, before the board is entered again.
        EXPECT_FALSE(Game(b).GameClear) << type;
        Enter(b);
        EXPECT_NEAR(b.Pos("Piece1").x, -3, 1e-4) << type;
        EXPECT_NEAR(b.Pos("Piece1").y, -2, 1e-4) << type;
        b.tw.Frames(2);
        // Checked again after two settle frames, so a slot that still remembered its piece would
        // show up as a false clear.
        Game(b).CheckGameClear();
        EXPECT_FALSE(Game(b).GameClear) << type;
    }
}

TEST(ShelfBoards, TheResetButtonPutsPiecesHomeAndEmptiesTheSlots) {
    Board b(Shelf("Mini_BookShelf", 0));
    Enter(b);
    for (const Move& m : kSolve) Place(b, m);
    Game(b).ResetMiniGame();
    EXPECT_NEAR(b.Pos("Piece3").x, 3, 1e-4);
    // An emptied slot holds -1. Piece numbers start at 1, so the value can't be taken for a piece.
    EXPECT_EQ(b.Get<SnapAndDragPos>("Slot2").nowNumber, -1);
    // A piece from home dropped on the emptied slot settles there again.
    Place(b, {3, -2, 0, 2});
    // The slot must take a new piece after the reset: the number goes from -1 back to 3 once the
    // drop has settled.
    EXPECT_EQ(b.Get<SnapAndDragPos>("Slot2").nowNumber, 3);
}

namespace {
// Three slots want 1, 2, 3; four parts: 1, 2, 3 and a decoy 9.
json Body(int slots = 3) {
    json ps = json::array(), ss = json::array();
    const int numbers[] = {1, 2, 3, 9};
    // Parts start at x -4.5, -1.5, 1.5 and 4.5, and the slots lie at -3, 0 and 3. The decoy is
    // therefore the rightmost part, and its 9 matches no slot.
    for (int i = 0; i < 4; ++i) ps.push_back(SlotPiece(111 + i, numbers[i], -4.5f + 3 * i, -2, 120));
    for (int i = 0; i < slots; ++i) ss.push_back(SlotPlace(121 + i, i + 1, i + 1, -3.0f + 3 * i, 2, 110));
    return json::array({BoardRoot("Mini_DeadBodyConnect", {{"dragObj", 110}, {"posObj", 120}},
                                  json::array({Group(110, "Parts", ps), Group(120, "Body", ss)}))});
}
}  // namespace

TEST(DeadBodyConnect, PartsMayOutnumberSlotsAndTheDecoyOnASlotBreaksTheRule) {
    struct BodyCase {
        const char* name;
        std::vector<Move> moves;
        bool clear;
    };
    // In the second case the decoy is dragged from x 4.5 onto the slot that wants 3 while part 3
    // stays at home: every slot is filled, but one holds 9.
    const BodyCase cases[] = {
        {"every slot right, the decoy left aside", {{-4.5f, -2, -3, 2}, {-1.5f, -2, 0, 2}, {1.5f, -2, 3, 2}}, true},
        {"the decoy on the last slot", {{-4.5f, -2, -3, 2}, {-1.5f, -2, 0, 2}, {4.5f, -2, 3, 2}}, false},
        {"a slot left empty", {{-4.5f, -2, -3, 2}, {-1.5f, -2, 0, 2}}, false},
    };
    for (const BodyCase& c : cases) {
        Board b(Body());
        Enter(b);
        // Four parts for three slots must pass this board's load check, where the shelf boards ask
        // for equal counts.
        ASSERT_FALSE(Game(b).IsInert());
        for (const Move& m : c.moves) Place(b, m);
        Game(b).CheckGameClear();
        EXPECT_EQ(Game(b).GameClear, c.clear) << c.name;
    }
}

TEST(SlotBoardLoadCheck, AMalformedBoardLogsItsProblemAndOpensInert) {
    struct Bad {
        const char* name;
        json board;
        const char* problem;
    };
    json noStart = Shelf("Mini_BookShelf", 0);
    // Shelf returns an array with the board root in it, and the root's only component is the
    // board, so this removes the field from the board itself.
    noStart[0]["components"][0].erase("StartPosition");
    // The number needed is taken from the pieces: three books with two slots need 3, two cards
    // with three slots need 2. The body board only asks for one slot at least.
    const Bad cases[] = {
        {"fewer slots than books", Shelf("Mini_BookShelf", 0, 3, 2), "slots under AnswerPosition: 2 authored, 3 needed"},
        {"more slots than cards", Shelf("Mini_CardOrdering", 1, 2, 3), "slots under AnswerPosition: 3 authored, 2 needed"},
        {"no piece parent", noStart, "StartPosition is not set"},
        {"a body without slots", Body(0), "slots under posObj: 0 authored, at least 1 needed"},
    };
    for (const Bad& c : cases) {
        Board b(c.board);
        MiniGame& g = Game(b);
        EXPECT_TRUE(g.IsInert()) << c.name;
        EXPECT_TRUE(b.tw.Logged(c.problem)) << c.name;
        Enter(b);
        // Entering an inert board still goes through the normal steps, but its camera must not
        // accept input.
        EXPECT_FALSE(b.cam().CanInput) << c.name;
        // Nothing may index past the authored lists: drags, checks and resets are all safe.
        Place(b, {-3, -2, -3, 2});
        g.CheckGameClear();
        g.ResetMiniGame();
        Leave(b);
        // The flag and the log are read after the drag, check, reset and leave, so none of those
        // steps may have cleared the board.
        EXPECT_FALSE(g.GameClear) << c.name;
        EXPECT_FALSE(b.tw.Logged("mini-game clear K")) << c.name;
    }
}

TEST(ShelfBoardsInARoom, TheCheckButtonRecordsTheClearOnTheStageOnce) {
    RoomGame g;
    // 101 is the id BoardRoot gives the board component; the reaction finds the mini-game by it.
    json opener = json::array({Inter("Open", json::array({React("MiniGame", {{"targetMiniGame", 101}})}), json::array(), false)});
    json scene = RoomScene("Chapter1_Stage2", View(10, "A", true, Trigger(90, "Opener", 0, 0, opener)));
    json board = Shelf("Mini_BookShelf", 0)[0];
    board["components"][0]["OnCheckButton"] = true;
    // The camera id 2 belongs to the lone test board and means nothing in this scene. The field is
    // removed and a MiniGameCamera is put on a child of the board instead.
    board["components"][0].erase("minigameCamera");
    board["children"].push_back({{"id", 150}, {"name", "Cam"}, {"components", {{{"type", "MiniGameCamera"}}}}});
    scene["objects"].push_back(board);
    Stage* stage = g.Play(scene);
    g.TapWorld(0, 0);
    g.tw.Seconds(2);
    ASSERT_EQ(g.state().GetCurrentGameFlow(), EGameFlow::MiniGame);
    // Pieces settle from where they lie, however they got there.
    const eng::Vec3 slots[] = {{3, 2, 0}, {-3, 2, 0}, {0, 2, 0}};
    for (int i = 0; i < 3; ++i) g.tw.Find("Piece" + std::to_string(i + 1))->transform().localPosition = slots[i];
    g.tw.Frames(2);
    MiniGame& m = *g.tw.Find("Mini")->GetComponent<MiniGame>();
    m.CheckGameClear();
    // The second call is deliberate: the board is already clear, and checking it again must not
    // add another entry to the save, which is counted below.
    m.CheckGameClear();
    EXPECT_TRUE(m.GameClear);
    EXPECT_TRUE(stage->IsMiniGameClear("K"));
    const std::vector<std::string> saved = g.Saved();
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "MiniGameClear,K"), 1);
}
