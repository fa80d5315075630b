// Snap, slot and rotate pieces dragged through the mini-game camera.
#include <gtest/gtest.h>

#include "minigames/BoardFixture.h"
#include "minigames/framework/MiniGame.h"
#include "minigames/framework/RotateObject.h"
#include "minigames/framework/SnapAndDrag.h"
#include "minigames/framework/SnapObject.h"

using namespace qmhtest;

namespace {
// Built to be nested under a parent's "children", so x is an offset from that parent.
json Box(const std::string& name, float x, float size) {
    return {{"name", name},
            {"position", {x, 0, 0}},
            {"components", {{{"type", "BoxCollider3D"}, {"isTrigger", true}, {"size", {size, size, size}}}}}};
}
// A key with a collider at each end (x -0.5 and +0.5) and two seats whose
// colliders sit at x 1.6 and 2.7.
json KeyAndSeats() {
    // Key boxes are 0.3 wide and seat boxes 0.4, so a pair touches while their centres are less
    // than 0.15 + 0.2 = 0.35 apart. The drop points in the tests below are chosen around that
    // distance.
    json key = Piece(20, "Key", -3, 0, json::array({{{"type", "SnapObject"}, {"snapType", "Movable"}}}));
    key["children"] = json::array({Box("KeyA", -0.5f, 0.3f), Box("KeyB", 0.5f, 0.3f)});
    json seat1{{"id", 30}, {"name", "Seat1"}, {"position", {1.6, 0, 0}}, {"components", {{{"type", "SnapObject"}, {"id", 31}}}},
               {"children", {Box("Seat1Col", 0, 0.4f)}}};
    json seat2{{"id", 32}, {"name", "Seat2"}, {"position", {2.7, 0, 0}}, {"components", {{{"type", "SnapObject"}, {"id", 33}}}},
               {"children", {Box("Seat2Col", 0, 0.4f)}}};
    return json::array({key, seat1, seat2});
}
eng::Collider3D* Col(Board& b, const std::string& name) { return b.tw.Find(name)->GetComponent<eng::Collider3D>(); }
// Leaves the finger down. The 0.1 seconds let the trigger contacts at x1 be reported before the
// caller releases, because the release decides from the contacts known by then.
void DragHeld(Board& b, float x0, float x1) {
    b.Down(x0, 0);
    b.MoveTo(x1, 0);
    b.tw.Seconds(0.1);
}
}  // namespace

TEST(SnapPieces, AReleaseTouchingNothingGoesHome) {
    Board b(KeyAndSeats());
    // With the key at 0 its colliders are at -0.5 and 0.5. The nearest seat, at 1.6, is 1.1 away,
    // so there is no contact.
    DragHeld(b, -3, 0);
    b.Up(0, 0);
    auto& key = b.Get<SnapObject>("Key");
    EXPECT_NEAR(b.Pos("Key").x, -3, 1e-4);
    EXPECT_FALSE(key.IsSnap);
    // CalcEnd means that the release has been settled, not that a seat was found, so it is true
    // here while IsSnap is false.
    EXPECT_TRUE(key.CalcEnd);
}

TEST(SnapPieces, AReleaseTouchingTwoTargetsWithTwoCollidersTakesTheCandidateNearestTheDrop) {
    // Candidates: 1.6 + 0.5 = 2.1 for the left collider, 2.7 - 0.5 = 2.2 for the right one.
    struct Case {
        float drop, expected;
        const char* target;
    };
    // The two candidates meet halfway at 2.15. A drop at 2.12 is 0.02 from 2.1 and 0.08 from 2.2,
    // so the first seat wins; a drop at 2.18 is the mirror case. At both drops each key collider
    // touches its own seat, so distance alone decides.
    for (Case c : {Case{2.12f, 2.1f, "Seat1Col"}, Case{2.18f, 2.2f, "Seat2Col"}}) {
        Board b(KeyAndSeats());
        DragHeld(b, -3, c.drop);
        auto& key = b.Get<SnapObject>("Key");
        EXPECT_FALSE(key.CalcEnd) << "pressed, not yet settled";
        b.Up(c.drop, 0);
        EXPECT_NEAR(b.Pos("Key").x, c.expected, 1e-4) << c.drop;
        EXPECT_TRUE(key.IsSnap);
        // Only the collider that supplied the winning candidate is asked for its target: KeyA for
        // 2.1, KeyB for 2.2.
        EXPECT_EQ(key.SnapTarget(Col(b, c.expected < 2.15f ? "KeyA" : "KeyB")), Col(b, c.target));
    }
}

