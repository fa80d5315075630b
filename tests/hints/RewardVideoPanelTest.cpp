// The rewarded-video panel that the hint pop-up, the shop and the gallery
// hold, on a fixture screen of its own: the counter, the pips, the ready
// and charging looks; and the HUD's and the hint pop-up's video buttons.
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/AdsManager.h"
#include "ui/GameUI.h"
#include "ui/HintPop.h"
#include "ui/RewardVideoPanel.h"
#include "ui/ShellText.h"

using namespace qmhtest;

namespace {

// A screen holding the panel as the shop (pips at creation) or the gallery
// (pips from its first physics step) does.
class PanelScreen : public eng::Component {
    ENG_COMPONENT(PanelScreen)
public:
    RewardVideoPanel panel;
    bool pipsAtCreation = true;
    // The panel's fields are visited as if they were this component's own, so a scene gives
    // objADReady and the rest directly beside pipsAtCreation.
    void Fields(eng::FieldVisitor& v) override {
        panel.Fields(v);
        v("pipsAtCreation", pipsAtCreation);
    }
    // With the flag false, Create leaves the pips as the scene has them and the first Step sets
    // them.
    void OnCreate() override { panel.Create("PanelScreen", pipsAtCreation); }
    void OnPhysicsStep() override { panel.Step(); }
};
ENG_REGISTER_COMPONENT(PanelScreen, eng::Component);

// `extra` is pasted into the components array straight after the RectTransform, so it must be
// empty or begin with a comma.
std::string Obj(int id, const std::string& name, const std::string& extra = "") {
    return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name + R"(", "components": [{"type": "RectTransform"})" + extra + "]}";
}

// The fixture screen's scene, with `pips` pip objects.
nlohmann::json ScreenScene(int pips, bool pipsAtCreation) {
    // Pip ids start at 100 to stay clear of ids 1 to 4 below. Three pips give the id list "100,
    // 101, 102"; each pip object carries a leading comma because it follows the Counter object in
    // the children list.
    std::string pipIds, pipObjs;
    for (int i = 0; i < pips; ++i) {
        pipIds += (i ? ", " : "") + std::to_string(100 + i);
        pipObjs += ", " + Obj(100 + i, "Pip" + std::to_string(i), R"(, {"type": "Image"})");
    }
    // Both texts start as "authored", so a test that reads an empty string or a count knows the
    // panel wrote it.
    std::string text = R"(, {"type": "Text", "text": "authored"})";
    return nlohmann::json::parse(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Screen", "components": [{"type": "RectTransform"}, {"type": "PanelScreen", "pipsAtCreation": )" +
                                 std::string(pipsAtCreation ? "true" : "false") +
                                 R"(, "objADReady": 1, "objADCharging": 2, "uiHintRewardText": 3, "rewardCountText": 4, "rewardCountObj": [)" +
                                 pipIds + R"(]}], "children": [)" + Obj(1, "Ready") + ", " + Obj(2, "Charging") + ", " +
                                 Obj(3, "Countdown", text) + ", " + Obj(4, "Counter", text) + pipObjs + "]}]}]}");
}

struct PanelGame : Booted {
    PanelGame() { ToTitle(); }
    PanelScreen& Open(int pips, bool pipsAtCreation) {
        // An additive load keeps the booted game's own objects, which the countdown test needs: it
        // reads the HUD's text beside the panel's.
        tw.world().LoadSceneNow("PanelFixture", ScreenScene(pips, pipsAtCreation), eng::LoadMode::Additive);
        auto* s = tw.Find("Screen")->GetComponent<PanelScreen>();
        return *s;
    }
    static int PipsOn(PanelScreen& s) {
        int on = 0;
        for (auto& p : s.panel.rewardCountObj) on += p->ActiveSelf();
        return on;
    }
    static std::string TextOf(const eng::Ref<eng::Object>& o) { return o->GetComponent<eng::Text>()->text; }
};

}  // namespace

TEST(RewardVideoPanel, AfterThreeViewsTheCounterReadsThreeAndThreePipsLightOnTheShopAtOnceOnTheGalleryAtItsFirstStep) {
    for (bool shop : {true, false}) {
        PanelGame g;
        // The count is of views left out of ten, so 7 left means 10 - 7 = 3 seen.
        g.state().OnCurrencyCount(7);
        PanelScreen& s = g.Open(10, shop);
        EXPECT_EQ(s.panel.rewardSteck, 3);
        EXPECT_EQ(PanelGame::TextOf(s.panel.rewardCountText), ShellText::UIText("Ads_CountText") + " (3/10)");
        // Without this, a missing text entry would pass the line above, as both sides would lack
        // the same words.
        EXPECT_FALSE(ShellText::UIText("Ads_CountText").empty());
        // No frame has run since the screen opened, so this sees only what creation did.
        EXPECT_EQ(PanelGame::PipsOn(s), shop ? 3 : 10) << "the gallery's pips stay as authored until its first step";
        EXPECT_TRUE(s.panel.objADReady->ActiveSelf());
        EXPECT_FALSE(s.panel.objADCharging->ActiveSelf());
        EXPECT_EQ(PanelGame::TextOf(s.panel.uiHintRewardText), "");
        g.tw.Seconds(0.05);
        EXPECT_EQ(PanelGame::PipsOn(s), 3) << (shop ? "shop" : "gallery");
    }
}

