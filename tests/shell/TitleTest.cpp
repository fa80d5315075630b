// The title's start-up order with scripted service stand-ins.
#include <gtest/gtest.h>

#include "engine/ui/Selectable.h"
#include "meta/CloudAccountManager.h"
#include "save/SaveLoadData.h"
#include "shell/ShellFixture.h"
#include "ui/AccountPop.h"
#include "ui/TermOfServicePop.h"
#include "ui/TitleUI.h"

using namespace qmhtest;

namespace {
// Returns null for as long as no title exists, so a caller either asks through StartShown or first
// waits for something that only a running title brings about. The raw pointer is fetched again at
// each call instead of being kept across scene changes.
TitleUI* Title() { return TitleUI::instacne.get(); }
// Can be polled from the first frame on: a missing title or a missing button counts as "not shown"
// and is not dereferenced.
bool StartShown() { return Title() && Title()->objStartBtn && Title()->objStartBtn->ActiveSelf(); }

// Takes the terms pop-up out of the way, so a test that is about a later step reaches it without
// working the toggles.
void AcceptTermsBeforehand(Shell& s) { s.state().SetVolatileServicePass(true); }

// Signs a cloud account in whose stored coins are `coin`.
void SignedInCloud(Shell& s, int coin) {
    s.tw.Frames(3);  // after the account's own start-up validation
    // The coupon count is copied from the running state, so `coin` alone decides whether this
    // stored record differs from the local one. The record is written before the login flags
    // below, so a comparison started by the login finds it.
    s.cloud().SetValue("users/acct1/data", {{"coin", coin}, {"hintcoupon", s.state().currentHintCoupon()}}, nullptr);
    auto* c = CloudAccountManager::instance;
    // The flags are set by hand, which skips the work of SetClientUser; the last test takes that
    // route instead.
    c->authUserID = "acct1";
    c->IsLogin = true;
}
}  // namespace

TEST(TitleStartUp, SignInAnsweredAfterThreeSecondsHoldsTheTermsUntilThen) {
    // With false the fixture leaves Boot to the test, because the sign-in script has to be in
    // place before start-up asks for it.
    Shell s(false);
    s.games().script.signIn = {180, svc::Outcome::Done};
    s.Boot();
    int frames = s.Until([&] { return s.IsOpen(EPopUpType::TermsOfService); });
    // Until gives a negative number when the condition did not come true, so this line also
    // catches terms that did not open. 180 frames are 3 s at 60 frames a second.
    ASSERT_GE(frames, 180);
    EXPECT_TRUE(s.tw.Logged("game services: sign-in granted"));
    EXPECT_FALSE(s.tw.Logged("sign-in given up"));
    // 3 s of 10 s fill 0.3 of the circle; the bounds leave room for the frames around the answer.
    EXPECT_GT(Title()->syncFill, 0.25f);  // about 3 s of the 10 s circle
    EXPECT_LT(Title()->syncFill, 0.4f);
    EXPECT_FALSE(Title()->uiSyncCircle->ActiveSelf());
}

TEST(TitleStartUp, ASignInThatNeverAnswersIsGivenUpAfterTenSeconds) {
    Shell s(false);
    s.games().script.signIn = {1, svc::Outcome::Never};
    s.Boot();
    AcceptTermsBeforehand(s);
    // 1200 frames are 20 s, twice the limit under test. The terms are accepted beforehand because
    // their pop-up would otherwise hold back "Touch Start" for good.
    int frames = s.Until([] { return eng::log::Contains("Touch Start"); }, 1200);
    ASSERT_GE(frames, 0);
    EXPECT_TRUE(s.tw.Logged("title: game-services sign-in given up after 10 s"));
    // 600 frames are the full 10 s, so giving up early fails here even if the log line is right.
    EXPECT_GE(frames, 600);
    EXPECT_FLOAT_EQ(Title()->syncFill, 1.0f);
}

