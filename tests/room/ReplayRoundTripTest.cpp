// A purpose-built room played live through every kind of saved step, then
// continued after a restart: the replay must rebuild exactly the room that
// was left, and leave the save as it found it.
#include <gtest/gtest.h>

#include "minigames/framework/MiniGame.h"
#include "room/ReplayFixture.h"

using namespace qmhtest;

namespace {
// Solved whenever the clear check is pressed.
class SafeLockBoard : public MiniGame {
    ENG_COMPONENT(SafeLockBoard)
public:
    void OnFirstFrame() override { FinishInit(); }
    void CheckGameClear() override { FinishCheck(true); }
};
}  // namespace
ENG_REGISTER_COMPONENT(SafeLockBoard, MiniGame);

namespace {
json Drawn(json trigger, const std::string& sprite) {
    trigger["components"].push_back({{"type", "SpriteRenderer"}, {"sprite", sprite}});
    return trigger;
}

json Looping(json reaction, const std::string& channel, const std::string& clip, const std::string& mixer) {
    reaction.update({{"soundEnable", true}, {"soundType", channel}, {"targetSound", clip}, {"soundMixer", mixer}, {"soundPlayType", "Loop"}});
    return reaction;
}

// Two views. The stage key is the first room's, so its item and dialogue
// tables are the ones loaded; the objects are all this test's own.
json VaultRoom() {
    const json hallIntro = json::array({Inter("Hall_Intro", json::array({React("Dialogue", {{"key", "Chapter0_Stage1_Opening"}})}))});
    const json painting = json::array(
        {Inter("Painting_Look", json::array({React("ChangeSprite", {{"targetObject", 101}, {"targetSprite", "Graphic/Test/PaintingAskew"}}),
                                             React("Dialogue", {{"key", "Chapter0_Stage1_Burn"}}),
                                             React("LinkInteraction", {{"targetKey", "Painting_Slide"}})})),
         Inter("Painting_Slide", json::array({React("MoveObject", {{"targetObject", 101}, {"targetPos", {-3, -1, 0}}, {"delayValue", 0.5}}),
                                              React("GetItem", {{"key", "BrassKey"}})}))});
    const json chest = json::array(
        {Inter("Chest_Open",
               json::array({React("SpendItem", {{"key", "BrassKey"}}),
                            React("ChangeState", {{"targetObject", 201}, {"targetState", "Open"}}),
                            React("RotateObject", {{"targetObject", 201}, {"targetPos", {0, 0, 30}}, {"delayValue", 0.5}}),
                            React("ActiveObject", {{"targetObject", 401}}), React("HintStepUp")}),
               json::array({Cond("HaveItem", {{"key", "BrassKey"}})})),
         Inter("Chest_Locked", json::array({React("Information", {{"key", "ChestLocked"}})}), json::array(), false)});
    const json clock = json::array({Inter(
        "Clock_Wind",
        json::array({Looping(React("RotateObject", {{"targetObject", 301}, {"targetPos", {0, 0, -90}}, {"delayValue", 0.2}}),
                             "LoopEffect", "Sound/SFX/click", "SFX")}),
        json::array(), false)});
    const json gear = json::array({Inter("Gear_Take", json::array({React("GetItem", {{"key", "TowerGear"}}),
                                                                   React("InActiveObject", {{"targetObject", 401}})}))});
    const json door = json::array(
        {Inter("Door_Go", json::array({Looping(React("StageSceneChange", {{"key", "Vault"}}), "BGM", "Sound/BGM/bgm0002", "BGM")}),
               json::array(), false)});
    const json safe = json::array(
        {Inter("Safe_Puzzle", json::array({React("MiniGame", {{"targetMiniGame", 801}})}),
               json::array({Cond("ClearMiniGame", {{"key", "SafeLock"}})})),
         Inter("Safe_Open", json::array({React("ChangeSprite", {{"targetObject", 601}, {"targetSprite", "Graphic/Test/SafeOpen"}}),
                                         React("ChangeState", {{"targetObject", 601}, {"targetState", "Complete"}}),
                                         React("HintStepUp"), React("Dialogue", {{"key", "Chapter0_Stage1_Wick"}})})),
         Inter("Safe_Knock", json::array({React("Information", {{"key", "SafeKnock"}})}), json::array(), false)});
    // Reached only through the hand-off at the end of the "Wick" dialogue.
    const json lamp = json::array({Inter("Lamp_Dim", json::array({React("ChangeState", {{"targetObject", 701}, {"targetState", "Lock"}}),
                                                                  React("MoveObject", {{"targetObject", 701}, {"targetPos", {3, 1, 0}}, {"delayValue", 0.3}})}))});
    json hall = View(10, "Hall", true,
                     json::array({Drawn(Trigger(100, "Painting", -3, 2, painting), "Graphic/Test/Painting"),
                                  Trigger(200, "Chest", 0, 0, chest), Trigger(400, "Gear", 0, -2, gear, false),
                                  Trigger(500, "Door", 3, -2, door)}),
                     hallIntro);
    json vault = View(30, "Vault", false,
                      json::array({Drawn(Trigger(600, "Safe", 0, 0, safe), "Graphic/Test/SafeShut"),
                                   Trigger(700, "Lamp", 3, 2, lamp), Trigger(300, "Clock", -3, 2, clock)}),
                      json::array(), true);
    json scene = RoomScene("Chapter0_Stage1", json::array({hall, vault}));
    scene["objects"].push_back(
        {{"id", 800},
         {"name", "SafeLock"},
         {"components", {{{"type", "SafeLockBoard"}, {"id", 801}, {"key", "SafeLock"}, {"OnExitButton", true}}}},
         {"children", {{{"id", 802}, {"name", "SafeLockCam"}, {"components", {{{"type", "MiniGameCamera"}, {"id", 803}}}}}}}});
    return scene;
}

// Lets a second of play pass (the fades of a view change or of a return
// are over by then), then taps the dialogues on as a player would.
void PlayOn(Booted& g, double seconds = 2) {
    g.tw.Seconds(1);
    auto* tm = QMCore::Get<TriggerManager>();
    for (int i = 0; i < 80 && tm && tm->PlayingLists() > 0; ++i) {
        g.tw.Tap(640, 120);
        g.tw.Seconds(0.5);
    }
    g.tw.Seconds(seconds);
}

// What Snapshot leaves out: the interactions used up (what a next tap
// would run), which views and mini-game are shown, and what sounds.
std::string Room(Booted& g) {
    std::string out = Snapshot(g) + "\nused";
    for (InteractionObject* o : g.tw.world().FindComponents<InteractionObject>(eng::FindScope::ActiveScene, true))
        for (const Interaction& i : o->InteractionList) out += " " + i.key + "=" + std::to_string(i.IsUsed);
    for (const char* name : {"Hall", "Vault", "SafeLock"})
        out += std::string("\n") + name + " a" + std::to_string(g.tw.Find(name)->ActiveSelf());
    out += "\nclock " + SoundOf(g.tw.Find("Clock")->GetComponent<eng::AudioSource>());
    out += "\nbgm " + SoundOf(g.sound().audioBGM.get());
    return out;
}
}  // namespace

