/*
 * Checks when the account manager treats the device and a cloud record as holding the same
 * progress, and when that lets saves reach the cloud. The fixture plays the game by answering the
 * service hooks from its own wallet and stage list, and plays the server by writing records under
 * the user's id. A usual test signs in, stores a record, steps frames until a comparison ends,
 * then looks at the manager's flags, the stored record and the local copy. Cloud answers come on
 * later frames, so a request needs stepped frames before its effect can be checked.
 */
#include "meta/CloudAccountManager.h"
#include "engine/ui/TextField.h"
#include "services/ServiceFixture.h"

using namespace qmhtest;

namespace {

class CloudTest : public ServicesTest {
protected:
    CloudTest() {
        local.coin = 450;
        local.hintCoupon = 3;
        local.coinItems = {"bgm0002", "costume_marisol_01"};
        local.hintItems = {"Hint_1_1"};
        localStages = {"Chapter1_Stage1", "Chapter1_Stage2"};
        // The hooks read the fixture's members when they are called, so a test can change local or
        // localStages midway and the next call sees the new values.
        ServiceHooks::Get().localWallet = [this] { return local; };
        ServiceHooks::Get().localClearedStages = [this] { return localStages; };
        // A copy from the cloud replaces the wallet and the stages together. The counter shows
        // that a copy happened even when the values are equal to the old ones.
        ServiceHooks::Get().applyCloudData = [this](const WalletSnapshot& w, const std::vector<std::string>& st) {
            ++applied;
            local = w;
            localStages = st;
        };
    }
    // A remembered account, with or without its record, then the manager's start-up validation.
    CloudAccountManager* StartSignedIn(bool withRecord = true) {
        // The callback fills uid, so a frame must pass before the record path below is built from
        // it.
        cloud().CreateAccount("player@example.com", "secret99", [this](const auto& r) { uid = r.value.uid; });
        tw.Frames(1);
        if (withRecord) {
            cloud().SetValue("users/" + uid + "/email", "player@example.com", nullptr);
            tw.Frames(1);
        }
        // The manager comes last because it validates the remembered account at start-up: the
        // account and its record must already be there.
        auto* m = Make<CloudAccountManager>("CloudAccountManager");
        tw.Frames(5);
        return m;
    }
    // Needs uid, so StartSignedIn has to run first. Tests that leave out a key rely on this
    // replacing the whole node; otherwise the key stored by the case before would still be found.
    void PutCloud(const nlohmann::json& data) {
        cloud().SetValue("users/" + uid + "/data", data, nullptr);
        tw.Frames(1);
    }
    // Equal to the fixture's wallet in content but not in form: the coupon count is text and both
    // two-entry lists are reversed. There is no promotionitems key, which has to match the empty
    // local list.
    nlohmann::json CloudRecordLikeLocal() const {
        return {{"coin", 450}, {"hintcoupon", "3"}, {"coinitems", {"costume_marisol_01", "bgm0002"}},
                {"hintitems", {"Hint_1_1"}}, {"clearedstage", {"Chapter1_Stage2", "Chapter1_Stage1"}}};
    }
    // Starts a comparison and steps until it ends (at most `frames`).
    void Compare(CloudAccountManager* m, int frames = 5) {
        // IsCheckingData turns true when the comparison has ended, not while it runs. DataCompare
        // must leave it false even when the outcome is already known, as when signed out.
        m->DataCompare();
        EXPECT_FALSE(m->IsCheckingData) << "the result never arrives inside the call";
        // Running out of frames is not reported here, so callers check IsCheckingData themselves.
        for (int i = 0; i < frames && !m->IsCheckingData; ++i) tw.Frames(1);
    }

    // The keys under the account's data, as the server holds them now.
    nlohmann::json CloudData() { return cloud().Peek("users/" + uid + "/data"); }

    WalletSnapshot local;
    std::vector<std::string> localStages;
    std::string uid;
    int applied = 0;
};

}  // namespace

TEST_F(CloudTest, SignedOutByDefaultNothingIsWritten) {
    auto* m = Make<CloudAccountManager>("CloudAccountManager");
    tw.Frames(2);
    EXPECT_EQ(CloudAccountManager::instance, m);
    EXPECT_FALSE(m->IsLogin);
    EXPECT_FALSE(m->HasAuthUser());
    // Tries both ways of saving, one key and the bulk call; a null users node shows that neither
    // wrote.
    m->SaveUserData("coin", 5);
    m->DataInitWithCloud();
    tw.Frames(2);
    EXPECT_TRUE(cloud().Peek("users").is_null());
}