TEST(TitleStartUp, TermsShowUntilBothTogglesAreOnThenCloseASecondLaterAndAreRemembered) {
    Shell s;
    ASSERT_GE(s.Until([&] { return s.IsOpen(EPopUpType::TermsOfService); }), 0);
    auto* pop = s.ui().Entry(EPopUpType::TermsOfService)->GetComponent<TermOfServicePop>();
    ASSERT_EQ(pop->uiAgreeToggles_Eng.size(), 2u);
    s.tw.Frames(2);
    // Of the language panels just the English one may show, which is why the toggles used below
    // come from the English list.
    EXPECT_TRUE(pop->objEngAgree->ActiveSelf());
    EXPECT_FALSE(pop->objKorAgree->ActiveSelf());
    EXPECT_FALSE(pop->objJapPersonal->ActiveSelf());
    auto toggle = [&](int i) { return pop->uiAgreeToggles_Eng[i]->GetComponent<eng::Toggle>(); };
    toggle(0)->SetIsOn(true);
    // Two seconds are longer than the one-second closing delay, so a pop-up that accepted a single
    // toggle would be gone by the next check.
    s.tw.Frames(120);
    EXPECT_TRUE(s.ui().IsOpen(EPopUpType::TermsOfService));
    EXPECT_FALSE(s.state().AppServiceCheck());
    toggle(1)->SetIsOn(true);
    // Acceptance is stored inside the toggle's own call; only the closing waits.
    EXPECT_TRUE(s.state().AppServiceCheck());
    // The toggles lock at once, so the player cannot take the consent back during the second
    // before the pop-up closes.
    EXPECT_FALSE(toggle(0)->interactable);
    // 0.9 s and then 0.2 s put one check on each side of the 1 s delay.
    s.tw.Seconds(0.9);
    EXPECT_TRUE(s.ui().IsOpen(EPopUpType::TermsOfService));
    s.tw.Seconds(0.2);
    EXPECT_FALSE(s.ui().IsOpen(EPopUpType::TermsOfService));
    ASSERT_GE(s.Until(StartShown), 0);
    EXPECT_EQ(Title()->loadingText, "Touch Start");
}

TEST(TitleStartUp, OnlyThePlayersOwnTogglesAcceptTheTerms) {
    Shell s;
    ASSERT_GE(s.Until([&] { return s.IsOpen(EPopUpType::TermsOfService); }), 0);
    auto* pop = s.ui().Entry(EPopUpType::TermsOfService)->GetComponent<TermOfServicePop>();
    // Group numbers outside the known ones must be ignored, not read as an index into the toggle
    // lists.
    for (int group : {-1, 3, 7}) pop->CheckAllToggleOn(group);
    // "All toggles are on" holds trivially for an empty list. Group 2 is therefore checked with
    // its list emptied, and that must not count as consent.
    pop->uiAgreeToggles_Jap.clear();
    pop->CheckAllToggleOn(2);
    s.tw.Seconds(2);
    EXPECT_FALSE(s.state().AppServiceCheck());
    EXPECT_TRUE(s.ui().IsOpen(EPopUpType::TermsOfService));
    EXPECT_TRUE(s.tw.Logged("terms: toggle group 3 ignored"));
}

TEST(TitleStartUp, SignedOutOffersTheAccountPopUpAndGoesOnAtOnce) {
    Shell s;
    AcceptTermsBeforehand(s);
    ASSERT_GE(s.Until(StartShown), 0);
    // The pop-up is still open while the start button already shows: signing in is an offer,
    // unlike the compare pop-up, which holds the title back.
    EXPECT_TRUE(s.ui().IsOpen(EPopUpType::AccountPop));
    EXPECT_FALSE(s.ui().IsOpen(EPopUpType::DataComparePop));
    EXPECT_TRUE(Title()->IsTitleInit);
}

TEST(TitleStartUp, SignedInWithEqualOrUnreadableDataShowsNoComparePopUp) {
    struct Case { const char* name; svc::Reply read; bool sameCoins; };
    // The two failing reads go with 12345 stored coins, which would differ if they were read. The
    // missing pop-up then proves that a failed read counts as "same", not that the data happened
    // to match.
    for (const Case& c : {Case{"equal", {}, true}, Case{"failed read", {2, svc::Outcome::Faulted}, false},
                          Case{"cancelled read", {2, svc::Outcome::Cancelled}, false}}) {
        SCOPED_TRACE(c.name);
        // A fresh Shell for each case, so no login flag, stored record or open pop-up carries
        // over.
        Shell s;
        AcceptTermsBeforehand(s);
        SignedInCloud(s, c.sameCoins ? s.state().currentCoin() : 12345);
        // Set after SignedInCloud has stored its record and before any further frame runs, so the
        // comparison's read gets this reply.
        s.cloud().script.read = c.read;
        ASSERT_GE(s.Until(StartShown), 0);
        EXPECT_FALSE(s.ui().IsOpen(EPopUpType::DataComparePop));
        EXPECT_FALSE(s.ui().IsOpen(EPopUpType::AccountPop));
        EXPECT_TRUE(CloudAccountManager::instance->IsFirstDataSame);
    }
}

