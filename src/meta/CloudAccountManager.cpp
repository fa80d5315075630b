/*
 * Ties the signed-in account to its cloud record: it validates a remembered user, compares the
 * record with the local data, copies either side over the other and mirrors later changes. The
 * first frame checks the service, and InitializeCloud then starts the validation. DataCompare
 * numbers each comparison, whose result arrives through ApplyCloudData or FailComparison; both set
 * IsCheckingData when done. An equal comparison or a first sync raises IsSyncData, without which
 * SaveUserData writes nothing. Changes of account pass through ForgetComparison, which lowers that
 * flag and makes answers still on their way count for nothing.
 */
#include "meta/CloudAccountManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Json.h"
#include "engine/ui/TextField.h"
#include "meta/ServiceHooks.h"
#include "services/ServiceHub.h"
#include "ui/GlobalUI.h"

CloudAccountManager* CloudAccountManager::instance = nullptr;

ENG_REGISTER_COMPONENT(CloudAccountManager, eng::Component)
    .Method("DataCompare", &CloudAccountManager::DataCompare)
    .Method("AnalyticsLogin", &CloudAccountManager::AnalyticsLogin);

namespace {

std::string UserPath(const std::string& uid) { return "users/" + uid; }

// A counter: a whole number within 32 bits and not negative, stored as a
// number or as its decimal text.
std::optional<int> ParseCounter(const nlohmann::json& v) {
    std::optional<int> n;
    if (v.is_number_integer() || v.is_number_unsigned()) {
        n = eng::CheckedInt(v);
    } else if (v.is_number_float()) {
        double d = v.get<double>();
        // 12.0 is taken as 12 and 12.5 is refused. Infinity equals its own truncation, so it needs
        // the separate finite check.
        if (std::isfinite(d) && d == std::trunc(d)) n = eng::CheckedInt(d);
    } else if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        int parsed = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
        // The whole text must be used up: "12x" stops at the x and is refused, as are " 5" and
        // "+5", which from_chars does not accept. "-5" parses but falls to the sign check below.
        if (!s.empty() && ec == std::errc() && end == s.data() + s.size()) n = parsed;
    }
    if (n && *n < 0) return std::nullopt;
    return n;
}

// A list key: missing (or null) is empty; otherwise every child must be text.
bool ReadList(const nlohmann::json& data, const char* key, std::vector<std::string>& out) {
    auto it = data.find(key);
    if (it == data.end() || it->is_null()) return true;
    // An object is accepted like an array; the loop then sees its values and ignores its keys.
    if (!it->is_array() && !it->is_object()) return false;
    for (const auto& child : *it) {
        // Items read before a bad one stay in the output, so a caller must discard it on false, as
        // ParseRecord does with its whole record.
        if (!child.is_string()) return false;
        out.push_back(child.get<std::string>());
    }
    return true;
}

// Takes copies because it sorts them. Order does not matter but repeats do: {a, a, b} and {a, b,
// b} differ.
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
    // Only the registered instance closes the service state; a duplicate leaves without touching
    // it.
    if (instance != this) return;
    CleanManager();
    instance = nullptr;
}

void CloudAccountManager::OnFirstFrame() {
    eng::Ref<CloudAccountManager> self(this);
    // The answer may come after this component is destroyed, hence the reference instead of a bare
    // this.
    svc::ServiceHub::Of(world()).cloud().CheckDependencies([self](svc::Readiness status) {
        auto* m = self.get();
        if (!m) return;
        m->dependencyStatus = status;
        if (status == svc::Readiness::Available)
            m->InitializeCloud();
        else
            eng::log::Error("cloud: the cloud service is unavailable; staying signed out");
    });
}

void CloudAccountManager::InitializeCloud() {
    auto& cloud = svc::ServiceHub::Of(world()).cloud();
    cloud.SetAnalyticsCollection(true);
    // The database address comes from the "cloudDatabaseUrl" setting; no server
    // credentials exist on this side.
    if (cloud.CurrentUser())
        StartRoutine(UserValidate());
    else
        IsLogin = false;
    // Until this is set Ready() is false, and comparisons, e-mail reads and data writes are turned
    // away.
    cloudInitialized = true;
}

void CloudAccountManager::OnFrame() {
    // A developer's sign-out, never while the player types.
    if (!world().settings().GetBool("developerShortcuts")) return;
    if (world().input().GetKeyDown("space") && !eng::TextField::AnyFocused()) {
        eng::log::Info("cloud: signed out by the developer shortcut");
        SignOutFromCloud();
    }
}

