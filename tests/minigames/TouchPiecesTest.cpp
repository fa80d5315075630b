// The mini-game camera and its touch pieces on a small board run alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "minigames/BoardFixture.h"
#include "minigames/framework/ClickObject.h"
#include "minigames/framework/DragObject.h"
#include "minigames/framework/UIController.h"
#include "engine/ui/RectTransform.h"

using namespace qmhtest;
using Strings = std::vector<std::string>;

// Registering Hit under a name lets events in the scene data call it, as is done with Off further
// down.
ENG_REGISTER_COMPONENT(HitRecorder, eng::Component).Method("Hit", &HitRecorder::Hit);

namespace {
// The fields in drag are laid over the DragObject entry, so a test can switch on one option and
// keep the rest of the board. Piece at -2 can be dragged and clicked, Button at 3 can only be
// clicked, and both write lines such as "Piece press" to the trace.
json TwoPieces(json drag = json::object()) {
    json d{{"type", "DragObject"}};
    d.update(drag);
    return json::array({Piece(20, "Piece", -2, 0, json::array({d, Clicks("Piece")})),
                        Piece(30, "Button", 3, 0, json::array({Clicks("Button")}))});
}
}  // namespace

TEST(TouchPieces, ADraggedPieceKeepsItsGrabPointUnderTheFinger) {
    Board b(TwoPieces());
    // The grab is (-0.25, 0.25) off the centre of the piece, and that offset is kept: a finger at
    // (1.75, 1.25) puts the centre at (2, 1).
    b.Down(-2.25f, 0.25f);
    EXPECT_TRUE(b.Get<DragObject>("Piece").IsDragging);
    b.MoveTo(1.75f, 1.25f);
    EXPECT_NEAR(b.Pos("Piece").x, 2, 1e-3);
    EXPECT_NEAR(b.Pos("Piece").y, 1, 1e-3);
    b.Up(1.75f, 1.25f);
    EXPECT_FALSE(b.Get<DragObject>("Piece").IsDragging);
    EXPECT_NEAR(b.Pos("Piece").x, 2, 1e-3);
}

TEST(TouchPieces, AMoveOfTenPixelsIsStillATapThatClicksWhatLiesUnderTheRelease) {
    struct Case {
        float px;
        bool drag;
        Strings trace;
    };
    // The limit includes 10 pixels, and the 11th makes it a drag, which still sends over and
    // release but no click.
    const Case cases[] = {
        {10, false, {"Button press", "Button over", "Button release", "Button click"}},
        {11, true, {"Button press", "Button over", "Button release"}},
    };
    for (const Case& c : cases) {
        Board b(TwoPieces());
        b.Down(3, 0);
        b.MovePx(Board::Screen(3, 0) + eng::Vec2{c.px, 0});
        EXPECT_EQ(b.cam().GetDrag(), c.drag) << c.px;
        b.in().QueueTouchUp(0, Board::Screen(3, 0) + eng::Vec2{c.px, 0});
        b.tw.Frames(1);
        EXPECT_EQ(Trace(), c.trace) << c.px;
        // The release clears the drag flag, so the next touch starts as a possible tap.
        EXPECT_FALSE(b.cam().GetDrag());
    }
}

TEST(TouchPieces, ATapClicksThePieceUnderTheReleaseNotThePressedOne) {
    Board b(TwoPieces());
    b.Down(-2, 0);
    b.Up(3, 0);  // no move event, so still a tap
    // The release goes to the piece that was pressed, while the click goes to whatever lies under
    // the finger at that moment.
    EXPECT_EQ(Trace(), (Strings{"Piece press", "Piece release", "Button click"}));
}

