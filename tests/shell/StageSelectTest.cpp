// The stage selection: the continue offer, the entry flags, tabs and the back key.
#include <gtest/gtest.h>

#include "engine/ui/Selectable.h"
#include "shell/ShellFixture.h"
#include "ui/LoadStagePop.h"
#include "ui/StageSelectItems.h"
#include "ui/StageSelectUI.h"

using namespace qmhtest;

namespace {
// Brings a booted game to the stage selection and checks what choosing a stage, switching tabs and
// the back key do there. ToStageSelect loads the scene through the scene manager and not by the
// menu's button, then waits until loading has ended. Screen dereferences the screen's instance, so
// it may be used only after that. A stage is entered in two calls, ClickStageScene to choose and
// ClickChangeStageScene to enter, and the second either opens an offer or starts the stage,
// depending on the save in memory.
void ToStageSelect(Shell& s) {
    s.ToMainMenu();
    QMCore::Get<SceneLoadManager>()->SceneLoadNormal("StageSelect", EGameFlow::StageSelect, ESceneFadeType::FadeInOut);
    s.Until([&] { return s.At("StageSelect") && !QMCore::Get<SceneLoadManager>()->IsLoadingScene; }, 300);
    s.tw.Frames(2);
}
// An unfinished save of `key`, or a cleared one.
void SavedStage(Shell& s, const std::string& key, bool cleared) {
    // Bound by reference, so the assignments change the record held by the game state, which the
    // screen consults when a stage is entered.
    auto& d = s.state().GetSavedStageData();
    d.currentStage = key;
    d.IsClear = cleared;
}
StageSelectUI& Screen() { return *StageSelectUI::instance; }
}  // namespace

TEST(StageSelect, TheContinueOfferFollowsAutoSaveAndTheSave) {
    struct Case {
        const char* name;
        bool autoSave;
        // No value and an empty string are different states of the save, and both must count as
        // nothing to continue.
        std::optional<std::string> saved;  // the stage of an unfinished save
        bool cleared;
        const char* choice;
        EPopUpType offer;  // Option: none, the stage starts
    };
    // An offer needs auto-save on, a named and uncleared save, and a chosen stage outside the time
    // line. The same stage then gives LoadSavedStage and another one LoadNewStage. The later rows
    // each break one of these conditions.
    const Case cases[] = {
        {"resumable save of the chosen stage", true, "Chapter0_Stage1", false, "Chapter0_Stage1", EPopUpType::LoadSavedStage},
        {"unfinished save of another stage", true, "Chapter1_Stage2", false, "Chapter0_Stage1", EPopUpType::LoadNewStage},
        {"a cleared save", true, "Chapter0_Stage1", true, "Chapter0_Stage1", EPopUpType::Option},
        {"a fresh install: no stage named", true, std::nullopt, false, "Chapter0_Stage1", EPopUpType::Option},
        {"an empty stage name", true, std::string(), false, "Chapter0_Stage1", EPopUpType::Option},
        {"auto-save off", false, "Chapter0_Stage1", false, "Chapter0_Stage1", EPopUpType::Option},
        {"a time-line stage never asks", true, "Chapter1_Stage2", false, "TimeLine_Stage1", EPopUpType::Option},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shell s;
        ToStageSelect(s);
        ASSERT_TRUE(StageSelectUI::instance);
        QMCore::instance->EnableAutoSave = c.autoSave;
        auto& d = s.state().GetSavedStageData();
        d.currentStage = c.saved;
        d.IsClear = c.cleared;
        // Stale entry flags from an earlier visit.
        s.state().SetStageLoad();
        Screen().ClickStageScene(c.choice);
        Screen().ClickChangeStageScene();
        // Both offers are checked in each row. Option equals neither of them, so such a row
        // demands that both stay closed.
        for (EPopUpType k : {EPopUpType::LoadSavedStage, EPopUpType::LoadNewStage})
            EXPECT_EQ(s.ui().IsOpen(k), k == c.offer);
        if (c.offer == EPopUpType::Option) {
            // SetStageLoad was called before the choice, so these values show that a plain start
            // sets the entry flags anew.
            EXPECT_FALSE(s.state().LoadSavedData);
            EXPECT_TRUE(s.state().StageLoadComplete);
            EXPECT_EQ(s.state().prevSceneName, c.choice);
        }
    }
}