TEST_F(CloudTest, AValidatedAccountInSyncMirrorsKeysUnderItsRecord) {
    auto* m = StartSignedIn();
    ASSERT_TRUE(m->IsLogin);
    EXPECT_EQ(m->authUserID, uid);
    PutCloud(CloudRecordLikeLocal());
    Compare(m);
    // Saves are let through only after an equal comparison, so without this state the checks below
    // would fail for another reason.
    ASSERT_TRUE(m->IsSyncData);
    m->SaveUserData("coin", 700);
    m->SaveUserData("coinitems", std::vector<std::string>{"bgm0002"});
    // Sends the cleared stages in local order: the record had Chapter1_Stage2 first and now has
    // Chapter1_Stage1 first. The coin key stays 700 although the local wallet still holds 450, so
    // this call does not write the wallet's coins over it.
    m->DataInitWithCloud();
    tw.Frames(1);
    EXPECT_EQ(cloud().Peek("users/" + uid + "/data/coin"), 700);
    EXPECT_EQ(cloud().Peek("users/" + uid + "/data/coinitems"), nlohmann::json({"bgm0002"}));
    EXPECT_EQ(cloud().Peek("users/" + uid + "/data/clearedstage"), nlohmann::json(localStages));
    // The account id must stay out of the log.
    EXPECT_FALSE(tw.Logged(uid));
}

TEST_F(CloudTest, ARememberedAccountWithoutARecordIsSignedOut) {
    auto* m = StartSignedIn(false);
    // Validation has to report its end on failure too, so that code waiting for it can go on.
    EXPECT_TRUE(m->IsValidateEnd);
    EXPECT_FALSE(m->IsLogin);
    EXPECT_FALSE(m->HasAuthUser());
}

TEST_F(CloudTest, ComparisonIgnoresOrderButCountsCopies) {
    auto* m = StartSignedIn();
    struct Case { const char* what; nlohmann::json patch; bool same; };
    // Every patch changes one key at most. In the extra copy case the cloud has bgm0002 twice,
    // three entries against two, which a comparison of plain sets would miss. In the next case
    // both sides have two entries, so comparing counts alone would miss the difference.
    const Case cases[] = {
        {"same items in another order", {}, true},
        {"a missing list is empty", {{"hintitems", nullptr}}, false},
        {"one extra copy", {{"coinitems", {"bgm0002", "costume_marisol_01", "bgm0002"}}}, false},
        {"same count, other item", {{"coinitems", {"bgm0002", "bgm0003"}}}, false},
        {"other coins", {{"coin", 451}}, false},
        {"other stages", {{"clearedstage", {"Chapter1_Stage1"}}}, false},
    };
    for (const Case& c : cases) {
        // Starts again from the matching record, so patches do not add up from case to case. The
        // empty patch is a null value, and looping over it does nothing.
        auto record = CloudRecordLikeLocal();
        for (auto& [k, v] : c.patch.items()) {
            if (v.is_null()) record.erase(k);
            else record[k] = v;
        }
        PutCloud(record);
        Compare(m);
        EXPECT_TRUE(m->IsCheckingData) << c.what;
        EXPECT_EQ(m->IsFirstDataSame, c.same) << c.what;
    }
    // The scratch fields keep the cloud side of the last comparison: 450 coins, and the single
    // stage from the last patch.
    EXPECT_EQ(m->tempDBdata.coin, 450);
    EXPECT_EQ(m->compareStage, (std::vector<std::string>{"Chapter1_Stage1"}));
}

