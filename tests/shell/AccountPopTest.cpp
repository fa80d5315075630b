// The account pop-ups over a booted game with the cloud stand-in.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "meta/CloudAccountManager.h"
#include "save/SaveLoadData.h"
#include "shell/ShellFixture.h"
#include "ui/AccountPop.h"
#include "ui/LoginPop.h"

using namespace qmhtest;

namespace {

// Gives an empty string for a null object or one without a Text component, so callers need no
// check of their own.
std::string GameUIArtText(eng::Object* o) {
    auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
    return t ? t->GetText() : std::string();
}

// A test makes its own Account as a local, which boots the game and goes to the main menu before
// the test's first step.
struct Account : Shell {
    Account() {
        // Set before an account is made, so the hashing in these tests uses the lower round count.
        cloud().hashIterations = 1000;
        ToMainMenu();
    }
    CloudAccountManager& manager() { return *CloudAccountManager::instance; }
    // Closes whatever is open first, so the log-in pop-up starts afresh, then steps a frame before
    // handing out its component. The caller does not own the reference.
    LoginPop& OpenLogin() {
        ui().CloseAllPopUP();
        ui().OpenPopUp(EPopUpType::LoginPop);
        tw.Frames(1);
        return *ui().Entry(EPopUpType::LoginPop)->GetComponent<LoginPop>();
    }
    // An account made beforehand, its record holding `data`, then signed out.
    std::string MakeAccount(const std::string& email, const std::string& password, const nlohmann::json& data) {
        std::string uid;
        cloud().CreateAccount(email, password, [&](const auto& r) { uid = r.value.uid; });
        // The uid arrives with the answer, and the paths below are built from it, so nothing can
        // be written before it is there.
        Until([&] { return !uid.empty(); }, 10);
        cloud().SetValue("users/" + uid + "/email", email, nullptr);
        if (!data.is_null()) cloud().SetValue("users/" + uid + "/data", data, nullptr);
        // Creating the account made it current, and tests expect to start signed out. The frame
        // afterwards lets the queued writes land.
        cloud().SignOut();
        tw.Frames(1);
        return uid;
    }
    // Uses the same keys as the cloud record, so an account made with this data matches the device
    // and the log-in has nothing to compare.
    nlohmann::json LocalAsCloud() {
        return {{"coin", state().currentCoin()}, {"hintcoupon", state().currentHintCoupon()},
                {"clearedstage", state().GetSavedGameData().clearedStageData}};
    }
    static bool Shown(const eng::Ref<eng::Object>& o) { return o && o->ActiveSelf(); }
    // Text goes through focus and the input queue, as a player's typing does, and reaches the
    // field only when the frame is stepped.
    void Type(eng::TextField* f, const std::string& text) {
        f->Focus();
        tw.world().input().QueueText(text);
        tw.Frames(1);
    }
    void LogIn(LoginPop& p, const std::string& email, const std::string& password) {
        // The e-mail field keeps its text between attempts, so a second log-in would append to it.
        // The password field needs no clearing, because the pop-up empties it after an answer.
        p.uiLoginEmail->Clear();
        Type(p.uiLoginEmail.get(), email);
        Type(p.uiLoginPass.get(), password);
        p.LoginBtnClick();
    }
};

}  // namespace

TEST(AccountPops, ALogInWithTheSameDataEndsOnItsDonePageAndASecondTapDoesNothing) {
    Account s;
    std::string uid = s.MakeAccount("same@example.org", "secret-7", s.LocalAsCloud());
    LoginPop& p = s.OpenLogin();
    EXPECT_TRUE(Account::Shown(p.objLoginPage));
    // Three frames of delay keep the request open long enough for the second tap to fall inside
    // it.
    s.cloud().script.signIn = {3, svc::Outcome::Done};
    s.LogIn(p, "same@example.org", "secret-7");
    EXPECT_TRUE(p.IsLoging);
    EXPECT_TRUE(Account::Shown(p.objSync));
    EXPECT_TRUE(p.pass.empty()) << "the password lives only in its request";
    p.LoginBtnClick();  // a second tap while the first runs
    // Until gives a negative number when the condition does not come true within its limit, so
    // zero or more means it was met.
    ASSERT_GE(s.Until([&] { return !p.IsLoging; }, 60), 0);
    EXPECT_TRUE(Account::Shown(p.objLoginCheckPage));
    EXPECT_FALSE(Account::Shown(p.objSync));
    EXPECT_TRUE(s.IsOpen(EPopUpType::LoginPop));
    EXPECT_TRUE(s.manager().IsLogin);
    EXPECT_TRUE(s.manager().IsSyncData);
    EXPECT_EQ(s.manager().authUserID, uid);
    EXPECT_EQ(s.manager().email, "same@example.org");
    EXPECT_EQ(p.uiLoginPass->GetText(), "");
    EXPECT_EQ(p.uiLoginEmail->GetText(), "same@example.org") << "the e-mail field keeps what was typed";
    // Each matching log line adds one. A second request started by the extra tap would show up as
    // a second sign-in.
    int signIns = 0;
    for (const std::string& line : eng::log::Lines()) signIns += line.find("cloud: signed in") != std::string::npos;
    EXPECT_EQ(signIns, 1);
}