// A user remembered by the service counts as logged in only once users/<uid> has been read and is
// not null; otherwise the user is signed out.
eng::Routine CloudAccountManager::UserValidate() {
    // Both flags are reset before the read, because a true left from an earlier validation would
    // end the wait below at once.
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
        ForgetComparison();
        eng::log::Info("cloud: account {} validated", svc::Mask(authUserID));
        LoadUserEmail();
    } else {
        eng::log::Info("cloud: remembered account {} has no record; signed out", svc::Mask(user->uid));
        SignOutFromCloud();
    }
}

// Logs the account in without reading its record. Mirroring stays off until a comparison finds the
// data equal or a first sync is made.
void CloudAccountManager::SetClientUser(const std::string& userID) {
    authUserID = userID;
    IsLogin = true;
    ForgetComparison();
}

void CloudAccountManager::NewUserSignin(const std::string& userID, const std::string& userEmail) {
    if (!Ready() || userID.empty()) {
        eng::log::Warn("cloud: the new account's e-mail not stored (cloud not ready or no account id)");
        return;
    }
    // The e-mail sits beside "data" under the same user node, so this write alone gives the
    // account a record for UserValidate to find.
    svc::ServiceHub::Of(world()).cloud().SetValue(UserPath(userID) + "/email", userEmail, nullptr);
}

// Overwrites the cloud side with the local wallet and stages, one write per key, whatever the
// cloud held before.
void CloudAccountManager::FirstSyncDataToDB(const std::string& userID) {
    if (userID.empty()) {
        eng::log::Warn("cloud: local-to-cloud sync without an account; nothing written");
        return;
    }
    if (!Ready()) {
        eng::log::Warn("cloud: local-to-cloud sync before the cloud is ready; nothing written");
        return;
    }
    auto& hooks = ServiceHooks::Get();
    auto local = CallHook<WalletSnapshot>(hooks.localWallet, "localWallet");
    auto stages = CallHook<std::vector<std::string>>(hooks.localClearedStages, "localClearedStages");
    auto& cloud = svc::ServiceHub::Of(world()).cloud();
    const std::string data = UserPath(userID) + "/data/";
    cloud.SetValue(data + "coin", local.coin, nullptr);
    cloud.SetValue(data + "hintcoupon", local.hintCoupon, nullptr);
    cloud.SetValue(data + "coinitems", local.coinItems, nullptr);
    cloud.SetValue(data + "hintitems", local.hintItems, nullptr);
    cloud.SetValue(data + "promotionitems", local.promotionItems, nullptr);
    cloud.SetValue(data + "clearedstage", stages, nullptr);
    // The flag describes the signed-in account only, so a copy made for another id leaves it
    // alone.
    if (IsLogin && userID == authUserID) {
        IsSyncData = true;
        eng::log::Info("cloud: local data copied to the cloud; in sync");
    }
}

bool CloudAccountManager::CanSyncDBToLocal() const {
    // IsCheckingData alone is not enough, since a failed comparison sets it too. comparedUser_ is
    // filled only by a successful one, so the scratch really holds this account's data.
    return IsLogin && !authUserID.empty() && comparedUser_ == authUserID && IsCheckingData;
}

void CloudAccountManager::FirstSyncDBToLocal() {
    if (!CanSyncDBToLocal()) {
        eng::log::Warn("cloud: cloud-to-local sync refused; no sound comparison of this account");
        return;
    }
    // Copies: the scratch stays apart from the stored records.
    CallHook(ServiceHooks::Get().applyCloudData, "applyCloudData", WalletSnapshot(tempDBdata),
             std::vector<std::string>(compareStage));
    // Both sides now hold the same data, so single-key writes may begin.
    IsSyncData = true;
    eng::log::Info("cloud: cloud data copied to this device; in sync");
}

void CloudAccountManager::SaveUserData(const std::string& key, const nlohmann::json& value) {
    if (!IsLogin) return;
    // A single key written into a record that differs elsewhere would mix two states, so changes
    // are dropped until both sides are known to match. For account "u1", key "coin" goes to
    // users/u1/data/coin.
    if (!IsSyncData || !Ready()) {
        eng::log::Debug("cloud: {} not mirrored; the account's data are not known to match", key);
        return;
    }
    svc::ServiceHub::Of(world()).cloud().SetValue(UserPath(authUserID) + "/data/" + key, value, nullptr);
}

