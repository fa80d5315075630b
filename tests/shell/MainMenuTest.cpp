// The main menu: its scene changes, web links, account button, test taps and back key.
#include <gtest/gtest.h>

#include "shell/ShellFixture.h"
#include "ui/MainMenuUI.h"

using namespace qmhtest;

namespace {
// Checks the main menu by calling its button handlers and watching the scene, the opened
// addresses, the pop-ups and the wallet. Menu looks the component up in the world at each call and
// dereferences it unchecked, so it works only while the main menu is loaded. Scene changes and
// account creation finish some frames after the call, so the tests run frames until the result
// shows.
MainMenuUI& Menu(Shell& s) { return *s.tw.world().FindComponent<MainMenuUI>(); }
}  // namespace

TEST(MainMenu, EachSceneButtonLoadsItsSceneWithItsFlowAndOtherNamesDoNothing) {
    struct Case { const char* scene; EGameFlow flow; };
    for (const Case& c : {Case{"StageSelect", EGameFlow::StageSelect}, Case{"Shop", EGameFlow::Shop},
                          Case{"Gallery", EGameFlow::Gallery}}) {
        SCOPED_TRACE(c.scene);
        Shell s;
        s.ToMainMenu();
        ASSERT_TRUE(s.At("MainMenu"));
        Menu(s).ClickChangeScene(c.scene);
        // Until gives the number of frames run, or -1 when the limit is passed, so any value from
        // 0 up means the scene arrived.
        ASSERT_GE(s.Until([&] { return s.At(c.scene); }, 200), 0);
        EXPECT_EQ(s.state().GetCurrentGameFlow(), c.flow);
    }
    Shell s;
    s.ToMainMenu();
    for (const char* other : {"MainMenu", "Title", "Chapter0_Stage1", ""}) Menu(s).ClickChangeScene(other);
    // Time enough for a wrongly accepted name to show itself as a scene change.
    s.tw.Frames(120);
    EXPECT_TRUE(s.At("MainMenu"));
    EXPECT_FALSE(QMCore::Get<SceneLoadManager>()->IsLoadingScene);
}

TEST(MainMenu, WebLinksOpenOnlyTheAddressesOfTheSettingsByLanguage) {
    for (const char* lang : {"ko", "en", "ja"}) {
        SCOPED_TRACE(lang);
        // The language is given when the game is built, so each one needs its own Shell.
        Shell s(true, lang);
        s.ToMainMenu();
        auto& settings = s.tw.world().settings();
        Menu(s).ClickLinkBtn();
        Menu(s).ClickReview();
        // Only "ko" leads to the community page; "en" and "ja" share the social page.
        std::string link = settings.GetString(std::string(lang) == "ko" ? "communityPageUrl" : "socialPageUrl");
        // Comparing the whole list also fixes the order and rules out any further address.
        EXPECT_EQ(s.tw.world().platform().OpenedURLs(),
                  (std::vector<std::string>{link, settings.GetString("storeReviewUrl")}));
    }
}

TEST(MainMenu, TheAccountButtonOpensTheCheckPopUpOnlyWithACurrentUser) {
    Shell s;
    s.ToMainMenu();
    Menu(s).AccountBtnClick();
    EXPECT_TRUE(s.ui().IsOpen(EPopUpType::AccountPop));
    s.ui().CloseAllPopUP();
    bool created = false;
    s.cloud().CreateAccount("player@example.org", "quiet-hours-7", [&](const auto&) { created = true; });
    // The account is reported through a callback, so frames run until it has fired.
    s.Until([&] { return created; }, 10);
    ASSERT_TRUE(s.cloud().CurrentUser());
    Menu(s).AccountBtnClick();
    EXPECT_TRUE(s.ui().IsOpen(EPopUpType::AccountCheckPop));
    EXPECT_FALSE(s.ui().IsOpen(EPopUpType::AccountPop));
}

TEST(MainMenu, TestTapsPayOnlyInTestModeAndOnlyWithoutLongPauses) {
    Shell s;
    s.ToMainMenu();
    MainMenuUI& m = Menu(s);
    const int coins = s.state().currentCoin(), coupons = s.state().currentHintCoupon();
    for (int i = 0; i < 40; ++i) m.RaiseCoin();
    EXPECT_EQ(s.state().currentCoin(), coins);  // off by default
    m.IsTestMode = true;
    // Taps come 0.1 seconds apart, close enough to count as one series. Thirty pay nothing and the
    // 31st pays and sets the count back to 0. The method pointer lets coins and coupons share the
    // loop.
    auto taps = [&](void (MainMenuUI::*raise)(), int n) {
        for (int i = 0; i < n; ++i) {
            (m.*raise)();
            s.tw.Seconds(0.1);
        }
    };
    taps(&MainMenuUI::RaiseCoin, 30);
    EXPECT_EQ(s.state().currentCoin(), coins);
    taps(&MainMenuUI::RaiseCoin, 1);
    EXPECT_EQ(s.state().currentCoin(), coins + 5000);
    EXPECT_EQ(m.testCoinCount, 0);
    // A pause longer than the interval after the 20th tap starts the count again.
    taps(&MainMenuUI::RaiseCoupon, 20);
    s.tw.Seconds(0.7);
    // Without the restart these would be taps 21 to 50 and the 31st would have paid. After the
    // pause they are 1 to 30, so only the next one pays.
    taps(&MainMenuUI::RaiseCoupon, 30);
    EXPECT_EQ(s.state().currentHintCoupon(), coupons);
    taps(&MainMenuUI::RaiseCoupon, 1);
    EXPECT_EQ(s.state().currentHintCoupon(), coupons + 30);
}

TEST(MainMenu, TheBackKeyClosesEveryPopUpAndOpensTheLobbyOptions) {
    Shell s;
    s.ToMainMenu();
    s.ui().OpenPopUp(EPopUpType::MessagePopup, "InternetCheck", 0);
    s.Back();
    EXPECT_FALSE(s.ui().IsOpen(EPopUpType::MessagePopup));
    EXPECT_TRUE(s.ui().IsOpen(EPopUpType::OptionLobby));
}
