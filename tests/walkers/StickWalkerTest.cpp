// The stick walker body shared by the three walking boards: facing, the step
// along the stick, standing still without force, and the pause.
#include <gtest/gtest.h>

#include "minigames/action/shared/StickWalker.h"
#include "walkers/WalkersFixture.h"

using namespace qmhtest;

namespace {
// Puts one figure at (1, 0, 2) beside a stick and lets simulated time carry the stick's state into
// the walker. The tests set the stick with Push, run the clock, then read the sprite's flip, the
// body's velocity or the position. The table-driven tests build a new Walk for each case, so
// facing and position never carry over.
struct Walk : Board {
    Walk() : Board(json::array({Stick(100), Figure(200, "Walker", {1, 0, 2}, Comp("StickWalker", {{"controller", 101}}))})) {}
    StickWalker& walker() { return Get<StickWalker>("Walker"); }
    UIController& stick() { return Get<UIController>("Stick"); }
    eng::SpriteRenderer& look() { return Get<eng::SpriteRenderer>("Walker"); }
    eng::Body3D& body() { return Get<eng::Body3D>("Walker"); }
};
}  // namespace

// flipX true means facing left. The turning cases start from the opposite facing, so an untouched
// flag fails; a stick with no sideways part must leave either facing as it was.
TEST(StickWalker, FacesTheWayTheStickPointsAndKeepsItsFacingStraightUpOrDown) {
    struct Case {
        float x, y;
        bool before, after;
    } cases[] = {
        {-1, 0, false, true}, {-0.2f, 0.9f, false, true}, {1, 0, true, false}, {0.3f, -0.5f, true, false},
        {0, 1, true, true},   {0, -1, false, false},      {0, 0, true, true},
    };
    for (const Case& c : cases) {
        Walk w;
        w.look().flipX = c.before;
        Push(w.stick(), c.x, c.y);
        w.tw.Seconds(0.04);
        EXPECT_EQ(w.look().flipX, c.after) << "stick " << c.x << "," << c.y;
    }
}

TEST(StickWalker, StepsAlongTheStickAsFarAsItIsPushedInTheGroundPlane) {
    struct Case {
        float x, y, speed;
    } cases[] = {{1, 0, 5}, {0, 0.5f, 5}, {-0.3f, -0.4f, 2}, {0.6f, 0.8f, 5}};
    for (const Case& c : cases) {
        Walk w;
        w.walker().moveSpeed = c.speed;
        const eng::Vec3 from = w.Pos("Walker");
        Push(w.stick(), c.x, c.y);
        // The force is the stick's length, capped at 1. For (-0.3, -0.4) at speed 2 it is 0.5, so
        // one second covers 1 unit: -0.6 on x and -0.8 on z.
        const float force = std::min(std::hypot(c.x, c.y), 1.0f);
        w.tw.Seconds(1.0);
        const eng::Vec3 moved = w.Pos("Walker") - from;
        // One step may still lie ahead on the clock; the rate per step is what counts.
        const float len = std::hypot(moved.x, moved.z);
        // The tolerance is 0.021 seconds of walking, for example 0.105 units at speed 5.
        EXPECT_NEAR(len, c.speed * force * 1.0f, c.speed * force * 0.021f) << "stick " << c.x << "," << c.y;
        // Cross-multiplied form of comparing two directions: no division is needed, and a wrong
        // sign still fails.
        EXPECT_NEAR(moved.x * std::hypot(c.x, c.y), c.x * len, 1e-3) << "stick x is world x";
        EXPECT_NEAR(moved.z * std::hypot(c.x, c.y), c.y * len, 1e-3) << "stick y is world z";
        EXPECT_FLOAT_EQ(moved.y, 0) << "its own height";
    }
}

TEST(StickWalker, StandsStillWithoutForceAndWhilePaused) {
    Walk w;
    // A leftover velocity is planted by hand; the walker must clear it before it moves the body.
    w.body().velocity = {3, 0, 0};
    w.tw.Seconds(0.1);
    EXPECT_EQ(w.body().velocity, eng::Vec3{}) << "no stick, no velocity";
    EXPECT_FLOAT_EQ(w.Pos("Walker").x, 1);

    // Push with (0, 0) would release the stick. Pushing slightly and then zeroing inputPos keeps
    // IsPressed true with no force, which is a different state from letting go.
    Push(w.stick(), 0.001f, 0);  // a stick held at its centre
    w.stick().inputPos = {};
    w.tw.Seconds(0.1);
    EXPECT_FLOAT_EQ(w.Pos("Walker").x, 1) << "held at the centre: no force";

    Push(w.stick(), 1, 0);
    w.walker().SetGamePause(true);
    w.body().velocity = {3, 0, 0};
    // Pausing a second time must stop the body again although it is already paused. The velocity
    // is read before any time runs, so the call itself has to do it.
    w.walker().SetGamePause(true);
    EXPECT_EQ(w.body().velocity, eng::Vec3{}) << "pausing stops the body";
    w.tw.Seconds(0.5);
    EXPECT_FLOAT_EQ(w.Pos("Walker").x, 1) << "nothing moves while paused";
    w.walker().SetGamePause(false);
    w.tw.Seconds(0.2);
    // The stick is still held from before the pause. Passing 1.5 in 0.2 seconds takes more than
    // 2.5 units per second at the default moveSpeed.
    EXPECT_GT(w.Pos("Walker").x, 1.5f) << "walks again once unpaused";
}