void CloudAccountManager::LoadUserEmail() {
    if (!Ready() || authUserID.empty()) return;
    eng::Ref<CloudAccountManager> self(this);
    svc::ServiceHub::Of(world()).cloud().GetValue(UserPath(authUserID) + "/email",
                                                   [self](const svc::Result<nlohmann::json>& r) {
        auto* m = self.get();
        if (!m) return;
        if (r.ok() && r.value.is_string())
            m->email = r.value.get<std::string>();
        else
            eng::log::Info("cloud: the account's e-mail could not be read; kept");
    });
}

void CloudAccountManager::DataInitWithCloud() {
    // SaveUserData checks the same flags, but testing them here avoids collecting the stages for
    // nothing.
    if (!IsLogin || !IsSyncData) return;
    auto stages = CallHook<std::vector<std::string>>(ServiceHooks::Get().localClearedStages, "localClearedStages");
    SaveUserData("clearedstage", stages);
}

void CloudAccountManager::DBSaverReset() {
    compareStage.clear();
    tempDBdata = WalletSnapshot{};
}

// Needed at every change of account. If a read started as number 4, the counter moves to 5, and
// the answer carrying 4 is ignored by both ApplyCloudData and FailComparison.
void CloudAccountManager::ForgetComparison() {
    IsSyncData = false;
    comparedUser_.clear();
    // A comparison still under way belongs to the account before.
    ++compareGeneration;
}

void CloudAccountManager::DataCompare() {
    // Everything the previous comparison left is withdrawn before the new one starts, so code that
    // waits on IsCheckingData cannot take an old result for the new one.
    IsCheckingData = false;
    DBSaverReset();
    IsSyncData = false;
    comparedUser_.clear();
    const std::uint64_t generation = ++compareGeneration;
    eng::Ref<CloudAccountManager> self(this);
    auto& hub = svc::ServiceHub::Of(world());
    if (!IsLogin || !Ready()) {
        // The failure is queued instead of reported here, so the caller gets it after DataCompare
        // has returned, just like a failed read.
        hub.queue().Post([self, generation] {
            if (auto* m = self.get()) m->FailComparison(generation, "no account signed in, or the cloud not ready");
        }, 0);
        return;
    }
    // The id is copied because authUserID may change before the answer comes; ApplyCloudData
    // compares the two.
    const std::string uid = authUserID;
    hub.cloud().GetValue(UserPath(uid) + "/data", [self, generation, uid](const svc::Result<nlohmann::json>& r) {
        auto* m = self.get();
        if (!m) return;
        if (r.ok())
            m->ApplyCloudData(generation, uid, r.value);
        else
            m->FailComparison(generation, r.outcome == svc::Outcome::Cancelled ? "read cancelled" : "read failed");
    });
    // The read and the timeout race. Whichever finishes the comparison first sets IsCheckingData,
    // and the other then returns without effect.
    StartRoutine(CompareTimeout(generation));
}

eng::Routine CloudAccountManager::CompareTimeout(std::uint64_t generation) {
    co_await eng::RealSeconds(dataCompareTimeout);
    FailComparison(generation, "read timed out");
}

// Gives a complete record or nothing, with the first reason found in why, which may be null.
std::optional<CloudAccountManager::CloudRecord> CloudAccountManager::ParseRecord(const nlohmann::json& data,
                                                                               std::string* why) {
    auto refuse = [why](const char* what) {
        if (why) *why = what;
        return std::nullopt;
    };
    if (!data.is_object()) return refuse("no record");
    CloudRecord rec;
    // The key is tested first because indexing a const JSON object with a missing key is
    // undefined.
    auto coin = data.contains("coin") ? ParseCounter(data["coin"]) : std::nullopt;
    auto coupon = data.contains("hintcoupon") ? ParseCounter(data["hintcoupon"]) : std::nullopt;
    if (!coin || !coupon) return refuse("coin or hintcoupon missing or not a sound count");
    rec.wallet.coin = *coin;
    rec.wallet.hintCoupon = *coupon;
    // Unlike the two counters, a missing list is no error and reads as empty.
    if (!ReadList(data, "coinitems", rec.wallet.coinItems) || !ReadList(data, "hintitems", rec.wallet.hintItems) ||
        !ReadList(data, "promotionitems", rec.wallet.promotionItems) || !ReadList(data, "clearedstage", rec.stages))
        return refuse("a list holds something other than text");
    return rec;
}