TEST(TitleStartUp, DifferentDataWaitForTheComparePopUpsChoice) {
    Shell s;
    AcceptTermsBeforehand(s);
    SignedInCloud(s, 12345);
    ASSERT_GE(s.Until([&] { return s.IsOpen(EPopUpType::DataComparePop); }), 0);
    // Five seconds without a choice must not be taken for one.
    s.tw.Seconds(5);
    EXPECT_FALSE(StartShown());
    EXPECT_FALSE(s.tw.Logged("Touch Start"));
    // Keeps the local data. The pop-up closes within the call and the start button follows within
    // ten frames, so no second comparison holds it up.
    s.ui().Entry(EPopUpType::DataComparePop)->GetComponent<DataComparePop>()->LocalToDBBtnClick();
    EXPECT_FALSE(s.ui().IsOpen(EPopUpType::DataComparePop));
    ASSERT_GE(s.Until(StartShown, 10), 0);
}

TEST(TitleStartUp, AComparisonThatNeverEndsIsLeftByTheTitleAfterItsOwnLimit) {
    Shell s;
    AcceptTermsBeforehand(s);
    SignedInCloud(s, 12345);
    CloudAccountManager::instance->dataCompareTimeout = 1000;  // the service itself never gives up here
    s.cloud().script.read = {1, svc::Outcome::Never};
    // The title's limit is 10 s, about 600 frames; 1500 frames leave room for the rest of the
    // start-up but end far before the service's own 1000 s.
    ASSERT_GE(s.Until(StartShown, 1500), 0);
    EXPECT_TRUE(s.tw.Logged("the cloud comparison did not end within 10 s"));
    EXPECT_FALSE(s.ui().IsOpen(EPopUpType::DataComparePop));
}

TEST(TitleStartUp, TheStartButtonLogsTheLoginAndLeadsToTheMainMenu) {
    Shell s;
    AcceptTermsBeforehand(s);
    ASSERT_GE(s.Until(StartShown), 0);
    // The signed-out start leaves the account pop-up open, so it is closed before the button is
    // used.
    s.ui().CloseAllPopUP();
    Title()->ClickGameStart();
    ASSERT_GE(s.Until([&] { return s.At("MainMenu"); }, 200), 0);
    EXPECT_EQ(s.state().GetCurrentGameFlow(), EGameFlow::MainMenu);
    // Comparing the whole list also fails on a second "login" or on any other event.
    EXPECT_EQ(s.cloud().events, std::vector<std::string>{"login"});
    EXPECT_TRUE(GlobalUI::instance);  // the pop-up layer outlives the title
}

TEST(TitleStartUp, TheCloudsDataChosenAtTheTitleRewriteTheWallet) {
    Shell s;
    AcceptTermsBeforehand(s);
    s.tw.Frames(3);
    s.cloud().SetValue("users/acct1/data",
                       {{"coin", 4321}, {"hintcoupon", 6}, {"coinitems", {"bgm0002"}}, {"clearedstage", {"Chapter0_Stage1"}}},
                       nullptr);
    auto* c = CloudAccountManager::instance;
    // The regular sign-in call, so the comparison starts from the account code and not from flags
    // set by the test.
    c->SetClientUser("acct1");
    ASSERT_GE(s.Until([&] { return s.IsOpen(EPopUpType::DataComparePop); }), 0);
    s.ui().Entry(EPopUpType::DataComparePop)->GetComponent<DataComparePop>()->DBToLocalBtnClick();
    ASSERT_GE(s.Until(StartShown, 10), 0);
    // Loaded back from the save, while currentCoin below reads the running state: both must carry
    // the cloud's 4321, or the old amount would return at the next start.
    ValidateData wallet = SaveLoadData::LoadValidateData();
    EXPECT_EQ(wallet.coin, 4321);
    EXPECT_EQ(wallet.hintCoupon, 6);
    EXPECT_EQ(wallet.PurchaseCoinItems, std::vector<std::string>{"bgm0002"});
    EXPECT_EQ(s.state().currentCoin(), 4321);
    // Cleared stages lie in the game save, apart from the wallet, so the choice has to rewrite
    // both.
    EXPECT_EQ(SaveLoadData::LoadData().savedGameData.clearedStageData, std::vector<std::string>{"Chapter0_Stage1"});
    EXPECT_TRUE(s.state().GetUser()->IsInBGMItem("bgm0002"));
}
