// The gravity board: carrying a body by its handle, gravity on at the check
// button, and 5 s of contact in total in the target area on the virtual clock.
#include <gtest/gtest.h>

#include "cardgravity/CardGravityFixture.h"
#include "minigames/placement/gravity/Mini_Gravity.h"

using namespace qmhtest;

namespace {
// The collider is given no size, so the object's scale sets how large the solid is.
json Solid(int id, const std::string& name, eng::Vec3 p, eng::Vec3 scale) {
    json o = Obj(id, name, p, Comp("BoxCollider2D"));
    o["scale"] = {scale.x, scale.y, scale.z};
    return o;
}
json GravityBoard(bool ballHasBody = true) {
    // The handle shares the ball's x and y but lies at depth -1. Its press and release events both
    // go to the carrier component, id 113, which moves the ball.
    json handle = Obj(110, "Handle", {-4, 2, -1},
                      {Comp("BoxCollider3D", {{"size", {1.2, 1.2, 0.2}}}), Comp("DragObject"),
                       Comp("ClickObject", {{"pressEvent", {{{"target", 113}, {"method", "PressObject"}}}},
                                            {"releaseEvent", {{{"target", 113}, {"method", "ReleaseObject"}}}}}),
                       Comp("CarrierObject", {{"id", 113}, {"objTarget", 200}})});
    json ballComps = json::array({Comp("CircleCollider2D", {{"radius", 0.4}})});
    // The body starts kinematic, so the ball hangs where it is until the check lets it fall.
    // Without a body the carrier has nothing to move, which the load check must report.
    if (ballHasBody) ballComps.push_back(Comp("Body2D", {{"isKinematic", true}}));
    // The area is a trigger, so the ball falls through it onto the floor between the two cup walls
    // and stays in contact while it lies there.
    json area = Obj(300, "Area", {3, -3.2f, 0}, {Comp("BoxCollider2D", {{"isTrigger", true}}), Comp("ClearCheckBox", {{"id", 301}})});
    area["scale"] = {2.0, 1.4, 1};
    // A small trigger of its own, parked far from the area. A test can move it in and out to start
    // and stop contact without the ball.
    json probe = Obj(500, "Probe", {-4, 4, 0}, Comp("BoxCollider2D", {{"isTrigger", true}, {"size", {0.3, 0.3}}}));
    return json::array({Obj(50, "Grav", {},
                            Comp("Mini_Gravity", {{"key", "Grav"}, {"minigameCamera", 2}, {"gravityObject", 101}, {"clearCheckBox", 301}}),
                            {Obj(100, "Carriers", {}, Comp("GravityObject", {{"id", 101}}), handle), Obj(200, "Ball", {-4, 2, 0}, ballComps),
                             area, Solid(410, "Floor", {0, -4.2f, 0}, {12, 0.4f, 1}), Solid(420, "CupLeft", {1.8f, -3.2f, 0}, {0.3f, 1.6f, 1}),
                             Solid(430, "CupRight", {4.2f, -3.2f, 0}, {0.3f, 1.6f, 1}), probe})});
}

struct GravityGame : Board {
    explicit GravityGame(bool ballHasBody = true) : Board(GravityBoard(ballHasBody)) { Enter(*this, game()); }
    Mini_Gravity& game() { return Get<Mini_Gravity>("Grav"); }
    ClearCheckBox& area() { return Get<ClearCheckBox>("Area"); }
    eng::Body2D& ball() { return Get<eng::Body2D>("Ball"); }
    // Puts the ball (and its handle with it) straight above the cup.
    void PlaceOverCup() {
        Drag(-4, 2, -3.5f, 2);
        // The ball is set down directly, as dragging closes just a part of the gap each frame and
        // would not bring it exactly over x = 3, the middle of the area.
        tw.Find("Ball")->transform().SetPosition({3, 0, 0});
        tw.Frames(2);
    }
    // Steps physics until the area first counts contact; false after `limit` seconds.
    bool UntilContact(double limit = 3) {
        // Looks before it steps, so contact that already exists uses up no time. The step of 0.02
        // s keeps the error in the timings that follow small.
        for (double t = 0; t < limit; t += 0.02) {
            if (area().IsContact) return true;
            tw.Seconds(0.02);
        }
        return false;
    }
};
}  // namespace

TEST(GravityBoard, AHeldHandleMovesTheFirstBodyByTheFramesFractionOfItsGap) {
    GravityGame g;
    auto& carrier = g.Get<CarrierObject>("Handle");
    g.tw.Find("Handle")->transform().SetPosition({0, 2, -1});
    // Called once by hand with the handle 4 units away. The target moves by 4 * dt: a frame of
    // 0.02 s would give x = -3.92. No frame runs in between, so the deltaTime read next is the one
    // that was used.
    carrier.Carrier();
    const float dt = g.tw.world().time().deltaTime;
    ASSERT_TRUE(g.ball().moveTarget);
    EXPECT_NEAR(g.ball().moveTarget->x, -4 + 4 * dt, 1e-5);
    EXPECT_NEAR(g.ball().moveTarget->y, 2, 1e-5);
}