TEST_F(CloudTest, AComparisonAlwaysEndsAndAFailureCountsAsTheSame) {
    auto* m = StartSignedIn();
    // One coin here against 450 on the device: a comparison that really read this record would say
    // "different". The "same" expected below can therefore only come from the failure path.
    PutCloud({{"coin", 1}, {"hintcoupon", 0}});
    struct Case { const char* what; svc::Reply read; nlohmann::json record; int frames; };
    // The first number of a reply is the frames until it arrives. The unanswered read gets 660
    // frames, 11 seconds at 60 a second, to get past the manager's timeout.
    const Case cases[] = {
        {"read failed", {2, svc::Outcome::Faulted}, {{"coin", 1}, {"hintcoupon", 0}}, 5},
        {"read cancelled", {2, svc::Outcome::Cancelled}, {{"coin", 1}, {"hintcoupon", 0}}, 5},
        {"counter not a number", {1, svc::Outcome::Done}, {{"coin", "lots"}, {"hintcoupon", 0}}, 5},
        {"no data at all", {1, svc::Outcome::Done}, nullptr, 5},
        {"no answer", {1, svc::Outcome::Never}, {{"coin", 1}, {"hintcoupon", 0}}, 60 * 11},
    };
    for (const Case& c : cases) {
        // Goes back to the default reply while the record is stored; the scripted one is set just
        // before the comparison it is meant for.
        cloud().script.read = {};
        PutCloud(c.record);
        cloud().script.read = c.read;
        Compare(m, c.frames);
        EXPECT_TRUE(m->IsCheckingData) << c.what;
        EXPECT_TRUE(m->IsFirstDataSame) << c.what;
    }
    EXPECT_TRUE(tw.Logged("read timed out"));
}

TEST_F(CloudTest, ALateAnswerOfAnEarlierComparisonIsIgnored) {
    auto* m = StartSignedIn();
    PutCloud(CloudRecordLikeLocal());
    // This answer is due on frame 5. The second comparison starts after frame 2 and is answered on
    // frame 3, so the older answer arrives last.
    cloud().script.read = {5, svc::Outcome::Done};
    m->DataCompare();
    tw.Frames(2);
    local.coin = 1;  // the second comparison sees a different wallet
    cloud().script.read = {1, svc::Outcome::Done};
    Compare(m);
    EXPECT_TRUE(m->IsCheckingData);
    EXPECT_FALSE(m->IsFirstDataSame);
    // Steps past frame 5, when the first answer lands; the second comparison's result must stand.
    tw.Frames(5);
    EXPECT_FALSE(m->IsFirstDataSame);
}

TEST_F(CloudTest, ComparingWhileSignedOutEndsAtOnceAsTheSame) {
    auto* m = Make<CloudAccountManager>("CloudAccountManager");
    // A single frame is enough, since no cloud read has to be waited for.
    Compare(m, 1);
    EXPECT_TRUE(m->IsCheckingData);
    EXPECT_TRUE(m->IsFirstDataSame);
}

TEST_F(CloudTest, AnalyticsLoginLogsTheLoginEvent) {
    auto* m = Make<CloudAccountManager>("CloudAccountManager");
    m->AnalyticsLogin();
    EXPECT_EQ(cloud().events, (std::vector<std::string>{"login"}));
}