TEST(SnapPieces, ATargetWithSnapOffIgnoresNewContactsButStillEndsOldOnes) {
    Board b(KeyAndSeats());
    // KeyA is at 1.3, 0.3 from the seat at 1.6 and so inside the 0.35 reach. KeyB is at 2.3, 0.4
    // from the seat at 2.7 and just outside it.
    DragHeld(b, -3, 1.8f);  // only the left collider, on the first seat
    auto& key = b.Get<SnapObject>("Key");
    ASSERT_TRUE(key.snapList[Col(b, "KeyA")]);
    // The seat is closed while the contact still lasts. If a closed seat also ignored the end of a
    // contact, the flag would stay set and a later release could snap to a seat the key has left.
    b.Get<SnapObject>("Seat1").SnapEnable = false;
    b.MoveTo(0, 0);
    b.tw.Seconds(0.1);
    EXPECT_FALSE(key.snapList[Col(b, "KeyA")]) << "the old contact ended";
    b.MoveTo(1.8f, 0);
    b.tw.Seconds(0.1);
    EXPECT_FALSE(key.snapList[Col(b, "KeyA")]) << "a new contact with a closed seat";
    b.Up(1.8f, 0);
    EXPECT_NEAR(b.Pos("Key").x, -3, 1e-4);
}

TEST(SnapPieces, ATargetAHundredUnitsAwayCountsAsNotTouching) {
    Board b(KeyAndSeats());
    DragHeld(b, -3, 1.8f);
    auto& key = b.Get<SnapObject>("Key");
    eng::Collider3D* a = Col(b, "KeyA");
    // The boxes still overlap; only the stored position of the target is moved to x 200, far more
    // than 100 from the key. The release works from that stored entry, so it finds no target and
    // the key goes home.
    key.snapTargets[a].front().second = {200, 0, 0};
    key.snapTargetList.clear();
    b.Up(1.8f, 0);
    EXPECT_NEAR(b.Pos("Key").x, -3, 1e-4);
    EXPECT_EQ(key.SnapTarget(a), nullptr);
}

namespace {
// A board that sends its key home on every reset.
class KeyHomeBoard : public MiniGame {
    ENG_COMPONENT(KeyHomeBoard)
public:
    // Deactivating the board's object comes through here, and the leave test below relies on this
    // call ending in ResetMiniGame.
    void OnDisable() override { ResetOnDisable(false); }
    // The key is looked up again on each reset, and a scene without one is left alone. The
    // component is not checked, so an object named Key must carry a SnapObject.
    void ResetMiniGame() override {
        if (eng::Object* key = world().FindObject("Key", eng::FindScope::LoadedScenes, true))
            key->GetComponent<SnapObject>()->ResetObject();
    }
};
}  // namespace
ENG_REGISTER_COMPONENT(KeyHomeBoard, MiniGame);

