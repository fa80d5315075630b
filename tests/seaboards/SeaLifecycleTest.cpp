// The sea escape as a mini-game: the clear recorded once, the developer's
// Space key, resets in the middle of a turn, and the load check.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "minigames/BoardInRoom.h"
#include "seaboards/SeaFixture.h"

using namespace qmhtest;

namespace {
// The goal is one cell up, so a single press solves the board. In that turn the floe goes from (2,
// 2) to (1, 2), which makes (0, 2) its next cell and a second press up a death.
SeaPlan GoalPlan() {
    SeaPlan p;
    p.goal = {0, 1};
    p.waves = {{-2, 3}};
    p.floes = {{{2, 2}, false, false}};  // heading left along y 2
    return p;
}
}  // namespace

// Two flags follow a clear: the sequencer's gameClear and, one frame later, the board's GameClear.
// A death takes both back, while the stage keeps its record.
TEST(SeaEscapeInRoom, TheClearIsRecordedOnceAndALaterDeathKeepsIt) {
    RoomGame g;
    Stage* stage = PlayBoardInRoom(g, "Mini_ShipEscapeSea", SeaGame("SeaKey"), SeaChildren(GoalPlan()));
    auto* sea = g.tw.Find("Mini")->GetComponent<Mini_ShipEscapeSea>();
    auto* ship = g.tw.Find("Ship")->GetComponent<ShipMoveCtr>();
    ASSERT_TRUE(sea->object().ActiveSelf());
    ASSERT_FALSE(sea->IsInert());
    ship->ShipMoveBtn(0);
    // Stops on the first frame with gameClear set, since running on would hide the one-frame gap
    // checked next.
    for (int i = 0; i < 600 && !sea->routine->gameClear; ++i) g.tw.Frames(1);
    ASSERT_TRUE(sea->routine->gameClear);
    EXPECT_FALSE(sea->GameSaved) << "recorded on the first frame that sees it, not inside the turn";
    g.tw.Frames(1);
    EXPECT_TRUE(sea->GameSaved);
    EXPECT_TRUE(stage->IsMiniGameClear("SeaKey"));
    // Waits past the half second the buttons need to come back after a clear.
    g.tw.Seconds(2);
    ship->ShipMoveBtn(0);  // up into the floe's next cell: a death
    g.tw.Seconds(4);
    EXPECT_FALSE(sea->routine->gameClear);
    EXPECT_FALSE(sea->GameClear);
    EXPECT_TRUE(stage->IsMiniGameClear("SeaKey"));
    ship->ShipMoveBtn(0);
    g.tw.Seconds(4);
    EXPECT_TRUE(sea->GameClear) << "solved again";
    const std::vector<std::string> saved = g.Saved();
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "MiniGameClear,SeaKey"), 1);
}

TEST(SeaEscape, TheSpaceKeyClearsOnlyWithTheDeveloperSetting) {
    for (bool on : {false, true}) {
        SeaBoard b(GoalPlan());
        b.tw.world().settings().Set("developerShortcuts", on);
        b.in().QueueKeyDown("space");
        b.tw.Frames(1);
        b.in().QueueKeyUp("space");
        // The key sets the sequencer's flag within its own frame, and the board picks it up one
        // frame later, as it does after a clear by play.
        EXPECT_EQ(b.seq().gameClear, on);
        EXPECT_FALSE(b.sea().GameClear) << "recorded on the next frame";
        b.tw.Frames(1);
        EXPECT_EQ(b.sea().GameClear, on);
        EXPECT_EQ(b.tw.Logged("mini-game clear Sea"), on);
    }
}

// With moveTime 1 the ship glides from 0 to 1 s, Floe0 starts at 1 s, Floe1 at 1.1 s, and the
// waves follow from 2.1 s. So 1.05 s falls between the two floes' starts, and 2.3 s catches Wave0
// on its way down to the ship at (-1, 0).
TEST(SeaEscape, AResetInTheMiddleOfATurnLeavesTheWholeBoardAtItsStartAndTheNextPressPlaysOneTurn) {
    struct Case {
        std::string what;
        double after;  // seconds after the press
        bool leave;    // leaving instead of the HUD reset
    };
    const Case cases[] = {
        {"during the ship's glide", 0.5, false},
        {"during the hazard pass", 1.05, false},
        {"during the wave pass and the push", 2.3, false},
        {"leaving in the middle of the turn", 2.3, true},
    };
    for (const Case& c : cases) {
        SeaPlan p;
        p.floes = {{{-3, -1}, false, true}, {{3, 3}, false, false}};
        p.waves = {{-1, 1}, {1, 3}};
        SeaBoard b(p);
        b.ship().ShipMoveBtn(2);  // left, under Wave0: the push comes in the wave pass
        b.tw.Seconds(c.after);
        if (c.leave) {
            b.Leave();
            b.Enter();
        } else {
            b.sea().ResetMiniGame();
        }
        // Run twice, at once and after 5 s, because a glide or timer left over from the broken-off
        // turn would move a piece only later.
        auto home = [&](const std::string& when) {
            EXPECT_TRUE(At(b.Pos("Ship"), 0, 0)) << c.what << when;
            EXPECT_TRUE(At(b.Pos("Floe0"), -3, -1)) << c.what << when;
            EXPECT_TRUE(At(b.Pos("Floe1"), 3, 3)) << c.what << when;
            EXPECT_TRUE(At(b.Pos("Wave0"), -1, 1)) << c.what << when;
            EXPECT_TRUE(At(b.Pos("Wave1"), 1, 3)) << c.what << when;
            EXPECT_TRUE(b.wave(0).activeCheck && b.Active("Wave0")) << c.what << when;
            EXPECT_EQ(b.seq().waveNum, 0) << c.what << when;
            EXPECT_TRUE(b.Buttons()) << c.what << when;
            EXPECT_TRUE(b.Still()) << c.what << when;
        };
        home(": at once");
        b.tw.Seconds(5);
        home(": later, nothing of the old board ran on");
        b.Press(0, 5);  // up: one normal turn
        EXPECT_TRUE(At(b.Pos("Ship"), 0, 1)) << c.what;
        // A count of 1, with each piece one cell on, shows that the broken-off turn left no pass
        // of its own behind.
        EXPECT_EQ(b.seq().waveNum, 1) << c.what;
        EXPECT_TRUE(At(b.Pos("Wave0"), -1, 0)) << c.what;
        EXPECT_TRUE(At(b.Pos("Floe0"), -2, -1)) << c.what;
        EXPECT_TRUE(At(b.Pos("Wave1"), 1, 2)) << c.what;
        EXPECT_TRUE(b.Still() && b.Buttons()) << c.what;
    }
}

