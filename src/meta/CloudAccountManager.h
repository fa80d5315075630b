// The cloud account: the validated sign-in, single-key writes of the wallet
// and the cleared stages while the account's record is known to match the
// local data, the comparison of cloud and local data (which always ends),
// and the two first-sync directions the player chooses between.
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "meta/MetaTypes.h"
#include "services/CloudService.h"

class CloudAccountManager : public eng::Component {
    ENG_COMPONENT(CloudAccountManager)
public:
    static CloudAccountManager* instance;

    svc::Readiness dependencyStatus = svc::Readiness::Unavailable;
    bool cloudInitialized = false;
    std::string authUserID;
    std::string email;
    WalletSnapshot tempDBdata;               // the cloud wallet read by the last comparison
    std::vector<std::string> compareStage;   // the cloud cleared stages read by the last comparison
    bool IsFirstDataSame = false;
    bool IsCheckingData = false;
    // The signed-in account's record and the local data are known to be the
    // same; cloud writes happen only then.
    bool IsSyncData = false;
    bool IsLogin = false;
    bool IsValidateEnd = false;
    bool IsRealID = false;
    // A comparison whose read has not answered by then fails.
    float dataCompareTimeout = 10;

    void Fields(eng::FieldVisitor& v) override { v("dataCompareTimeout", dataCompareTimeout); }

    bool Ready() const { return cloudInitialized; }
    void InitializeCloud();
    void SetClientUser(const std::string& userID);
    void NewUserSignin(const std::string& userID, const std::string& userEmail);
    // Local to cloud: the six keys under users/<userID>/data. Nothing for an empty id.
    void FirstSyncDataToDB(const std::string& userID);
    // Cloud to local from the last comparison; only after one of the signed-in
    // account in this run that did not fail.
    void FirstSyncDBToLocal();
    bool CanSyncDBToLocal() const;
    // Writes users/<account>/data/<key> without waiting; nothing unless signed in and in sync.
    void SaveUserData(const std::string& key, const nlohmann::json& value);
    void LoadUserEmail();
    void DataInitWithCloud();
    void DataCompare();
    bool HasAuthUser();
    void LoginProcess();
    void CheckSignOutFromCloud();
    void SignOutFromCloud();
    void AnalyticsLogin();
    void DBSaverReset();
    void CleanManager();
    static bool IsDataSame(const WalletSnapshot& cloud, const WalletSnapshot& local,
                           const std::vector<std::string>& cloudStages, const std::vector<std::string>& localStages);

    // The record under users/<uid>/data, parsed whole: nothing when "coin" or
    // "hintcoupon" is missing, not a whole number within 32 bits, negative,
    // or a list holds anything but text.
    struct CloudRecord {
        WalletSnapshot wallet;
        std::vector<std::string> stages;
    };
    static std::optional<CloudRecord> ParseRecord(const nlohmann::json& data, std::string* why);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    eng::Routine UserValidate();
    eng::Routine CompareTimeout(std::uint64_t generation);
    void ApplyCloudData(std::uint64_t generation, const std::string& uid, const nlohmann::json& data);
    void FailComparison(std::uint64_t generation, std::string_view why);
    void ForgetComparison();

    std::uint64_t compareGeneration = 0;
    std::string comparedUser_;  // the account whose last comparison in this run did not fail
};