TEST(TouchPieces, ADraggedAndHoveredPieceHearsReleaseTwiceAndNewObjectsUnderTheFingerHearOver) {
    Board b(TwoPieces({{"IsBackToOrigin", true}}));
    b.Down(-2, 0);
    b.MoveTo(-1.9f, 0);  // still over the piece it drags
    b.MoveTo(3, 0);      // the piece follows, so the ray meets it again
    b.Up(3, 0);
    // The piece is told of the release once as the held object and once as the hovered one. Over
    // is heard only once, because the object under the finger never changes. Button hears nothing
    // at x 3, since the dragged piece is what the ray meets there, and a drag ends without a
    // click.
    EXPECT_EQ(Trace(), (Strings{"Piece press", "Piece over", "Piece release", "Piece release"}));
    EXPECT_NEAR(b.Pos("Piece").x, -2, 1e-3) << "IsBackToOrigin jumps home on release";
}

TEST(TouchPieces, DeltaIsPreviousMinusCurrentScreenPointAndWidthDeltaIsItsNegatedX) {
    Board b(TwoPieces());
    b.Down(0, 0);
    EXPECT_EQ(b.cam().InputDelta(), eng::Vec3{});
    b.MovePx({700, 380});
    // Previous minus current gives 700 - 730 = -30 and 380 - 370 = 10, and the width delta is the
    // negated x, 30.
    b.MovePx({730, 370});
    EXPECT_FLOAT_EQ(b.cam().InputDelta().x, -30);
    EXPECT_FLOAT_EQ(b.cam().InputDelta().y, 10);
    EXPECT_FLOAT_EQ(b.cam().InputWidthDelta(), 30);
    // This release is at pixel (640, 360). If it counted as a move, the width delta would become
    // 640 - 730 = -90.
    b.Up(0, 0);
    EXPECT_FLOAT_EQ(b.cam().InputWidthDelta(), 30) << "kept between moves";
}

TEST(TouchPieces, AnOnlyPressPieceNeverMovesButTracksTheFingerFromThePressOn) {
    // With this switch the press marks the piece as held but leaves its position alone; only
    // inputWorldPos follows the finger.
    Board b(TwoPieces({{"UseOnlyPressCheck", true}}));
    b.Down(-2, 0.25f);
    EXPECT_NEAR(b.Get<DragObject>("Piece").inputWorldPos.y, 0.25f, 1e-3) << "set at the press";
    b.MoveTo(1, 1);
    EXPECT_NEAR(b.Get<DragObject>("Piece").inputWorldPos.x, 1, 1e-3);
    EXPECT_NEAR(b.Pos("Piece").x, -2, 1e-3);
}

TEST(TouchPieces, AHeldPieceIsAlwaysLetGoAndACancelOrInputSwitchedOffNeverClicks) {
    enum Way { Cancel, InputOff, FieldOff, Hide };
    for (Way w : {Cancel, InputOff, FieldOff, Hide}) {
        Board b(TwoPieces());
        b.Down(-2, 0);
        ASSERT_TRUE(b.Get<DragObject>("Piece").IsDragging);
        switch (w) {
            case Cancel: b.Cancel(); break;
            case InputOff: b.cam().SetMiniGameInput(false); break;
            // Writing the plain field runs no code of the camera, so it can react only on its next
            // frame. The setter and the hidden camera object must let go at once, which is why no
            // frame is run for them.
            case FieldOff: b.cam().CanInput = false, b.tw.Frames(1); break;
            case Hide: b.tw.Find("Cam")->SetActive(false); break;
        }
        EXPECT_FALSE(b.Get<DragObject>("Piece").IsDragging) << w;
        EXPECT_FALSE(b.cam().currentDragObject) << w;
        // Only the click is ruled out; the piece may still hear its release.
        for (const std::string& t : Trace()) EXPECT_NE(t, "Piece click") << w;
    }
}

namespace {
// Turns the board's camera input off, as a handler that starts a dialogue does.
class InputSwitch : public eng::Component {
    ENG_COMPONENT(InputSwitch)
public:
    void Off() {
        // Writes to the same trace as the recorders, so the test sees where the switch falls among
        // the other events.
        Trace().push_back("input off");
        world().FindObject("Cam", eng::FindScope::LoadedScenes, true)->GetComponent<MiniGameCamera>()->SetMiniGameInput(false);
    }
};
}  // namespace
ENG_REGISTER_COMPONENT(InputSwitch, eng::Component).Method("Off", &InputSwitch::Off);