TEST(AccountPops, ALogInWithDifferentDataOpensTheComparePopUpsNotice) {
    Account s;
    // The hint coupons and coins are chosen to differ from the fresh local save, which is what
    // sends the log-in to the compare pop-up.
    s.MakeAccount("diff@example.org", "secret-7", {{"coin", 4321}, {"hintcoupon", 9}});
    LoginPop& p = s.OpenLogin();
    s.LogIn(p, "diff@example.org", "secret-7");
    ASSERT_GE(s.Until([&] { return s.IsOpen(EPopUpType::DataComparePop); }, 60), 0);
    EXPECT_FALSE(s.IsOpen(EPopUpType::LoginPop));
    auto* cmp = s.ui().Entry(EPopUpType::DataComparePop)->GetComponent<DataComparePop>();
    EXPECT_TRUE(Account::Shown(cmp->objLoginNotice));
    EXPECT_FALSE(Account::Shown(cmp->objDBToLocalNotice));
    EXPECT_FALSE(Account::Shown(cmp->objLocalToDBNotice));
    // The log-in has succeeded, but the data does not count as synced until the player has picked
    // a side.
    EXPECT_FALSE(s.manager().IsSyncData);
    // Its pages, then the cloud's data to this device.
    cmp->DBToLocal_N_BtnClick();
    EXPECT_TRUE(Account::Shown(cmp->objDBToLocalNotice));
    EXPECT_FALSE(Account::Shown(cmp->objLoginNotice)) << "one page at a time";
    cmp->LocalToDB_N_BtnClick();
    EXPECT_FALSE(Account::Shown(cmp->objDBToLocalNotice));
    EXPECT_TRUE(Account::Shown(cmp->objLocalToDBNotice));
    cmp->PrevToNoticeBtnClick();
    EXPECT_FALSE(Account::Shown(cmp->objLocalToDBNotice));
    EXPECT_TRUE(Account::Shown(cmp->objLoginNotice));
    // The buttons with _N_ in their name only turn to a notice page; this one carries the choice
    // out, copies the cloud's values and closes the pop-up.
    cmp->DBToLocalBtnClick();
    EXPECT_FALSE(s.IsOpen(EPopUpType::DataComparePop));
    EXPECT_TRUE(s.ui().IsDataComparePopEnd);
    EXPECT_EQ(s.state().currentCoin(), 4321);
    // Read back from the save as well as from the state, so the values are known to be on disk and
    // not only in memory.
    EXPECT_EQ(SaveLoadData::LoadValidateData().coin, 4321);
    EXPECT_EQ(SaveLoadData::LoadValidateData().hintCoupon, 9);
    EXPECT_TRUE(s.manager().IsSyncData);
}

TEST(AccountPops, ClosingTheComparePopUpSyncsNothingAndLaterWritesAreHeld) {
    Account s;
    const int coins = s.state().currentCoin();
    std::string uid = s.MakeAccount("diff@example.org", "secret-7", {{"coin", 4321}, {"hintcoupon", 9}});
    LoginPop& p = s.OpenLogin();
    s.LogIn(p, "diff@example.org", "secret-7");
    ASSERT_GE(s.Until([&] { return s.IsOpen(EPopUpType::DataComparePop); }, 60), 0);
    // Cleared first, so that the check after it shows that closing is what sets the flag.
    s.ui().IsDataComparePopEnd = false;
    s.ui().Entry(EPopUpType::DataComparePop)->GetComponent<DataComparePop>()->ClosePopUp();
    EXPECT_TRUE(s.ui().IsDataComparePopEnd);
    // Without a choice the two sides drift apart on purpose: the device goes to coins + 5 while
    // the cloud keeps 4321, so the player can still choose it later.
    s.state().GetCoinCouponReward(5, 0);
    s.tw.Frames(2);
    EXPECT_EQ(s.state().currentCoin(), coins + 5);
    EXPECT_EQ(SaveLoadData::LoadValidateData().coin, coins + 5) << "local files are written at once";
    EXPECT_EQ(s.cloud().Peek("users/" + uid + "/data/coin"), 4321) << "the cloud value is not lost unchosen";
}

