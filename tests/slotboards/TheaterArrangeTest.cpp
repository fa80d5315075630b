// The theatre board: seven props on nine places, tested every frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "minigames/placement/slots/Mini_TheaterArrange.h"
#include "room/RoomFixture.h"
#include "slotboards/SlotBoardFixture.h"

using namespace qmhtest;

namespace {
// Place i at (1.5i - 6, 2); places 0..6 want props 1..7, places 7 and 8
// stay empty (0). Prop i's home is (1.5i - 4.5, -2).
float PlaceX(int i) { return 1.5f * i - 6; }
// Homes use the same 1.5 spacing as the places but start one step further right, so home i lies
// straight below place i + 1: HomeX(0) and PlaceX(1) are both -4.5. Only y, -2 against 2, tells
// the two apart.
float HomeX(int i) { return 1.5f * i - 4.5f; }
// Names count from 1 while the index counts from 0: P(0) is "P1", the prop with itemNumber 1, and
// S(0) is the place that wants it.
const std::string P(int i) { return "P" + std::to_string(i + 1); }
const std::string S(int i) { return "S" + std::to_string(i + 1); }

// Props take object ids 100, 110, ... with their component at +5; places take 200, 210, ... with
// theirs at +1. The two arguments shorten only the lists held by the first prop and the first
// place; the board's own lists stay full, so a load problem can be pinned to one piece.
json TheaterRoot(int placesOfFirst = 9, int propsOfFirstPlace = 7) {
    json props = json::array(), places = json::array(), placeIds = json::array(), propIds = json::array();
    for (int i = 0; i < 9; ++i) placeIds.push_back(201 + 10 * i);
    for (int i = 0; i < 7; ++i) propIds.push_back(105 + 10 * i);
    for (int i = 0; i < 7; ++i) {
        json own = placeIds;
        // 9 erases nothing and 8 drops only the last id, 281. The argument must not exceed 9, or
        // the erase would start past the end of the list.
        if (i == 0) own.erase(own.begin() + placesOfFirst, own.end());
        props.push_back(DragPiece(100 + 10 * i, P(i), HomeX(i), -2,
                                  {{"type", "ItemDisCheck"}, {"id", 105 + 10 * i}, {"originPos", {HomeX(i), -2, 0}},
                                   {"itemNumber", i + 1}, {"itemSlot", own}}));
    }
    for (int i = 0; i < 9; ++i) {
        json own = propIds;
        // The same cut on the props known to the first place: 6 leaves 105 to 155 and drops the
        // seventh prop.
        if (i == 0) own.erase(own.begin() + propsOfFirstPlace, own.end());
        places.push_back(Obj(200 + 10 * i, S(i), PlaceX(i), 2,
                             json::array({{{"type", "ItemSlotCheck"}, {"id", 201 + 10 * i}, {"itemCheck", own},
                                           {"clearNumber", i < 7 ? i + 1 : 0}}})));
    }
    return Obj(90, "Root", 0, 0,
               json::array({BoardComp("Mini_TheaterArrange", {{"slotCheckList", placeIds}, {"itemCheckList", propIds}})}),
               json::array({Obj(99, "Props", 0, 0, json::array(), props), Obj(98, "Places", 0, 0, json::array(), places)}));
}
using TheaterBoard = SlotBoard<Mini_TheaterArrange>;
void PlaceAll(TheaterBoard& b, int upTo = 7) {
    // Each drop ends 0.3 right of and 0.3 above the place's centre, so a solved board also needs a
    // prop to count when it is let go slightly off. An `upTo` of 6 leaves P7 at home for a case to
    // place in its own way.
    for (int i = 0; i < upTo; ++i) b.Move(HomeX(i), -2, PlaceX(i) + 0.3f, 2.3f);
}
}  // namespace