TEST(TouchPieces, ADragWhoseReleaseSwitchesInputOffIsStillNoTap) {
    // Target 11 is the id of the InputSwitch component, not of its object, which is 10.
    json off = json::array({{{"target", 11}, {"method", "Off"}}});
    Board b(json::array({{{"id", 10}, {"name", "Switch"}, {"components", {{{"type", "InputSwitch"}, {"id", 11}}}}},
                         Piece(20, "Lever", -2, 0,
                               json::array({{{"type", "DragObject"}, {"UseOnlyPressCheck", true}},
                                            {{"type", "ClickObject"}, {"releaseEvent", off}}})),
                         Piece(30, "Button", 3, 0, json::array({Clicks("Button")}))}));
    b.Down(-2, 0);
    b.MoveTo(3, 0);
    b.Up(3, 0);
    // The lever stays at -2 because of UseOnlyPressCheck, so the finger meets Button at 3. The
    // lever's release runs first and switches input off in the middle of the release handling.
    // Button must still hear its release, and the drag must still be remembered: if switching off
    // cleared it, the rest of the handling would take this for a tap and click Button.
    EXPECT_EQ(Trace(), (Strings{"Button over", "input off", "Button release"}));
    EXPECT_FALSE(b.cam().CanInput);
}

TEST(TouchPieces, ATouchThatBeganWhileInputWasOffNeverClicks) {
    // The tap that closes a dialogue turns input back on before it ends.
    Board b(TwoPieces());
    b.cam().CanInput = false;
    b.Down(3, 0);
    // Input is on again while the same finger is still down. The touch was not taken at its start,
    // so its end must not be either.
    b.cam().SetMiniGameInput(true);
    b.Up(3, 0);
    EXPECT_EQ(Trace(), Strings{});
    b.Down(3, 0);
    b.Up(3, 0);
    EXPECT_EQ(Trace(), (Strings{"Button press", "Button click"})) << "the next tap clicks";
}

TEST(TouchPieces, ATouchEndingOverTheInterfaceLetsGoWithoutAClick) {
    Board b(TwoPieces());
    b.Down(-2, 0);
    // Set only after the press, so that the press reaches the piece and just the release falls on
    // the interface.
    b.in().uiHitTest = [](eng::Vec2) { return true; };
    b.Up(-2, 0);
    EXPECT_FALSE(b.Get<DragObject>("Piece").IsDragging);
    EXPECT_EQ(Trace(), (Strings{"Piece press", "Piece release"}));
}

TEST(TouchPieces, TheClickSoundPlaysOnPressAndOnClickOrOnReleaseByItsSwitch) {
    // Release reaches a plain click target only once the finger has passed over it.
    for (bool clickSound : {true, false})
        for (bool hover : {true, false}) {
            Board b(json::array({Piece(30, "Button", 3, 0,
                                       json::array({Clicks("Button", {{"IsClickSound", clickSound},
                                                                       {"clickSound", {{"sound", "Demo/Beep"}}}})}))}));
            auto* src = b.tw.Find("Button")->GetComponent<eng::AudioSource>();
            ASSERT_NE(src, nullptr) << "added without a core";
            b.Down(3, 0);
            EXPECT_TRUE(src->IsPlaying()) << "press";
            // A move of 2 pixels makes the finger pass over the button but stays under the limit
            // of 10, so the touch remains a tap.
            if (hover) b.MovePx(Board::Screen(3, 0) + eng::Vec2{2, 0});
            // Silences the press sound, so that what plays afterwards was started by the release
            // or the click.
            src->Stop();
            b.Up(3, 0);
            // With IsClickSound on, the click plays the sound with or without a hover. With it
            // off, the release plays it, and the button hears a release only after a hover, so off
            // without hover is the one silent case.
            EXPECT_EQ(src->IsPlaying(), clickSound || hover) << clickSound << hover;
        }
}