TEST(SnapPieces, LeavingWithTheKeyHeldOverASeatLeavesItAtHomeAfterTheReset) {
    json children = KeyAndSeats();
    children.push_back({{"id", 1},
                        {"name", "Cam"},
                        {"position", {0, 0, -10}},
                        {"components", {{{"type", "Camera"}, {"id", 3}, {"orthographicSize", 5}},
                                        {{"type", "MiniGameCamera"}, {"id", 2}, {"gameCamera", 3}}}}});
    // The scene is built by hand instead of through Board because the pieces and the camera must
    // be children of the mini-game object, so that switching that object off takes them all with
    // it. The ids tie it together: the board points to camera component 2, which points to Camera
    // 3.
    TestWorld tw;
    tw.Load("Leave", json{{"objects", {{{"name", "Mini"},
                                        {"components", {{{"type", "KeyHomeBoard"}, {"minigameCamera", 2}}}},
                                        {"children", children}}}}}
                         .dump());
    tw.Frames(1);
    auto& in = tw.world().input();
    in.QueueTouchDown(0, Board::Screen(-3, 0));
    tw.Frames(1);
    in.QueueTouchMove(0, Board::Screen(1.8f, 0));
    tw.Seconds(0.1);
    auto& key = *tw.Find("Key")->GetComponent<SnapObject>();
    ASSERT_TRUE(key.snapList[tw.Find("KeyA")->GetComponent<eng::Collider3D>()]);
    // No touch up is queued, so the deactivation alone has to end the drag. The key must not stay
    // under the finger at 1.8, nor end on the seat at 1.6 + 0.5 = 2.1.
    tw.Find("Mini")->SetActive(false);
    EXPECT_NEAR(tw.Find("Key")->transform().Position().x, -3, 1e-4);
    EXPECT_FALSE(key.IsSnap);
    EXPECT_FALSE(tw.Find("Key")->GetComponent<DragObject>()->IsDragging);
}

namespace {
// The id 60 names the Slots root that SlotBoard creates, as 50 in Slot names the Pieces root. A
// piece rests at sorting order 1 and is drawn at orderSet 9 while held.
json NumberedPiece(int id, const std::string& name, float x, int number, int type) {
    return Piece(id, name, x, -2,
                 json::array({{{"type", "DragObject"}},
                              {{"type", "SpriteRenderer"}, {"sortingOrder", 1}},
                              {{"type", "SnapAndDragObj"}, {"dragType", type}, {"posGameObj", 60}, {"objNumber", number},
                               {"offset", 0.5}, {"orderSet", 9}}}));
}
json Slot(const std::string& name, float x, int wants) {
    return {{"name", name},
            {"position", {x, 2, 0}},
            {"components", {{{"type", "SnapAndDragPos"}, {"dragGameObj", 50}, {"clearNumber", wants}, {"offset", 0.5}}}}};
}
// Pieces and slots refer to each other's root, so Init is called by hand on both groups only after
// the base class has loaded the whole scene.
struct SlotBoard : Board {
    explicit SlotBoard(int type)
        : Board(json::array({{{"id", 50}, {"name", "Pieces"}, {"children", {NumberedPiece(20, "P1", -3, 1, type),
                                                                              NumberedPiece(30, "P2", -1, 2, type)}}},
                             {{"id", 60}, {"name", "Slots"}, {"children", {Slot("S1", 0, 1), Slot("S2", 2, 2)}}}})) {
        for (auto* p : tw.Find("Pieces")->GetComponentsInChildren<SnapAndDragObj>()) p->Init();
        for (auto* s : tw.Find("Slots")->GetComponentsInChildren<SnapAndDragPos>()) s->Init();
    }
    // The two extra frames give the slots time to register the released piece before a test reads
    // nowNumber or starts the next move.
    void Move(float x0, float y0, float x1, float y1) {
        Drag(x0, y0, x1, y1);
        tw.Frames(2);
    }
    SnapAndDragPos& slot(const std::string& n) { return Get<SnapAndDragPos>(n); }
};
}  // namespace

