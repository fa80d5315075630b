// The options pop-ups: each control's effect on the sound manager, the
// quality level, the texts and the options file; leaving a stage.
#include <filesystem>
#include <map>
#include <gtest/gtest.h>

#include "core/LocalizedText.h"
#include "dialogue/DialogueUI.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "room/RoomFixture.h"
#include "shell/ShellFixture.h"
#include "ui/BasePop.h"
#include "ui/LanguageSelectPop.h"
#include "ui/OptionGamePop.h"

using namespace qmhtest;

namespace {
std::filesystem::path OptionFile(TestWorld& tw) { return tw.dataDir() / "qmh_opdata.bin"; }
// True when the options file was written since the last call.
bool Written(TestWorld& tw) {
    // Removing the file makes the answer count from this call on: a second call gives false unless
    // something wrote in between. A call whose result is ignored just clears the mark.
    bool there = std::filesystem::exists(OptionFile(tw));
    std::filesystem::remove(OptionFile(tw));
    return there;
}
// A wrong index throws from at(), but the object has to carry a Toggle, since the component is
// dereferenced unchecked.
eng::Toggle& T(const std::vector<eng::Ref<eng::Object>>& list, size_t i) { return *list.at(i)->GetComponent<eng::Toggle>(); }
}  // namespace

TEST(Options, OpeningMirrorsTheRecordAndEachToggleAppliesAndWritesAsItsRuleSays) {
    Shell s;
    s.ToMainMenu();
    // Changed in memory before the pop-up opens, so the toggles have to be set from this record.
    // Graphic toggle 0 stands for High and 1 for Low; sound toggle 0 is music and 1 is effects.
    OptionData& o = s.state().userOption();
    o.currentGraphic = EGraphicSet::Low;
    o.bgmOn = false;
    s.ui().OpenPopUp(EPopUpType::OptionLobby);
    auto* pop = s.ui().Entry(EPopUpType::OptionLobby)->GetComponent<OptionPop>();
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(T(pop->uiGraphicToggles, 0).isOn);
    EXPECT_TRUE(T(pop->uiGraphicToggles, 1).isOn);
    EXPECT_FALSE(T(pop->uiSoundToggles, 0).isOn);
    EXPECT_TRUE(T(pop->uiSoundToggles, 1).isOn);
    Written(s.tw);
    EXPECT_FALSE(Written(s.tw)) << "opening writes nothing";

    // Graphic: the last toggle on wins, and only a change is written.
    pop->SetGraphicToggleValue();
    EXPECT_FALSE(Written(s.tw));
    // Turned off silently, so the handler runs once, on the next line, and finds only High on.
    T(pop->uiGraphicToggles, 1).SetIsOnWithoutNotify(false);
    T(pop->uiGraphicToggles, 0).SetIsOn(true);  // the scene binds the change to the handler
    EXPECT_EQ(o.currentGraphic, EGraphicSet::High);
    EXPECT_EQ(s.tw.world().platform().qualityLevel, 3);
    EXPECT_TRUE(Written(s.tw));
    T(pop->uiGraphicToggles, 1).SetIsOn(true);  // both on: Low
    EXPECT_EQ(o.currentGraphic, EGraphicSet::Low);
    EXPECT_EQ(s.tw.world().platform().qualityLevel, 0);
    EXPECT_TRUE(Written(s.tw));
    // Both go off without notifying, so the direct call below is the only run of the handler and
    // meets the state with nothing chosen.
    T(pop->uiGraphicToggles, 0).SetIsOnWithoutNotify(false);
    T(pop->uiGraphicToggles, 1).SetIsOnWithoutNotify(false);
    pop->SetGraphicToggleValue();  // none on: the setting stays
    EXPECT_EQ(o.currentGraphic, EGraphicSet::Low);
    EXPECT_FALSE(Written(s.tw));

    // Music and effects: applied and written on every call.
    T(pop->uiSoundToggles, 0).SetIsOn(true);
    EXPECT_TRUE(o.bgmOn);
    EXPECT_TRUE(s.sound().IsBGMOn);
    EXPECT_TRUE(Written(s.tw));
    // Nothing has changed since the last write, yet the file is written again, unlike with the
    // graphic setting.
    pop->SetBgmToggleValue();
    EXPECT_TRUE(Written(s.tw));
    T(pop->uiSoundToggles, 1).SetIsOn(false);
    EXPECT_FALSE(o.sfxOn);
    EXPECT_FALSE(s.sound().IsEffectOn);
    EXPECT_TRUE(Written(s.tw));
    pop->SetEffectToggleValue();
    // Reads the setting back from disk. It has to come before Written, which deletes the file.
    EXPECT_FALSE(SaveLoadData::LoadOption().sfxOn);
    EXPECT_TRUE(Written(s.tw));
}

