// The document board on scene objects: the selection, the release of the
// facing halves, the clear, and what a reset ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "minigames/connection/linkgrids/Mini_FindDocument.h"
#include "minigames/BoardInRoom.h"

using namespace qmhtest;

namespace {
// A grid of 5 x 3 unit cells (cell (x, y) centred at x + 0.5, y + 0.5) with
// documents 1 (first), 2 and 3 (last) on (1, 1), (2, 1) and (3, 1).
json Half(int id, const std::string& name, float dx, int doc, const std::string& off) {
    // The tween does not start by itself. Once played, it shifts the half by dx from where it
    // stands and after 0.3 seconds calls the method named by off on the document block.
    json tween{{"type", "TweenAnimation"}, {"kind", "LocalMove"}, {"endValue", {dx, 0, 0}}, {"relative", true},
               {"duration", 0.3}, {"autoPlay", false}, {"onComplete", json::array({{{"target", doc}, {"method", off}}})}};
    // The renderer takes id + 1, which is how Document can refer to it: the left half is id + 10
    // there and its renderer id + 11. The half starts a quarter of dx off centre, so -0.25 for the
    // left one.
    return Node(id, name, json::array({{{"type", "SpriteRenderer"}, {"id", id + 1}}, tween}), json::array(), {dx / 4, 0, 0});
}
json Document(int n, int x, bool first, bool last) {
    // Each document has a block of 20 ids, of which offsets up to 13 are used. Document 1 takes
    // 320 to 333 and document 3 ends at 373, below the empty cells' ids from 400 on.
    const int id = 300 + 20 * n;
    const std::string name = "Doc" + std::to_string(n);
    json cell{{"type", "GridBlock"}, {"id", id + 1}, {"documentBlock", id + 2}, {"numberKey", n}, {"value", std::to_string(n)},
              {"IsFirst", first}, {"IsLast", last}};
    json doc{{"type", "DocumentBlock"}, {"id", id + 2}, {"objSelectMark", id + 5}, {"objLeft", id + 10}, {"objRight", id + 12},
             {"leftSpriteRenderer", id + 11}, {"RightSpriteRenderer", id + 13}, {"paperRenderder", id + 3}};
    json comps = json::array({{{"type", "SpriteRenderer"}, {"id", id + 3}}, {{"type", "SortingGroup"}, {"id", id + 4}}, cell, doc,
                              {{"type", "BoxCollider3D"}, {"size", {1, 1, 1}}},
                              {{"type", "ClickObject"}, {"clickEvent", json::array({{{"target", id + 1}, {"method", "ClickGridBlock"}}})}}});
    return Node(id, name, comps,
                json::array({Node(id + 5, name + "Mark"), Half(id + 10, name + "Left", -1, id + 2, "OffLeftBlock"),
                             Half(id + 12, name + "Right", 1, id + 2, "OffRightBlock")}),
                {x + 0.5f, 1.5f, 0});
}
json GridChildren() {
    json cells = json::array({Document(1, 1, true, false), Document(2, 2, false, false), Document(3, 3, false, true)});
    // Fills the rest of the 5 x 3 grid with 12 empty cells, leaving out (1, 1) to (3, 1), where
    // the documents stand. Ids run from 400 to 442 without repeats, as y stays below 10.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 3; ++y)
            if (y != 1 || x == 0 || x == 4)
                cells.push_back(Node(400 + 10 * x + y, "Cell" + std::to_string(x) + std::to_string(y),
                                     json::array({{{"type", "GridBlock"}}}), json::array(), {x + 0.5f, y + 0.5f, 0}));
    cells.push_back(Node(290, "Line", json::array({{{"type", "LineRenderer"}, {"useWorldSpace", false}}, {{"type", "GridLine"}, {"id", 291}}})));
    // The offset centres the grid on the origin, so document 1, at (1.5, 1.5) in the grid, stands
    // at (-1, 0) in the world. The position check after a reset relies on this.
    return json::array({Node(200, "Grid",
                             json::array({{{"type", "GridLayout"}, {"cellSize", {1, 1, 0}}},
                                          {{"type", "GameGrid"}, {"id", 201}, {"gridLine", 291}, {"fdBase", 101}}}),
                             cells, {-2.5f, -1.5f, 0})});
}
// The key is the name under which the clear is logged and saved; 201 is the id of the GameGrid
// component, not of its node.
json DocGame() { return {{"key", "Docs"}, {"gameGrid", 201}}; }

// The board is entered on construction, so a test can tap at once. doc and view return two
// components of the same node: the cell's link state and the document's halves.
struct DocBoard : LockBoard {
    DocBoard() : LockBoard("Mini_FindDocument", DocGame(), GridChildren()) { Enter(); }
    GameGrid& grid() { return Get<GameGrid>("Grid"); }
    GridBlock& doc(int n) { return Get<GridBlock>("Doc" + std::to_string(n)); }
    DocumentBlock& view(int n) { return Get<DocumentBlock>("Doc" + std::to_string(n)); }
    // Calls the click handler directly, without going through the collider or the click event.
    void Tap(int n) { doc(n).ClickGridBlock(); }
    // 0 can stand for no selection because the documents are numbered from 1.
    int First() { return grid().firstBlock ? grid().firstBlock->numberKey : 0; }
    bool Mark(int n) { return Active("Doc" + std::to_string(n) + "Mark"); }
    bool Line() { return Get<GridLine>("Line").Shown(); }
};
}  // namespace

