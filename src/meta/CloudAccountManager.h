// The cloud account: the validated sign-in, single-key writes of the wallet
// and the cleared stages while signed in, and the start-up comparison of
// cloud and local data, which always ends.
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "meta/MetaTypes.h"

class CloudAccountManager : public eng::Component {
    ENG_COMPONENT(CloudAccountManager)
public:
    static CloudAccountManager* instance;

    std::string authUserID;
    WalletSnapshot tempDBdata;               // the cloud wallet read by the last comparison
    std::vector<std::string> compareStage;   // the cloud cleared stages read by the last comparison
    bool IsFirstDataSame = false;
    bool IsCheckingData = false;
    bool IsLogin = false;
    bool IsValidateEnd = false;
    bool IsRealID = false;
    // A comparison whose read has not answered by then ends as "same".
    float dataCompareTimeout = 10;

    void Fields(eng::FieldVisitor& v) override { v("dataCompareTimeout", dataCompareTimeout); }

    // Writes users/<account>/data/<key> without waiting; nothing while signed out.
    void SaveUserData(const std::string& key, const nlohmann::json& value);
    void DataInitWithCloud();
    void DataCompare();
    bool HasAuthUser();
    void AnalyticsLogin();
    void DBSaverReset();
    static bool IsDataSame(const WalletSnapshot& cloud, const WalletSnapshot& local,
                           const std::vector<std::string>& cloudStages, const std::vector<std::string>& localStages);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    eng::Routine UserValidate();
    eng::Routine CompareTimeout(std::uint64_t generation);
    void ApplyCloudData(std::uint64_t generation, const nlohmann::json& data);
    void EndComparison(std::uint64_t generation, std::string_view why);

    std::uint64_t compareGeneration = 0;
};
