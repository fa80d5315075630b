// The gear train: the pads turn the train, the switch tests the next target
// half a second later, a miss puts every light out; the first entry in a
// room is an entry like every later one; the load check.
#include <gtest/gtest.h>

#include "anglelocks/LockFixture.h"
#include "minigames/placement/anglelocks/Mini_GearMechanic.h"
#include "room/DialogueSeam.h"
#include "anglelocks/LockRoom.h"

using namespace qmhtest;

namespace {
// Gear A: 10 teeth (36 degrees a second); gear B: 20 teeth turning the other way.
json TrainChildren() {
    // The pads' ids 120 and 123 go with the references 121 and 124 in Train(). Gear B has twice
    // the teeth and so half the speed, 18 degrees a second.
    return json::array({{{"id", 110}, {"name", "GearA"}, {"components", {{{"type", "Gear"}, {"id", 111}}}}},
                        {{"id", 112}, {"name", "GearB"}, {"position", {0, 2, 0}},
                         {"components", {{{"type", "Gear"}, {"id", 113}, {"totalTooth", 20}, {"baseDirection", -1}}}}},
                        Pad(120, "PadL", -3, -3), Pad(123, "PadR", 3, -3), Plain(130, "LightA"), Plain(131, "LightB"),
                        Plain(140, "SwitchUp"), Plain(141, "SwitchDown", 0, 0, false)});
}
// By default gear A must reach 90 first and gear B 0 second. Gear B already stands at 0 on entry,
// so its target is met as long as nothing turns it.
json Train(json targets = json::array({{{"gearObject", 111}, {"angle", 90}, {"objLight", 130}},
                                        {{"gearObject", 113}, {"angle", 0}, {"objLight", 131}}})) {
    return {{"type", "Mini_GearMechanic"}, {"key", "Train"}, {"gearList", {111, 113}}, {"correctList", targets},
            {"touchPadL", 121}, {"touchPadR", 124}, {"switchUp", 140}, {"switchDown", 141}};
}
// Enters on construction, so the train can be turned at once.
struct TrainLock : LockBoard {
    explicit TrainLock(json game = Train()) : LockBoard("Train", game, TrainChildren()) { Enter(); }
    Mini_GearMechanic& train() { return lock<Mini_GearMechanic>(); }
    eng::Transform& gear(const std::string& name) { return tw.Find(name)->transform(); }
    // Sets the rotation about the z axis directly. This does not count as turning by a pad, so
    // IsCheckTime stays as it was.
    void SetGear(const std::string& name, float deg) { gear(name).SetRotation(eng::Quat::AngleAxis(deg, {0, 0, 1})); }
    float Angle(const std::string& name, float deg) {
        // Returns the unsigned distance from an expected angle. The sense of the turn is still
        // tested, since a gear at 18 is 36 degrees away from an expected -18.
        return eng::Quat::Angle(gear(name).Rotation(), eng::Quat::AngleAxis(deg, {0, 0, 1}));
    }
    void Hold(float x, float y, double seconds) {
        Down(x, y);
        tw.Seconds(seconds);
        Up(x, y);
    }
    // A switch press after turning, and its half second.
    void Switch() {
        // The switch tests only when this flag is up, and SetGear does not raise it.
        train().IsCheckTime = true;
        train().SwitchClickCheck();
        // Slightly more than the half second, so the test has run when this returns.
        tw.Seconds(0.55);
    }
};
}  // namespace

TEST(GearMechanic, ThePadsTurnEveryGearAtItsOwnSpeedAndSense) {
    TrainLock b;
    b.Hold(-3, -3, 1);
    // One second on the left pad gives 36 degrees for gear A and -18 for gear B.
    EXPECT_LT(b.Angle("GearA", 36), 1.5f);
    EXPECT_LT(b.Angle("GearB", -18), 1.5f);
    EXPECT_TRUE(b.train().IsCheckTime);
    // Two seconds the other way undo the first turn and repeat it in reverse: gear A goes from 36
    // to 36 - 72 = -36, gear B from -18 to 18. The tolerance is wider because the frame errors of
    // both holds add up.
    b.Hold(3, -3, 2);
    EXPECT_LT(b.Angle("GearA", -36), 2.5f);
    EXPECT_LT(b.Angle("GearB", 18), 2.5f);
}