TEST(AccountPops, ASignUpFillsTheLogInEmailMakesTheAccountCurrentButDoesNotSignIn) {
    Account s;
    LoginPop& p = s.OpenLogin();
    p.SigninNoticeBtnClick();
    EXPECT_TRUE(Account::Shown(p.objSignNotice));
    EXPECT_FALSE(Account::Shown(p.objLoginPage));
    p.LoginPageBtnClick();
    EXPECT_TRUE(Account::Shown(p.objLoginPage));
    EXPECT_FALSE(Account::Shown(p.objSignNotice)) << "back from the notice leaves no page over the log-in page";
    // Sign-up is reached in two steps, the notice and then the form, and each step must hide the
    // page before it.
    p.SigninNoticeBtnClick();
    p.SigninPageBtnClick();
    EXPECT_TRUE(Account::Shown(p.objSigninPage));
    EXPECT_FALSE(Account::Shown(p.objSignNotice));
    s.Type(p.uiSigninEmail.get(), "new@example.org");
    s.Type(p.uiSigninPass.get(), "secret-7");
    // The delay leaves the first request running while the button is pressed a second time.
    s.cloud().script.createAccount = {2, svc::Outcome::Done};
    p.SigninBtnClick();
    p.SigninBtnClick();
    ASSERT_GE(s.Until([&] { return !p.IsSigning; }, 30), 0);
    EXPECT_TRUE(Account::Shown(p.objSignCheckPage));
    EXPECT_FALSE(Account::Shown(p.objSigninPage));
    EXPECT_EQ(p.uiLoginEmail->GetText(), "new@example.org");
    EXPECT_EQ(p.uiLoginPass->GetText(), "");
    EXPECT_EQ(p.uiSigninPass->GetText(), "");
    EXPECT_TRUE(p.pass.empty());
    // Two separate states: the cloud has a current user after the sign-up, but the manager is not
    // logged in until the player logs in with the account.
    EXPECT_TRUE(s.manager().HasAuthUser());
    EXPECT_FALSE(s.manager().IsLogin);
    s.tw.Frames(2);
    std::string uid = s.cloud().CurrentUser()->uid;
    EXPECT_EQ(s.cloud().Peek("users/" + uid + "/email"), "new@example.org");
    // The sign-up itself uploads the local data, so the new record already holds the current
    // coins.
    EXPECT_EQ(s.cloud().Peek("users/" + uid + "/data/coin"), s.state().currentCoin()) << "the first upload";
    // A coin change right after sign-up is not mirrored.
    s.state().GetCoinCouponReward(7, 0);
    s.tw.Frames(2);
    // The local count has gone up by 7 and the cloud still has the amount from the sign-up, so it
    // must be exactly 7 behind.
    EXPECT_EQ(s.cloud().Peek("users/" + uid + "/data/coin"), s.state().currentCoin() - 7);
    int accounts = 0;
    // The && binds tighter than +=, so a line adds one only if it holds both parts.
    for (const std::string& line : eng::log::Lines()) accounts += line.find("cloud: account") != std::string::npos && line.find("created") != std::string::npos;
    EXPECT_EQ(accounts, 1) << "a second tap made no second account";
}

