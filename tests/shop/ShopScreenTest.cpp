// The shop screen itself: its video panel, the coupon count, the pictures
// of each language group, its web links, and the start-up lines that name
// every owned item.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "meta/AdsManager.h"
#include "shop/ShopFixture.h"
#include "ui/GameUI.h"
#include "ui/ShellText.h"

using namespace qmhtest;

namespace {
// An unset reference gives "?", so a missing label fails the comparison with a real text instead
// of crashing the test.
std::string TextOf(const eng::Ref<eng::Object>& o) { return o ? o->GetComponent<eng::Text>()->text : "?"; }
// Counts lit pips by adding each active flag as 0 or 1.
int PipsOn(ShopUI& s) {
    int on = 0;
    for (auto& p : s.videoPanel.rewardCountObj) on += p->ActiveSelf();
    return on;
}
}  // namespace

TEST(ShopScreen, TheVideoPanelFollowsTheDaysViewsAndTheCoolDownAndItsButtonStartsAView) {
    ShopScreen g;
    ShopUI& shop = g.shop();
    ASSERT_EQ(shop.videoPanel.rewardCountObj.size(), 10u);
    // The count is what is left of the day's ten views: 7 left means 10 - 7 = 3 seen, hence
    // "(3/10)" and three pips. The game state and the ads manager each hold it, so both are set
    // alike.
    g.state().OnCurrencyCount(7);
    AdsManager::instance->currencyCount = 7;
    g.tw.Seconds(0.1);
    EXPECT_EQ(TextOf(shop.videoPanel.rewardCountText), ShellText::UIText("Ads_CountText") + " (3/10)");
    EXPECT_EQ(PipsOn(shop), 3);
    EXPECT_TRUE(shop.videoPanel.objADReady->ActiveSelf());
    EXPECT_FALSE(shop.videoPanel.objADCharging->ActiveSelf());
    // The button: a view starts, and the panel shows the cool-down's countdown.
    ASSERT_TRUE(AdsManager::instance && AdsManager::instance->IsVideoLoaded());
    // Found by its object name among all the shop's buttons; the null check below stops the test
    // if the name is gone.
    eng::Button* button = nullptr;
    for (eng::Button* b : shop.object().GetComponentsInChildren<eng::Button>(true))
        if (b->object().name == "VideoButton") button = b;
    ASSERT_TRUE(button);
    ASSERT_TRUE(g.tw.TapOn(&button->object()));
    g.tw.Frames(2);
    EXPECT_TRUE(g.tw.Logged("ads stand-in: video opens"));
    // The view is taken off as soon as the video opens: 7 becomes 6, so the panel goes from 3 pips
    // to 10 - 6 = 4.
    EXPECT_EQ(AdsManager::instance->currencyCount, 6);
    g.tw.Seconds(0.1);
    EXPECT_EQ(PipsOn(shop), 4);
    EXPECT_FALSE(shop.videoPanel.objADReady->ActiveSelf());
    EXPECT_TRUE(shop.videoPanel.objADCharging->ActiveSelf());
    // Compared with the countdown on the main game UI instead of a fixed time, so the test needs
    // no knowledge of how long the cool-down lasts.
    EXPECT_EQ(TextOf(shop.videoPanel.uiHintRewardText), TextOf(GameUI::instance->uiHintRewardText));
}

TEST(ShopScreen, TheCouponCountFollowsThePlayersCoupons) {
    ShopScreen g;
    g.state().SetCurrentHintCoupon(13);
    // The label is not read in the same frame as the change; the screen gets a moment to pick the
    // new count up.
    g.tw.Seconds(0.05);
    EXPECT_EQ(TextOf(g.shop().uiHintKeyCount), "13");
}

TEST(ShopScreen, EachLanguageGroupGetsItsPicturesAndChineseGetsTheEnglishOnes) {
    struct Case { const char* lang; const char* group; };
    // The language is fixed when the fixture is built, so every case starts a shop of its own.
    // "zh" is the one case whose group is not its own: it expects "Eng".
    for (Case c : {Case{"ko", "Kor"}, Case{"en", "Eng"}, Case{"ja", "Jap"}, Case{"zh", "Eng"}}) {
        ShopScreen g(c.lang);
        ShopUI& shop = g.shop();
        ASSERT_EQ(shop.bannerImages.size(), 2u);
        EXPECT_EQ(shop.bannerImages[0]->sprite, std::string("Graphic/UI/Shop/Banner_Music_") + c.group) << c.lang;
        EXPECT_EQ(shop.bannerImages[1]->sprite, std::string("Graphic/UI/Shop/Banner_Wardrobe_") + c.group) << c.lang;
        // The name check passes even when no picture lies behind the name; this one asks that the
        // sprite really resolves.
        EXPECT_TRUE(shop.bannerImages[0]->GetSprite()) << c.lang;
    }
}

