// Calls from the online-service managers into the core, the HUD and the
// pop-up layer, filled by the core once those exist. An empty slot is a
// no-op that logs its name once and gives a default value.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/DateTime.h"
#include "meta/MetaTypes.h"

struct ServiceHooks {
    // StateManager.OnHintReward: store the cool-down start (UTC) in the time record and write it.
    std::function<void(const eng::DateTime&)> onHintReward;
    // StateManager.OnCurrencyTime: store the day of the daily count in the time record and write it.
    std::function<void(const eng::DateTime&)> onCurrencyTime;
    // StateManager.OnCurrencyCount: store the videos left today in the time record and write it.
    std::function<void(int count)> onCurrencyCount;
    // StateManager.GetCoinCouponReward: add coins and hint coupons, write the wallet, mirror to the cloud.
    std::function<void(int coins, int coupons)> getCoinCouponReward;
    // UserData's wallet record (coins, coupons, bought codes, unlocked hints, promotions), for the cloud comparison.
    std::function<WalletSnapshot()> localWallet;
    // StateManager.GetPlayingData's cleared-stage list, for the cloud comparison and DataInitWithCloud.
    std::function<std::vector<std::string>()> localClearedStages;
    // The cloud-to-local choice: the wallet record becomes `wallet` and is written
    // (UserData.SaveValidateDataFromDB), the cleared stages become `stages` and are
    // written (StateManager.SaveClearedStageFromDB), the owned lists, coins and
    // coupons follow the new wallet, and the HUD's coin label when it exists.
    std::function<void(const WalletSnapshot& wallet, const std::vector<std::string>& stages)> applyCloudData;
    // The object graph of a CloudSavedData holding the progress and wallet records, for the saved-game slot.
    std::function<std::vector<std::uint8_t>()> cloudSavedData;
    // Reads a CloudSavedData object graph from the slot: whether it is sound and,
    // with `apply`, hands its progress to StateManager.SetPlayingData.
    std::function<bool(const std::vector<std::uint8_t>&, bool apply)> loadCloudSavedData;
    // GameUI.UpdateHintRewardText (text, charged), only while the HUD exists.
    std::function<void(const std::string& text, bool charged)> updateHintRewardText;
    // GameUI.SetADLoad: the HUD's loaded or not-loaded look of the video button, only while the HUD exists.
    std::function<void(bool loaded)> setADLoad;
    // GameUI.AdBtnAnimationStart: restarts the HUD video button's animation, only while the HUD exists.
    std::function<void()> adBtnAnimationStart;
    // GlobalUI.OpenPopUp(MessagePopup 20, key): the message pop-up with a UI-text key ("AdsProblem").
    std::function<void(const std::string& textKey)> openMessagePopup;
    // QMHelper.GetTotalDaysFromYear: the day number of a date, 1 January of fromYear being day 1.
    // Empty, the managers count true days themselves (TrueDayNumber).
    std::function<int(const eng::DateTime& date, int fromYear)> totalDaysFromYear;

    static ServiceHooks& Get();
    // Empties every slot (tests, and a core that goes away).
    static void Reset();
    // Logs once per slot name that the slot is not connected.
    static void Unconnected(std::string_view slot);
};

// Calls a slot, or logs once and gives R{} when it is empty.
template <class R = void, class F, class... A> R CallHook(const F& slot, std::string_view name, A&&... args) {
    if (slot) return slot(std::forward<A>(args)...);
    ServiceHooks::Unconnected(name);
    if constexpr (!std::is_void_v<R>) return R{};
}

// Days since 1 January of fromYear, that day being 1: 2019-12-31 is 365 and
// 2020-12-31 is 731 from 2019, and every new day counts one more.
int TrueDayNumber(const eng::DateTime& date, int fromYear);
// The hook's day number, or TrueDayNumber when the core has not set it.
int DayNumberFrom(const eng::DateTime& date, int fromYear);
