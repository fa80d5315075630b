/*
 * Checks which contact hooks the physics calls, on which side and in what order, as colliders
 * meet, part, hide or vanish. A test changes the scene, runs a fixed step, and compares the shared
 * trace of recorder events with the expected list; an entry reads label, hook, partner. TakeTrace
 * also empties the trace, so each comparison covers what happened since the last one. Contacts are
 * worked out during a step, so a change shows up after the next Step.
 */
#include <gtest/gtest.h>

#include "physics/PhysicsFixture.h"

using namespace qmhtest;
using Events = std::vector<std::string>;

namespace {

// A target trigger at the origin and a piece to the left, both 1x1 boxes.
const char* kBoard = R"({"objects":[
  {"name":"Target","components":[{"type":"BoxCollider2D","isTrigger":true},{"type":"ContactRecorder","label":"target"}]},
  {"name":"Piece","position":[-3,0,0],"components":[{"type":"BoxCollider2D"},{"type":"ContactRecorder","label":"piece"}]}
]})";

// Common start for the piece tests: the piece stands clear of the target, one step has run, and
// the trace is empty.
struct Board {
    TestWorld tw;
    eng::Object* piece;
    Board() {
        tw.Load("Board", kBoard);
        piece = tw.Find("Piece");
        Step(tw);
        TakeTrace();
    }
    // Sets the transform directly and runs one step, so a long move is a jump, with nothing
    // reported in between.
    void MoveTo(float x) {
        piece->transform().SetPosition({x, 0, 0});
        Step(tw);
    }
};

}  // namespace

TEST(Contacts, PieceDraggedAcrossTargetEntersStaysEveryStepAndExits) {
    Board b;
    struct Case { float x; Events expected; };
    // Both boxes are 1 wide, so they touch when the centres are less than 1 apart: at -0.9 they
    // overlap by 0.1, at 1.5 there is a gap of 0.5. The step that enters sends no stay.
    const Case cases[] = {
        {-1.5f, {}},
        {-0.9f, {"target.Enter2D:Piece", "piece.Enter2D:Target"}},
        {-0.5f, {"target.Stay2D:Piece", "piece.Stay2D:Target"}},
        {0.5f, {"target.Stay2D:Piece", "piece.Stay2D:Target"}},
        {1.5f, {"target.Exit2D:Piece", "piece.Exit2D:Target"}},
        {2.5f, {}},
    };
    for (const Case& c : cases) {
        b.MoveTo(c.x);
        EXPECT_EQ(TakeTrace(), c.expected) << "piece at x " << c.x;
    }
}

TEST(Contacts, Resting2DPairStaysOnceEveryStep) {
    Board b;
    b.MoveTo(0);
    TakeTrace();
    Step(b.tw, 10);
    // The counter has run since the load, so exactly 10 also shows that the entering step added
    // none.
    EXPECT_EQ(b.tw.Find("Target")->GetComponent<ContactRecorder>()->stays, 10);
}

TEST(Contacts, HiddenObjectSendsExitOnlyToPartnerAndEnterAgainWhenShown) {
    Board b;
    b.MoveTo(0);
    TakeTrace();
    b.piece->SetActive(false);
    Step(b.tw);
    // The piece does not hear its own exit, because its recorder is switched off along with the
    // object.
    EXPECT_EQ(TakeTrace(), (Events{"target.Exit2D:Piece"}));
    Step(b.tw);
    EXPECT_EQ(TakeTrace(), Events{});
    b.piece->SetActive(true);
    Step(b.tw);
    EXPECT_EQ(TakeTrace(), (Events{"target.Enter2D:Piece", "piece.Enter2D:Target"}));
}

TEST(Contacts, ObjectHiddenAndShownBeforeTheStepStillEndsAndRestartsItsContacts) {
    Board b;
    b.MoveTo(0);
    TakeTrace();
    // Both flips fall between two steps, so at the step the piece looks unchanged; the break must
    // be remembered for the contact to restart.
    b.piece->SetActive(false);
    b.piece->SetActive(true);
    Step(b.tw);
    // The piece's own recorder had OnDisable: it never hears the old contact end.
    EXPECT_EQ(TakeTrace(), (Events{"target.Exit2D:Piece", "target.Enter2D:Piece", "piece.Enter2D:Target"}));
}

TEST(Contacts, DisabledColliderSendsExitToBothSidesWhileTheyStayEnabled) {
    Board b;
    b.MoveTo(0);
    TakeTrace();
    // Just the collider goes, so the piece's recorder is still enabled and hears the exit.
    b.piece->GetComponent<eng::BoxCollider2D>()->SetEnabled(false);
    Step(b.tw);
    EXPECT_EQ(TakeTrace(), (Events{"target.Exit2D:Piece", "piece.Exit2D:Target"}));
    b.piece->GetComponent<eng::BoxCollider2D>()->SetEnabled(true);
    Step(b.tw);
    EXPECT_EQ(TakeTrace(), (Events{"target.Enter2D:Piece", "piece.Enter2D:Target"}));
}

TEST(Contacts, DisabledRecorderHearsNothing) {
    Board b;
    b.MoveTo(0);
    TakeTrace();
    b.piece->GetComponent<ContactRecorder>()->SetEnabled(false);
    b.piece->GetComponent<eng::BoxCollider2D>()->SetEnabled(false);
    Step(b.tw);
    EXPECT_EQ(TakeTrace(), (Events{"target.Exit2D:Piece"}));
}