// A record that cannot be read whole gives no scratch data: the comparison
// fails (ending as "same", so nobody waits), nothing can be copied to this
// device, and nothing is mirrored.
TEST_F(CloudTest, ADamagedCloudRecordFailsTheComparisonAndChangesNothing) {
    auto* m = StartSignedIn();
    // A discarded value stands for leaving the key out; other values, whatever their type, replace
    // it.
    auto with = [this](const char* key, nlohmann::json v) {
        auto r = CloudRecordLikeLocal();
        if (v.is_discarded()) r.erase(key);
        else r[key] = v;
        return r;
    };
    struct Case { const char* what; svc::Reply read; nlohmann::json record; int frames; };
    // The records match the wallet except for the damaged key. 2147483648 is one more than the
    // largest signed 32-bit number, and is tried as text and as a number. Negative and fractional
    // counts must fail as well, not be clamped or rounded.
    const Case cases[] = {
        {"faulted read", {1, svc::Outcome::Faulted}, CloudRecordLikeLocal(), 5},
        {"coin missing", {}, with("coin", nlohmann::json::value_t::discarded), 5},
        {"coin 12a", {}, with("coin", "12a"), 5},
        {"coin past 32 bits", {}, with("coin", "2147483648"), 5},
        {"coupon past 32 bits", {}, with("hintcoupon", 2147483648LL), 5},
        {"negative coin", {}, with("coin", -5), 5},
        {"negative coin as text", {}, with("coin", "-5"), 5},
        {"fractional coin", {}, with("coin", 4.5), 5},
        {"a list child not text", {}, with("coinitems", {"bgm0002", 7}), 5},
        {"a list that is a number", {}, with("clearedstage", 3), 5},
        {"no answer in 10 s", {1, svc::Outcome::Never}, CloudRecordLikeLocal(), 60 * 11},
    };
    const WalletSnapshot before = local;
    for (const Case& c : cases) {
        cloud().script.read = {};
        PutCloud(c.record);
        const nlohmann::json stored = CloudData();
        cloud().script.read = c.read;
        Compare(m, c.frames);
        EXPECT_TRUE(m->IsCheckingData) << c.what;
        EXPECT_TRUE(m->IsFirstDataSame) << c.what;
        // "Same" is also the answer for a record that truly matches. The sync flag tells the two
        // apart: it stays off after a failure, which keeps saves blocked.
        EXPECT_FALSE(m->IsSyncData) << c.what;
        EXPECT_TRUE(m->compareStage.empty()) << c.what;
        // One bad key must discard the whole record: the scratch holds 200 coins and no items, not
        // the parts that could be read.
        EXPECT_TRUE(m->tempDBdata.coinItems.empty() && m->tempDBdata.coin == 200) << c.what;
        EXPECT_FALSE(m->CanSyncDBToLocal()) << c.what;
        // Calls the copy although CanSyncDBToLocal said no, to show that the copy itself refuses
        // too.
        m->FirstSyncDBToLocal();
        m->SaveUserData("coin", 999);
        // Gives a save that slipped through the time to show up in the stored record.
        tw.Frames(1);
        EXPECT_EQ(applied, 0) << c.what;
        EXPECT_EQ(local.coin, before.coin) << c.what;
        EXPECT_EQ(CloudData(), stored) << c.what;
    }
    EXPECT_TRUE(tw.Logged("comparison ended: failed (read timed out)"));
}

TEST_F(CloudTest, CountersAsTextOrWholeNumbersAreRead) {
    auto* m = StartSignedIn();
    // 450.0 has no fraction and counts as 450, whereas 4.5 fails the comparison in the test above.
    for (nlohmann::json coin : {nlohmann::json(450), nlohmann::json("450"), nlohmann::json(450.0)}) {
        auto r = CloudRecordLikeLocal();
        r["coin"] = coin;
        PutCloud(r);
        Compare(m);
        EXPECT_TRUE(m->IsFirstDataSame && m->IsSyncData) << coin.dump();
    }
}

// When the wallet is mirrored: only while signed in and known to be in sync.
TEST_F(CloudTest, WritesReachTheCloudOnlyWhileTheAccountIsInSync) {
    // The steps run in order on one manager and each starts from the state the last one left. The
    // new log-in, for example, follows the signing out, so reordering them changes what they test.
    struct Step { const char* what; std::function<void(CloudAccountManager*)> act; bool mirrors; };
    auto differ = [this] { auto r = CloudRecordLikeLocal(); r["coin"] = 10; PutCloud(r); };
    const Step steps[] = {
        {"validated, before any comparison", [](CloudAccountManager*) {}, false},
        {"after an equal comparison", [this](CloudAccountManager* m) { PutCloud(CloudRecordLikeLocal()); Compare(m); }, true},
        {"after a different one (and a close without a choice)", [&](CloudAccountManager* m) { differ(); Compare(m); }, false},
        {"after the local-to-cloud choice", [&](CloudAccountManager* m) { differ(); Compare(m); m->FirstSyncDataToDB(m->authUserID); tw.Frames(1); }, true},
        {"after the cloud-to-local choice", [&](CloudAccountManager* m) { differ(); Compare(m); m->FirstSyncDBToLocal(); }, true},
        {"after a failed comparison", [this](CloudAccountManager* m) { cloud().script.read = {1, svc::Outcome::Faulted}; Compare(m); cloud().script.read = {}; }, false},
        {"after signing out", [this](CloudAccountManager* m) { PutCloud(CloudRecordLikeLocal()); Compare(m); m->SignOutFromCloud(); }, false},
        {"after a new log-in, before its comparison", [this](CloudAccountManager* m) { m->SetClientUser(uid); }, false},
    };
    auto* m = StartSignedIn();
    ASSERT_TRUE(m->IsLogin);
    int value = 1000;
    for (const Step& s : steps) {
        s.act(m);
        const nlohmann::json before = CloudData();
        // A new number for each step, 1001 for the first and 1002 for the second, so a value
        // mirrored earlier cannot pass for this step's.
        ++value;
        m->SaveUserData("hintcoupon", value);
        m->DataInitWithCloud();
        tw.Frames(1);
        if (s.mirrors) {
            EXPECT_EQ(cloud().Peek("users/" + uid + "/data/hintcoupon"), value) << s.what;
        } else {
            // Compares the whole node, so the single-key save and the bulk call must both have
            // stayed silent.
            EXPECT_EQ(CloudData(), before) << s.what;
        }
    }
}