TEST(SavedReplayRoundTrip, EverySavedStepOfALiveSessionRebuildsTheSameRoomAndLeavesTheSaveAlone) {
    std::string before, progress;
    std::vector<std::string> saved;
    std::filesystem::path kept;
    {
        RoomGame g;
        g.Play(VaultRoom());
        PlayOn(g);
        for (eng::Vec2 at : {eng::Vec2{0, 0}, {-3, 2}, {0, 0}, {0, -2}, {0, 0}, {3, -2}, {0, 0}}) {
            g.TapWorld(at.x, at.y);
            PlayOn(g);
        }
        ASSERT_EQ(g.state().GetCurrentGameFlow(), EGameFlow::MiniGame);
        g.tw.Find("SafeLock")->GetComponent<SafeLockBoard>()->CheckGameClear();
        g.hud().ChangePrevSceneClick();  // out of the solved mini-game: the safe is tapped again
        PlayOn(g);
        g.hud().ChangePrevSceneClick();
        PlayOn(g);
        // Through the door again; a looping sound starts on an object that is not the last one tapped.
        for (eng::Vec2 at : {eng::Vec2{3, -2}, {-3, 2}, {0, 0}}) {
            g.TapWorld(at.x, at.y);
            PlayOn(g);
        }

        saved = g.Saved();
        const std::vector<std::string> expected{
            "Hall_Intro", "Chest_Locked", "Painting_Look", "Painting_Slide",  "Chest_Open", "Gear_Take",
            "Chest_Locked", "Door_Go", "Safe_Puzzle", "MiniGameClear,SafeLock", "ChangePrevScene", "Safe_Open",
            "Lamp_Dim", "ChangePrevScene", "Door_Go", "Clock_Wind", "Safe_Knock"};
        ASSERT_EQ(saved, expected);
        before = Room(g);
        // The session really reached what the replay has to rebuild.
        for (const char* part : {"Painting a1 sNone p-3,-1,0 r0,0,0 Graphic/Test/PaintingAskew", "Chest a1 sOpen p0,0,0 r0,0,30",
                                 "Gear a0", "Clock a1 sNone p-3,2,0 r0,0,270", "Safe a1 sComplete", "Graphic/Test/SafeOpen",
                                 "Lamp a1 sLock p3,1,0", "inv TowerGear", "view Vault stack Hall", "mini SafeLock=1",
                                 "hint 2 flow Stage", "SafeLock a0", "clock playing click loop1", "bgm playing bgm0002"})
            EXPECT_NE(before.find(part), std::string::npos) << part << "\n" << before;
        EXPECT_NE(before.find("Start with the painting."), std::string::npos) << before;
        EXPECT_NE(before.find("Leave it. We'll be out"), std::string::npos) << before;
        EXPECT_NE(before.find("There. Dimmer"), std::string::npos) << before;
        progress = g.FileBytes("/qmh_data.bin");
        kept = KeepData(g);
    }
    Resume r(kept);
    r.tw.Load("TestRoom", VaultRoom().dump());
    r.tw.Frames(120);
    EXPECT_TRUE(r.state().StageLoadComplete);
    EXPECT_TRUE(r.tw.Logged("saved stage rebuilt"));
    EXPECT_EQ(Room(r), before);
    EXPECT_EQ(r.state().GetSavedStageData().clearedInteraction, saved);
    EXPECT_EQ(r.FileBytes("/qmh_data.bin"), progress);
}