TEST(GearMechanic, EachTargetHasAWindowOfFiveDegreesOnItsGearsWorldRotation) {
    struct Case { float at; bool lit; };
    // The limits themselves are outside the window: 95 is exactly 5 away and stays dark. -270 is
    // the same rotation as 90, while 270 is half a turn from it.
    const Case cases[] = {{90, true}, {94.9f, true}, {95.1f, false}, {95, false}, {85.1f, true}, {84.9f, false}, {-270, true}, {270, false}};
    for (const Case& c : cases) {
        TrainLock b;
        b.SetGear("GearA", c.at);
        // Calls the check directly, so neither the flag nor the half second plays a part.
        b.train().CheckGearCorrect();
        EXPECT_EQ(b.Shown("LightA"), c.lit) << c.at;
    }
}

TEST(GearMechanic, TheSwitchTestsHalfASecondLaterAndShowsItsPressedLook) {
    TrainLock b;
    b.SetGear("GearA", 90);
    b.train().IsCheckTime = true;
    b.train().SwitchClickCheck();
    EXPECT_TRUE(b.Shown("SwitchDown"));
    EXPECT_FALSE(b.Shown("SwitchUp"));
    // 0.45 seconds is just short of the delay, so the light must still be off; the next 0.1 passes
    // it.
    b.tw.Seconds(0.45);
    EXPECT_FALSE(b.Shown("LightA"));
    b.tw.Seconds(0.1);
    EXPECT_TRUE(b.Shown("LightA"));
    EXPECT_TRUE(b.Shown("SwitchUp"));
    EXPECT_FALSE(b.Shown("SwitchDown"));
    // The test uses up the flag, so the next press needs a new turn.
    EXPECT_FALSE(b.train().IsCheckTime);
}

TEST(GearMechanic, AMissPutsOutEveryLightAndTheLastLightClears) {
    TrainLock b;
    b.SetGear("GearA", 90);
    b.Switch();
    ASSERT_TRUE(b.Shown("LightA"));
    b.Switch();  // gear B is at 0 from its start: lit, and the train is open
    EXPECT_TRUE(b.train().GameClear);
    EXPECT_TRUE(b.tw.Logged("mini-game clear Train"));

    // The same first step on a second train, followed by a miss on the second target.
    TrainLock m;
    m.SetGear("GearA", 90);
    m.Switch();
    // 40 is outside the window around 0. Gear A still stands at 90, yet its light goes out too,
    // unlike the dial lock, where a miss keeps earlier lights.
    m.SetGear("GearB", 40);
    m.Switch();
    EXPECT_FALSE(m.Shown("LightA"));
    EXPECT_FALSE(m.Shown("LightB"));
    EXPECT_FALSE(m.train().GameClear);
}

TEST(GearMechanic, ASecondPressWithoutTurningTestsNothing) {
    TrainLock b;
    b.SetGear("GearA", 90);
    b.Switch();
    b.SetGear("GearB", 40);  // a miss, were it tested
    // Called without raising the flag that the first press used up. Had it tested, the miss would
    // have put LightA out, so the light staying on is the proof.
    b.train().SwitchClickCheck();
    b.tw.Seconds(0.55);
    EXPECT_TRUE(b.Shown("LightA"));
}

TEST(GearMechanic, EnteringAgainPutsTheGearsAndTheSwitchBack) {
    TrainLock b;
    b.Hold(-3, -3, 1);
    // The hold above has raised the flag, so this press starts the half second that leaving then
    // cuts short.
    b.train().SwitchClickCheck();
    b.Leave();  // during the switch's half second
    b.Enter();
    // Without the reset gear A would still stand near 36.
    EXPECT_LT(b.Angle("GearA", 0), 0.01f);
    EXPECT_TRUE(b.Shown("SwitchUp"));
    EXPECT_FALSE(b.Shown("SwitchDown"));
}

