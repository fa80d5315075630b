#include "meta/CloudAccountManager.h"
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
        ServiceHooks::Get().localWallet = [this] { return local; };
        ServiceHooks::Get().localClearedStages = [this] { return localStages; };
    }
    // A remembered account, with or without its record, then the manager's start-up validation.
    CloudAccountManager* StartSignedIn(bool withRecord = true) {
        cloud().CreateAccount("player@example.com", "secret99", [this](const auto& r) { uid = r.value.uid; });
        tw.Frames(1);
        if (withRecord) {
            cloud().SetValue("users/" + uid + "/email", "player@example.com", nullptr);
            tw.Frames(1);
        }
        auto* m = Make<CloudAccountManager>("CloudAccountManager");
        tw.Frames(3);
        return m;
    }
    void PutCloud(const nlohmann::json& data) {
        cloud().SetValue("users/" + uid + "/data", data, nullptr);
        tw.Frames(1);
    }
    nlohmann::json CloudRecordLikeLocal() const {
        return {{"coin", 450}, {"hintcoupon", "3"}, {"coinitems", {"costume_marisol_01", "bgm0002"}},
                {"hintitems", {"Hint_1_1"}}, {"clearedstage", {"Chapter1_Stage2", "Chapter1_Stage1"}}};
    }
    // Starts a comparison and steps until it ends (at most `frames`).
    void Compare(CloudAccountManager* m, int frames = 5) {
        m->DataCompare();
        EXPECT_FALSE(m->IsCheckingData) << "the result never arrives inside the call";
        for (int i = 0; i < frames && !m->IsCheckingData; ++i) tw.Frames(1);
    }

    WalletSnapshot local;
    std::vector<std::string> localStages;
    std::string uid;
};

}  // namespace

TEST_F(CloudTest, SignedOutByDefaultNothingIsWritten) {
    auto* m = Make<CloudAccountManager>("CloudAccountManager");
    tw.Frames(2);
    EXPECT_EQ(CloudAccountManager::instance, m);
    EXPECT_FALSE(m->IsLogin);
    EXPECT_FALSE(m->HasAuthUser());
    m->SaveUserData("coin", 5);
    m->DataInitWithCloud();
    tw.Frames(2);
    EXPECT_TRUE(cloud().Peek("users").is_null());
}

TEST_F(CloudTest, AValidatedAccountMirrorsKeysUnderItsRecord) {
    auto* m = StartSignedIn();
    ASSERT_TRUE(m->IsLogin);
    EXPECT_EQ(m->authUserID, uid);
    m->SaveUserData("coin", 700);
    m->SaveUserData("coinitems", std::vector<std::string>{"bgm0002"});
    m->DataInitWithCloud();
    tw.Frames(1);
    EXPECT_EQ(cloud().Peek("users/" + uid + "/data/coin"), 700);
    EXPECT_EQ(cloud().Peek("users/" + uid + "/data/coinitems"), nlohmann::json({"bgm0002"}));
    EXPECT_EQ(cloud().Peek("users/" + uid + "/data/clearedstage"), nlohmann::json(localStages));
    EXPECT_FALSE(tw.Logged(uid));
}

TEST_F(CloudTest, ARememberedAccountWithoutARecordIsSignedOut) {
    auto* m = StartSignedIn(false);
    EXPECT_TRUE(m->IsValidateEnd);
    EXPECT_FALSE(m->IsLogin);
    EXPECT_FALSE(m->HasAuthUser());
}

TEST_F(CloudTest, ComparisonIgnoresOrderButCountsCopies) {
    auto* m = StartSignedIn();
    struct Case { const char* what; nlohmann::json patch; bool same; };
    const Case cases[] = {
        {"same items in another order", {}, true},
        {"a missing list is empty", {{"hintitems", nullptr}}, false},
        {"one extra copy", {{"coinitems", {"bgm0002", "costume_marisol_01", "bgm0002"}}}, false},
        {"same count, other item", {{"coinitems", {"bgm0002", "bgm0003"}}}, false},
        {"other coins", {{"coin", 451}}, false},
        {"other stages", {{"clearedstage", {"Chapter1_Stage1"}}}, false},
    };
    for (const Case& c : cases) {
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
    EXPECT_EQ(m->tempDBdata.coin, 450);
    EXPECT_EQ(m->compareStage, (std::vector<std::string>{"Chapter1_Stage1"}));
}

TEST_F(CloudTest, AComparisonAlwaysEndsAndAFailureCountsAsTheSame) {
    auto* m = StartSignedIn();
    PutCloud({{"coin", 1}, {"hintcoupon", 0}});
    struct Case { const char* what; svc::Reply read; nlohmann::json record; int frames; };
    const Case cases[] = {
        {"read failed", {2, svc::Outcome::Faulted}, {{"coin", 1}, {"hintcoupon", 0}}, 5},
        {"read cancelled", {2, svc::Outcome::Cancelled}, {{"coin", 1}, {"hintcoupon", 0}}, 5},
        {"counter not a number", {1, svc::Outcome::Done}, {{"coin", "lots"}, {"hintcoupon", 0}}, 5},
        {"no data at all", {1, svc::Outcome::Done}, nullptr, 5},
        {"no answer", {1, svc::Outcome::Never}, {{"coin", 1}, {"hintcoupon", 0}}, 60 * 11},
    };
    for (const Case& c : cases) {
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
    cloud().script.read = {5, svc::Outcome::Done};
    m->DataCompare();
    tw.Frames(2);
    local.coin = 1;  // the second comparison sees a different wallet
    cloud().script.read = {1, svc::Outcome::Done};
    Compare(m);
    EXPECT_TRUE(m->IsCheckingData);
    EXPECT_FALSE(m->IsFirstDataSame);
    tw.Frames(5);
    EXPECT_FALSE(m->IsFirstDataSame);
}

TEST_F(CloudTest, ComparingWhileSignedOutEndsAtOnceAsTheSame) {
    auto* m = Make<CloudAccountManager>("CloudAccountManager");
    Compare(m, 1);
    EXPECT_TRUE(m->IsCheckingData);
    EXPECT_TRUE(m->IsFirstDataSame);
}

TEST_F(CloudTest, AnalyticsLoginLogsTheLoginEvent) {
    auto* m = Make<CloudAccountManager>("CloudAccountManager");
    m->AnalyticsLogin();
    EXPECT_EQ(cloud().events, (std::vector<std::string>{"login"}));
}
