/*
 * Checks how an animator built from JSON moves between states and fires clip events into a
 * component on the same object. Each test loads the same button, drives it by parameters or by
 * state name, lets the test world's clock run, and then reads the state or what the receiver has
 * recorded. The waits end clearly before or after an event, so the exact frame does not matter.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "physics/PhysicsFixture.h"

using namespace qmhtest;

namespace {

// Records what clip events call: a count for the plain event, joined text for the one with a
// string.
class PressReceiver : public eng::Component {
    ENG_COMPONENT(PressReceiver)
public:
    int pressed = 0;
    std::string said;
    void Pressed() { ++pressed; }
    void Say(const std::string& s) { said += s; }
};
// The clip data names its functions as text, and these registered names are the ones it uses.
ENG_REGISTER_COMPONENT(PressReceiver, eng::Component).Method("Pressed", &PressReceiver::Pressed).Method("Say", &PressReceiver::Say);

// A reset button: Idle until "Click", then a half-second press clip with an
// event at 0.25 s, back to Idle at its end.
const char* kButton = R"({"objects":[{"name":"Button","components":[
  {"type":"PressReceiver"},
  {"type":"Animator",
   "parameters":[{"name":"Click","type":"Trigger"},{"name":"Open","type":"Bool"},{"name":"Level","type":"Int"}],
   "states":[
     {"name":"Idle","tag":"Idle","loop":true,"transitions":[
        {"to":"Press","conditions":[{"parameter":"Click","mode":"If"}]},
        {"to":"Open","conditions":[{"parameter":"Open","mode":"If"},{"parameter":"Level","mode":"Greater","threshold":2}]}]},
     {"name":"Press","tag":"Busy","duration":0.5,
      "events":[{"time":0.25,"function":"Pressed"}],
      "transitions":[{"to":"Idle","hasExitTime":true,"exitTime":1}]},
     {"name":"Open","tag":"Busy","duration":1,"loop":true,"events":[{"time":0,"function":"Say","stringParameter":"o"}]}
   ]}
]}]})";

}  // namespace

TEST(Animator, TriggerMovesTheStateAndFiresTheClipEventOnce) {
    TestWorld tw;
    tw.Load("S", kButton);
    auto* button = tw.Find("Button");
    auto* anim = button->GetComponent<eng::Animator>();
    auto* rx = button->GetComponent<PressReceiver>();
    tw.Frames(3);
    EXPECT_TRUE(anim->IsTag("Idle"));

    anim->SetTrigger("Click");
    tw.Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "Press");
    EXPECT_EQ(anim->CurrentStateTag(), "Busy");
    // About 0.2 s into the clip, short of the event at 0.25; the next wait reaches 0.3, and the
    // one after passes the end at 0.5.
    tw.Seconds(0.2);
    EXPECT_EQ(rx->pressed, 0);
    tw.Seconds(0.1);
    EXPECT_EQ(rx->pressed, 1);
    tw.Seconds(0.3);  // the clip ends and leaves by its exit time
    EXPECT_TRUE(anim->IsTag("Idle"));
    tw.Seconds(1);
    EXPECT_EQ(rx->pressed, 1);  // the trigger was used up: no second press
}

TEST(Animator, ConditionsOnBoolsAndIntsAndLoopingEvents) {
    TestWorld tw;
    tw.Load("S", kButton);
    auto* anim = tw.Find("Button")->GetComponent<eng::Animator>();
    auto* rx = tw.Find("Button")->GetComponent<PressReceiver>();
    // Leaving for Open needs both conditions, so the bool alone changes nothing.
    anim->SetBool("Open", true);
    anim->SetInteger("Level", 2);
    tw.Frames(2);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");  // 2 is not greater than 2
    anim->SetInteger("Level", 3);
    tw.Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "Open");
    tw.Seconds(2.5);  // laps start at 0, 1 and 2 s
    EXPECT_EQ(rx->said, "ooo");
}

TEST(Animator, AnimatorRunsOnTheScaledClockAndPlaysStatesByName) {
    TestWorld tw;
    tw.Load("S", kButton);
    auto* anim = tw.Find("Button")->GetComponent<eng::Animator>();
    auto* rx = tw.Find("Button")->GetComponent<PressReceiver>();
    anim->Play("Press");
    tw.world().time().timeScale = 0;
    tw.Seconds(1);
    EXPECT_EQ(rx->pressed, 0);
    tw.world().time().timeScale = 1;
    // At normal speed 0.15 s would stop short of the event at 0.25.
    anim->speed = 2;
    tw.Seconds(0.15);  // 0.3 s of clip at double speed
    EXPECT_EQ(rx->pressed, 1);
    anim->SetTrigger("Missing");  // logged, not fatal
    EXPECT_TRUE(tw.Logged("no Trigger parameter \"Missing\""));
}