TEST(RewardVideoPanel, AChargingPanelCopiesTheHudsCountdownAndShowsReadyWhenItEnds) {
    PanelGame g;
    PanelScreen& s = g.Open(10, true);
    AdsManager& ads = *AdsManager::instance;
    auto& p = g.tw.world().platform();
    p.frozenUnixSeconds = 1.7e9;  // a loaded machine must not move the countdown
    // With the clock frozen, 100.5 s of the 600 s wait are gone and 499.5 s remain, shown as 8 min
    // 19 s. The half second keeps the value away from a whole-second edge.
    ads.InitHintRewardTime(p.UtcNow().AddSeconds(-100.5));
    g.tw.Seconds(0.1);
    EXPECT_EQ(PanelGame::TextOf(GameUI::instance->uiHintRewardText), "08:19");
    EXPECT_EQ(PanelGame::TextOf(s.panel.uiHintRewardText), "08:19");
    EXPECT_FALSE(s.panel.objADReady->ActiveSelf());
    EXPECT_TRUE(s.panel.objADCharging->ActiveSelf());
    // The offset moves even a frozen clock: 700.5 s have now passed, more than the wait.
    p.clockOffsetSeconds += 600;
    g.tw.Seconds(0.1);
    EXPECT_TRUE(ads.hintRewardCharge);
    EXPECT_EQ(PanelGame::TextOf(s.panel.uiHintRewardText), "");
    EXPECT_TRUE(s.panel.objADReady->ActiveSelf());
    EXPECT_FALSE(s.panel.objADCharging->ActiveSelf());
}

TEST(RewardVideoPanel, APanelWithTooFewPipsLightsTheOnesItHasAndSaysSoOnce) {
    PanelGame g;
    g.state().OnCurrencyCount(2);
    PanelScreen& s = g.Open(6, true);
    g.tw.Seconds(0.1);
    // The count is not cut down to the pips at hand: 10 - 2 = 8 views, though only six can light.
    EXPECT_EQ(s.panel.rewardSteck, 8);
    EXPECT_EQ(PanelGame::PipsOn(s), 6);
    s.panel.Create("PanelScreen", true);  // a screen opened again
    // The second Create must not log the shortage again, so the count stays at one.
    EXPECT_EQ(eng::log::Count("PanelScreen: the video panel has 6 pips"), 1u);
    PanelScreen& full = g.Open(10, true);
    (void)full;
    EXPECT_EQ(eng::log::Count("the video panel has 10 pips"), 0u);
}

TEST(RewardVideoPanel, TheHudsAndTheHintPopUpsVideoButtonsStartAView) {
    // Each button gets a game of its own, since a view spends one of the ten and starts the
    // charging, which would spoil the second round.
    for (bool fromHint : {false, true}) {
        PanelGame g;
        g.tw.world().LoadScene("MainMenu");
        g.tw.Seconds(1);
        ASSERT_TRUE(AdsManager::instance && AdsManager::instance->IsVideoLoaded());
        eng::Object* root = GameUI::instance ? &GameUI::instance->object() : nullptr;
        if (fromHint) {
            GlobalUI::instance->OpenPopUp(EPopUpType::Hint);
            g.tw.Frames(1);
            root = GlobalUI::instance->Entry(EPopUpType::Hint);
        }
        ASSERT_TRUE(root);
        eng::Button* button = nullptr;
        // The search takes in inactive buttons too, so a hidden one fails the check below as not
        // active rather than as not found.
        for (eng::Button* b : root->GetComponentsInChildren<eng::Button>(true))
            if (b->object().name == (fromHint ? "ADButton" : "VideoButton")) button = b;
        ASSERT_TRUE(button && button->object().ActiveInHierarchy()) << fromHint;
        ASSERT_TRUE(g.tw.TapOn(&button->object())) << fromHint;
        g.tw.Frames(2);
        // One view takes the count from 10 to 9, and the manager and the game state must agree on
        // it.
        EXPECT_EQ(AdsManager::instance->currencyCount, 9) << fromHint;
        EXPECT_EQ(g.state().currencyCount(), 9) << fromHint;
        EXPECT_FALSE(AdsManager::instance->hintRewardCharge) << fromHint;
        EXPECT_TRUE(g.tw.Logged("ads stand-in: video opens")) << fromHint;
    }
}