TEST(Contacts, DestroyedColliderSendsExitToPartnerOnly) {
    Board b;
    b.MoveTo(0);
    TakeTrace();
    eng::Destroy(b.piece);
    Step(b.tw);  // destroyed at the end of this frame, after its last stay
    TakeTrace();
    Step(b.tw);
    // The partner no longer exists at this step, so its name is traced as a question mark.
    EXPECT_EQ(TakeTrace(), (Events{"target.Exit2D:?"}));
}

TEST(Contacts, ExitsComeBeforeEntersWhenAPieceJumpsBetweenTargets) {
    TestWorld tw;
    tw.Load("S", R"({"objects":[
      {"name":"A","components":[{"type":"CircleCollider2D","isTrigger":true},{"type":"ContactRecorder","label":"a"}]},
      {"name":"B","position":[5,0,0],"components":[{"type":"CircleCollider2D","isTrigger":true},{"type":"ContactRecorder","label":"b"}]},
      {"name":"P","components":[{"type":"CircleCollider2D","radius":0.2},{"type":"ContactRecorder","label":"p","recordStay":false}]}
    ]})");
    Step(tw);
    TakeTrace();
    // P begins on A and lands on B, so one step holds both an end and a start.
    tw.Find("P")->transform().SetPosition({5, 0, 0});
    Step(tw);
    EXPECT_EQ(TakeTrace(), (Events{"a.Exit2D:P", "p.Exit2D:A", "b.Enter2D:P", "p.Enter2D:B"}));
}

TEST(Contacts, CollidersOfOneObjectOrOneBodyNeverTouchEachOther) {
    TestWorld tw;
    // Colliders overlap within each object, and Body stands 10 away so that the two groups cannot
    // touch.
    tw.Load("S", R"({"objects":[
      {"name":"Two","components":[{"type":"BoxCollider2D"},{"type":"CircleCollider2D"},{"type":"ContactRecorder","label":"two"}]},
      {"name":"Body","position":[10,0,0],"components":[{"type":"Body2D","isKinematic":true},{"type":"ContactRecorder","label":"body"}],
       "children":[{"name":"C1","components":[{"type":"BoxCollider2D"}]},{"name":"C2","components":[{"type":"BoxCollider2D"}]}]}
    ]})");
    Step(tw, 3);
    EXPECT_EQ(TakeTrace(), Events{});
}

TEST(Contacts, ColliderUnderABodyReportsToTheBodysObjectToo) {
    TestWorld tw;
    tw.Load("S", R"({"objects":[
      {"name":"Area","components":[{"type":"BoxCollider2D","isTrigger":true}]},
      {"name":"Body","components":[{"type":"Body2D","isKinematic":true},{"type":"ContactRecorder","label":"body","recordStay":false}],
       "children":[{"name":"Child","components":[{"type":"CircleCollider2D"},{"type":"ContactRecorder","label":"child","recordStay":false}]}]}
    ]})");
    Step(tw);
    // Area has no recorder, so the trace holds the other side alone: the collider's own object
    // first, then the body's.
    EXPECT_EQ(TakeTrace(), (Events{"child.Enter2D:Area", "body.Enter2D:Area"}));
}

TEST(Contacts, LayersSetApartDoNotTouch) {
    TestWorld tw;
    tw.Load("S", R"({"objects":[
      {"name":"A","layer":3,"components":[{"type":"BoxCollider2D","isTrigger":true},{"type":"ContactRecorder","label":"a"}]},
      {"name":"B","layer":4,"components":[{"type":"BoxCollider2D"}]}
    ]})");
    // Both boxes lie at the origin, so the layer table is all that keeps them apart. It is set
    // before the first step.
    tw.world().GetSystem<eng::Physics2D>().layers.Set(3, 4, false);
    Step(tw);
    EXPECT_EQ(TakeTrace(), Events{});
}

TEST(Contacts, PieceTurnedThroughItsParentTouches3DTarget) {
    TestWorld tw;
    tw.Load("S", R"({"objects":[
      {"name":"Target","position":[0,2,0],"components":[{"type":"SphereCollider3D","radius":0.3,"isTrigger":true},{"type":"ContactRecorder","label":"target","recordStay":false}]},
      {"name":"Ring","children":[
        {"name":"Pin","position":[2,0,0],"components":[{"type":"BoxCollider3D","size":[0.2,0.2,0.2]},{"type":"ContactRecorder","label":"pin","recordStay":false}]}]}
    ]})");
    Step(tw);
    EXPECT_EQ(TakeTrace(), Events{});
    tw.Find("Ring")->transform().SetEulerAngles({0, 0, 90});  // the pin swings to (0, 2, 0)
    Step(tw);
    EXPECT_EQ(TakeTrace(), (Events{"target.Enter3D:Pin", "pin.Enter3D:Target"}));
    // Now the pin is at (-2, 0, 0), well away from the target.
    tw.Find("Ring")->transform().SetEulerAngles({0, 0, 180});
    Step(tw);
    EXPECT_EQ(TakeTrace(), (Events{"target.Exit3D:Pin", "pin.Exit3D:Target"}));
}

TEST(Contacts, HookThatHidesItsOwnObjectDropsTheRestOfTheStep) {
    // A recorder on the piece hides the piece on enter: the target's enter
    // was already sent (it comes first), the piece's own stay never comes.
    struct Hider : eng::Component {
        void OnContactEnter2D(const eng::Contact2D&) override { object().SetActive(false); }
    };
    Board b;
    b.piece->AddComponent<Hider>();
    b.MoveTo(0);
    EXPECT_EQ(TakeTrace(), (Events{"target.Enter2D:Piece", "piece.Enter2D:Target"}));
    Step(b.tw);
    EXPECT_EQ(TakeTrace(), (Events{"target.Exit2D:Piece"}));
}
