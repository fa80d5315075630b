// The ring lock: stamps between turning pieces, the quarter turn, the rule
// tested every frame, the reset and the load check.
#include <gtest/gtest.h>

#include "minigames/placement/ringlocks/CircleLock.h"
#include "ringlocks/LockFixture.h"
#include "room/RoomFixture.h"

using namespace qmhtest;

namespace {
// Builds one piece. The number is also the end of the sprite path, so a stamp can be checked both
// by number and by picture.
json RingPiece(const std::string& name, float x, float y, bool big, int number, int clear = 0) {
    json piece{{"type", big ? "CircleBigPiece" : "CircleSmallPiece"},
               {"originSprite", "Graphic/Ring/" + std::to_string(number)},
               {"originNumber", number}};
    // Only small pieces carry a wanted number; the lock opens when the small pieces show theirs.
    if (!big) piece["clearNumber"] = clear;
    // Big and small colliders overlap at the window: the centres at x 1.2 and 1.7 are 0.5 apart,
    // less than the half sizes 0.45 + 0.25 = 0.7.
    const float size = big ? 0.9f : 0.5f;
    return {{"name", name},
            {"position", {x, y, 0}},
            {"components",
             {{{"type", "SpriteRenderer"}, {"sortingOrder", big ? 2 : 3}},
              {{"type", "BoxCollider3D"}, {"isTrigger", true}, {"size", {size, size, size}}},
              piece}}};
}
// Ring 0 at the origin with big pieces east (1) and north (2); ring 1 at x 2.8
// with small pieces west (in the window by the east big piece, 4, wants 2),
// south (3, wants 3) and north (4, wants 4); rings 2 to 4 are empty. A plain
// collider sits where the east big piece lands after a turn.
json RingBoard(int rings = 5, bool smallPieces = true, int camera = 2, json extraChildren = json::array()) {
    json ringObjs = json::array(), ringIds = json::array();
    // Fewer than five rings gives the board that the load check must refuse.
    for (int k = 0; k < rings; ++k) {
        json children = json::array();
        if (k == 0) children = {RingPiece("BigE", 1.2f, 0, true, 1), RingPiece("BigN", 0, 1.2f, true, 2)};
        if (k == 1 && smallPieces)
            children = {RingPiece("SmallW", -1.1f, 0, false, 4, 2), RingPiece("SmallS", 0, -1.1f, false, 3, 3),
                        RingPiece("SmallN", 0, 1.1f, false, 4, 4)};
        // The empty rings sit 6 units from the origin, clear of the pieces that meet between rings
        // 0 and 1.
        const float x = k == 1 ? 2.8f : (k == 3 ? -6.0f : 0.0f), y = k == 2 ? -6.0f : (k == 4 ? 6.0f : 0.0f);
        ringObjs.push_back({{"id", 120 + k}, {"name", "Ring" + std::to_string(k)}, {"position", {x, y, 0}}, {"children", children}});
        // The ids are listed in ring order, so the index passed to ClickButton is the ring's
        // number here.
        ringIds.push_back(120 + k);
    }
    json lock{{"id", 110},
              {"name", "Lock"},
              {"components", {{{"type", "CircleClickRotate"}, {"id", 111}, {"cambase", 101}, {"circle", ringIds}}}},
              {"children", ringObjs}};
    // Lies at the spot BigE reaches after one clockwise turn, (1.2, 0) to (0, -1.2), and has no
    // piece component to stamp.
    json stone{{"name", "Stone"},
               {"position", {0, -1.2, 0}},
               {"components", {{{"type", "BoxCollider3D"}, {"isTrigger", true}, {"size", {0.5, 0.5, 0.5}}}}}};
    json children = {lock, stone};
    for (auto& c : extraChildren) children.push_back(c);
    return BoardRoot({{"type", "Mini_CircleLock"}, {"key", "Ring"}, {"clickRotate", 111}, {"circleLock", 110}}, children, camera);
}
CircleClickRotate& Turner(LockBoard& b) { return b.Get<CircleClickRotate>("Lock"); }
int Number(LockBoard& b, const std::string& piece) { return b.Get<CirclePiece>(piece).nowNumber; }
// Waits a full second, longer than the three quarters a turn takes, so the next press is not
// dropped.
void Turn(LockBoard& b, int ring) {
    Turner(b).ClickButton(ring);
    b.tw.Seconds(1);
}
}  // namespace

