// Calls from the state manager into the HUD and the online services, which
// fill them when they exist; an empty slot is skipped.
#pragma once
#include <functional>

#include "engine/core/DateTime.h"

struct StateHooks {
    std::function<void(int coins)> updateCoinAmount;  // the HUD's coin display
    std::function<void()> dataInitWithCloud;         // cloud cleared-stage list reset
    std::function<void()> requestRewardedVideo;
    std::function<void(bool)> setHintRewardCharge;
    std::function<double()> hintRewardInterval;
    std::function<void(const eng::DateTime&)> initHintRewardTime;
    std::function<void(const eng::DateTime&, int count)> setCurrencyTime;
    std::function<void(bool)> setAdsUpdateEnable;
    std::function<void()> initAds;     // the start-up script's service starts
    std::function<void()> initSocial;
    static StateHooks& Get() {
        static StateHooks hooks;
        return hooks;
    }
};
