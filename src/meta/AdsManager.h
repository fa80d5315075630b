// The rewarded-video service: starts the advertising SDK, keeps one
// rewarded video loaded, shows it for a reward within the cool-down and the
// daily count, and counts both down every physics step.
#pragma once
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "services/AdsService.h"

class AdsManager : public eng::Component {
    ENG_COMPONENT(AdsManager)
public:
    static AdsManager* instance;

    // The ad-unit ids of the two phone platforms; only the first is used. An
    // empty one is taken from the setting "adsRewardedVideoUnitId".
    std::string android_RewardedVideo_ID;
    std::string ios_RewardedVideo_ID;
    float hintRewardInterval = 600;  // seconds of cool-down after each video
    bool hintRewardCharge = true;    // the cool-down has run out
    eng::DateTime hintRewardTime;    // UTC start of the running cool-down
    eng::DateTime currencyTime;      // a moment of the local day the count belongs to
    int currencyCount = 10;          // videos left that day

    void Fields(eng::FieldVisitor& v) override {
        v("android_RewardedVideo_ID", android_RewardedVideo_ID);
        v("ios_RewardedVideo_ID", ios_RewardedVideo_ID);
        v("hintRewardInterval", hintRewardInterval);
    }

    void InitAds();
    void RequestRewardedVideo();
    void AdsRequestCheck();
    void InitHintRewardTime(const eng::DateTime& t);
    void SetHintRewardTime(const eng::DateTime& t);
    void SetCurrencyTime(const eng::DateTime& time, int count);
    void SetAdsUpdateEnable(bool on);
    void RewardedAdShow();
    void CleanManager();

    bool IsUpdateEnabled() const { return UpdateEnable; }
    // The current ad is loaded; no ad requested yet counts as not loaded.
    bool IsVideoLoaded() const { return rewardedVideo && rewardedVideo->IsLoaded(); }
    // A view could start now as far as the ad and the day's count go.
    bool IsLoadRewardedAd() const { return currencyCount > 0 && IsVideoLoaded(); }
    // Coins for a watched video, by the count left after it: 300 at 5, 400 at 0, else 250.
    static int RewardCoins(int countAfterView);
    // The cool-down text: minutes and seconds of the remaining time, two digits each.
    static std::string RemainingText(double remainingSeconds);

    void OnCreate() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;

private:
    void OnUserEarnedReward();

    // The manager for a notification of ad number `ad`, or null when it was replaced meanwhile.
    static AdsManager* CurrentFor(const eng::Ref<AdsManager>& self, int ad);

    std::unique_ptr<svc::RewardedAd> rewardedVideo;
    int videoSerial = 0;  // of the current ad, counted per request
    bool UpdateEnable = false;
    int pendingRewardCoins = 0;
};