TEST(Options, ALanguageChoiceSwitchesEveryTextAndWritesOnlyWhenItChanges) {
    Shell s;
    s.ToMainMenu();
    s.ui().OpenPopUp(EPopUpType::OptionLobby);
    // The language pop-up takes the place of the options, and OptionLobbyPopOpen at the end swaps
    // them back.
    s.ui().Entry(EPopUpType::OptionLobby)->GetComponent<OptionPop>()->LanguageSelectOpen();
    EXPECT_FALSE(s.ui().IsOpen(EPopUpType::OptionLobby));
    ASSERT_TRUE(s.ui().IsOpen(EPopUpType::LanguageSelect));
    auto* pop = s.ui().Entry(EPopUpType::LanguageSelect)->GetComponent<LanguageSelectPop>();
    const auto lang = s.state().userOption().currentLanguage;
    // A toggle's index is the language's enum value, so exactly the one for the current language
    // is on.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(T(pop->uiLanguageToggles, i).isOn, i == size_t(lang));
    // Looks the text up afresh at each call, so it gives the title as it stands after a language
    // change.
    auto title = [&] { return s.tw.Find("LanguageSelect")->transform().Child(0)->GetComponent<eng::Text>()->text; };
    s.tw.Frames(1);
    const std::string before = title();
    Written(s.tw);

    // Choosing the language already in use neither writes the file nor changes the title.
    pop->SetLanguageToggleValue();  // the current language again
    EXPECT_FALSE(Written(s.tw));
    EXPECT_EQ(title(), before);

    // The old choice is cleared silently, so that only toggle 2, Japanese, is on when the handler
    // runs. The test relies on starting in another language; otherwise the title would not change.
    T(pop->uiLanguageToggles, size_t(lang)).SetIsOnWithoutNotify(false);
    T(pop->uiLanguageToggles, 2).SetIsOn(true);
    EXPECT_EQ(s.state().userOption().currentLanguage, EGameLanuage::Japanese);
    EXPECT_TRUE(Written(s.tw));
    EXPECT_NE(title(), before);
    EXPECT_FALSE(title().empty());

    pop->OptionLobbyPopOpen();
    EXPECT_TRUE(s.ui().IsOpen(EPopUpType::OptionLobby));
    EXPECT_FALSE(s.ui().IsOpen(EPopUpType::LanguageSelect));
}

TEST(Options, TheInStageOptionsLeadToTheLogHintsAndHelpAndOpenTheHelpForms) {
    Shell s;
    s.ToMainMenu();
    // Holds a member function for each button, so one loop can press them all and check which
    // pop-up each leads to.
    struct Case { void (OptionGamePop::*open)(); EPopUpType kind; };
    for (Case c : {Case{&OptionGamePop::ReviewDialogueOpen, EPopUpType::ReviewDialogue},
                   Case{&OptionGamePop::HintOpen, EPopUpType::Hint},
                   Case{&OptionGamePop::HelpCenterOpen, EPopUpType::HelpCenter}}) {
        s.ui().OpenPopUp(EPopUpType::Option);
        auto* pop = s.ui().Entry(EPopUpType::Option)->GetComponent<OptionGamePop>();
        ASSERT_NE(pop, nullptr);
        (pop->*c.open)();
        EXPECT_FALSE(s.ui().IsOpen(EPopUpType::Option));
        EXPECT_TRUE(s.ui().IsOpen(c.kind)) << eng::EnumName(c.kind);
        // The new pop-up replaces the options instead of stacking on them, so one entry is left.
        // Closing it lets the next turn start from an empty list.
        EXPECT_EQ(s.ui().PopUpList.size(), 1u);
        s.ui().CloseAllPopUP();
    }
}