TEST(TouchPieces, TheOrthographicSizeKeepsTheWidthOfASixteenByNineScreen) {
    struct Case {
        int w, h;
        float size;
    };
    // At 2340 x 1080 the exact size would be 5 * (16 / 9) / (2340 / 1080), about 4.103. The
    // expected 4.1 shows that the size is kept to one decimal. A 16:9 screen leaves 5 unchanged.
    for (Case c : {Case{2340, 1080, 4.1f}, Case{1920, 1080, 5}}) {
        TestWorld tw;
        // The screen size has to be set before the load, because the camera fits itself then; no
        // frame runs before the check.
        tw.world().input().screenWidth = c.w;
        tw.world().input().screenHeight = c.h;
        tw.Load("C", R"({"objects":[{"id":1,"name":"Cam","components":[{"type":"Camera","id":3,"orthographicSize":5},
                      {"type":"MiniGameCamera","gameCamera":3}]}]})");
        EXPECT_FLOAT_EQ(tw.Find("Cam")->GetComponent<eng::Camera>()->orthographicSize, c.size);
    }
}

namespace {
// The box is one unit wide, so its near edge lies half a unit before x: a line at 20 is first seen
// at 19.5.
json EndLine(int id, const std::string& name, float x, const std::string& side) {
    return {{"id", id},
            {"name", name},
            {"position", {x, 0, 0}},
            {"components", {{{"type", "BoxCollider3D"}, {"size", {1, 1, 1}}}, {{"type", "CameraEndLine"}, {"selectDirection", side}}}}};
}
}  // namespace

TEST(TouchPieces, AFollowedTargetBeyondAFoundLimitLeavesTheCameraOnItAndAnUnreachableSideHasNone) {
    // The right line comes into view once the view's right edge (8.89 from the centre) meets 19.5.
    Board b(json::array({EndLine(40, "RightEnd", 20, "RightLimit"), EndLine(41, "WrongSide", 30, "LeftLimit"),
                         Piece(50, "Runner", 0, 0)}),
            {{"moveType", "Follow"}, {"objTarget", 50}, {"smoothSpeed", 1}, {"endLineList", {40, 41}}});
    // The view is 5 * 1280 / 720 = 8.89 wide to each side, so the right line appears with the
    // camera near 19.5 - 8.89 = 10.61; the tolerance leaves room for a search in steps. Index 0 is
    // the left limit and 1 the right. WrongSide stands at 30 but is declared as a left limit, so
    // the search to the left never meets it and only logs.
    b.cam().CalcBound();
    EXPECT_TRUE(b.cam().IsLimit[1]);
    EXPECT_NEAR(b.cam().limitValue[1].x, 10.7f, 0.11f);
    EXPECT_FALSE(b.cam().IsLimit[0]);
    EXPECT_TRUE(b.tw.Logged("end line WrongSide never comes into view"));
    EXPECT_NEAR(b.Pos("Cam").x, 0, 1e-4) << "the search puts the camera back";
    b.tw.Find("Runner")->transform().SetPosition({40, 0, 0});
    // With smoothSpeed 1 the camera arrives within a single frame, so one is enough here and
    // below.
    b.tw.Frames(1);
    EXPECT_FLOAT_EQ(b.Pos("Cam").x, b.cam().limitValue[1].x);
    b.tw.Find("Runner")->transform().SetPosition({-40, 0, 0});
    b.tw.Frames(1);
    EXPECT_FLOAT_EQ(b.Pos("Cam").x, -40) << "no left limit, no clamp";
}

