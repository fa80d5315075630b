// The rewarded-video panel of a screen (the hint pop-up, the shop, the
// gallery): the ready or charging look of its button, the countdown copied
// from the HUD, the counter of the day's views and one pip per view used.
// A plain part held by each screen, which calls it from its own hooks.
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"

struct RewardVideoPanel {
    eng::Ref<eng::Object> objADReady, objADCharging;
    eng::Ref<eng::Object> uiHintRewardText;  // the countdown
    int rewardSteck = 0;                     // views used today
    std::vector<eng::Ref<eng::Object>> rewardCountObj;  // the pips
    eng::Ref<eng::Object> rewardCountText;   // "<Ads_CountText> (n/10)"

    static constexpr int kViewsADay = 10;

    // The scene's field names, as each holder declares them.
    void Fields(eng::FieldVisitor& v);
    // The screen's creation: the ready look when charged, the counter, and
    // the pips too when `withPips`. `owner` names the screen in the log line
    // for a pip list shorter than a day's views (logged once per panel).
    void Create(const std::string& owner, bool withPips);
    // Every physics step: the look, the HUD's countdown while charging, the counter and the pips.
    void Step();

private:
    static bool Charged();
    void ShowReady(bool ready);
    void Count();
    void Pips();
    bool pipsChecked_ = false;
};