TEST(GravityBoard, TheBodyTrailsTheFingerAndTheReleasedHandleComesBackOntoIt) {
    GravityGame g;
    g.Down(-4, 2);
    g.MoveTo(0, 2);
    // The gap shrinks by the fraction dt each frame, so after 1 s about 37% of the 4 units is left
    // and the ball is near x = -1.5, well inside the two bounds.
    g.tw.Seconds(1);
    const float x = g.Pos("Ball").x;
    EXPECT_GT(x, -3.5f);
    EXPECT_LT(x, -0.5f) << "it closes a part of the gap each frame";
    g.Up(0, 2);
    EXPECT_NEAR(g.Pos("Handle").x, g.Pos("Ball").x, 1e-4);
    EXPECT_NEAR(g.Pos("Handle").z, -1, 1e-4) << "the handle's own depth";
    // A second without a finger on the handle: the height must not change, because the body is
    // still locked.
    g.tw.Seconds(1);
    EXPECT_NEAR(g.Pos("Ball").y, 2, 1e-4) << "no gravity before the check";
}

TEST(GravityBoard, FiveSecondsOfContactInTotalClearTheBoardASleepingBodyCounting) {
    GravityGame g;
    g.PlaceOverCup();
    g.game().CheckGameClear();
    ASSERT_TRUE(g.UntilContact());
    g.tw.Seconds(2);
    const eng::Vec3 resting = g.Pos("Ball");
    EXPECT_LT(resting.y, -3.4f) << "lies in the cup";
    // 2 s and 2.85 s make 4.85 s since contact was seen, just under the 5 s needed. The 0.2 s
    // further down takes the total past it.
    g.tw.Seconds(2.85);
    // Compared exactly: a body that was still settling would differ in the last digits. The
    // contact time must go on growing all the same.
    EXPECT_EQ(g.Pos("Ball").y, resting.y) << "at rest (asleep) all this time";
    EXPECT_FALSE(g.game().GameClear);
    EXPECT_NEAR(g.area().AddCheckTime, 4.86, 0.05);
    g.tw.Seconds(0.2);
    EXPECT_TRUE(g.area().IsClear);
    EXPECT_TRUE(g.game().GameClear);
    EXPECT_TRUE(g.tw.Logged("mini-game clear Grav"));
}

TEST(GravityBoard, ContactTimeGathersOverGapsAndASecondCheckDoesNotRestartIt) {
    GravityGame g;
    // The ball was not moved, so it drops at x = -4, far from the area, and the probe alone makes
    // the contact.
    g.game().CheckGameClear();  // the ball falls beside the cup
    eng::Transform& probe = g.tw.Find("Probe")->transform();
    probe.SetPosition({3, -3.2f, 0});
    g.tw.Seconds(3);
    // Out of the area for a second: the time must stop but keep its 3 s.
    probe.SetPosition({-4, 4, 0});
    g.tw.Seconds(1);
    EXPECT_FALSE(g.area().IsContact);
    const float gathered = g.area().AddCheckTime;
    EXPECT_NEAR(gathered, 3, 0.05);
    // Pressing check again while bodies fall must not set the gathered time back to 0.
    g.game().CheckGameClear();
    EXPECT_EQ(g.area().AddCheckTime, gathered);
    probe.SetPosition({3, -3.2f, 0});
    // 3 s and 1.9 s make 4.9 s, still short. The next 0.2 s brings it to 5.1 s, which is enough
    // just when the first stretch was kept.
    g.tw.Seconds(1.9);
    EXPECT_FALSE(g.game().GameClear);
    g.tw.Seconds(0.2);
    EXPECT_TRUE(g.game().GameClear);
    EXPECT_FALSE(g.Get<eng::Collider3D>("Handle").Enabled()) << "the handle is out of reach while bodies fall";
}

TEST(GravityBoard, AResetDuringTheFallLocksTheBodiesPutsHandleAndTargetBackAndClearsTheTime) {
    GravityGame g;
    g.PlaceOverCup();
    g.game().CheckGameClear();
    ASSERT_TRUE(g.UntilContact());
    g.tw.Seconds(1);
    g.game().ResetMiniGame();
    // Time runs on after the reset, so gravity left switched on would pull the ball away from its
    // start, and contact left counting would show in AddCheckTime.
    g.tw.Seconds(0.5);
    EXPECT_TRUE(g.ball().isKinematic);
    EXPECT_EQ(g.ball().gravityScale, 0);
    EXPECT_NEAR(g.Pos("Ball").x, -4, 1e-4);
    EXPECT_NEAR(g.Pos("Ball").y, 2, 1e-4);
    EXPECT_NEAR(g.Pos("Handle").x, -4, 1e-4);
    EXPECT_EQ(g.area().AddCheckTime, 0);
    EXPECT_FALSE(g.area().IsGravity);
    // The check had put the handle out of reach, so without this the board could not be played
    // again.
    EXPECT_TRUE(g.Get<eng::Collider3D>("Handle").Enabled());
}

TEST(GravityBoard, ACarrierWithoutABodyLogsAndOpensInertAndTheCheckDoesNothing) {
    GravityGame g(false);
    EXPECT_TRUE(g.game().IsInert());
    // The message names the carrier, so the broken piece can be found in the board's data.
    EXPECT_TRUE(g.tw.Logged("bodies of carrier Handle: 0 authored, at least 1 needed"));
    g.game().CheckGameClear();
    g.Down(-4, 2);
    g.MoveTo(0, 2);
    g.tw.Seconds(0.5);
    g.Up(0, 2);
    // IsGravity stays false, so the check did not even start the fall.
    EXPECT_FALSE(g.area().IsGravity);
    EXPECT_FALSE(g.game().GameClear);
}