// The second press comes at 0.5 s, in the ship's glide, and the third at 1.7 s, in the floe's.
// Either would move the ship a further cell if it were kept for later. The pass is counted even
// though this plan has no waves.
TEST(SeaEscape, ASecondPressDuringATurnIsIgnored) {
    SeaPlan p;
    p.floes = {{{3, 3}, false, false}};
    SeaBoard b(p);
    b.ship().ShipMoveBtn(0);
    b.tw.Seconds(0.5);
    b.ship().ShipMoveBtn(0);
    b.tw.Seconds(1.2);
    b.ship().ShipMoveBtn(3);
    b.tw.Seconds(4);
    EXPECT_TRUE(At(b.Pos("Ship"), 0, 1));
    EXPECT_EQ(b.seq().waveNum, 1);
    EXPECT_TRUE(b.Buttons());
}

TEST(SeaEscape, AMalformedBoardLogsEachProblemAndOpensInert) {
    struct Case {
        std::string what;
        std::function<void(json&, json&)> edit;  // the board component, the children
        std::string logged;
    };
    // The explicit reference return type is needed: without it the lambda would return a copy and
    // the edits would be lost.
    auto seqComp = [](json& children) -> json& { return children[0]["components"][0]; };
    const Case cases[] = {
        {"no routine", [](json& game, json&) { game.erase("routine"); }, "routine is not set"},
        {"no player", [&](json&, json& ch) { seqComp(ch).erase("player"); }, "routine: player is not set"},
        {"no goal", [&](json&, json& ch) { seqComp(ch).erase("goalPos"); }, "routine: goalPos is not set"},
        {"a wave entry without a wave", [&](json&, json& ch) { seqComp(ch)["waveObj"].push_back(150); }, "carries no WaveMoveCtr"},
        {"a wave whose obj is another object",
         [](json&, json& ch) { ch[4]["children"][0]["components"][0]["obj"] = 150; }, "is not the object its wave's obj names"},
        {"hazards outside the sequencer",
         [](json&, json& ch) {
             // The copied parent needs a new id because the old Hazards node stays behind,
             // emptied, with 130. Only the ship is pointed to the copy, so ship and sequencer
             // disagree about where the hazards are.
             ch[3]["children"].push_back(ch[0]["children"][0]);  // the hazards' parent moves under the tiles
             ch[3]["children"].back()["id"] = 131;
             ch[3]["children"].back()["children"][0]["id"] = 3100;
             ch[3]["children"].back()["children"][0]["components"][0]["id"] = 3101;
             ch[0]["children"][0]["children"] = json::array();
             ch[1]["components"][0]["enemyObj"] = 131;
         },
         "its hazards are not the ones under the ship's enemyObj"},
    };
    for (const Case& c : cases) {
        SeaPlan p;
        p.waves = {{-2, 3}};
        p.floes = {{{2, 2}, false, false}};
        json game = SeaGame();
        json children = SeaChildren(p);
        c.edit(game, children);
        // Drops the lines of the case before, so a match can only come from this board.
        eng::log::Clear();
        // SeaBoard builds its children from a plan, so the edited ones need the plain LockBoard.
        LockBoard b("Mini_ShipEscapeSea", game, children);
        b.Enter();
        auto& sea = b.board<Mini_ShipEscapeSea>();
        EXPECT_TRUE(sea.IsInert()) << c.what;
        EXPECT_TRUE(b.tw.Logged(c.logged)) << c.what;
        b.Get<ShipMoveCtr>("Ship").ShipMoveBtn(0);
        b.tw.Key("space");
        b.tw.Seconds(4);
        EXPECT_FALSE(sea.GameClear) << c.what;
    }
}

// Unlike a missing reference, a piece at x 2.5 does not make the board inert.
TEST(SeaEscape, APieceOffAWholeUnitCellIsOnlyLogged) {
    SeaPlan p;
    p.floes = {{{2.5f, 2}, false, false}};
    SeaBoard b(p);
    EXPECT_FALSE(b.sea().IsInert());
    EXPECT_TRUE(b.tw.Logged("Floe0 stands off a whole-unit cell"));
}
