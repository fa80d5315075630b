// The hexagon way board: the tool taps, the way test, the token's walk at
// any speed, the HUD around the walk and the load check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/connection/tileboards/Mini_HexaWay.h"
#include "minigames/BoardInRoom.h"

using namespace qmhtest;

namespace {
// Five tiles in a row at x -2 .. 2; the way is T0 (start), T1, T2 (end);
// the token walks T0, T1, T2.
json HexaTile(int i, bool way, bool start, bool end) {
    // Ids come from the index: tile i is node 200 + 10 * i, its HexaBlock one above, then its X
    // mark and its Open mark. Tile 2 gives 220, 221, 222 and 223, and the token's blockList relies
    // on these numbers.
    const int id = 200 + 10 * i;
    const std::string n = "T" + std::to_string(i);
    json tile{{"type", "HexaBlock"}, {"id", id + 1}, {"CorrectWay", way}, {"StartBlock", start}, {"EndBlock", end},
              {"objXMark", id + 2}, {"objOpen", id + 3}};
    // The marks are child objects named after the tile, as T3X and T3Open, so a test can ask for
    // each by name.
    return Node(id, n, json::array({tile}), json::array({Node(id + 2, n + "X"), Node(id + 3, n + "Open")}),
                {static_cast<float>(i) - 2, 0, 0});
}
json HexaChildren(json tiles, json token) {
    // The tool refers to the marker by node id 302, so the Marker node among the children must
    // keep that id.
    json tool{{"type", "HexaSelectValue"}, {"id", 301}, {"objSelectMark", 302}};
    json children = json::array({Node(300, "Tool", json::array({tool})), Node(302, "Marker"), Node(310, "End"),
                                 Node(320, "Token", json::array({token}))});
    for (auto& t : tiles) children.push_back(t);
    return children;
}
json DefaultTiles() {
    json tiles = json::array();
    // The flags come from the index alone: 0, 1 and 2 are on the way, 0 starts it, 2 ends it, and
    // 3 and 4 lie off it.
    for (int i = 0; i < 5; ++i) tiles.push_back(HexaTile(i, i < 3, i == 0, i == 2));
    return tiles;
}
// blockList holds the HexaBlock ids of T0, T1 and T2 in walking order. maxCount is a separate
// number, 3 to match the list unless a test wants a shorter walk or a bad board.
json Token(float speed, int maxCount = 3) {
    return {{"type", "HexaTracking"}, {"id", 321}, {"blockList", {201, 211, 221}}, {"maxCount", maxCount}, {"moveSpeed", speed}};
}
// SelectValue names the tool's component (301), while the other two name whole nodes (320 and
// 310).
json HexaGame() { return {{"key", "Hexa"}, {"SelectValue", 301}, {"objPlayer", 320}, {"objEndBlock", 310}}; }

struct HexaBoard : LockBoard {
    explicit HexaBoard(float speed = 1, json tiles = DefaultTiles(), int maxCount = 3)
        : LockBoard("Mini_HexaWay", HexaGame(), HexaChildren(std::move(tiles), Token(speed, maxCount))) {
        Enter();
    }
    Mini_HexaWay& hexa() { return board<Mini_HexaWay>(); }
    HexaBlock& tile(int i) { return Get<HexaBlock>("T" + std::to_string(i)); }
    HexaTracking& token() { return Get<HexaTracking>("Token"); }
    // Picks the tool first and then clicks the tile, since the click itself carries no tool. The
    // tool stays picked after the call.
    void Tap(int i, bool open) {
        auto& tool = Get<HexaSelectValue>("Tool");
        open ? tool.OpenClick() : tool.XMarkClick();
        tile(i).ClickBlock();
    }
};
}  // namespace

TEST(HexaWay, ATapSetsTheToolsMarkClearsItWithTheSameToolAndReplacesItWithTheOther) {
    struct Step {
        int tile;
        bool open;
        EBlockState after;
    };
    // The steps run on one board, so each expected state depends on the taps before it. For T3:
    // Open, Open again clears, X, Open replaces X, X replaces Open, X again clears.
    const Step steps[] = {
        {3, true, EBlockState::Open},   {3, true, EBlockState::None},  {3, false, EBlockState::XMark},
        {3, true, EBlockState::Open},   {3, false, EBlockState::XMark}, {3, false, EBlockState::None},
        {0, false, EBlockState::Open},  // the start tile ignores taps
    };
    HexaBoard b;
    for (const Step& s : steps) {
        b.Tap(s.tile, s.open);
        EXPECT_EQ(b.tile(s.tile).currentState, s.after) << s.tile;
        EXPECT_EQ(b.Active("T" + std::to_string(s.tile) + "Open"), s.after == EBlockState::Open);
        EXPECT_EQ(b.Active("T" + std::to_string(s.tile) + "X"), s.after == EBlockState::XMark);
    }
    // T3 stands at x = 3 - 2 = 1. The last step tapped T0 at x = -2, so a marker that followed
    // ignored taps would fail here.
    EXPECT_NEAR(b.Pos("Marker").x, 1, 1e-4) << "the marker stands on the last accepted tap";
}

TEST(HexaWay, ExactlyTheOpenWaySolvesXMarksAreIgnoredAndAnExtraOpenTileBlocks) {
    HexaBoard b;
    // T0 is Open from the start, so only T1 and T2 need a tap to complete the way.
    b.Tap(3, false);  // an X off the way
    b.Tap(1, true);
    b.Tap(4, true);   // an extra Open tile
    b.Tap(2, true);
    EXPECT_TRUE(b.hexa().IsCanPlaying) << "the whole way is Open, but so is T4";
    EXPECT_FALSE(b.token().StartMove);
    // The second Open tap on T4 takes its mark off, so the solve test has to run on a clearing tap
    // as well as on a marking one.
    b.Tap(4, true);   // cleared: now exactly the way is Open
    EXPECT_FALSE(b.hexa().IsCanPlaying);
    EXPECT_TRUE(b.token().StartMove);
    EXPECT_TRUE(b.Active("End"));
    // T3 still carries the X from the first tap. An accepted Open tap would have replaced it, so
    // the X shows that the tap did nothing.
    b.Tap(3, true);
    EXPECT_EQ(b.tile(3).currentState, EBlockState::XMark) << "taps during the walk are ignored";
}