TEST(TouchPieces, TheStickKnobStopsAtItsRadiusAndHandsOutAFullForceAlongTheFinger) {
    TestWorld tw;
    tw.Load("Stick", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "referenceResolution": [1280, 720]}], "children": [
        {"name": "Pad", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]}], "children": [
          {"name": "Knob", "components": [{"type": "RectTransform", "sizeDelta": [120, 120]}, {"type": "Image"},
            {"type": "UIController", "IsJoyStick": true}]}]}]}]})");
    tw.Frames(2);
    auto& stick = *tw.Find("Knob")->GetComponent<UIController>();
    auto& in = tw.world().input();
    in.QueueTouchDown(0, {640, 360});
    tw.Frames(1);
    EXPECT_TRUE(stick.IsPressed);
    EXPECT_FLOAT_EQ(stick.GetMoveForce(), 0) << "at the centre";
    // The finger is 150 above the centre, but the knob stops at 100 and the force at 1.
    in.QueueTouchMove(0, {640, 510});
    tw.Seconds(0.1);
    EXPECT_NEAR(tw.Find("Knob")->GetComponent<eng::RectTransform>()->anchoredPosition.y, 100, 1e-3);
    EXPECT_FLOAT_EQ(stick.GetMoveForce(), 1);
    EXPECT_NEAR(stick.GetDir().z, 1, 1e-5) << "screen up is world +z";
    stick.SetGamePause(true);
    // Unpaused, this would swing the knob to the right; its unchanged height of 100 shows that the
    // move was ignored.
    in.QueueTouchMove(0, {700, 360});
    tw.Seconds(0.1);
    EXPECT_NEAR(tw.Find("Knob")->GetComponent<eng::RectTransform>()->anchoredPosition.y, 100, 1e-3) << "paused";
    // The stick is still paused, yet a release must get through: otherwise it would stay pressed
    // with its last direction after the pause.
    in.QueueTouchUp(0, {700, 360});
    tw.Frames(1);
    EXPECT_FALSE(stick.IsPressed);
    EXPECT_EQ(stick.GetDir(), eng::Vec3{});
    EXPECT_FLOAT_EQ(tw.Find("Knob")->GetComponent<eng::RectTransform>()->anchoredPosition.y, 0);
}

namespace {
// One finger of several, in world units of the board.
struct Finger {
    // Each call queues one event and runs one frame, so events of two fingers reach the camera in
    // the order the test writes them. The board is only referenced and must outlive the finger.
    Board& b;
    int id;
    void Down(float x, float y) { b.in().QueueTouchDown(id, Board::Screen(x, y)), b.tw.Frames(1); }
    void Move(float x, float y) { b.in().QueueTouchMove(id, Board::Screen(x, y)), b.tw.Frames(1); }
    void Up(float x, float y) { b.in().QueueTouchUp(id, Board::Screen(x, y)), b.tw.Frames(1); }
};
int Count(const Strings& trace, const std::string& what) { return static_cast<int>(std::count(trace.begin(), trace.end(), what)); }
}  // namespace

TEST(TouchPieces, ASecondFingerNeitherStealsNorOrphansTheHeldPiece) {
    // The board must hear the same as when the first finger plays alone,
    // whichever finger lifts first.
    for (bool holderLiftsFirst : {false, true}) {
        // Plays the same moves of the holder with or without a second finger and hands out what
        // the board heard, so the two runs can be compared.
        auto play = [&](bool withOther, Strings& trace) {
            Board b(TwoPieces());
            // The holder has the higher id, so picking the finger with the lowest id would follow
            // the wrong one.
            Finger holder{b, 3}, other{b, 1};  // ids say nothing of order
            holder.Down(-2, 0);
            if (withOther) {
                other.Down(3, 0);  // on the button
                other.Move(0, 2);  // over empty space
                EXPECT_NEAR(b.Pos("Piece").x, -2, 1e-3) << "the second finger does not drag it";
            }
            holder.Move(-1, -1);
            if (holderLiftsFirst) {
                holder.Up(-1, -1);
                // The holder is already up and the other finger is still down and moving; it must
                // not be taken over as the new holder.
                if (withOther) other.Move(1, 1), other.Up(1, 1);
            } else {
                if (withOther) other.Up(0, 2);
                holder.Move(-1.5f, -1);
                holder.Up(-1.5f, -1);
            }
            EXPECT_FALSE(b.Get<DragObject>("Piece").IsDragging) << withOther;
            EXPECT_FALSE(b.cam().currentDragObject) << withOther;
            EXPECT_NEAR(b.Pos("Piece").x, holderLiftsFirst ? -1 : -1.5f, 1e-3) << "dropped where its finger left it";
            // Copied before the extra tap below adds its own lines.
            trace = Trace();
            // Every finger up: the next touch is the camera's again.
            b.Down(3, 0);
            b.Up(3, 0);
            EXPECT_EQ(Count(Trace(), "Button click"), 1) << withOther;
        };
        Strings alone, together;
        play(false, alone);
        play(true, together);
        // Comparing whole traces catches an event from the second finger wherever it falls.
        EXPECT_EQ(together, alone) << holderLiftsFirst;
        EXPECT_EQ(Count(together, "Piece press"), 1);
        EXPECT_EQ(Count(together, "Button press"), 0) << "the other finger pressed nothing";
    }
}