TEST(SnapPieces, TypeZeroSettlesSwapsAndReturnsToItsLastRestingSpot) {
    SlotBoard b(0);
    // The drop is 0.3 and 0.2 off the slot's centre, less than the offset of 0.5, so the piece is
    // pulled to exactly (0, 2).
    b.Move(-3, -2, 0.3f, 2.2f);  // P1 into S1 within its reach
    EXPECT_NEAR(b.Pos("P1").x, 0, 1e-4);
    EXPECT_NEAR(b.Pos("P1").y, 2, 1e-4);
    EXPECT_TRUE(b.slot("S1").clearCheck);
    // The slot is now the last resting spot, so the piece returns there and not to its start at
    // (-3, -2).
    b.Move(0, 2, 0, -4);  // out of the slot into free space: back into it
    EXPECT_NEAR(b.Pos("P1").y, 2, 1e-4);
    b.Move(-1, -2, 2, 2);  // P2 into S2
    b.Move(2, 2, 0, 2);    // P2 from S2 onto P1 in S1: they swap
    EXPECT_NEAR(b.Pos("P2").x, 0, 1e-4);
    EXPECT_NEAR(b.Pos("P1").x, 2, 1e-4);
    EXPECT_EQ(b.slot("S1").nowNumber, 2);
    EXPECT_EQ(b.slot("S2").nowNumber, 1);
    // S1 wants number 1 but holds 2 after the swap, so its check is withdrawn again.
    EXPECT_FALSE(b.slot("S1").clearCheck);
    EXPECT_EQ(b.Get<eng::SpriteRenderer>("P2").sortingOrder, 1) << "order restored after the drop";
}

TEST(SnapPieces, TypeZeroFromFreeSpaceOntoAHeldSlotGoesBackToItsLastSpot) {
    SlotBoard b(0);
    b.Move(-3, -2, 0, 2);
    // P2 comes from free space and has no slot to offer P1 in exchange, so there is no swap.
    b.Move(-1, -2, 0, 2);
    EXPECT_NEAR(b.Pos("P2").x, -1, 1e-4);
    EXPECT_NEAR(b.Pos("P2").y, -2, 1e-4);
    EXPECT_EQ(b.slot("S1").nowNumber, 1) << "one piece per slot";
}

TEST(SnapPieces, TypeOneStaysInFreeSpaceForgetsItsSlotAndMeetsAHeldSlotWithItsStart) {
    SlotBoard b(1);
    b.Move(-3, -2, 0, 2);
    b.Move(0, 2, 4, -1);  // out into free space: stays
    EXPECT_NEAR(b.Pos("P1").x, 4, 1e-4);
    EXPECT_FALSE(b.Get<SnapAndDragObj>("P1").slotDropCheck);
    // An empty slot reads -1.
    EXPECT_EQ(b.slot("S1").nowNumber, -1);
    b.Move(4, -1, 0, 2);   // back into S1
    b.Move(-1, -2, 1, 0);  // P2 to free space
    // The last spot of P2 is (1, 0), but type 1 sends it to (-1, -2), where it was created. Type 0
    // would use the last spot.
    b.Move(1, 0, 0, 2);    // from free space onto the held slot: back to its creation spot
    EXPECT_NEAR(b.Pos("P2").x, -1, 1e-4);
    EXPECT_NEAR(b.Pos("P2").y, -2, 1e-4);
}

TEST(SnapPieces, ASlotCountsAPieceOnlyOnceItIsReleased) {
    SlotBoard b(0);
    b.Down(-3, -2);
    b.MoveTo(0, 2);
    b.tw.Frames(2);
    // P1 is held exactly over S1 here, which must not count yet.
    EXPECT_EQ(b.slot("S1").nowNumber, -1);
    EXPECT_EQ(b.Get<eng::SpriteRenderer>("P1").sortingOrder, 9);
    b.Up(0, 2);
    b.tw.Frames(2);
    EXPECT_EQ(b.slot("S1").nowNumber, 1);
}

