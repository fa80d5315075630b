// The hint pop-up: which cells are listed and locked, unlocking through the
// buy pop-up's hint road, the shown hint, and the video counter.
#include <gtest/gtest.h>

#include "core/ResourceManager.h"
#include "engine/ui/Text.h"
#include "room/RoomFixture.h"
#include "ui/BuyPop.h"
#include "ui/HintPop.h"
#include "ui/MessagePop.h"
#include "ui/ShellText.h"

using namespace qmhtest;

namespace {
// The texts stand in the order Korean, English, Japanese, Chinese, and each carries the code, so a
// test can tell which hint and which language is on show.
EachHint Each(const std::string& code, int type, int order) {
    EachHint h;
    h.productKey = code;
    h.type = type;
    h.order = order;
    h.hintText = {"ko " + code, "en " + code, "ja " + code, "zh " + code};
    h.imageName = "pic_" + code;
    return h;
}
// Hint codes are the title plus a number from 1, and i % 2 alternates the types: Group(1, "A", 3)
// gives A1 as text, A2 as a picture and A3 as text. The key is the group that Chapter0_Stage1 maps
// to, so a lookup under that stage finds every group built here.
Hint Group(int step, const std::string& title, int hints) {
    Hint g;
    g.key = "01";
    g.step = step;
    g.name = {title, title, title, title};
    for (int i = 1; i <= hints; ++i) g.hintDatas.push_back(Each(title + std::to_string(i), i % 2, i));
    return g;
}

// A room being played, with authored hints put in the store under its key.
struct HintGame : RoomGame {
    Stage* st = nullptr;
    // The room is loaded and run first, and the authored groups go in afterwards, so that they
    // replace what loading the stage put in the store. Coupons start at 0; a test that buys has to
    // set them itself.
    explicit HintGame(std::vector<Hint> groups = {Group(1, "A", 3), Group(2, "B", 2), Group(3, "C", 1)}) {
        tw.LoadAsset("Chapter0_Stage1");
        tw.Frames(2);
        st = stage();
        auto& store = QMCore::RESOURCE()->hintData;
        // A new asset has no list kept from an earlier lookup, so the next lookup has to read the
        // groups set below.
        store.hintAsset.emplace();
        store.hintAsset->Hint_List = std::move(groups);
        store.nowKey = "Chapter0_Stage1";
        QMCore::STATE()->SetCurrentHintCoupon(0);
    }
    GlobalUI& ui() { return *GlobalUI::instance; }
    // Closes everything first, so each call is a real opening that picks up changes made to the
    // stage, the store or the owned hints since the last one.
    HintPop& Open() {
        ui().CloseAllPopUP();
        ui().OpenPopUp(EPopUpType::Hint);
        return *ui().Entry(EPopUpType::Hint)->GetComponent<HintPop>();
    }
    void Step() { tw.Seconds(0.05); }
    // The listed cells by title, "*" marking a locked one.
    static std::vector<std::string> Listed(HintPop& p) {
        // Cells that are switched off are skipped, so the result is what the player can see, in
        // cell order. A locked first hint of three reads "A 1/3*".
        std::vector<std::string> out;
        for (HintContent* c : p.contentList)
            if (c->obj->ActiveSelf())
                out.push_back(c->hintName->GetComponent<eng::Text>()->text + (c->lockCheck ? "*" : ""));
        return out;
    }
    using L = std::vector<std::string>;
};
}  // namespace

TEST(HintPop, EachReachedStepListsItsFirstHintAndATimeLineStageReachesStepThree) {
    HintGame g;
    struct Case { int hintStep; const char* stageKey; HintGame::L listed; int nowStep; };
    // The step reached is hintStep + 1 for a chapter stage, and groups of later steps stay
    // unlisted. A TimeLine key reaches step 3 even with hintStep 0. Only the stage's key changes
    // here; the store keeps its own, so the same groups are looked up each time.
    for (const Case& c : {Case{0, "Chapter0_Stage1", {"A 1/3*"}, 1},
                          Case{1, "Chapter0_Stage1", {"A 1/3*", "B 1/2*"}, 2},
                          Case{0, "TimeLine_Stage1", {"A 1/3*", "B 1/2*", "C 1/1*"}, 3}}) {
        g.st->hintStep = c.hintStep;
        g.st->key = c.stageKey;
        HintPop& p = g.Open();
        EXPECT_EQ(p.nowStep, c.nowStep) << c.stageKey;
        // Counts the hints of all three groups, 3 + 2 + 1, whatever step is reached.
        EXPECT_EQ(p.count, 6);
        EXPECT_EQ(HintGame::Listed(p), c.listed) << c.hintStep << " " << c.stageKey;
        g.Step();
        EXPECT_EQ(HintGame::Listed(p), c.listed) << "the refresh keeps the list";
    }
}