TEST(TheaterArrange, TheBoardClearsItselfTheFrameTheLastPropSettles) {
    // A plain function pointer is enough for `play` because none of the lambdas captures anything;
    // each gets its board as the argument.
    struct Case {
        const char* what;
        void (*play)(TheaterBoard&);
        bool clear;
    };
    const Case cases[] = {
        {"solved, the two spare places empty", [](TheaterBoard& b) { PlaceAll(b); }, true},
        {"nothing placed", [](TheaterBoard&) {}, false},
        {"a prop on a spare place", [](TheaterBoard& b) {
             // Places 1 to 6 are right, so the result hangs on P7 alone: it goes to x 6, the ninth
             // place, and the seventh place, at x 3, stays empty though it wants 7.
             PlaceAll(b, 6);
             b.Move(HomeX(6), -2, PlaceX(8), 2);
         }, false},
        {"the last one still held over its place", [](TheaterBoard& b) {
             PlaceAll(b, 6);
             // The finger goes down and moves but never lifts, so the prop lies exactly over its
             // place for three frames without being dropped.
             b.Down(HomeX(6), -2);
             b.MoveTo(PlaceX(6), 2);
             b.tw.Frames(3);
         }, false},
        {"two props on each other's places", [](TheaterBoard& b) {
             // P1 goes to the second place and P2 to the first, so all seven wanted places are
             // occupied and only the numbers can fail the rule.
             b.Move(HomeX(0), -2, PlaceX(1), 2);
             b.Move(HomeX(1), -2, PlaceX(0), 2);
             for (int i = 2; i < 7; ++i) b.Move(HomeX(i), -2, PlaceX(i), 2);
         }, false},
    };
    for (const Case& c : cases) {
        TheaterBoard b(TheaterRoot());
        b.Enter();
        c.play(b);
        // Nothing here calls CheckGameClear, so the flag can only come from the board's own test
        // during a frame.
        b.tw.Frames(1);
        EXPECT_EQ(b.game().GameClear, c.clear) << c.what;
        // The log line must agree with the flag both ways: present on a clear, absent in every
        // failing case.
        EXPECT_EQ(b.tw.Logged("mini-game clear K"), c.clear) << c.what;
    }
}

TEST(TheaterArrange, AClearedBoardUnclearsWhenAPropIsTakenAway) {
    TheaterBoard b(TheaterRoot());
    b.Enter();
    PlaceAll(b);
    EXPECT_TRUE(b.game().GameClear);
    // P4 is picked up at its place, x -1.5, and set down at x 4.5, the eighth place, which wants
    // nothing.
    b.Move(PlaceX(3), 2, PlaceX(7), 2);  // onto a spare place
    EXPECT_FALSE(b.game().GameClear);
    // 0 is the number of an empty place, which is also what the spare places want; the prop's 4
    // moves on to the place that now holds it.
    EXPECT_EQ(b.Get<ItemSlotCheck>(S(3)).nowNumber, 0);
    EXPECT_EQ(b.Get<ItemSlotCheck>(S(7)).nowNumber, 4);
}

TEST(TheaterArrange, APropFromItsHomeSwapsTheOccupantOutToThatHome) {
    TheaterBoard b(TheaterRoot());
    b.Enter();
    b.Move(HomeX(0), -2, PlaceX(0), 2);
    // The second prop comes from its home at x -3 onto the place P1 already holds.
    b.Move(HomeX(1), -2, PlaceX(0), 2);
    b.tw.Frames(3);
    EXPECT_NEAR(b.X(P(1)), PlaceX(0), 1e-4);
    // P1 ends at -3, the home P2 has just left, and not at its own home at -4.5.
    EXPECT_NEAR(b.X(P(0)), HomeX(1), 1e-4);
    EXPECT_NEAR(b.Y(P(0)), -2, 1e-4);
    EXPECT_EQ(b.Get<ItemSlotCheck>(S(0)).nowNumber, 2);
}