TEST(SnapPieces, ARotatePieceTurnsAtOnceSoItsAxisPointsAtTheFingerAndAFingerOnThePivotKeepsTheTurn) {
    Board b(json::array({Piece(20, "Hand", 0, 0, json::array({{{"type", "RotateObject"}, {"axisLine", {0, 1, 0}}}}))}));
    // Despite its name this returns a direction, the turned axisLine: (0, 1, 0) at rest and (1, 0,
    // 0) when the piece points right.
    auto angle = [&] { return b.tw.Find("Hand")->transform().localRotation * eng::Vec3{0, 1, 0}; };
    b.Down(0.4f, 0);  // grabbed at the right: the axis turns from up to right
    EXPECT_NEAR(angle().x, 1, 1e-4);
    EXPECT_NEAR(b.Pos("Hand").x, 0, 1e-4) << "never moved";
    // The finger is now exactly opposite the rest direction, where a shortest turn has no single
    // axis, so this case needs its own check.
    b.MoveTo(0, -0.4f);  // straight down: half a turn about z
    EXPECT_NEAR(angle().y, -1, 1e-4);
    EXPECT_NEAR(angle().z, 0, 1e-4);
    // A finger on the pivot gives a direction of zero length and so no angle; the previous turn
    // has to stay.
    b.MoveTo(0, 0);
    EXPECT_NEAR(angle().y, -1, 1e-4);
    b.Up(0, 0);
    b.Get<RotateObject>("Hand").ResetRotate();
    EXPECT_NEAR(angle().y, 1, 1e-4);
}

TEST(SnapPieces, ATenToothGearTurnsThirtySixDegreesASecond) {
    Board b(json::array({{{"name", "Gear"}, {"components", {{{"type", "Gear"}}}}}}));
    auto& g = b.Get<Gear>("Gear");
    for (int i = 0; i < 60; ++i) {
        g.RotateGear(1);
        b.tw.Frames(1);
    }
    const float frame = b.tw.world().time().deltaTime;
    const eng::Vec3 right = b.tw.Find("Gear")->transform().localRotation * eng::Vec3{1, 0, 0};
    // Ten teeth give 360 / 10 = 36 degrees for each second. The expected value uses the world's
    // own frame time, so it holds for any step: 60 frames of 1/60 second make 36 degrees,
    // counter-clockwise.
    EXPECT_NEAR(std::atan2(right.y, right.x) * 180 / M_PI, 36 * 60 * frame, 0.05);
}

TEST(SnapPieces, APieceHiddenOnASeatMovedWhileHiddenAndShownGoesHomeFromFreeSpace) {
    // Hidden: the whole piece, or only its collider that sits on the seat.
    for (const char* hidden : {"Key", "KeyA"}) {
        Board b(KeyAndSeats());
        DragHeld(b, -3, 2.1f);
        b.Up(2.1f, 0);
        ASSERT_TRUE(b.Get<SnapObject>("Key").IsSnap) << hidden;
        b.tw.Find(hidden)->SetActive(false);
        b.tw.Seconds(0.1);
        // The move happens while the collider is hidden, and at (0, 3) nothing touches a seat. A
        // contact remembered from before the hiding would pull the key back to 2.1 at the release
        // below.
        b.tw.Find("Key")->transform().SetPosition({0, 3, 0});
        b.tw.Seconds(0.1);
        b.tw.Find(hidden)->SetActive(true);
        b.tw.Seconds(0.1);
        b.Down(0, 3);  // grabbed at its centre, between its colliders
        b.MoveTo(-1, 3);
        b.tw.Seconds(0.1);
        b.Up(-1, 3);
        EXPECT_NEAR(b.Pos("Key").x, -3, 1e-4) << hidden << ": home, not the old seat";
        EXPECT_FALSE(b.Get<SnapObject>("Key").IsSnap) << hidden;
    }
}

TEST(SnapPieces, APieceHiddenAndShownOnItsSeatFindsTheSeatAgain) {
    Board b(KeyAndSeats());
    DragHeld(b, -3, 2.1f);
    b.Up(2.1f, 0);
    b.tw.Find("Key")->SetActive(false);
    b.tw.Seconds(0.1);
    b.tw.Find("Key")->SetActive(true);
    b.tw.Seconds(0.1);
    // A drag of 0.05 keeps KeyA within reach of the first seat throughout, so the drag starts no
    // new contact with it. The release can only use the contact found when the key was shown
    // again.
    DragHeld(b, 2.1f, 2.15f);
    b.Up(2.15f, 0);
    EXPECT_NEAR(b.Pos("Key").x, 2.1f, 1e-4);
    EXPECT_TRUE(b.Get<SnapObject>("Key").IsSnap);
}
