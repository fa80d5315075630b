// The rewarded-video service: starts the advertising SDK, keeps one
// rewarded video loaded, shows it for a reward within the cool-down and the
// daily count, and counts both down every physics step.
#pragma once
#include <memory>

#include "engine/Engine.h"
#include "services/AdsService.h"

class AdsManager : public eng::Component {
    ENG_COMPONENT(AdsManager)
public:
    static AdsManager* instance;

    float hintRewardInterval = 600;  // seconds of cool-down after each video
    bool hintRewardCharge = true;    // the cool-down has run out
    eng::DateTime hintRewardTime;    // UTC start of the running cool-down
    eng::DateTime currencyTime;      // a moment of the local day the count belongs to
    int currencyCount = 10;          // videos left that day

    void Fields(eng::FieldVisitor& v) override { v("hintRewardInterval", hintRewardInterval); }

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
    bool IsVideoLoaded() const { return rewardedVideo && rewardedVideo->IsLoaded(); }
    // Coins for a watched video, by the count left after it: 300 at 5, 400 at 0, else 250.
    static int RewardCoins(int countAfterView);
    // The cool-down text: minutes and seconds of the remaining time, two digits each.
    static std::string RemainingText(double remainingSeconds);

    void OnCreate() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;

private:
    void OnUserEarnedReward();

    std::unique_ptr<svc::RewardedAd> rewardedVideo;
    bool UpdateEnable = false;
    int pendingRewardCoins = 0;
};