TEST(TheaterArrange, EveryEntryStartsTheBoardAfresh) {
    TheaterBoard b(TheaterRoot());
    b.Enter();
    PlaceAll(b, 3);
    b.Leave();
    b.Enter();
    // Height alone tells home from seated, since homes lie at y -2 and places at y 2.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(b.Y(P(i)), -2, 1e-4) << i;
    EXPECT_EQ(b.Get<ItemSlotCheck>(S(0)).nowNumber, 0);
}

TEST(TheaterArrange, ShortPlaceOrPropListsMakeTheBoardInert) {
    struct Case {
        int places, props;
        const char* logged;
    };
    // In each case one list is a single entry short, and the logged text names the piece that
    // holds it.
    for (Case c : {Case{8, 7, "places of P1: 8 authored, at least 9 needed"}, Case{9, 6, "props of S1: 6 authored, at least 7 needed"}}) {
        TheaterBoard b(TheaterRoot(c.places, c.props));
        // The board is inert before it is entered: the frames run by the fixture's constructor are
        // enough for the load check.
        EXPECT_TRUE(b.game().IsInert()) << c.logged;
        EXPECT_TRUE(b.tw.Logged(c.logged));
        b.Enter();
        // The props are set straight onto their solved positions without a finger, so the missing
        // clear can't be put down to drags that were not accepted.
        for (int i = 0; i < 7; ++i) b.Place(P(i), PlaceX(i), 2);
        EXPECT_FALSE(b.game().GameClear) << c.logged;
    }
}

TEST(TheaterArrange, InARoomTheClearIsRecordedOnceThoughTheBoardIsTestedEveryFrame) {
    RoomGame g;
    json root = TheaterRoot();
    // Id 2 is the camera of the fixture used by the other tests. In the room the board brings its
    // own, component 62, on a child of its root.
    root["components"][0]["minigameCamera"] = 62;
    root["children"].push_back(Obj(60, "BoardCam", 0, 0,
                                   json::array({{{"type", "Camera"}, {"id", 61}, {"orthographicSize", 5}},
                                                {{"type", "MiniGameCamera"}, {"id", 62}, {"gameCamera", 61}}})));
    // Obj writes z 0 for every object, so the camera's position is replaced to set it back at z
    // -10.
    root["children"].back()["position"] = {0, 0, -10};
    json opener = json::array({Inter("Open", json::array({React("MiniGame", {{"targetMiniGame", 91}})}), json::array(), false)});
    json scene = RoomScene("Chapter1_Stage2", View(10, "A", true, Trigger(5000, "Opener", 0, 0, opener)));
    scene["objects"].push_back(root);
    Stage* s = g.Play(scene);
    g.TapWorld(0, 0);
    g.tw.Seconds(2);
    // An assertion, because without the mini-game open the drags below would prove nothing.
    ASSERT_EQ(g.state().GetCurrentGameFlow(), EGameFlow::MiniGame);
    eng::Input& in = g.tw.world().input();
    for (int i = 0; i < 7; ++i) {
        // Press, move and release are queued one per frame so that each is handled in its own
        // frame; the release gets three so the prop can settle before the next press.
        in.QueueTouchDown(0, RoomGame::Screen(HomeX(i), -2)), g.tw.Frames(1);
        in.QueueTouchMove(0, RoomGame::Screen(PlaceX(i), 2)), g.tw.Frames(1);
        in.QueueTouchUp(0, RoomGame::Screen(PlaceX(i), 2)), g.tw.Frames(3);
    }
    g.tw.Seconds(1);
    EXPECT_TRUE(g.tw.Find("Root")->GetComponent<Mini_TheaterArrange>()->GameClear);
    EXPECT_TRUE(s->IsMiniGameClear("K"));
    const std::vector<std::string> saved = g.Saved();
    // The board stays solved for a further second of frames, each of which tests it again, yet the
    // save may hold only one such entry.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "MiniGameClear,K"), 1);
}