TEST(ShopScreen, TheLinksOpenTheAddressesTheirSettingsHoldAndNothingElse) {
    ShopScreen g;
    auto& settings = g.tw.world().settings();
    g.shop().ClickEventLinkPage("communityPageUrl");
    g.shop().ClickEventLinkPage("socialPageUrl");
    // Two clicks that must open nothing, for different reasons: this key has no setting at all,
    // and the next one is set but with a scheme that is neither http nor https. Each leaves its
    // own log line.
    g.shop().ClickEventLinkPage("noSuchPageUrl");
    settings.Set("socialPageUrl", std::string("file:///etc/passwd"));
    g.shop().ClickEventLinkPage("socialPageUrl");
    // Four clicks, two opened pages. The second address is written out because its setting was
    // overwritten after the click that opened it, so reading the setting here would give the
    // refused value.
    EXPECT_EQ(g.tw.world().platform().OpenedURLs(),
              (std::vector<std::string>{settings.GetString("communityPageUrl"), "https://social.example.org/quiet-hours"}));
    EXPECT_TRUE(g.tw.Logged("shop: no address in the setting \"noSuchPageUrl\""));
    EXPECT_TRUE(g.tw.Logged("web page refused: only http and https addresses open"));
}

TEST(ShopScreen, ThePlainBuyOpeningOfTheWardrobeTakesNothing) {
    ShopScreen g;
    g.state().SetCurrentCoin(5000);
    // A real costume is offered first and then dismissed, with 5000 coins at hand. If the pop-up
    // still held that product when CostumeBuyClick opens it without one, the click on buy would
    // show up as a purchase or a lower balance.
    g.ui().OpenPopUp(EPopUpType::BuyPopup, ETotalItemType::Costume, "costume_piers_02");
    g.ui().CloseAllPopUP();
    g.shop().CostumeBuyClick();
    ASSERT_TRUE(g.IsOpen(EPopUpType::BuyPopup));
    g.ui().Entry(EPopUpType::BuyPopup)->GetComponent<BuyPop>()->BuyBtnClick();
    EXPECT_EQ(g.state().currentCoin(), 5000);
    EXPECT_TRUE(g.user().purchasedCostumeItems.empty());
}

TEST(ShopScreen, TheFirstScreenIsTheInstanceUntilItIsDestroyed) {
    ShopScreen g;
    ShopUI* first = ShopUI::instance.get();
    ASSERT_TRUE(first);
    eng::Object* extra = eng::CreateObject("Second", nullptr);
    // A second ShopUI must not take over the instance while the first one lives.
    extra->AddComponent<ShopUI>();
    EXPECT_EQ(ShopUI::instance.get(), first);
    // Leaving the scene destroys the first screen, and the instance must then be empty rather than
    // dangling or handed to the second one.
    g.Go("MainMenu", EGameFlow::MainMenu);
    EXPECT_FALSE(ShopUI::instance);
}

TEST(UserDataStart, EveryOwnedTrackCostumeAndGalleryPictureIsNamedOnceAtStartUp) {
    {
        Shell g;
        g.ToMainMenu();
        UserData& u = *g.state().GetUser();
        // One purchase of each kind: three that stay owned, and a hint-key pack that is used up
        // and so must not be named.
        u.PurchaseBGMItem("bgm0002");
        u.PurchaseCostumeItem("costume_piers_01");
        u.PurchaseGalleryItem("gallery_test_01");
        u.PurchaseHintKeyItem("hintkey0001");
        // Drops whatever the purchases above logged, so the counts below belong to the reading
        // alone. Exactly 1 is asked for, which also catches an item named twice.
        eng::log::Clear();
        UserData again;  // reads the wallet file as a relaunch does
        for (const char* code : {"bgm0002", "costume_piers_01", "gallery_test_01"})
            EXPECT_EQ(eng::log::Count(std::string("owned item ") + code), 1u) << code;
        EXPECT_EQ(eng::log::Count("owned item hintkey0001"), 0u) << "packs are spent, not owned";
    }
}