TEST(FindDocument, ATapSelectsANeighbouringNumberLinksAndAnyOtherTapStartsAgain) {
    struct Step {
        int tap;
        int first;  // the pending document after the tap, 0 for none
        bool line;  // a path was drawn by this tap
    };
    const Step steps[] = {
        {1, 1, false}, {1, 0, false},               // the same document again drops it
        {1, 1, false}, {3, 3, false},               // 3 does not follow 1: it replaces the selection
        {2, 0, true},                               // 3 and 2 link
        {2, 2, false}, {3, 0, true},                // a linked pair can be linked again
    };
    DocBoard b;
    for (const Step& s : steps) {
        // No time passes between the steps, so a line drawn by an earlier link would still be
        // showing. Hiding it first makes the check below speak of this tap alone.
        b.Get<GridLine>("Line").SetDrawLine(false);
        b.Tap(s.tap);
        EXPECT_EQ(b.First(), s.first) << "tap " << s.tap;
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(b.Mark(n), n == s.first) << "tap " << s.tap << " mark " << n;
        EXPECT_EQ(b.Line(), s.line) << "tap " << s.tap;
        // A link is settled within the tap that makes it, so no second block is left behind.
        EXPECT_FALSE(b.grid().secondBlock);
    }
}

TEST(FindDocument, ALinkReleasesTheFacingHalvesAndTheEndsGoWithTheirOneLink) {
    DocBoard b;
    // The higher number is tapped first, yet the halves released are still those that face each
    // other: the right of 1 and the left of 2.
    b.Tap(2);
    b.Tap(1);
    EXPECT_FALSE(b.view(1).IsLeftOn) << "the first document goes whole";
    EXPECT_FALSE(b.view(1).IsRightOn);
    EXPECT_FALSE(b.view(2).IsLeftOn);
    EXPECT_TRUE(b.view(2).IsRightOn);
    EXPECT_TRUE(b.doc(1).Pass);
    EXPECT_FALSE(b.doc(2).Pass) << "a middle document needs both links";
    EXPECT_TRUE(b.Line());
    EXPECT_EQ(b.Get<GridLine>("Line").resultGridList.size(), 2u);
    // Long enough for both the 0.3 second tweens and the half second of the line to end.
    b.tw.Seconds(0.6);
    EXPECT_FALSE(b.Line()) << "the line shows for half a second";
    EXPECT_FALSE(b.Active("Doc1Left")) << "the tween's end hides the half";
    EXPECT_FALSE(b.Active("Doc2Left"));
    EXPECT_TRUE(b.Active("Doc2Right"));
    EXPECT_FLOAT_EQ(b.Get<eng::SpriteRenderer>("Doc1").color.a, 0.2f);
    EXPECT_EQ(b.Get<eng::SortingGroup>("Doc1").sortingOrder, 3);
    EXPECT_FALSE(b.board<Mini_FindDocument>().GameClear);
    // The second link takes the right half of 2, its last one, and the whole of 3. No time is
    // advanced before the checks, so they see the state the tap itself leaves.
    b.Tap(2);
    b.Tap(3);
    EXPECT_TRUE(b.doc(2).Pass);
    EXPECT_TRUE(b.doc(3).Pass) << "the last document goes with its one link";
    EXPECT_TRUE(b.board<Mini_FindDocument>().GameClear) << "at once, before the fades end";
    EXPECT_TRUE(b.tw.Logged("mini-game clear Docs"));
}

