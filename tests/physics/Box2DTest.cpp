/*
 * Runs 2D rigid bodies under gravity and contact and checks where they end up. Each test loads a
 * small scene, lets it run for a number of fixed steps, 50 to a second, and compares positions
 * with a margin, since a solver does not settle on exact values. The first test also follows the
 * contact trace of a trigger area.
 */
#include <gtest/gtest.h>

#include "physics/PhysicsFixture.h"

using namespace qmhtest;

namespace {
// A floor with a trigger area just above it, and a ball held up high.
const char* kGravityBoard = R"({"objects":[
  {"name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider2D","size":[10,1]}]},
  {"name":"Area","position":[0,0.6,0],"components":[{"type":"BoxCollider2D","isTrigger":true,"size":[2,1]},{"type":"ContactRecorder","label":"area","recordStay":false}]},
  {"name":"Ball","position":[0,5,0],"components":[{"type":"Body2D","isKinematic":true,"gravityScale":0,"freezeRotation":true},{"type":"CircleCollider2D"}]}
]})";
}

TEST(Box2D, BodyFallsRestsOnTheFloorAndKeepsReportingStayWhileAsleep) {
    TestWorld tw;
    tw.Load("Board", kGravityBoard);
    auto* ball = tw.Find("Ball");
    auto* body = ball->GetComponent<eng::Body2D>();
    Step(tw, 10);
    EXPECT_FLOAT_EQ(ball->transform().Position().y, 5);  // locked: kinematic, no gravity

    // Releases the ball at run time by undoing the three settings it was loaded with.
    body->isKinematic = false;
    body->gravityScale = 1;
    body->freezeRotation = false;
    Step(tw, 150);  // three seconds: long enough to land and fall asleep
    EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(ball->transform().Position().x, 0, 1e-3);
    // The area spans y 0.1 to 1.1 and the resting ball 0 to 1, so it enters once and does not
    // leave.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"area.Enter2D:Ball"}));

    auto* area = tw.Find("Area")->GetComponent<ContactRecorder>();
    int before = area->stays;
    Step(tw, 50);
    EXPECT_EQ(area->stays - before, 50);
    EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.02f);
}

TEST(Box2D, BoxDroppedOnAnEdgeTurnsAndFallsOff) {
    TestWorld tw;
    // The crate's centre at 0.45 is beyond the post's edge at 0.1, with an overlap of 0.15 to hold
    // it, so it must tip.
    tw.Load("S", R"({"objects":[
      {"name":"Post","position":[0,0,0],"components":[{"type":"BoxCollider2D","size":[0.2,2]}]},
      {"name":"Crate","position":[0.45,2,0],"components":[{"type":"Body2D"},{"type":"BoxCollider2D"}]}
    ]})");
    Step(tw, 150);
    auto* crate = tw.Find("Crate");
    EXPECT_LT(crate->transform().Position().y, 0);  // it tipped over the post and fell past it
    // DeltaAngle reads 350 degrees as -10, so a turn either way counts.
    EXPECT_GT(std::fabs(eng::DeltaAngle(0, crate->transform().EulerAngles().z)), 10);
}

TEST(Box2D, KinematicBodyMovedByPositionPushesDynamicOnes) {
    TestWorld tw;
    tw.Load("S", R"({"objects":[
      {"name":"Floor","position":[0,-0.5,0],"components":[{"type":"BoxCollider2D","size":[40,1]}]},
      {"name":"Pusher","position":[-2,0.5,0],"components":[{"type":"Body2D","isKinematic":true},{"type":"BoxCollider2D"}]},
      {"name":"Crate","position":[0,0.5,0],"components":[{"type":"Body2D"},{"type":"BoxCollider2D"}]}
    ]})");
    auto* pusher = tw.Find("Pusher")->GetComponent<eng::Body2D>();
    Step(tw, 20);
    // 100 moves of 0.04 bring the pusher from -2 to 2, with the crate's centre half a unit past
    // its front.
    for (int i = 1; i <= 100; ++i) {
        pusher->MovePosition({-2 + i * 0.04f, 0.5f});
        Step(tw);
    }
    EXPECT_GT(tw.Find("Crate")->transform().Position().x, 2.9f);  // the pusher's front reached 2.5
}
