/*
 * Fetches rewarded videos one at a time and turns a watched one into coins and a hint coupon,
 * reporting changes through ServiceHooks. RewardedAdShow spends a view and fixes the coin amount
 * before showing the ad; the ad's earnedReward event pays it later, and its closed event queues
 * the next request. OnPhysicsStep ends the cool-down and refills the count on a new day, but does
 * nothing until SetAdsUpdateEnable has switched it on.
 */
#include "meta/AdsManager.h"

#include "meta/ServiceHooks.h"
#include "services/ServiceHub.h"

AdsManager* AdsManager::instance = nullptr;

ENG_REGISTER_COMPONENT(AdsManager, eng::Component)
    .Method("InitAds", &AdsManager::InitAds)
    .Method("RequestRewardedVideo", &AdsManager::RequestRewardedVideo)
    .Method("AdsRequestCheck", &AdsManager::AdsRequestCheck)
    .Method("RewardedAdShow", &AdsManager::RewardedAdShow)
    .Method("CleanManager", &AdsManager::CleanManager);

namespace {
constexpr int kDayBaseYear = 2019;
}

// The first manager created becomes the shared instance; a later one does not replace it.
void AdsManager::OnCreate() {
    if (!instance) {
        instance = this;
        // The service outlives the start scene, as the core does.
        if (!transform().Parent()) eng::DontDestroyOnLoad(&object());
    }
    hintRewardCharge = true;
}

void AdsManager::OnDestroy() {
    // A second manager that goes away must not clear the pointer to the first.
    if (instance == this) instance = nullptr;
}

void AdsManager::InitAds() {
    std::string appId = world().settings().GetString("adsAppId");
    svc::ServiceHub::Of(world()).ads().Initialize(appId, [] { eng::log::Debug("ads: SDK initialised"); });
}

void AdsManager::RequestRewardedVideo() {
    // An id already filled in wins; the setting is read only while the field is empty.
    if (android_RewardedVideo_ID.empty()) android_RewardedVideo_ID = world().settings().GetString("adsRewardedVideoUnitId");
    // The new ad replaces the current one; the old one's late answers are
    // dropped by CurrentFor, since the HUD must only show the current ad's state.
    rewardedVideo = svc::ServiceHub::Of(world()).ads().CreateRewardedAd(android_RewardedVideo_ID);
    eng::log::Debug("ads: rewarded video requested");
    eng::Ref<AdsManager> self(this);
    // A serial, not the address: a new ad may be allocated where the old one was.
    const int ad = ++videoSerial;
    auto& e = rewardedVideo->events;
    e.loaded = [self, ad] {
        if (!CurrentFor(self, ad)) return;
        eng::log::Debug("ads: rewarded video loaded");
        CallHook(ServiceHooks::Get().setADLoad, "setADLoad", true);
    };
    e.failedToLoad = [self, ad](const std::string& error) {
        if (!CurrentFor(self, ad)) return;
        eng::log::Debug("ads: rewarded video failed to load: {}", error);
        CallHook(ServiceHooks::Get().setADLoad, "setADLoad", false);
    };
    e.failedToShow = [self, ad](const std::string& error) {
        if (CurrentFor(self, ad)) eng::log::Debug("ads: rewarded video failed to show: {}", error);
    };
    e.opening = [self, ad] {
        if (CurrentFor(self, ad)) eng::log::Debug("ads: rewarded video opening");
    };
    e.closed = [self, ad] {
        AdsManager* m = CurrentFor(self, ad);
        if (!m) return;
        eng::log::Debug("ads: rewarded video closed");
        // Not from inside this notification: the new request would destroy
        // the ad whose notification is still running.
        svc::ServiceHub::Of(m->world()).queue().Post([self] {
            // The manager may be gone by the time the queue runs this, so the reference is checked
            // again.
            if (AdsManager* m = self.get()) m->RequestRewardedVideo();
        });
    };
    e.earnedReward = [self, ad](int) {
        if (AdsManager* m = CurrentFor(self, ad)) m->OnUserEarnedReward();
    };
    // Loading starts last, so that even an immediate answer finds its handlers attached.
    rewardedVideo->Load();
}

// After a second request videoSerial is 2, so a handler that captured 1 gets null. A destroyed
// manager gives null as well.
AdsManager* AdsManager::CurrentFor(const eng::Ref<AdsManager>& self, int ad) {
    AdsManager* m = self.get();
    if (m && m->videoSerial == ad) return m;
    eng::log::Debug("ads: a notification of a replaced rewarded video is ignored");
    return nullptr;
}