TEST(AccountPops, RefusedRequestsShowTheirPanelsForTwoAndEightSecondsAndForgetThePassword) {
    Account s;
    s.MakeAccount("old@example.org", "secret-7", s.LocalAsCloud());
    LoginPop& p = s.OpenLogin();
    s.LogIn(p, "old@example.org", "wrong-pass");
    s.tw.Frames(2);
    EXPECT_FALSE(p.IsLoging) << "the button works again";
    EXPECT_TRUE(Account::Shown(p.objLoginErr));
    EXPECT_EQ(p.uiLoginPass->GetText(), "");
    EXPECT_TRUE(p.pass.empty());
    // Brackets the two seconds: the panel is still up after 1.8 and gone after 2.2.
    s.tw.Seconds(1.8);
    EXPECT_TRUE(Account::Shown(p.objLoginErr));
    s.tw.Seconds(0.4);
    EXPECT_FALSE(Account::Shown(p.objLoginErr));
    p.SigninPageBtnClick();
    s.Type(p.uiSigninEmail.get(), "old@example.org");  // taken
    s.Type(p.uiSigninPass.get(), "secret-7");
    // The address already has an account, so the sign-up is refused whatever the password.
    p.SigninBtnClick();
    s.tw.Frames(2);
    EXPECT_TRUE(Account::Shown(p.objSignErr));
    EXPECT_EQ(p.uiSigninPass->GetText(), "");
    // The same bracket around eight seconds: up after 7.8, gone after 8.2.
    s.tw.Seconds(7.8);
    EXPECT_TRUE(Account::Shown(p.objSignErr));
    s.tw.Seconds(0.4);
    EXPECT_FALSE(Account::Shown(p.objSignErr));
    // A cancelled request only hides the busy indicator.
    s.cloud().script.signIn = {1, svc::Outcome::Cancelled};
    s.LogIn(p, "old@example.org", "secret-7");
    s.tw.Frames(2);
    EXPECT_FALSE(Account::Shown(p.objSync));
    EXPECT_FALSE(Account::Shown(p.objLoginErr));
    EXPECT_EQ(p.uiLoginPass->GetText(), "");
}

TEST(AccountPops, ClosingTheLogInPopUpForgetsTypedPasswordsAndALateAnswer) {
    Account s;
    s.MakeAccount("old@example.org", "secret-7", s.LocalAsCloud());
    LoginPop& p = s.OpenLogin();
    // Text in the sign-up field that was never sent must be forgotten on closing too, not just the
    // password of the running log-in.
    s.Type(p.uiSigninPass.get(), "typed-but-unsent");
    s.cloud().script.signIn = {5, svc::Outcome::Done};
    s.LogIn(p, "old@example.org", "secret-7");
    p.ClosePopUp();
    EXPECT_FALSE(s.IsOpen(EPopUpType::LoginPop));
    EXPECT_EQ(p.uiLoginPass->GetText(), "");
    EXPECT_EQ(p.uiSigninPass->GetText(), "");
    // Eight frames outlast the scripted five, so the answer has had its time to arrive and must
    // have been ignored.
    s.tw.Frames(8);
    EXPECT_FALSE(s.manager().IsLogin) << "an answer after the close signs nothing in here";
    // The abandoned request must not leave the pop-up busy: reopened, it shows the log-in page and
    // accepts a new attempt.
    LoginPop& again = s.OpenLogin();
    EXPECT_TRUE(Account::Shown(again.objLoginPage));
    EXPECT_FALSE(again.IsLoging);
}

TEST(AccountPops, GuestPlaySignsACurrentUserOutAndCloses) {
    Account s;
    s.MakeAccount("old@example.org", "secret-7", s.LocalAsCloud());
    // Signs in at the cloud directly, past the manager and the pop-up, so a current user exists
    // without a log-in through the game.
    s.cloud().SignIn("old@example.org", "secret-7", nullptr);
    s.tw.Frames(1);
    ASSERT_TRUE(s.manager().HasAuthUser());
    // The first round has a user to sign out; the second starts with nobody signed in and must end
    // the same way.
    for (int round = 0; round < 2; ++round) {
        LoginPop& p = s.OpenLogin();
        p.GuestPlay();
        EXPECT_FALSE(s.IsOpen(EPopUpType::LoginPop));
        EXPECT_FALSE(s.manager().HasAuthUser());
        EXPECT_FALSE(s.manager().IsLogin);
    }
}