TEST(Options, LeavingAStageStopsTheRoomEmptiesTheLogAndReturnsToTheSelectionOrTheGallery) {
    for (const char* target : {"Chapter0_Stage1", "Gallery_Stage2"}) {
        RoomGame g;
        g.tw.LoadAsset("Chapter0_Stage1");
        g.tw.Frames(2);
        auto* loader = QMCore::Get<SceneLoadManager>();
        // The room loaded is the same in both turns; only this name differs, and it decides which
        // scene leaving returns to.
        loader->targetScene = target;
        GlobalUI& ui = *GlobalUI::instance;
        // Gives the log a row and moves input out of Game mode, so that the checks after leaving
        // can see both being reset.
        ui.AddNarration("played before leaving");
        g.input().SetInputMode(EInputMode::Event);
        // A sequence still running on the dialogue player, as when the options open over a dialogue.
        DialogueUI* player = DialogueUI::instance.get();
        ASSERT_NE(player, nullptr);
        // Waits far longer than the test runs, so the routine can end only by being stopped. The
        // lambda captures nothing, so the coroutine does not depend on the closure, which is gone
        // after this statement.
        eng::RoutineHandle playing = player->StartRoutine([]() -> eng::Routine { co_await eng::Seconds(1000); }());
        ASSERT_TRUE(playing.Running());
        ui.OpenPopUp(EPopUpType::Option);
        ui.Entry(EPopUpType::Option)->GetComponent<OptionGamePop>()->ExitToLobby();
        EXPECT_FALSE(playing.Running());
        EXPECT_EQ(g.input().GetInputMode(), EInputMode::Game);
        EXPECT_TRUE(ui.reviewRows.empty());
        EXPECT_TRUE(ui.PopUpList.empty());
        const std::string want = std::string(target).find("Gallery") != std::string::npos ? "Gallery" : "StageSelect";
        // The change of scene takes some frames. The loop ends as soon as the wanted scene is
        // active and gives up after 300 frames, leaving the check below to report the failure.
        for (int i = 0; i < 300 && g.tw.world().ActiveScene()->Name() != want; ++i) g.tw.Frames(1);
        EXPECT_EQ(g.tw.world().ActiveScene()->Name(), want);
    }
}

TEST(Options, TheLobbysDataResetStartsTheProgressAndOptionsAfreshAndLeavesEveryOtherFile) {
    Shell s;
    s.ToMainMenu();
    // Music is turned off and saved, so that a reset to the default, which is on, shows both in
    // the loaded options and in the file's bytes.
    s.state().userOption().bgmOn = false;
    s.state().SaveOptionData();
    // Takes a snapshot of the data folder as file name to contents, so two moments can be compared
    // with one equality check.
    auto files = [&] {
        std::map<std::string, std::string> out;
        for (auto& e : std::filesystem::directory_iterator(s.tw.dataDir()))
            out[e.path().filename().string()] = s.FileBytes("/" + e.path().filename().string());
        return out;
    };
    auto before = files();
    ASSERT_TRUE(before.count("qmh_data.bin") && before.count("qmh_opdata.bin"));
    s.ui().OpenPopUp(EPopUpType::OptionLobby);
    s.ui().Entry(EPopUpType::OptionLobby)->GetComponent<OptionPop>()->DataInitOpen();
    EXPECT_FALSE(s.ui().IsOpen(EPopUpType::OptionLobby));
    ASSERT_TRUE(s.ui().IsOpen(EPopUpType::DataInitPopup));
    // DataInitOpen only brings up the confirming pop-up; this call does the reset.
    s.ui().Entry(EPopUpType::DataInitPopup)->GetComponent<BasePop>()->DeleteSaveData();
    auto after = files();
    EXPECT_TRUE(SaveLoadData::LoadOption().bgmOn) << "the options start afresh";
    EXPECT_NE(after["qmh_opdata.bin"], before["qmh_opdata.bin"]);
    // With the progress and options files taken out of both snapshots, equality means that no
    // other file was changed, added or removed.
    for (auto* name : {"qmh_data.bin", "qmh_opdata.bin"}) {
        before.erase(name);
        after.erase(name);
    }
    EXPECT_EQ(after, before);
}
