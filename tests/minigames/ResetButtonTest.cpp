/*
 * Loads a scene with two ResetMiniGame objects, one beside an Animator and one on its own, and
 * calls ResetGame on both. The first must reach the state that its Click trigger leads to, while
 * the second must only write a log line.
 */
#include <gtest/gtest.h>

#include "harness/TestWorld.h"
#include "minigames/framework/ResetMiniGame.h"

using namespace qmhtest;

TEST(ResetButton, APressPlaysTheClickAnimationAndWithoutAnAnimatorOnlyLogs) {
    TestWorld tw;
    tw.Load("S", R"({"objects":[
      {"name":"Reset","components":[
        {"type":"Animator","parameters":[{"name":"Click","type":"Trigger"}],
         "states":[{"name":"Idle"},{"name":"Pressed","tag":"pressed"}],
         "anyStateTransitions":[{"to":"Pressed","conditions":[{"parameter":"Click"}]}]},
        {"type":"ResetMiniGame"}]},
      {"name":"Bare","components":[{"type":"ResetMiniGame"}]}]})");
    EXPECT_FALSE(tw.Logged("unknown field"));
    auto* r = tw.Find("Reset")->GetComponent<ResetMiniGame>();
    ASSERT_TRUE(r->anim);
    r->ResetGame();
    tw.Frames(2);
    EXPECT_EQ(r->anim->CurrentStateName(), "Pressed");
    tw.Find("Bare")->GetComponent<ResetMiniGame>()->ResetGame();
    EXPECT_TRUE(tw.Logged("no animator to play the press"));
}
