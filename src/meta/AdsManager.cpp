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

void AdsManager::OnCreate() {
    if (!instance) {
        instance = this;
        // The service outlives the start scene, as the core does.
        if (!transform().Parent()) eng::DontDestroyOnLoad(&object());
    }
    hintRewardCharge = true;
}

void AdsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdsManager::InitAds() {
    std::string appId = world().settings().GetString("adsAppId");
    svc::ServiceHub::Of(world()).ads().Initialize(appId, [] { eng::log::Debug("ads: SDK initialised"); });
}

void AdsManager::RequestRewardedVideo() {
    auto& ads = svc::ServiceHub::Of(world()).ads();
    rewardedVideo = ads.CreateRewardedAd(world().settings().GetString("adsRewardedVideoUnitId"));
    eng::Ref<AdsManager> self(this);
    auto& e = rewardedVideo->events;
    e.loaded = [] {
        eng::log::Debug("ads: rewarded video loaded");
        CallHook(ServiceHooks::Get().setADLoad, "setADLoad", true);
    };
    e.failedToLoad = [](const std::string& error) {
        eng::log::Debug("ads: rewarded video failed to load: {}", error);
        CallHook(ServiceHooks::Get().setADLoad, "setADLoad", false);
    };
    e.failedToShow = [](const std::string& error) { eng::log::Debug("ads: rewarded video failed to show: {}", error); };
    e.opening = [] { eng::log::Debug("ads: rewarded video opening"); };
    e.closed = [] { eng::log::Debug("ads: rewarded video closed"); };
    e.earnedReward = [self](int) {
        if (auto* m = self.get()) m->OnUserEarnedReward();
    };
    rewardedVideo->Load();
}

void AdsManager::AdsRequestCheck() {
    if (!IsVideoLoaded()) RequestRewardedVideo();
}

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

int AdsManager::RewardCoins(int countAfterView) {
    if (countAfterView == 5) return 300;
    if (countAfterView == 0) return 400;
    return 250;
}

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
    SetHintRewardTime(world().platform().UtcNow());
    --currencyCount;
    CallHook(ServiceHooks::Get().onCurrencyCount, "onCurrencyCount", currencyCount);
    // The reward follows the count this view left, whatever happens before it is earned.
    pendingRewardCoins = RewardCoins(currencyCount);
    rewardedVideo->Show();
}

void AdsManager::OnUserEarnedReward() {
    int coins = pendingRewardCoins ? pendingRewardCoins : RewardCoins(currencyCount);
    pendingRewardCoins = 0;
    eng::log::Debug("ads: reward earned, {} coins and 1 hint coupon", coins);
    CallHook(ServiceHooks::Get().getCoinCouponReward, "getCoinCouponReward", coins, 1);
}

void AdsManager::CleanManager() { rewardedVideo.reset(); }

void AdsManager::OnPhysicsStep() {
    if (!UpdateEnable) return;
    auto& hooks = ServiceHooks::Get();
    if (!hintRewardCharge) {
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
        if (DayNumberFrom(now, kDayBaseYear) > DayNumberFrom(currencyTime, kDayBaseYear)) {
            currencyTime = now;
            currencyCount = 10;
            CallHook(hooks.onCurrencyTime, "onCurrencyTime", now);
            CallHook(hooks.onCurrencyCount, "onCurrencyCount", currencyCount);
        }
    }
}