TEST(AccountPops, APasswordResetShowsSentForAnyAddressAndFailedForAnEmptyOne) {
    Account s;
    struct Case { const char* to; bool sent; };
    for (Case c : {Case{"", false}, Case{"not an address", false}, Case{"anyone@example.org", true}}) {
        // The previous case ended on the sent or the failed form, so reopening has to bring back
        // the form for sending.
        s.ui().CloseAllPopUP();
        s.ui().OpenPopUp(EPopUpType::PasswordReset);
        s.tw.Frames(1);
        auto* p = s.ui().Entry(EPopUpType::PasswordReset)->GetComponent<PasswordResetPop>();
        EXPECT_TRUE(Account::Shown(p->objSendForm));
        p->uiResetEmail->SetText(c.to);
        p->ResetEmailBtnClick();
        s.tw.Frames(2);
        // Exactly one of the two result forms is shown. The well-formed address has no account
        // here and still counts as sent, so the screen does not reveal who is registered.
        EXPECT_EQ(Account::Shown(p->objCheckForm), c.sent) << c.to;
        EXPECT_EQ(Account::Shown(p->objFailForm), !c.sent) << c.to;
        EXPECT_FALSE(Account::Shown(p->objSendForm)) << c.to;
    }
    // The way there from the log-in pop-up.
    LoginPop& p = s.OpenLogin();
    // The log-in pop-up gives way to the reset pop-up instead of staying open beneath it.
    p.PasswordResetBtnClick();
    EXPECT_FALSE(s.IsOpen(EPopUpType::LoginPop));
    EXPECT_TRUE(s.IsOpen(EPopUpType::PasswordReset));
}

TEST(AccountPops, TheAccountPopUpLeadsToTheLogInAndTheCheckPopUpShowsTheManagersEmail) {
    Account s;
    s.ui().OpenPopUp(EPopUpType::AccountPop);
    s.tw.Frames(1);
    auto* a = s.ui().Entry(EPopUpType::AccountPop)->GetComponent<AccountPop>();
    EXPECT_FALSE(GameUIArtText(a->uiMessage.get()).empty());
    a->LoginBtnClick();
    EXPECT_TRUE(s.IsOpen(EPopUpType::LoginPop));
    EXPECT_FALSE(s.IsOpen(EPopUpType::AccountPop));
    s.ui().CloseAllPopUP();
    // The address is set on the manager directly, so the pop-up's text can be checked without a
    // log-in.
    s.manager().email = "";
    s.ui().OpenPopUp(EPopUpType::AccountCheckPop);
    s.tw.Frames(1);
    auto* check = s.ui().Entry(EPopUpType::AccountCheckPop)->GetComponent<AccountCheckPop>();
    EXPECT_EQ(GameUIArtText(check->uiEmail.get()), "");
    s.ui().CloseAllPopUP();
    s.manager().email = "held@example.org";
    s.ui().OpenPopUp(EPopUpType::AccountCheckPop);
    s.tw.Frames(1);
    // check still points to the same component after closing and reopening. The new address shows
    // that the text is filled in at each opening, not just at the first.
    EXPECT_EQ(GameUIArtText(check->uiEmail.get()), "held@example.org");
}

// Nothing of an account reaches the log: no e-mail, password or whole user id.
TEST(AccountPops, ASessionsLogHoldsNoAccountData) {
    Account s;
    // These values differ from the local save, so the log-in goes through the compare pop-up and
    // its messages are covered as well.
    std::string uid = s.MakeAccount("quiet@example.org", "pass-word-9", {{"coin", 1}, {"hintcoupon", 0}});
    LoginPop& p = s.OpenLogin();
    // A refused log-in comes first, so that what is logged on an error is searched too.
    s.LogIn(p, "quiet@example.org", "wrong-word-9");
    s.tw.Frames(2);
    s.LogIn(p, "quiet@example.org", "pass-word-9");
    ASSERT_GE(s.Until([&] { return s.IsOpen(EPopUpType::DataComparePop); }, 60), 0);
    // Choosing the device's side makes the manager upload, which brings the cloud writes into the
    // searched log.
    s.ui().Entry(EPopUpType::DataComparePop)->GetComponent<DataComparePop>()->LocalToDBBtnClick();
    p.SigninPageBtnClick();
    LoginPop& q = s.OpenLogin();
    q.SigninPageBtnClick();
    s.Type(q.uiSigninEmail.get(), "second@example.org");
    s.Type(q.uiSigninPass.get(), "another-pass");
    q.SigninBtnClick();
    s.tw.Frames(3);
    for (const std::string& line : eng::log::Lines()) {
        // Both passwords that were accepted and the one that was refused are searched for, along
        // with both addresses.
        for (const char* secret : {"quiet@example.org", "second@example.org", "pass-word-9", "wrong-word-9", "another-pass"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        // Only the complete id is searched for; a shortened form in a log line would pass.
        EXPECT_EQ(line.find(uid), std::string::npos) << line;
    }
}