TEST(RingLock, ATurningPieceStampsOnlyThePiecesOfTheOtherKindItComesTo) {
    struct Case {
        std::vector<int> turns;
        int bigE, bigN, smallW, smallS, smallN;
        bool open;
    };
    // In turns {1, 0}, SmallS first stamps BigE with 3. BigN then arrives and stamps SmallS with
    // 2, though it wants 3, so the lock stays shut. In {0, 1} the lock opens on the first turn,
    // and the second still stamps BigN with 3.
    const Case cases[] = {
        {{}, 1, 2, 4, 3, 4, false},
        // The north big piece comes to the window and stamps the small piece there; the
        // east one lands on a plain collider, which is ignored.
        {{0}, 1, 2, 2, 3, 4, true},
        // The south small piece comes to the window and stamps the resting big piece.
        {{1}, 3, 2, 4, 3, 4, false},
        {{0, 1}, 1, 3, 2, 3, 4, true},
        {{1, 0}, 3, 2, 4, 2, 4, false},
    };
    for (const Case& c : cases) {
        // Each case needs its own board, because stamps and turned rings would carry over.
        LockBoard b(RingBoard());
        b.Enter();
        for (int ring : c.turns) Turn(b, ring);
        const std::string what = "turns " + testing::PrintToString(c.turns);
        EXPECT_EQ(Number(b, "BigE"), c.bigE) << what;
        EXPECT_EQ(Number(b, "BigN"), c.bigN) << what;
        EXPECT_EQ(Number(b, "SmallW"), c.smallW) << what;
        EXPECT_EQ(Number(b, "SmallS"), c.smallS) << what;
        EXPECT_EQ(Number(b, "SmallN"), c.smallN) << what;
        EXPECT_EQ(b.game().GameClear, c.open) << what;
        EXPECT_EQ(b.Cleared(), c.open) << what;
    }
}

TEST(RingLock, AStampShowsTheTurningPiecesSymbol) {
    LockBoard b(RingBoard());
    b.Enter();
    Turn(b, 0);
    auto& small = b.Get<CirclePiece>("SmallW");
    // BigN, number 2, has come to the window. The piece's own sprite field and the renderer must
    // change together.
    EXPECT_EQ(small.sprite, "Graphic/Ring/2");
    EXPECT_EQ(b.Get<eng::SpriteRenderer>("SmallW").sprite, "Graphic/Ring/2");
}

TEST(RingLock, AQuarterTurnTakesThreeQuartersOfASecondEndsOnTheQuarterAndIgnoresPressesMeanwhile) {
    LockBoard b(RingBoard());
    b.Enter();
    Turner(b).ClickButton(1);
    // At 0.7 seconds the turn is still under way, and at 0.9, after the second wait, it is over.
    b.tw.Seconds(0.7);
    EXPECT_TRUE(Turner(b).clickCheck);
    EXPECT_TRUE(b.Get<CirclePiece>("SmallS").rotateCheck);
    // This press falls inside ring 1's turn. Ring 2's angle and rotation are checked below to show
    // that it was neither run nor queued.
    Turner(b).ClickButton(2);
    b.tw.Seconds(0.2);
    EXPECT_FALSE(Turner(b).clickCheck);
    EXPECT_FALSE(b.Get<CirclePiece>("SmallS").rotateCheck);
    // The stored angle counts up by 90 for each turn, while the transform goes clockwise, so 90
    // here matches a z of 270 below.
    EXPECT_EQ(Turner(b).circleAngle, (std::vector<int>{0, 90, 0, 0, 0}));
    EXPECT_NEAR(b.tw.Find("Ring1")->transform().EulerAngles().z, 270, 1e-3);
    // Clockwise: the south piece is now west of the ring's centre.
    EXPECT_NEAR(b.Pos("SmallS").x, 2.8 - 1.1, 1e-4);
    EXPECT_NEAR(b.Pos("SmallS").y, 0, 1e-4);
    EXPECT_EQ(b.tw.Find("Ring2")->transform().Rotation(), eng::Quat{}) << "the press during the turn was dropped";
}