TEST_F(CloudTest, SignedOutOrNeverComparedNothingIsMirrored) {
    // Signed out: a fresh run without a remembered account.
    auto* m = Make<CloudAccountManager>("CloudAccountManager");
    tw.Frames(3);
    m->SaveUserData("coin", 5);
    tw.Frames(1);
    EXPECT_TRUE(cloud().Peek("users").is_null());
    // A late validation signs in but does not make the account in sync.
    EXPECT_FALSE(m->IsSyncData);
}

TEST_F(CloudTest, ValidationSignsInOnlyAnAccountWhoseRecordIsRead) {
    struct Case { const char* what; bool record; svc::Reply read; bool signedIn; };
    // A record that exists but cannot be read is treated like a missing one: the account is signed
    // out, not kept on trust.
    const Case cases[] = {
        {"record found", true, {}, true},
        {"record gone", false, {}, false},
        {"record unread", true, {1, svc::Outcome::Faulted}, false},
    };
    for (const Case& c : cases) {
        TestWorld fresh;
        // Takes the hub from this case's own world. The account, its record and the scripted read
        // must be set there before the manager is created, because its validation reads them.
        svc::ServiceHub& h = svc::ServiceHub::Of(fresh.world());
        auto& cl = *h.localCloud();
        std::string id;
        cl.CreateAccount("player@example.com", "secret99", [&](const auto& r) { id = r.value.uid; });
        fresh.Frames(1);
        if (c.record) cl.SetValue("users/" + id + "/email", "player@example.com", nullptr);
        fresh.Frames(1);
        cl.script.read = c.read;
        auto* m = eng::CreateObject("CloudAccountManager")->AddComponent<CloudAccountManager>();
        fresh.Frames(6);
        EXPECT_TRUE(m->IsValidateEnd) << c.what;
        EXPECT_EQ(m->IsLogin, c.signedIn) << c.what;
        EXPECT_EQ(m->HasAuthUser(), c.signedIn) << c.what;
        EXPECT_EQ(m->email, c.signedIn ? "player@example.com" : "") << c.what;
        // Signing in is not enough for saves to be mirrored; that takes a comparison.
        EXPECT_FALSE(m->IsSyncData) << c.what;
    }
}

TEST_F(CloudTest, AnUnavailableCloudLogsOnceAndStaysSignedOut) {
    cloud().CreateAccount("player@example.com", "secret99", [this](const auto& r) { uid = r.value.uid; });
    tw.Frames(1);
    cloud().SetValue("users/" + uid + "/email", "player@example.com", nullptr);
    tw.Frames(1);
    // The network is off only while the manager starts and is back before the checks. The calls
    // below are thus refused because of the state settled at start-up, not because the network is
    // still down.
    tw.world().platform().internetReachable = false;
    auto* m = Make<CloudAccountManager>("CloudAccountManager");
    tw.Frames(5);
    tw.world().platform().internetReachable = true;
    EXPECT_EQ(m->dependencyStatus, svc::Readiness::Unavailable);
    EXPECT_FALSE(m->Ready());
    EXPECT_FALSE(m->IsLogin);
    EXPECT_TRUE(tw.Logged("the cloud service is unavailable"));
    // Nothing reaches the cloud before it is ready.
    m->FirstSyncDataToDB(uid);
    m->NewUserSignin(uid, "x@example.com");
    tw.Frames(1);
    EXPECT_TRUE(CloudData().is_null());
    // The old address shows that the new-user call wrote nothing.
    EXPECT_EQ(cloud().Peek("users/" + uid + "/email"), "player@example.com");
}