TEST(HexaWay, TheTokenWalksTheWayTilesInOrderAndArrivesAtAnySpeed) {
    for (float speed : {1.0f, 7.0f, 50.0f}) {
        HexaBoard b(speed);
        b.Tap(1, true);
        b.Tap(2, true);
        // Holds each value of the token's count once, in order, so a skipped or repeated tile
        // shows up as a different list.
        std::vector<int> reached;
        // A frame is shorter than a physics step, so no count is skipped.
        for (int frame = 0; frame < 600 && !b.hexa().GameClear; ++frame) {
            b.tw.Frames(1);
            if (reached.empty() || reached.back() != b.token().count) reached.push_back(b.token().count);
        }
        EXPECT_TRUE(b.hexa().GameClear) << "speed " << speed;
        EXPECT_EQ(reached, (std::vector<int>{1, 2, 3})) << speed;
        EXPECT_FALSE(b.token().StartMove);
        // T2 stands at x = 2 - 2 = 0.
        EXPECT_NEAR(b.Pos("Token").x, 0, 1e-5) << "it stands on the last way tile";
    }
}

TEST(HexaWay, TheWalkStopsAfterMaxCountTiles) {
    // The count is one below the list's length, so the walk covers T0 and T1 and ends at x = -1.
    // The board still clears, although the end tile T2 is not reached.
    HexaBoard b(2, DefaultTiles(), 2);
    b.Tap(1, true);
    b.Tap(2, true);
    b.tw.Seconds(3);
    EXPECT_TRUE(b.hexa().GameClear);
    EXPECT_NEAR(b.Pos("Token").x, -1, 1e-5);
}

TEST(HexaWay, AResetClearsTheMarksAndTheToolButKeepsTheStartTileOpen) {
    HexaBoard b;
    b.Tap(3, false);
    b.Tap(1, true);
    // Leaves the tool on X, as the tap before had set it to Open. Otherwise the IsOpenSelect check
    // below would hold without any reset.
    b.Get<HexaSelectValue>("Tool").XMarkClick();
    b.Leave();
    b.Enter();
    // Starts at 1 because T0 is the start tile and is Open after a reset too.
    for (int i = 1; i < 5; ++i) EXPECT_EQ(b.tile(i).currentState, EBlockState::None) << i;
    EXPECT_EQ(b.tile(0).currentState, EBlockState::Open);
    EXPECT_TRUE(b.Get<HexaSelectValue>("Tool").IsOpenSelect);
    EXPECT_FALSE(b.Active("Marker"));
    EXPECT_FALSE(b.Active("End"));
}

TEST(HexaWay, AMalformedBoardOpensInert) {
    struct Case {
        const char* what;
        json tiles;
        int maxCount;
    };
    json twoStarts = DefaultTiles();
    // T1 keeps its place on the way and only gains the start flag, so the second start is the sole
    // fault in this board.
    twoStarts[1] = HexaTile(1, true, true, false);
    json startOff = DefaultTiles();
    // T0 is still the start but no longer on the way.
    startOff[0] = HexaTile(0, false, true, false);
    json noEnd = DefaultTiles();
    // T2 stays on the way without the end flag, which leaves the board with no end tile.
    noEnd[2] = HexaTile(2, true, false, false);
    const Case cases[] = {{"two starts", twoStarts, 3}, {"start off the way", startOff, 3}, {"no end", noEnd, 3},
                          {"count past the list", DefaultTiles(), 4}};
    for (const Case& c : cases) {
        HexaBoard b(1, c.tiles, c.maxCount);
        EXPECT_TRUE(b.hexa().IsInert()) << c.what;
        // These two taps start the walk on a well-formed board, so a token that stays put shows
        // the board is inert to play as well as marked so.
        b.Tap(1, true);
        b.Tap(2, true);
        EXPECT_FALSE(b.token().StartMove) << c.what;
    }
}

TEST(HexaWayInRoom, TheHudHidesDuringTheWalkAndComesBackAtTheClear) {
    RoomGame g;
    Stage* stage = PlayBoardInRoom(g, "Mini_HexaWay", HexaGame(), HexaChildren(DefaultTiles(), Token(7)));
    auto* hexa = g.tw.Find("Mini")->GetComponent<Mini_HexaWay>();
    // The exit must be showing before the walk, or its absence afterwards would prove nothing.
    ASSERT_TRUE(hexa->object().ActiveSelf());
    ASSERT_TRUE(g.hud().objExitBtn->ActiveSelf());
    // No tool is picked here, because the board opens with the Open tool selected. With T0 already
    // Open, these two taps complete the way.
    g.tw.Find("T1")->GetComponent<HexaBlock>()->ClickBlock();
    g.tw.Find("T2")->GetComponent<HexaBlock>()->ClickBlock();
    EXPECT_FALSE(g.hud().objExitBtn->ActiveSelf()) << "the walk hides the exit";
    g.tw.Seconds(2);
    EXPECT_TRUE(hexa->GameClear);
    // The stage records the clear under the key given in HexaGame.
    EXPECT_TRUE(stage->IsMiniGameClear("Hexa"));
    EXPECT_TRUE(g.hud().objExitBtn->ActiveSelf()) << "the clear restores the HUD";
}