TEST(RingLock, FourTurnsBringARingHomeButItsStampsStay) {
    LockBoard b(RingBoard());
    b.Enter();
    for (int i = 0; i < 4; ++i) Turn(b, 1);
    // The stored angle wraps from 360 to 0 instead of growing.
    EXPECT_EQ(Turner(b).circleAngle[1], 0);
    // An exact comparison, so a ring that comes home may not keep any rounding drift from its four
    // turns.
    EXPECT_EQ(b.tw.Find("Ring1")->transform().Rotation(), eng::Quat{});
    EXPECT_NEAR(b.Pos("SmallS").y, -1.1, 1e-4);
    // The window sees SmallS with 3, then the empty east side, then SmallN with 4 and at last
    // SmallW with 4, so BigE ends at 4.
    EXPECT_EQ(Number(b, "BigE"), 4) << "stamped by the last piece that came to the window";
}

TEST(RingLock, ABigPieceIsDrawnAboveTheRestOnlyWhileItsRingTurns) {
    LockBoard b(RingBoard());
    b.Enter();
    Turner(b).ClickButton(0);
    b.tw.Frames(2);
    // 4 lifts the big piece over the small ones at 3; at rest it lies under them at 2.
    EXPECT_EQ(b.Get<eng::SpriteRenderer>("BigE").sortingOrder, 4);
    b.tw.Seconds(1);
    EXPECT_EQ(b.Get<eng::SpriteRenderer>("BigE").sortingOrder, 2);
}

TEST(RingLock, AResetDuringATurnPutsEverythingBackAndTakesTheNextPress) {
    LockBoard b(RingBoard());
    b.Enter();
    Turn(b, 0);
    Turner(b).ClickButton(1);
    // The second turn is caught part way, so the reset has both a finished stamp and an unfinished
    // rotation to undo.
    b.tw.Seconds(0.3);
    b.game().ResetMiniGame();
    // Waits past the time the stopped turn would have ended, to show that it does not go on after
    // the reset.
    b.tw.Seconds(1);
    EXPECT_EQ(Turner(b).circleAngle, (std::vector<int>(5, 0)));
    EXPECT_EQ(b.tw.Find("Ring0")->transform().Rotation(), eng::Quat{});
    EXPECT_EQ(b.tw.Find("Ring1")->transform().Rotation(), eng::Quat{});
    EXPECT_EQ(Number(b, "SmallW"), 4);
    EXPECT_FALSE(b.Get<CirclePiece>("SmallS").rotateCheck);
    // The press must be taken, which fails if the reset leaves the lock marked as turning.
    Turn(b, 0);
    EXPECT_EQ(Turner(b).circleAngle[0], 90);
    EXPECT_EQ(Number(b, "SmallW"), 2);
}

TEST(RingLock, LeavingResetsTheBoardButItsOwnSetUpDoesNot) {
    LockBoard b(RingBoard());
    EXPECT_FALSE(b.tw.Find("Mini")->ActiveSelf());
    b.Enter();
    // This single turn already solves the board, as the table above shows, and leaving still
    // restores the numbers.
    Turn(b, 0);
    // Switching the object off is how the board is left; no call to ResetMiniGame is made here.
    b.game().object().SetActive(false);
    EXPECT_EQ(Number(b, "SmallW"), 4);
    EXPECT_EQ(Turner(b).circleAngle[0], 0);
}

