#include "meta/CloudAccountManager.h"

#include <algorithm>
#include <charconv>

#include "meta/ServiceHooks.h"
#include "services/ServiceHub.h"

CloudAccountManager* CloudAccountManager::instance = nullptr;

ENG_REGISTER_COMPONENT(CloudAccountManager, eng::Component)
    .Method("DataCompare", &CloudAccountManager::DataCompare)
    .Method("AnalyticsLogin", &CloudAccountManager::AnalyticsLogin);

namespace {

std::string UserPath(const std::string& uid) { return "users/" + uid; }

// The database hands values back as text; counters are decimal integers.
std::optional<int> ParseCounter(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        auto n = v.get<std::int64_t>();
        if (n >= INT32_MIN && n <= INT32_MAX) return int(n);
        return std::nullopt;
    }
    if (!v.is_string()) return std::nullopt;
    const std::string& s = v.get_ref<const std::string&>();
    int n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

std::string AsText(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

void AppendChildren(const nlohmann::json& data, const char* key, std::vector<std::string>& out) {
    if (!data.contains(key)) return;
    const auto& list = data[key];
    if (list.is_array() || list.is_object())
        for (const auto& child : list) out.push_back(AsText(child));
}

bool SameItems(std::vector<std::string> a, std::vector<std::string> b) {
    if (a.size() != b.size()) return false;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

}  // namespace

void CloudAccountManager::OnCreate() {
    if (!instance) {
        instance = this;
        // The service outlives the start scene, as the core does.
        if (!transform().Parent()) eng::DontDestroyOnLoad(&object());
    }
    DBSaverReset();
}

void CloudAccountManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CloudAccountManager::OnFirstFrame() {
    // A user remembered from an earlier run counts only once its record is found.
    if (svc::ServiceHub::Of(world()).cloud().CurrentUser())
        StartRoutine(UserValidate());
    else
        IsLogin = false;
}

eng::Routine CloudAccountManager::UserValidate() {
    IsValidateEnd = false;
    IsRealID = false;
    auto& cloud = svc::ServiceHub::Of(world()).cloud();
    auto user = cloud.CurrentUser();
    if (!user) co_return;
    eng::Ref<CloudAccountManager> self(this);
    cloud.GetValue(UserPath(user->uid), [self](const svc::Result<nlohmann::json>& r) {
        auto* m = self.get();
        if (!m) return;
        m->IsRealID = r.ok() && !r.value.is_null();
        m->IsValidateEnd = true;
    });
    eng::Until validated([this] { return IsValidateEnd; });
    co_await validated;
    if (IsRealID) {
        authUserID = user->uid;
        IsLogin = true;
        eng::log::Info("cloud: account {} validated", svc::Mask(authUserID));
    } else {
        eng::log::Info("cloud: remembered account {} has no record; signed out", svc::Mask(user->uid));
        IsLogin = false;
        cloud.SignOut();
    }
}

void CloudAccountManager::SaveUserData(const std::string& key, const nlohmann::json& value) {
    if (!IsLogin) return;
    svc::ServiceHub::Of(world()).cloud().SetValue(UserPath(authUserID) + "/data/" + key, value, nullptr);
}

void CloudAccountManager::DataInitWithCloud() {
    if (!IsLogin) return;
    auto stages = CallHook<std::vector<std::string>>(ServiceHooks::Get().localClearedStages, "localClearedStages");
    SaveUserData("clearedstage", stages);
}

void CloudAccountManager::DBSaverReset() {
    compareStage.clear();
    tempDBdata = WalletSnapshot{};
}

void CloudAccountManager::DataCompare() {
    IsCheckingData = false;
    DBSaverReset();
    const std::uint64_t generation = ++compareGeneration;
    eng::Ref<CloudAccountManager> self(this);
    auto& hub = svc::ServiceHub::Of(world());
    if (!IsLogin) {
        hub.queue().Post([self, generation] {
            if (auto* m = self.get()) m->EndComparison(generation, "no account signed in");
        }, 0);
        return;
    }
    hub.cloud().GetValue(UserPath(authUserID) + "/data", [self, generation](const svc::Result<nlohmann::json>& r) {
        auto* m = self.get();
        if (!m) return;
        if (r.ok())
            m->ApplyCloudData(generation, r.value);
        else
            m->EndComparison(generation, r.outcome == svc::Outcome::Cancelled ? "read cancelled" : "read failed");
    });
    StartRoutine(CompareTimeout(generation));
}

eng::Routine CloudAccountManager::CompareTimeout(std::uint64_t generation) {
    co_await eng::RealSeconds(dataCompareTimeout);
    EndComparison(generation, "read timed out");
}

void CloudAccountManager::ApplyCloudData(std::uint64_t generation, const nlohmann::json& data) {
    if (generation != compareGeneration || IsCheckingData) return;
    std::optional<int> coin, coupon;
    if (data.is_object()) {
        if (data.contains("coin")) coin = ParseCounter(data["coin"]);
        if (data.contains("hintcoupon")) coupon = ParseCounter(data["hintcoupon"]);
    }
    if (!coin || !coupon) {
        EndComparison(generation, "cloud record without readable counters");
        return;
    }
    tempDBdata.coin = *coin;
    tempDBdata.hintCoupon = *coupon;
    AppendChildren(data, "coinitems", tempDBdata.coinItems);
    AppendChildren(data, "hintitems", tempDBdata.hintItems);
    AppendChildren(data, "promotionitems", tempDBdata.promotionItems);
    AppendChildren(data, "clearedstage", compareStage);
    auto& hooks = ServiceHooks::Get();
    auto local = CallHook<WalletSnapshot>(hooks.localWallet, "localWallet");
    auto localStages = CallHook<std::vector<std::string>>(hooks.localClearedStages, "localClearedStages");
    IsFirstDataSame = IsDataSame(tempDBdata, local, compareStage, localStages);
    IsCheckingData = true;
}

void CloudAccountManager::EndComparison(std::uint64_t generation, std::string_view why) {
    if (generation != compareGeneration || IsCheckingData) return;
    eng::log::Info("cloud: comparison ended without cloud data ({}); treated as the same", why);
    // The title must go on; a comparison without cloud data offers no choice.
    IsFirstDataSame = true;
    IsCheckingData = true;
}

bool CloudAccountManager::IsDataSame(const WalletSnapshot& cloud, const WalletSnapshot& local,
                                     const std::vector<std::string>& cloudStages,
                                     const std::vector<std::string>& localStages) {
    eng::log::Debug("{} {}", cloud.coin, local.coin);
    if (cloud.coin != local.coin || cloud.hintCoupon != local.hintCoupon) return false;
    return SameItems(cloud.coinItems, local.coinItems) && SameItems(cloud.hintItems, local.hintItems) &&
           SameItems(cloud.promotionItems, local.promotionItems) && SameItems(cloudStages, localStages);
}

bool CloudAccountManager::HasAuthUser() { return svc::ServiceHub::Of(world()).cloud().CurrentUser().has_value(); }

void CloudAccountManager::AnalyticsLogin() { svc::ServiceHub::Of(world()).cloud().LogEvent("login"); }