TEST(HintPop, UnlockingTakesOneCouponPerHintAndListsTheNextOfTheSameStep) {
    HintGame g;
    g.st->hintStep = 1;
    StateManager& s = g.state();
    HintPop& p = g.Open();
    auto* buy = g.ui().Entry(EPopUpType::BuyPopup)->GetComponent<BuyPop>();

    // No coupon: the message, not the buy pop-up.
    p.ClickHintContent(0);
    EXPECT_TRUE(g.ui().IsOpen(EPopUpType::MessagePopup));
    EXPECT_EQ(g.ui().Entry(EPopUpType::MessagePopup)->GetComponent<MessagePop>()->shownMessage,
              ShellText::UITextLines("NoHintCoupon"));
    EXPECT_FALSE(g.ui().IsOpen(EPopUpType::BuyPopup));
    g.ui().ClosePopUp();

    // Two coupons: the first two hints of step 1, one coupon each.
    s.SetCurrentHintCoupon(2);
    // Cell 0 holds A1. Buying it lists A2 in cell 1, which the second turn buys, so the refresh at
    // the end of each turn has to run before the next click.
    for (int cell : {0, 1}) {
        p.ClickHintContent(cell);
        ASSERT_TRUE(g.ui().IsOpen(EPopUpType::BuyPopup));
        EXPECT_EQ(buy->itemCode, p.contentList[size_t(cell)]->productKey);
        buy->BuyBtnClick();
        EXPECT_FALSE(g.ui().IsOpen(EPopUpType::BuyPopup));
        // Read before the refresh, so the purchase itself has to update the label: 1 coupon left
        // after cell 0, then 0 after cell 1.
        EXPECT_EQ(p.uiHintCouponCount->GetComponent<eng::Text>()->text, std::to_string(1 - cell));
        g.Step();
    }
    EXPECT_EQ(s.currentHintCoupon(), 0);
    EXPECT_EQ(HintGame::Listed(p), (HintGame::L{"A 1/3", "A 2/3", "A 3/3*", "B 1/2*"}));
    // A reference, so the later count for A3 sees the list as it is then.
    const auto& owned = s.GetUser()->purchasedHintItems;
    EXPECT_EQ(std::count(owned.begin(), owned.end(), "A1"), 1);

    // One coupon bought from elsewhere is gone when the buy button is pressed.
    s.SetCurrentHintCoupon(1);
    // The coupon is there for the click, so the buy pop-up opens, and is taken away before the
    // button is pressed. The purchase has to check the balance again: it ends in the message and
    // A3 is not added.
    p.ClickHintContent(2);
    s.SetCurrentHintCoupon(0);
    buy->BuyBtnClick();
    EXPECT_FALSE(g.ui().IsOpen(EPopUpType::BuyPopup));
    EXPECT_TRUE(g.ui().IsOpen(EPopUpType::MessagePopup));
    EXPECT_EQ(std::count(owned.begin(), owned.end(), "A3"), 0);

    // Owned hints come back unlocked at the next opening, but only within the reached steps.
    g.st->hintStep = 0;
    // B1 belongs to step 2, but hintStep 0 reaches only step 1, so owning it does not list it.
    s.GetUser()->AddHintItem("B1");
    HintPop& again = g.Open();
    EXPECT_EQ(HintGame::Listed(again), (HintGame::L{"A 1/3", "A 2/3", "A 3/3*"}));
}