TEST(RingLock, AMalformedBoardLogsAndOpensInert) {
    struct Case {
        int rings;
        bool smallPieces;
        const char* problem;
    };
    for (Case c : {Case{4, true, "rings: 4 authored, 5 needed"}, Case{5, false, "small pieces: 0 authored, at least 1 needed"}}) {
        LockBoard b(RingBoard(c.rings, c.smallPieces));
        EXPECT_TRUE(b.tw.Logged(c.problem)) << c.problem;
        EXPECT_TRUE(b.game().IsInert());
        b.Enter();
        // Runs to 5 on purpose, one past the last ring, so an index out of range is tried as well.
        for (int ring = 0; ring < 6; ++ring) Turner(b).ClickButton(ring);
        b.tw.Seconds(1);
        // Five angles are expected even on the board with four rings.
        EXPECT_EQ(Turner(b).circleAngle, (std::vector<int>(5, 0)));
        // Asks for the rule directly, since an inert board must not open even then.
        b.game().CheckGameClear();
        b.tw.Frames(2);
        EXPECT_FALSE(b.game().GameClear);
        EXPECT_FALSE(b.Cleared());
    }
}

namespace {
// The ring board in a small room, with its own camera, entered through the opener.
void EnterInRoom(RoomGame& g, int rings = 5) {
    // The opener's reaction names 101 as the mini game to start, the same id the lock uses for
    // cambase.
    json opener = json::array({Inter("Open", json::array({React("MiniGame", {{"targetMiniGame", 101}})}), json::array(), false)});
    json scene = RoomScene("Chapter1_Stage2", View(10, "A", true, Trigger(500, "Opener", 0, 0, opener)));
    json cam{{"id", 130},
             {"name", "Cam"},
             {"position", {0, 0, -10}},
             {"components", {{{"type", "Camera"}, {"id", 131}, {"orthographicSize", 5}}, {{"type", "MiniGameCamera"}, {"id", 132}, {"gameCamera", 131}}}}};
    // Hands over 132, the id of the MiniGameCamera built above, in place of the default camera, so
    // the test can read its CanInput.
    json board = RingBoard(rings, true, 132, json::array({cam}));
    board["components"][0]["OnExitButton"] = true;
    board["components"][0]["OnGameUI"] = false;
    scene["objects"].push_back(board);
    g.Play(scene);
    // The opener's trigger lies at the origin. The two seconds let the entry finish before a test
    // looks at the HUD.
    g.TapWorld(0, 0);
    g.tw.Seconds(2);
}
}  // namespace

TEST(RingLock, WhileARingTurnsTheHudBarAndExitAreHiddenAndTheCameraIgnoresTouches) {
    RoomGame g;
    EnterInRoom(g);
    auto& turner = *g.tw.Find("Lock")->GetComponent<CircleClickRotate>();
    auto& camera = *g.tw.Find("Cam")->GetComponent<MiniGameCamera>();
    // Both must be visible first, or finding them hidden later would say nothing about the turn.
    ASSERT_TRUE(g.hud().objMiniGame->ActiveSelf());
    ASSERT_TRUE(g.hud().objExitBtn->ActiveSelf());
    turner.ClickButton(1);
    g.tw.Frames(2);
    EXPECT_FALSE(g.hud().objMiniGame->ActiveSelf());
    EXPECT_FALSE(g.hud().objExitBtn->ActiveSelf());
    EXPECT_FALSE(camera.CanInput);
    // By now the turn has ended, and all three must come back without another call.
    g.tw.Seconds(1);
    EXPECT_TRUE(g.hud().objMiniGame->ActiveSelf());
    EXPECT_TRUE(g.hud().objExitBtn->ActiveSelf());
    EXPECT_TRUE(camera.CanInput);
}

TEST(RingLock, AnInertBoardInARoomShowsItsExitAndAResetKeepsItsCameraOff) {
    RoomGame g;
    // Four rings fail the load check, so the board opens inert.
    EnterInRoom(g, 4);
    auto& camera = *g.tw.Find("Cam")->GetComponent<MiniGameCamera>();
    EXPECT_TRUE(g.hud().objExitBtn->ActiveSelf());
    EXPECT_FALSE(camera.CanInput);
    // A reset must not switch on the input of a camera that an inert board has kept off.
    g.tw.Find("Mini")->GetComponent<MiniGame>()->ResetMiniGame();
    EXPECT_FALSE(camera.CanInput);
}