TEST(StageSelect, ContinuingRestoresAndStartingAfreshDoesNotBothThroughTheLoadingScene) {
    // The two answers run in separate games from the same unfinished save, so only the pressed
    // button differs.
    for (bool resume : {true, false}) {
        SCOPED_TRACE(resume);
        Shell s;
        ToStageSelect(s);
        SavedStage(s, "Chapter0_Stage1", false);
        Screen().ClickStageScene("Chapter0_Stage1");
        Screen().ClickChangeStageScene();
        ASSERT_TRUE(s.ui().IsOpen(EPopUpType::LoadSavedStage));
        auto* pop = s.ui().Entry(EPopUpType::LoadSavedStage)->GetComponent<LoadStagePop>();
        EXPECT_NE(pop->shownMessage.find('\n'), std::string::npos);  // line breaks restored
        if (resume) pop->LoadStageBtnClick();
        else pop->LoadNewStageBtnClick();
        EXPECT_FALSE(s.ui().IsOpen(EPopUpType::LoadSavedStage));
        // The flag must follow the button: true after continuing, false after starting afresh.
        EXPECT_EQ(s.state().LoadSavedData, resume);
        // The waits must stand in this order, because the loading scene is active only until the
        // stage replaces it.
        ASSERT_GE(s.Until([&] { return s.At("Loading"); }, 200), 0);
        ASSERT_GE(s.Until([&] { return s.At("Chapter0_Stage1"); }, 600), 0);
    }
}

TEST(StageSelect, AStageOutsideThePackIsShownButNotEnterable) {
    Shell s;
    ToStageSelect(s);
    ChapterStageItem* present = nullptr;
    ChapterStageItem* absent = nullptr;
    // One pass over the items finds both stages. A pointer stays null if its stage is not listed,
    // which the assertion below catches before either is used.
    for (auto* item : s.tw.world().FindComponents<ChapterStageItem>()) {
        if (item->targetSceneName == "Chapter0_Stage1") present = item;
        if (item->targetSceneName == "Chapter8_Stage3") absent = item;
    }
    ASSERT_TRUE(present && absent);
    EXPECT_TRUE(present->IsSettingReady);
    EXPECT_FALSE(present->missing);
    EXPECT_FALSE(present->Lock);  // every chapter is open
    EXPECT_TRUE(absent->missing);
    EXPECT_FALSE(absent->object().GetComponent<eng::Button>()->interactable);
    // Called directly, since the disabled button can't be pressed. The screen itself must refuse
    // the stage too.
    Screen().ClickStageScene("Chapter8_Stage3");
    // With auto-save off no offer can step in, so a stage that was accepted would start at once
    // and leave this screen.
    QMCore::instance->EnableAutoSave = false;
    Screen().ClickChangeStageScene();
    s.tw.Frames(30);
    EXPECT_TRUE(s.At("StageSelect"));
}

TEST(StageSelect, TheTimeLineTabShowsTheNoticeUntilTheLastStoryStageIsCleared) {
    Shell s;
    ToStageSelect(s);
    Screen().TimeLineClick();
    EXPECT_TRUE(Screen().objTimeNotice->ActiveSelf());
    EXPECT_FALSE(Screen().objTimeLine->ActiveSelf());
    // The clear is added straight to the progress in memory. The tab is clicked again because the
    // notice is still showing from the first click.
    s.state().GetSavedGameData().clearedStageData.push_back("Chapter8_Stage3");
    Screen().TimeLineClick();
    EXPECT_FALSE(Screen().objTimeNotice->ActiveSelf());
    EXPECT_TRUE(Screen().objTimeLine->ActiveSelf());
    EXPECT_FALSE(Screen().objStory->ActiveSelf());
}

TEST(StageSelect, TheBackKeyReturnsToTheMainMenu) {
    Shell s;
    ToStageSelect(s);
    s.Back();
    ASSERT_GE(s.Until([&] { return s.At("MainMenu"); }, 200), 0);
    EXPECT_EQ(s.state().GetCurrentGameFlow(), EGameFlow::MainMenu);
}

TEST(StageSelect, TheBackKeyClosesAnOpenOfferFirstAndOnlyABareScreenGoesBack) {
    for (EPopUpType offer : {EPopUpType::LoadSavedStage, EPopUpType::LoadNewStage}) {
        SCOPED_TRACE(eng::EnumName(offer));
        Shell s;
        ToStageSelect(s);
        // Opened directly, without a save or a chosen stage, since only the back key's handling
        // matters here.
        s.ui().OpenPopUp(offer);
        s.Back();
        // If the first press had also started the way back, the scene would have changed within
        // these frames.
        s.tw.Frames(30);
        EXPECT_FALSE(s.IsOpen(offer));
        EXPECT_TRUE(s.At("StageSelect"));
        EXPECT_TRUE(s.ui().PopUpList.empty());
        // With the list of pop-ups empty, the same key now leaves the screen.
        s.Back();
        ASSERT_GE(s.Until([&] { return s.At("MainMenu"); }, 200), 0);
    }
}