TEST(FindDocument, AResetDropsTheSelectionAndEndsWhatALinkLeftRunning) {
    // The same expectations hold for both ways of resetting: an explicit reset, and leaving the
    // board and entering it again.
    for (bool leave : {false, true}) {
        DocBoard b;
        b.Tap(1);
        b.Tap(2);
        // Only a third of the 0.3 second tween has run, so the reset meets halves on the move and
        // a line still due to be hidden.
        b.tw.Seconds(0.1);
        b.Tap(3);  // pending
        if (leave) {
            b.Leave();
            b.tw.Seconds(1);
            b.Enter();
        } else {
            b.game().ResetMiniGame();
        }
        // Gives anything that outlived the reset time to finish, so that a late tween end or fade
        // would show up in the checks below.
        b.tw.Seconds(1);
        EXPECT_EQ(b.First(), 0) << leave;
        b.Tap(2);
        EXPECT_FALSE(b.Line()) << "2 after a reset is a new selection, not a link with the unseen 3";
        for (int n = 1; n <= 3; ++n) {
            const std::string d = "Doc" + std::to_string(n);
            // Full alpha and sorting order 10 are the resting values; a finished link leaves 0.2
            // and 3.
            EXPECT_FLOAT_EQ(b.Get<eng::SpriteRenderer>(d).color.a, 1) << d << " " << leave;
            EXPECT_EQ(b.Get<eng::SortingGroup>(d).sortingOrder, 10) << d;
            EXPECT_TRUE(b.Active(d + "Left")) << d << " " << leave;
            EXPECT_TRUE(b.Active(d + "Right")) << d << " " << leave;
            EXPECT_FALSE(b.doc(n).Pass);
        }
        // Grid, document and half offsets add up to -1.25. A tween that had run to its end would
        // have left the half at -2.25.
        EXPECT_NEAR(b.Pos("Doc1Left").x, -2.5f + 1.5f - 0.25f, 1e-4) << "the half is back where it started";
    }
}

TEST(FindDocument, CellsOnCoordinatesWhoseTextKeysCollideAreBothKept) {
    // Cells (1, 12) and (11, 2) on a one-unit grid.
    json cells = json::array({Node(210, "A", json::array({{{"type", "GridBlock"}}}), json::array(), {1.5f, 12.5f, 0}),
                              Node(211, "B", json::array({{{"type", "GridBlock"}}}), json::array(), {11.5f, 2.5f, 0})});
    Board b(json::array({Node(200, "Grid", json::array({{{"type", "GridLayout"}}, {{"type", "GameGrid"}, {"id", 201}}}), cells)}));
    auto& grid = b.Get<GameGrid>("Grid");
    // If the two cells shared a key, one would be lost here. The assertion also ends the test
    // before the lookups below are dereferenced.
    ASSERT_EQ(grid.gridBlockList.size(), 2u);
    EXPECT_EQ(grid.GetGridBlock({1, 12})->object().name, "A");
    EXPECT_EQ(grid.GetGridBlock({11, 2})->object().name, "B");
}

TEST(FindDocumentInRoom, TheClearIsRecordedOnce) {
    RoomGame g;
    Stage* stage = PlayBoardInRoom(g, "Mini_FindDocument", DocGame(), GridChildren());
    auto click = [&](int n) { g.tw.Find("Doc" + std::to_string(n))->GetComponent<GridBlock>()->ClickGridBlock(); };
    // Two links, 1 with 2 and then 2 with 3, clear the board.
    click(1), click(2), click(2), click(3);
    click(3), click(2);  // linked again after the clear
    EXPECT_TRUE(stage->IsMiniGameClear("Docs"));
    const std::vector<std::string> saved = g.Saved();
    // The entries are counted, not just searched for, because the extra link after the clear could
    // add a second one.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "MiniGameClear,Docs"), 1);
}