void AdsManager::AdsRequestCheck() {
    if (!IsVideoLoaded()) RequestRewardedVideo();
}

// Restores a known start without calling onHintReward; SetHintRewardTime is the variant that
// reports a new one.
void AdsManager::InitHintRewardTime(const eng::DateTime& t) {
    hintRewardTime = t;
    hintRewardCharge = false;
}

void AdsManager::SetHintRewardTime(const eng::DateTime& t) {
    hintRewardTime = t;
    CallHook(ServiceHooks::Get().onHintReward, "onHintReward", t);
    hintRewardCharge = false;
}

void AdsManager::SetCurrencyTime(const eng::DateTime& time, int count) {
    currencyTime = time;
    currencyCount = count;
    eng::log::Debug("ads: currencyTime {}", time.ToString());
    eng::log::Debug("ads: currencyCount {}", count);
}

void AdsManager::SetAdsUpdateEnable(bool on) { UpdateEnable = on; }

// Starting from 10 views, the fifth leaves 5 and pays 300, the tenth leaves 0 and pays 400, and
// the other eight pay 250 each.
int AdsManager::RewardCoins(int countAfterView) {
    if (countAfterView == 5) return 300;
    if (countAfterView == 0) return 400;
    return 250;
}

// 599.4 seconds become 599, shown as "09:59". Hours are dropped, so 3600 seconds would read
// "00:00".
std::string AdsManager::RemainingText(double remainingSeconds) {
    auto whole = static_cast<long long>(remainingSeconds);  // a time span's components truncate
    return fmt::format("{:02}:{:02}", (whole / 60) % 60, whole % 60);
}

void AdsManager::RewardedAdShow() {
    if (!hintRewardCharge || currencyCount <= 0) return;
    if (!IsVideoLoaded()) {
        CallHook(ServiceHooks::Get().openMessagePopup, "openMessagePopup", std::string("AdsProblem"));
        return;
    }
    CallHook(ServiceHooks::Get().adBtnAnimationStart, "adBtnAnimationStart");
    // This also clears hintRewardCharge, so a second press is turned away by the first check
    // above.
    SetHintRewardTime(world().platform().UtcNow());
    --currencyCount;
    CallHook(ServiceHooks::Get().onCurrencyCount, "onCurrencyCount", currencyCount);
    // The reward follows the count this view left, whatever happens before it is earned.
    pendingRewardCoins = RewardCoins(currencyCount);
    rewardedVideo->Show();
}

void AdsManager::OnUserEarnedReward() {
    // RewardCoins never gives 0, so 0 can stand for "no amount fixed"; the present count then
    // decides.
    int coins = pendingRewardCoins ? pendingRewardCoins : RewardCoins(currencyCount);
    pendingRewardCoins = 0;
    eng::log::Debug("ads: reward earned, {} coins and 1 hint coupon", coins);
    CallHook(ServiceHooks::Get().getCoinCouponReward, "getCoinCouponReward", coins, 1);
}

// The stand-in's video needs no release at quit; the ad is kept.
void AdsManager::CleanManager() {}

void AdsManager::OnPhysicsStep() {
    if (!UpdateEnable) return;
    auto& hooks = ServiceHooks::Get();
    if (!hintRewardCharge) {
        // The cool-down is measured in UTC, so a change of time zone does not shift it; the daily
        // count below goes by the local day.
        double elapsed = world().platform().UtcNow().SecondsSince(hintRewardTime);
        if (elapsed >= hintRewardInterval) {
            hintRewardCharge = true;
            CallHook(hooks.updateHintRewardText, "updateHintRewardText", std::string(), true);
        } else {
            CallHook(hooks.updateHintRewardText, "updateHintRewardText", RemainingText(hintRewardInterval - elapsed), false);
        }
    }
    if (currencyCount <= 9) {
        eng::DateTime now = world().platform().LocalNow();
        // Only a later day refills: from 23:59 to 00:00 the day number grows by one and the count
        // returns to 10, while a clock set back changes nothing.
        if (DayNumberFrom(now, kDayBaseYear) > DayNumberFrom(currencyTime, kDayBaseYear)) {
            currencyTime = now;
            currencyCount = 10;
            CallHook(hooks.onCurrencyTime, "onCurrencyTime", now);
            CallHook(hooks.onCurrencyCount, "onCurrencyCount", currencyCount);
        }
    }
}