TEST(TouchPieces, AFingerAlreadyDownWhenTheFollowedOneLiftsIsNeverFollowed) {
    Board b(TwoPieces());
    Finger first{b, 0}, second{b, 1};
    first.Down(3, 0);
    second.Down(-2, 0);  // on the piece, while the first is followed
    first.Up(3, 0);
    // The second finger went down on the piece while another was followed. It stays ignored for
    // its whole touch, even now that it is the only one left, so the piece does not move.
    second.Move(1, 0);
    second.Up(1, 0);
    EXPECT_NEAR(b.Pos("Piece").x, -2, 1e-3);
    EXPECT_FALSE(b.Get<DragObject>("Piece").IsDragging);
    EXPECT_EQ(Trace(), (Strings{"Button press", "Button click"}));
}

TEST(TouchPieces, APieceHiddenWhileHeldIsLetGoOnceAndNotMovedByTheFinger) {
    Board b(TwoPieces());
    b.Down(-2, 0);
    b.tw.Find("Piece")->SetActive(false);
    // The hidden piece is let go instead of following this move, so it stays at -2.
    b.MoveTo(1, 1);
    EXPECT_NEAR(b.Pos("Piece").x, -2, 1e-3);
    EXPECT_FALSE(b.cam().currentDragObject);
    // The piece is shown again while the finger is still down; the old grab must not come back,
    // and the release at (1, 1) must not move it.
    b.tw.Find("Piece")->SetActive(true);
    b.Up(1, 1);
    EXPECT_FALSE(b.Get<DragObject>("Piece").IsDragging);
    EXPECT_NEAR(b.Pos("Piece").x, -2, 1e-3);
}

TEST(TouchPieces, ADragReleasedPastAnEdgeEndsWithTheWholePictureOnTheBoardAndCanBeTakenAgain) {
    // The view at size 5 on 1280 x 720: x within +-8.89, y within +-5; the picture is one unit square.
    struct Case {
        const char* edge;
        eng::Vec2 release;  // screen pixels, some outside the window
        float x, y;         // where the piece ends
    };
    // The piece is held back by half its picture: 8.889 - 0.5 = 8.389 sideways and 5 - 0.5 = 4.5
    // up and down. The corner case limits both axes at once.
    const Case cases[] = {
        {"left", {-200, 360}, -8.389f, 0},
        {"right", {1500, 360}, 8.389f, 0},
        {"bottom", {640, -50}, 0, -4.5f},
        {"top", {640, 900}, 0, 4.5f},
        {"corner", {2000, 2000}, 8.389f, 4.5f},
    };
    for (const Case& c : cases) {
        json pic{{"type", "SpriteRenderer"}, {"sprite", "Nothing/Here"}};
        Board b(json::array({Piece(20, "Piece", 0, 0, json::array({{{"type", "DragObject"}}, pic}))}));
        b.Down(0, 0);
        b.MovePx(c.release);
        // Queued directly because Board::Up takes world units, while these cases are given in
        // pixels.
        b.in().QueueTouchUp(0, c.release);
        b.tw.Frames(1);
        EXPECT_NEAR(b.Pos("Piece").x, c.x, 2e-3) << c.edge;
        EXPECT_NEAR(b.Pos("Piece").y, c.y, 2e-3) << c.edge;
        EXPECT_NEAR(b.Pos("Piece").z, 0, 1e-4) << c.edge;
        // Pressing where the piece came to rest proves that it can still be reached there and was
        // not merely drawn inside the view.
        b.Down(c.x, c.y);
        EXPECT_TRUE(b.Get<DragObject>("Piece").IsDragging) << c.edge << ": can be picked up again";
    }
}
