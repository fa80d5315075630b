/*
 * Checks how 3D and 2D bodies move in fixed steps of 0.02 s: by velocity, by a swept MovePosition,
 * and by a kinematic jump. The 3D tests share one room, where a ball at the origin faces a wall
 * along x with a trigger in between; the last test builds its own 2D scene. Each test sets a
 * motion, steps the physics, then reads the position and in some cases the contact trace.
 */
#include <gtest/gtest.h>

#include "physics/PhysicsFixture.h"

using namespace qmhtest;

namespace {
const char* kWallRoom = R"({"objects":[
  {"name":"Wall","position":[3,0,0],"components":[{"type":"BoxCollider3D"}]},
  {"name":"Mist","position":[1,0,0],"components":[{"type":"BoxCollider3D","isTrigger":true,"size":[0.2,3,3]}]},
  {"name":"Ball","components":[{"type":"SphereCollider3D"},{"type":"Body3D"},{"type":"ContactRecorder","label":"ball","recordStay":false}]}
]})";
}

TEST(Bodies, BallMovedIntoAWallStopsDeadAtItAndReportsTheContact) {
    TestWorld tw;
    tw.Load("Room", kWallRoom);
    auto* ball = tw.Find("Ball");
    auto* body = ball->GetComponent<eng::Body3D>();
    // The ball covers 0.1 a step and would reach 5 in 50 steps, so stopping near 2 is the wall's
    // doing.
    body->velocity = {5, 0.5f, 0};
    Step(tw, 50);
    float x = ball->transform().Position().x;
    EXPECT_GT(x, 1.98f);  // the wall's face is at 2.5, the ball's radius 0.5
    EXPECT_LE(x, 2.0f);
    EXPECT_EQ(body->velocity, eng::Vec3{});
    float y = ball->transform().Position().y;
    // Had the y speed of 0.5 survived, ten steps would lift the ball by 0.1.
    Step(tw, 10);
    EXPECT_EQ(ball->transform().Position().y, y);  // stopped dead: no slide, no creeping on
    // The trigger on the way is passed through and reported; the wall is met.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"ball.Enter3D:Mist", "ball.Exit3D:Mist", "ball.Enter3D:Wall"}));
}

TEST(Bodies, MovePositionIsSweptForBodiesAndJumpsForKinematicOnes) {
    TestWorld tw;
    tw.Load("Room", kWallRoom);
    auto* ball = tw.Find("Ball");
    auto* body = ball->GetComponent<eng::Body3D>();
    // The target lies beyond the wall, so a plain jump would land clear of it at 5.
    body->MovePosition({5, 0, 0});
    Step(tw);
    EXPECT_NEAR(ball->transform().Position().x, 2.0f - eng::Physics3D::kStopGap, 1e-3);

    body->MovePosition({0, 0, 0});  // away from the wall it rests against
    Step(tw);
    EXPECT_NEAR(ball->transform().Position().x, 0, 1e-5);

    body->isKinematic = true;
    body->MovePosition({5, 0, 0});
    Step(tw);
    EXPECT_NEAR(ball->transform().Position().x, 5, 1e-5);
}

TEST(Bodies, BodyAgainstAWallStillSlidesAlongIt) {
    TestWorld tw;
    tw.Load("Room", kWallRoom);
    auto* ball = tw.Find("Ball");
    auto* body = ball->GetComponent<eng::Body3D>();
    body->MovePosition({5, 0, 0});
    Step(tw);
    // The target keeps the ball's present x, so the move is purely along the wall's face.
    body->MovePosition(ball->transform().Position() + eng::Vec3{0, 0.3f, 0});
    Step(tw);
    EXPECT_NEAR(ball->transform().Position().y, 0.3f, 1e-5);
}

TEST(Bodies, KinematicBodyMovedByPositionTouchesTriggers) {
    TestWorld tw;
    tw.Load("S", R"({"objects":[
      {"name":"Zone","position":[4,0,0],"components":[{"type":"BoxCollider2D","isTrigger":true}]},
      {"name":"Cart","components":[{"type":"Body2D","isKinematic":true},{"type":"CircleCollider2D"},{"type":"ContactRecorder","label":"cart","recordStay":false}]}
    ]})");
    auto* cart = tw.Find("Cart")->GetComponent<eng::Body2D>();
    cart->MovePosition({4, 0});
    Step(tw);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"cart.Enter2D:Zone"}));
    // 10 units a second over ten steps of 0.02 s adds 2 to the 4.
    cart->velocity = {10, 0};
    Step(tw, 10);
    EXPECT_NEAR(tw.Find("Cart")->transform().Position().x, 6, 1e-4);
}