TEST_F(CloudTest, LocalToCloudWritesExactlyTheSixKeysAndNothingWithoutAnId) {
    auto* m = StartSignedIn();
    m->FirstSyncDataToDB("");
    tw.Frames(1);
    EXPECT_TRUE(CloudData().is_null());
    // Fills the one list that is empty in the fixture, so all six keys have content to compare.
    local.promotionItems = {"promo_spring"};
    m->FirstSyncDataToDB(uid);
    tw.Frames(1);
    const nlohmann::json expected = {{"coin", 450}, {"hintcoupon", 3}, {"coinitems", {"bgm0002", "costume_marisol_01"}},
                                     {"hintitems", {"Hint_1_1"}}, {"promotionitems", {"promo_spring"}},
                                     {"clearedstage", {"Chapter1_Stage1", "Chapter1_Stage2"}}};
    // Comparing the whole node makes an extra key fail as well as a missing one.
    EXPECT_EQ(CloudData(), expected);
}

TEST_F(CloudTest, CloudToLocalCopiesTheScratchAndALaterComparisonChangesNothing) {
    auto* m = StartSignedIn();
    m->FirstSyncDBToLocal();  // no comparison yet in this run
    EXPECT_EQ(applied, 0);
    // Has no hintitems on purpose. The device starts with Hint_1_1 and must end with none, so the
    // copy replaces the wallet and does not merge into it.
    nlohmann::json record = {{"coin", 90}, {"hintcoupon", 7}, {"coinitems", {"bgm0009"}},
                             {"clearedstage", {"Chapter0_Stage1"}}};
    PutCloud(record);
    Compare(m);
    ASSERT_FALSE(m->IsFirstDataSame);
    m->FirstSyncDBToLocal();
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(local.coin, 90);
    EXPECT_EQ(local.hintCoupon, 7);
    EXPECT_EQ(local.coinItems, (std::vector<std::string>{"bgm0009"}));
    EXPECT_TRUE(local.hintItems.empty());
    EXPECT_EQ(localStages, (std::vector<std::string>{"Chapter0_Stage1"}));
    // The device now equals the record. Comparing again must only report that, without applying
    // the data a second time.
    Compare(m);
    EXPECT_TRUE(m->IsFirstDataSame);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(local.coin, 90);
    EXPECT_EQ(localStages, (std::vector<std::string>{"Chapter0_Stage1"}));
    // The scratch of another account's comparison is never copied.
    m->SetClientUser("someone-else");
    m->FirstSyncDBToLocal();
    EXPECT_EQ(applied, 1);
}

TEST_F(CloudTest, AResultReadForAnotherAccountIsNotApplied) {
    auto* m = StartSignedIn();
    PutCloud(CloudRecordLikeLocal());
    // The answer is due on frame 3, but the account changes after frame 1. The record equals the
    // wallet, so accepting the late answer would wrongly put "other" in sync.
    cloud().script.read = {3, svc::Outcome::Done};
    m->DataCompare();
    tw.Frames(1);
    m->SignOutFromCloud();
    m->SetClientUser("other");
    tw.Frames(4);
    EXPECT_FALSE(m->IsSyncData);
    EXPECT_FALSE(m->CanSyncDBToLocal());
}

TEST_F(CloudTest, TheDeveloperSignOutNeedsItsSettingAndNoFocusedField) {
    auto* m = StartSignedIn();
    ASSERT_TRUE(m->IsLogin);
    // The three key presses change one condition at a time: setting off, setting on with a focused
    // field, then setting on with no focus. Only the last may sign out.
    tw.Key("space");
    EXPECT_TRUE(m->IsLogin) << "off by default";
    tw.world().settings().Set("developerShortcuts", true);
    auto* field = Make<eng::TextField>("Field");
    field->Focus();
    ASSERT_TRUE(eng::TextField::AnyFocused());
    tw.Key("space");
    EXPECT_TRUE(m->IsLogin) << "typing a blank";
    field->Blur();
    tw.Key("space");
    EXPECT_FALSE(m->IsLogin);
    EXPECT_FALSE(m->HasAuthUser());
    tw.world().settings().Set("developerShortcuts", false);
}