void CloudAccountManager::ApplyCloudData(std::uint64_t generation, const std::string& uid, const nlohmann::json& data) {
    // Drops an answer that belongs to an older comparison or comes after this one has timed out.
    if (generation != compareGeneration || IsCheckingData) return;
    if (!IsLogin || uid != authUserID) {
        FailComparison(generation, "the account changed during the read");
        return;
    }
    std::string why;
    auto record = ParseRecord(data, &why);
    if (!record) {
        FailComparison(generation, why);
        return;
    }
    // Only a record parsed whole reaches the scratch.
    tempDBdata = std::move(record->wallet);
    compareStage = std::move(record->stages);
    auto& hooks = ServiceHooks::Get();
    auto local = CallHook<WalletSnapshot>(hooks.localWallet, "localWallet");
    auto localStages = CallHook<std::vector<std::string>>(hooks.localClearedStages, "localClearedStages");
    IsFirstDataSame = IsDataSame(tempDBdata, local, compareStage, localStages);
    // Equal data can be mirrored straight away; different data wait until one of the first syncs
    // settles which side wins.
    IsSyncData = IsFirstDataSame;
    comparedUser_ = uid;
    // Set last, so that whoever waits for it finds the results above complete.
    IsCheckingData = true;
    eng::log::Info("cloud: comparison ended: {}", IsFirstDataSame ? "same" : "different");
}

void CloudAccountManager::FailComparison(std::uint64_t generation, std::string_view why) {
    if (generation != compareGeneration || IsCheckingData) return;
    eng::log::Info("cloud: comparison ended: failed ({}); no choice offered", why);
    DBSaverReset();
    // IsFirstDataSame is set below even though nothing was found equal; keeping this flag false is
    // what stops writes to a record of unknown content.
    IsSyncData = false;
    comparedUser_.clear();
    // The waiting title and log-in pop-up go on without the data-compare pop-up.
    IsFirstDataSame = true;
    IsCheckingData = true;
}

bool CloudAccountManager::IsDataSame(const WalletSnapshot& cloud, const WalletSnapshot& local,
                                     const std::vector<std::string>& cloudStages,
                                     const std::vector<std::string>& localStages) {
    eng::log::Debug("{} {}", cloud.coin, local.coin);
    // The counters are compared first, so coupons of 2 against 3 settle the matter without copying
    // and sorting the lists.
    if (cloud.coin != local.coin || cloud.hintCoupon != local.hintCoupon) return false;
    return SameItems(cloud.coinItems, local.coinItems) && SameItems(cloud.hintItems, local.hintItems) &&
           SameItems(cloud.promotionItems, local.promotionItems) && SameItems(cloudStages, localStages);
}

// Asks the service rather than IsLogin, so a remembered user whose validation is still running
// counts too.
bool CloudAccountManager::HasAuthUser() { return svc::ServiceHub::Of(world()).cloud().CurrentUser().has_value(); }

void CloudAccountManager::LoginProcess() {
    if (HasAuthUser()) return;
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->OpenPopUp(EPopUpType::AccountPop);
}

// Signs out of the service only if it has a user, whereas SignOutFromCloud does so regardless.
// Both leave authUserID filled, so it means nothing unless IsLogin is true.
void CloudAccountManager::CheckSignOutFromCloud() {
    auto& cloud = svc::ServiceHub::Of(world()).cloud();
    if (cloud.CurrentUser()) cloud.SignOut();
    IsLogin = false;
    ForgetComparison();
}

void CloudAccountManager::SignOutFromCloud() {
    IsLogin = false;
    ForgetComparison();
    svc::ServiceHub::Of(world()).cloud().SignOut();
}

void CloudAccountManager::AnalyticsLogin() {
    svc::ServiceHub::Of(world()).cloud().LogEvent("login");
}

void CloudAccountManager::CleanManager() {
    // The stand-in writes each answer at once; nothing is left open but the flags.
    if (!cloudInitialized) return;
    // Ready() is false from here on, and a second call returns at the check above.
    cloudInitialized = false;
    IsLogin = false;
    IsSyncData = false;
    eng::log::Info("cloud: closed");
}
