// Continuing a saved stage: the saved strings are played again instantly
// and rebuild the room as it was left, without writing to the save.
#include <gtest/gtest.h>

#include "dialogue/DialogueUI.h"
#include "room/TriggerManager.h"

#include <filesystem>

#include "minigames/framework/MiniGame.h"
#include "room/ReplayFixture.h"
#include "room/SavedReplay.h"

using namespace qmhtest;

namespace {
namespace fs = std::filesystem;
}  // namespace

TEST(SavedReplayStrings, AClearStringNamesItsSecondFieldAndOtherStringsNoMiniGame) {
    struct Case {
        std::string saved;
        std::optional<std::string> key;
    } cases[] = {{"MiniGameClear,Safe", "Safe"}, {"MiniGameClear,K,x", "K"}, {"MiniGameClear,", ""},
                 {"Door_Open", std::nullopt}, {"ChangePrevScene", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(SavedReplay::MiniGameKeyOf(c.saved), c.key) << c.saved;
}

// Taps through whatever the room is playing (dialogues, tap waits), taking
// the first answer of a choice, as a player would.
void TapThroughDialogue(RoomGame& g) {
    auto* tm = QMCore::Get<TriggerManager>();
    for (int i = 0; i < 80 && tm && tm->PlayingLists() > 0; ++i) {
        DialogueUI* d = DialogueUI::instance.get();
        if (d && d->ChoiceBtn1 && d->ChoiceBtn1->ActiveInHierarchy()) d->Choice1Check();
        else g.tw.Tap(640, 120);
        g.tw.Seconds(0.5);
    }
}

// The first room played part way (a pick-up, a spent item, a view change,
// a state change, a loop sound), the game restarted and the stage continued.
TEST(SavedReplayFirstRoom, AContinuedStageMatchesTheRoomAsItWasLeftAndLeavesTheSaveAlone) {
    std::string before, progress;
    std::vector<std::string> saved;
    fs::path kept;
    {
        RoomGame g;
        g.tw.LoadAsset("Chapter0_Stage1");
        g.tw.Seconds(3);
        TapThroughDialogue(g);
        const std::pair<float, float> taps[] = {{1000, 360}, {280, 216}, {280, 338}, {640, 600}, {640, 468},
                                                {1166, 152}, {640, 468}, {406, 360}, {640, 600}, {874, 360}};
        for (auto [x, y] : taps) {
            g.tw.Tap(x, 720 - y);  // the script rows are top-left based
            g.tw.Seconds(x == 640 && y == 468 ? 4 : 2);
            TapThroughDialogue(g);
        }
        ASSERT_EQ(g.stage()->currentStageScene->key, "CabinetInside");
        saved = g.Saved();
        ASSERT_GE(saved.size(), 6u);
        before = Snapshot(g);
        ASSERT_NE(before.find("view CabinetInside stack Study"), std::string::npos) << before;
        ASSERT_NE(before.find("MusicBox a1 sSoundOn"), std::string::npos) << before;
        // What sounds is part of the room: the music box's loop has no mixer group.
        before += "\nmusic box " + SoundOf(g.tw.Find("MusicBox")->GetComponent<eng::AudioSource>()) + "\nbgm " +
                  SoundOf(g.sound().audioBGM.get());
        ASSERT_NE(before.find("music box playing"), std::string::npos) << before;
        progress = g.FileBytes("/qmh_data.bin");
        kept = KeepData(g);
    }
    Resume r(kept);
    r.tw.LoadAsset("Chapter0_Stage1");
    r.tw.Frames(120);
    EXPECT_EQ(Snapshot(r) + "\nmusic box " + SoundOf(r.tw.Find("MusicBox")->GetComponent<eng::AudioSource>()) + "\nbgm " +
                  SoundOf(r.sound().audioBGM.get()),
              before);
    EXPECT_TRUE(r.state().StageLoadComplete);
    EXPECT_TRUE(r.tw.Logged("saved stage rebuilt"));
    EXPECT_EQ(r.state().GetSavedStageData().clearedInteraction, saved);
    EXPECT_EQ(r.FileBytes("/qmh_data.bin"), progress);
}

namespace {
// A room with one view, an opener that enters the mini-game "M", and a
// non-disposable hint step; the save holds `strings` for it.
struct SavedRoom : RoomGame {
    Stage* Continue(const std::vector<std::string>& strings, json extraInteractions = json::array(),
                    std::function<void(SavedStageData&)> edit = {}) {
        state().ClearStageData();
        state().SaveStage("Chapter1_Stage2");
        for (const auto& k : strings) state().SaveInteraction(k);
        if (edit) {
            edit(state().GetSavedStageData());
            state().SaveToLocalStageData();
        }
        state().SetStageLoad();
        progress = FileBytes("/qmh_data.bin");
        json opener = json::array({Inter("Open", json::array({React("MiniGame", {{"targetMiniGame", 501}})}))});
        json steps = json::array({Inter("Step", json::array({React("HintStepUp")}), json::array(), false)});
        for (auto& i : extraInteractions) steps.push_back(i);
        json scene = RoomScene("Chapter1_Stage2", View(10, "A", true, json::array({Trigger(100, "Opener", 0, 0, opener),
                                                                                   Trigger(200, "Steps", 2, 0, steps)})));
        scene["objects"].push_back({{"id", 500}, {"name", "Mini"}, {"components", {{{"type", "MiniGame"}, {"id", 501}, {"key", "M"}}}}});
        Stage* s = Play(scene);
        tw.Frames(30);
        return s;
    }
    std::string progress;
};
}  // namespace

TEST(SavedReplayRoom, EntersClearsAndLeavesAMiniGameWithoutTappingTheOpenerAndRepeatsKeys) {
    SavedRoom g;
    Stage* s = g.Continue({"Open", "MiniGameClear,M,x", "ChangePrevScene", "Step", "Step", "Step", "Gone"});
    EXPECT_TRUE(s->IsMiniGameClear("M"));
    EXPECT_EQ(g.state().GetCurrentGameFlow(), EGameFlow::Stage);
    EXPECT_FALSE(g.tw.Find("Mini")->ActiveSelf());
    EXPECT_TRUE(g.tw.Find("A")->ActiveSelf());
    EXPECT_EQ(s->hintStep, 3);
    EXPECT_EQ(g.tm().PlayingLists(), 0);  // the opener was not tapped again
    EXPECT_TRUE(g.state().StageLoadComplete);
    EXPECT_EQ(g.FileBytes("/qmh_data.bin"), g.progress);
}

TEST(SavedReplayRoom, AGameLeftInsideAMiniGameResumesInsideItAndItsClearTapsTheLastOpener) {
    SavedRoom g;
    Stage* s = g.Continue({"Step", "Open"});
    EXPECT_EQ(g.state().GetCurrentGameFlow(), EGameFlow::MiniGame);
    EXPECT_TRUE(g.tw.Find("Mini")->ActiveSelf());
    EXPECT_EQ(s->currentTrigger.get(), g.Obj("Opener"));
    s->SetMiniGameClear("M", true);
    EXPECT_EQ(g.Saved().back(), "MiniGameClear,M");  // live again once rebuilt
}

TEST(SavedReplayRoom, AStageClearEndsTheReplayAndLetsTheLoadingScreenGo) {
    SavedRoom g;
    g.tw.world().RegisterSceneSource("StageSelect", json::parse(R"({"objects":[]})"));
    Stage* s = g.Continue({"Win", "Step"}, json::array({Inter("Win", json::array({React("Clear")}))}));
    EXPECT_TRUE(g.state().StageLoadComplete);
    EXPECT_TRUE(g.state().IsAlreadyClear("Chapter1_Stage2"));
    EXPECT_EQ(s->hintStep, 0);
    EXPECT_TRUE(g.tw.Logged("the replay met the stage clear"));
}

TEST(SavedReplayRoom, MusicTurnedOffBeforeTheSaveIsNotStoppedOrRecordedAndTheSavedTuneReturns) {
    SavedRoom g;
    g.Continue({"Quiet"}, json::array({Inter("Quiet", json::array({React("SoundOffBGM"), React("SoundOffAll")}))}),
               [](SavedStageData& d) {
                   d.savedBgm.on = true;
                   d.savedBgm.audioClip = "Sound/BGM/bgm0002";
               });
    EXPECT_TRUE(g.state().GetSavedStageData().savedBgm.on);
    eng::AudioSource* bgm = g.sound().audioBGM.get();
    ASSERT_NE(bgm, nullptr);
    EXPECT_TRUE(bgm->IsPlaying());
    EXPECT_EQ(g.FileBytes("/qmh_data.bin"), g.progress);
}