TEST(HintPop, AnUnlockedHintShowsItsTextOrItsPicture) {
    HintGame g;
    g.state().GetUser()->AddHintItem("A1");  // type 1: text
    g.state().GetUser()->AddHintItem("A2");  // type 0: picture
    // Both hints are owned before the opening, so cells 0 and 1 hold A1 and A2 unlocked and a
    // click shows the hint instead of asking for a coupon.
    HintPop& p = g.Open();
    p.ClickHintContent(0);
    EXPECT_TRUE(p.nowHintText->ActiveSelf());
    EXPECT_FALSE(p.nowHintImage->ActiveSelf());
    EXPECT_EQ(p.nowHintText->GetComponent<eng::Text>()->text, "en A1");
    p.ClickHintContent(1);
    EXPECT_FALSE(p.nowHintText->ActiveSelf());
    EXPECT_TRUE(p.nowHintImage->ActiveSelf());
    p.ClickHintContent(99);  // no such cell: nothing
    EXPECT_TRUE(g.tw.Logged("no hint cell 99"));
}

TEST(HintPop, MoreHintsThanCellsFillEveryCellAndTheVideoMarkersFollowTheDaysCount) {
    HintGame g({Group(1, "Long", 12)});
    g.state().OnCurrencyCount(3);
    HintPop& p = g.Open();
    // Twelve hints are more than the cells can hold, so count stops at the number of cells and the
    // log reports the rest.
    EXPECT_EQ(p.count, int(p.contentList.size()));
    EXPECT_TRUE(g.tw.Logged("have no cell to show them"));
    g.Step();
    // The panel shows what is left of the day's ten: 10 - 3 = 7.
    EXPECT_EQ(p.videoPanel.rewardSteck, 7);
    EXPECT_EQ(p.videoPanel.rewardCountText->GetComponent<eng::Text>()->text, ShellText::UIText("Ads_CountText") + " (7/10)");
    int on = 0;
    for (auto& m : p.videoPanel.rewardCountObj) on += m->ActiveSelf();
    EXPECT_EQ(on, 7);
    // Ten minus -5 would be 15, but there are only ten markers to light, so the loop over them has
    // to stop there.
    g.state().OnCurrencyCount(-5);  // more than the day allows: every marker, no more
    g.Step();
    on = 0;
    for (auto& m : p.videoPanel.rewardCountObj) on += m->ActiveSelf();
    EXPECT_EQ(on, 10);
}

TEST(HintPop, AStageWithoutHintsOrWithoutTheAssetListsNothing) {
    // Covers both ways to have no hints: an asset whose lookup gives null for the key, and no
    // asset at all. Each turn builds its own game, so one case does not affect the other.
    for (bool asset : {true, false}) {
        HintGame g;
        auto& store = QMCore::RESOURCE()->hintData;
        if (asset) store.nowKey = "EasterEgg_Stage";
        else store.hintAsset.reset();
        HintPop& p = g.Open();
        EXPECT_EQ(p.count, 0);
        EXPECT_TRUE(HintGame::Listed(p).empty());
    }
}

TEST(HintPop, TheTextsFitTheirBoxesByLanguage) {
    HintGame g;
    struct Case { EGameLanuage lang; bool hintFits, titlesFit; };
    for (Case c : {Case{EGameLanuage::Korean, true, false}, Case{EGameLanuage::Japanese, false, true},
                   Case{EGameLanuage::English, true, true}, Case{EGameLanuage::Chinese, true, true}}) {
        // Set before Open, because opening the pop-up applies the fitting. Only Japanese turns
        // best fit off for the hint text, and only Korean turns it off for the cell titles.
        g.state().userOption().currentLanguage = c.lang;
        HintPop& p = g.Open();
        EXPECT_EQ(p.nowHintText->GetComponent<eng::Text>()->bestFit, c.hintFits) << eng::EnumName(c.lang);
        for (HintContent* cell : p.originContentList)
            EXPECT_EQ(cell->hintName->GetComponent<eng::Text>()->bestFit, c.titlesFit) << eng::EnumName(c.lang);
        EXPECT_EQ(HintGame::Listed(p).front(), "A 1/3*") << "titles in the chosen language";
    }
}
