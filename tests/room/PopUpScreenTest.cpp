// Pop-ups own the screen while they are open: taps beside them reach
// neither the room nor the HUD, a double tap stacks a pop-up once, the back
// key waits for scene changes, and a reaction closes only its own pop-up.
#include <gtest/gtest.h>

#include "core/SceneLoadManager.h"
#include "room/RoomFixture.h"

using namespace qmhtest;

namespace {
// A spot beside every centred panel (they span x 260..1020), a box that
// gives an item, and a lamp to tap afterwards.
json PopUpRoom(json boxReaction) {
    json spot = json::array({Inter("Spot_Look", json::array({React("Information", {{"key", "spot"}})}), json::array(), false)});
    json box = json::array({Inter("Box_Open", json::array({boxReaction}))});
    json lamp = json::array({Inter("Lamp_Look", json::array({React("Information", {{"key", "lamp"}})}), json::array(), false)});
    return RoomScene("Chapter0_Stage1",
                     View(10, "Hall", true,
                          json::array({Trigger(100, "Spot", -6, 3, spot), Trigger(200, "Box", 0, -2, box),
                                       Trigger(300, "Lamp", 6, -3, lamp)})));
}

json GetItem(const std::string& delay, float seconds = 0) {
    return React("GetItem", {{"key", "BrassKey"}, {"delayType", delay}, {"delayValue", seconds}});
}

int Count(const std::vector<std::string>& saved, const std::string& key) {
    return int(std::count(saved.begin(), saved.end(), key));
}

struct PopUpRoomGame : RoomGame {
    explicit PopUpRoomGame(json boxReaction = GetItem("WaitInput")) {
        Play(PopUpRoom(boxReaction));  // the first room's item table holds the key
        tw.Seconds(1);
    }
    GlobalUI& ui() { return *GlobalUI::instance; }
};
}  // namespace

TEST(PopUpScreen, ATapBesideAnOpenPopUpChangesNothingInTheRoomOrTheHud) {
    struct Case { const char* name; eng::Ref<eng::Object> GameUI::*button; EPopUpType kind; };
    for (const Case& c : {Case{"pause", &GameUI::objPause, EPopUpType::Option},
                          Case{"hint", &GameUI::objHelp, EPopUpType::Hint},
                          Case{"log", &GameUI::objPrevDial, EPopUpType::ReviewDialogue}}) {
        SCOPED_TRACE(c.name);
        PopUpRoomGame g;
        ASSERT_TRUE(g.tw.TapOn((g.hud().*c.button).get()));
        ASSERT_TRUE(g.ui().IsOpen(c.kind));
        g.TapWorld(-6, 3);  // the spot, beside the panel
        g.tw.Seconds(0.5);
        EXPECT_EQ(Count(g.Saved(), "Spot_Look"), 0);
        EXPECT_FALSE(g.ui().IsOpen(EPopUpType::Infomation));
        // The HUD's other buttons sit beside the panel too.
        for (auto other : {&GameUI::objPause, &GameUI::objHelp, &GameUI::objPrevDial})
            if (other != c.button) g.tw.TapOn((g.hud().*other).get());
        EXPECT_EQ(g.ui().PopUpList.size(), 1u);
        EXPECT_TRUE(g.ui().IsOpen(c.kind));
        g.ui().ClosePopUp();
        g.tw.Frames(1);
        g.TapWorld(-6, 3);
        g.tw.Seconds(0.5);
        EXPECT_EQ(Count(g.Saved(), "Spot_Look"), 1);
    }
}

TEST(PopUpScreen, ADoubleTapStacksTheOptionsOnceSoOneCloseHidesThemAndTheBackKeyStillWorks) {
    PopUpRoomGame g;
    // Two taps on the button, and two calls in one frame (as two events would).
    g.tw.TapOn(g.hud().objPause.get());
    g.tw.TapOn(g.hud().objPause.get());
    g.hud().PauseBtnClick();
    EXPECT_EQ(g.ui().PopUpList.size(), 1u);
    g.ui().ClosePopUp();
    EXPECT_FALSE(g.ui().IsOpen(EPopUpType::Option));
    EXPECT_TRUE(g.ui().PopUpList.empty());
    g.tw.Key("back");
    g.tw.Frames(1);
    EXPECT_TRUE(g.ui().IsOpen(EPopUpType::Option));
}

TEST(PopUpScreen, TheBackKeyIsIgnoredWhileAFadeOrASceneLoadRuns) {
    {
        PopUpRoomGame g;
        QMCore::Get<SceneLoadManager>()->SceneLoadNormal("StageSelect", EGameFlow::StageSelect, ESceneFadeType::FadeInOut);
        g.tw.Frames(3);
        g.tw.Key("back");
        for (int i = 0; i < 300 && QMCore::Get<SceneLoadManager>()->IsLoadingScene; ++i) g.tw.Frames(1);
        g.tw.Frames(5);
        ASSERT_EQ(g.tw.world().ActiveScene()->Name(), "StageSelect");
        EXPECT_FALSE(g.ui().IsOpen(EPopUpType::Option));
        EXPECT_TRUE(g.ui().PopUpList.empty());
    }
    {
        // A fade of its own (a view change, a mini-game switch) holds it too.
        PopUpRoomGame g;
        g.stage()->StartRoutine(g.ui().OpenFadeIn(1, 0.5f));
        g.tw.Frames(2);
        ASSERT_TRUE(g.ui().IsFading());
        g.tw.Key("back");
        EXPECT_FALSE(g.ui().IsOpen(EPopUpType::Option));
        g.tw.Seconds(1);
        EXPECT_FALSE(g.ui().IsFading());
    }
}

TEST(PopUpScreen, TheItemReactionClosesOnlyItsOwnPopUp) {
    PopUpRoomGame g(GetItem("WaitReactionEnd", 1));
    g.TapWorld(0, -2);
    g.tw.Frames(2);
    ASSERT_TRUE(g.ui().IsOpen(EPopUpType::ItemGet));
    g.ui().OpenPopUp(EPopUpType::Hint);  // opened meanwhile, over it
    g.tw.Seconds(1.5);
    EXPECT_FALSE(g.ui().IsOpen(EPopUpType::ItemGet));
    EXPECT_TRUE(g.ui().IsOpen(EPopUpType::Hint));
    ASSERT_EQ(g.ui().PopUpList.size(), 1u);
    EXPECT_EQ(g.ui().PopUpList.back().get(), g.ui().Entry(EPopUpType::Hint)->GetComponent<PopUp>());
}

TEST(PopUpScreen, TheItemPopUpsCloseButtonAndATapBesideItEndTheWaitSoTheNextTapReachesTheRoom) {
    for (bool beside : {false, true}) {
        SCOPED_TRACE(beside ? "tap beside" : "close button");
        PopUpRoomGame g;
        g.TapWorld(0, -2);
        g.tw.Frames(2);
        ASSERT_TRUE(g.ui().IsOpen(EPopUpType::ItemGet));
        if (beside) g.TapWorld(-6, 3);
        else ASSERT_TRUE(g.tw.TapOn(g.tw.Find("ItemGet")->transform().Find("Close")));
        g.tw.Seconds(0.5);
        EXPECT_FALSE(g.ui().IsOpen(EPopUpType::ItemGet));
        EXPECT_EQ(Count(g.Saved(), "Spot_Look"), 0);  // the tap beside only ended the wait
        g.TapWorld(6, -3);
        g.tw.Seconds(0.5);
        EXPECT_EQ(Count(g.Saved(), "Lamp_Look"), 1);
    }
}