TEST(GearMechanic, AMalformedTrainLogsAndOpensInertWithoutCrashing) {
    struct Case { const char* what; json game; };
    // Each case leaves the board whole and breaks one part of the game's data; the last drops only
    // one of the two pads.
    const Case cases[] = {
        {"no targets", Train(json::array())},
        {"a target gear unset", Train(json::array({{{"angle", 90}, {"objLight", 130}}}))},
        {"no gears", [] { json g = Train(); g["gearList"] = json::array(); return g; }()},
        {"no pad", [] { json g = Train(); g.erase("touchPadR"); return g; }()},
    };
    for (const Case& c : cases) {
        LockBoard b("Train", c.game, TrainChildren());
        b.Enter();
        EXPECT_TRUE(b.game().IsInert()) << c.what;
        EXPECT_TRUE(b.tw.Logged("mini-game Train is malformed")) << c.what;
        b.Down(-3, -3);
        b.tw.Seconds(0.5);
        b.Up(-3, -3);
        // Presses the switch directly and waits past its delay, so a test still pending would have
        // had time to clear the game.
        b.lock<Mini_GearMechanic>().SwitchClickCheck();
        b.tw.Seconds(0.6);
        EXPECT_FALSE(b.game().GameClear) << c.what;
    }
}

namespace {
// The train in a room, with its control panel outside it (as a HUD panel would be).
Stage* RoomWithTrain(RoomGame& g) {
    // One gear and one target are enough here. The ids differ from those of Train(), so every
    // reference that is kept must be replaced to match the children below.
    json game = Train(json::array({{{"gearObject", 511}, {"angle", 90}, {"objLight", 530}}}));
    game.update({{"gearList", {511}}, {"touchPadL", 521}, {"touchPadR", 524}, {"startDialogueKey", "TrainStart"},
                 {"uiControlUI", 601}});
    // This room has no switch objects, so the references to them are removed too.
    game.erase("switchUp"), game.erase("switchDown");
    json children = {{{"id", 510}, {"name", "GearA"}, {"components", {{{"type", "Gear"}, {"id", 511}}}}},
                     Pad(520, "PadL", -3, -3), Pad(523, "PadR", 3, -3), Plain(530, "LightA")};
    json scene = LockRoomScene("Train", game, children);
    // Added to the scene's top-level objects rather than to the lock's children; the game reaches
    // the panel only through the id 601.
    scene["objects"].push_back({{"id", 600},
                                {"name", "Controls"},
                                {"components", {{{"type", "UIControlUI"}, {"id", 601}}}},
                                {"children", {{{"id", 602}, {"name", "Button"}, {"components", {{{"type", "Button"}, {"id", 603}}}}}}}});
    return g.Play(scene);
}
}  // namespace

TEST(GearMechanic, TheFirstEntryPlaysTheStartDialogueAndEnablesTheControls) {
    RoomGame g;
    std::vector<std::string> started;
    auto real = DialogueSeam::StartDialogue();
    // Records each key and then passes the call on to the function that was installed before;
    // without one it returns an empty handle.
    DialogueSeam::StartDialogue() = [&](const std::string& key, const std::string& name) {
        started.push_back(key);
        return real ? real(key, name) : eng::RoutineHandle{};
    };
    RoomWithTrain(g);
    auto* game = g.tw.Find("Train")->GetComponent<Mini_GearMechanic>();
    // Loading the room must not count as an entry: the lock is still inactive, its first entry is
    // still ahead, and no dialogue has begun.
    EXPECT_TRUE(game->IsFirstEnable);
    EXPECT_FALSE(g.tw.Find("Train")->ActiveSelf());
    EXPECT_TRUE(started.empty());
    g.TapWorld(0, 0);
    g.tw.Seconds(2);
    ASSERT_EQ(g.state().GetCurrentGameFlow(), EGameFlow::MiniGame);
    // Comparing the whole list also proves that the dialogue started exactly once.
    EXPECT_EQ(started, std::vector<std::string>{"TrainStart"});
    // The dialogue (unknown to this room) ends at once and hands the controls back.
    g.tw.Seconds(2);
    EXPECT_TRUE(g.tw.Find("Button")->GetComponent<eng::Selectable>()->interactable);
    DialogueSeam::StartDialogue() = real;
}
