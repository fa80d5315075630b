/*
 * Fills two tables of callbacks so that the core and the online services can call each other
 * without including each other's headers. The StateHooks slots and the CloudBridge sink lead from
 * the core to the ads, social and cloud managers; the ServiceHooks slots lead back to the state
 * manager, the pop-ups and the helpers. Wallet data leaves through localWallet and returns through
 * applyCloudData, while the saved-game record has its own pair of slots that work on bytes.
 */
#include "core/ServiceWiring.h"

#include "core/CloudBridge.h"
#include "core/QMCore.h"
#include "core/QMHelper.h"
#include "core/StateHooks.h"
#include "core/StateManager.h"
#include "meta/AdsManager.h"
#include "meta/CloudAccountManager.h"
#include "meta/ServiceHooks.h"
#include "meta/SocialSdkStarter.h"
#include "save/SaveLoadData.h"
#include "ui/GlobalUI.h"

void WireServices() {
    auto& s = StateHooks::Get();
    // Here and in the slots below, a call made while the target is absent is dropped, not queued
    // for later.
    s.initAds = [] { if (AdsManager::instance) AdsManager::instance->InitAds(); };
    s.initSocial = [] { if (SocialSdkStarter::instance) SocialSdkStarter::instance->Init(); };
    s.requestRewardedVideo = [] { if (AdsManager::instance) AdsManager::instance->RequestRewardedVideo(); };
    s.setHintRewardCharge = [](bool on) { if (AdsManager::instance) AdsManager::instance->hintRewardCharge = on; };
    // A caller needs a number even without an ads manager, so 600 is returned in that case.
    s.hintRewardInterval = [] { return AdsManager::instance ? double(AdsManager::instance->hintRewardInterval) : 600.0; };
    s.initHintRewardTime = [](const eng::DateTime& t) { if (AdsManager::instance) AdsManager::instance->InitHintRewardTime(t); };
    s.setCurrencyTime = [](const eng::DateTime& t, int n) { if (AdsManager::instance) AdsManager::instance->SetCurrencyTime(t, n); };
    s.setAdsUpdateEnable = [](bool on) { if (AdsManager::instance) AdsManager::instance->SetAdsUpdateEnable(on); };
    s.dataInitWithCloud = [] { if (CloudAccountManager::instance) CloudAccountManager::instance->DataInitWithCloud(); };
    // The sink is a function held by CloudBridge, and this assignment replaces whatever it held.
    CloudBridge::UserDataSink() = [](const std::string& key, const nlohmann::json& value) {
        if (CloudAccountManager::instance) CloudAccountManager::instance->SaveUserData(key, value);
    };

    auto& h = ServiceHooks::Get();
    h.onHintReward = [](const eng::DateTime& t) { if (auto* st = QMCore::STATE()) st->OnHintReward(t); };
    h.onCurrencyTime = [](const eng::DateTime& t) { if (auto* st = QMCore::STATE()) st->OnCurrencyTime(t); };
    h.onCurrencyCount = [](int n) { if (auto* st = QMCore::STATE()) st->OnCurrencyCount(n); };
    h.getCoinCouponReward = [](int c, int k) { if (auto* st = QMCore::STATE()) st->GetCoinCouponReward(c, k); };
    h.localWallet = [] {
        // Without a user the snapshot goes back as it was constructed, so a caller cannot tell
        // that case from a wallet with nothing in it.
        WalletSnapshot w;
        if (auto* st = QMCore::STATE(); st && st->GetUser()) {
            const ValidateData& v = st->GetValidateData();
            w.coin = st->currentCoin();
            w.hintCoupon = st->currentHintCoupon();
            w.coinItems = v.PurchaseCoinItems;
            w.hintItems = v.PurchaseHintItems;
            w.promotionItems = v.PromotionItems;
        }
        return w;
    };
    h.localClearedStages = [] {
        auto* st = QMCore::STATE();
        return st ? st->GetSavedGameData().clearedStageData : std::vector<std::string>{};
    };
    h.applyCloudData = [](const WalletSnapshot& w, const std::vector<std::string>& stages) {
        auto* st = QMCore::STATE();
        UserData* user = st ? st->GetUser() : nullptr;
        if (!user) {
            eng::log::Warn("cloud data not applied: no state manager");
            return;
        }
        // Starts from a copy of the local record, so fields that the wallet does not carry keep
        // their values. The five below are overwritten, not merged: 50 coins here and 120 in the
        // cloud give 120, not 170.
        ValidateData v = user->validateData;
        v.coin = w.coin;
        v.hintCoupon = w.hintCoupon;
        v.PurchaseCoinItems = w.coinItems;
        v.PurchaseHintItems = w.hintItems;
        v.PromotionItems = w.promotionItems;
        // The record is stored first; the calls that follow work on the user after the cloud
        // values are in.
        user->SaveValidateDataFromDB(v);
        st->SaveClearedStageFromDB(stages);
        user->RestoreDividePurchasedItems();
        user->LordCoinCoupon();
        // The slot may be unset, and calling an empty function would throw. The amount is read
        // from the user after the reload, not from the wallet.
        if (StateHooks::Get().updateCoinAmount) StateHooks::Get().updateCoinAmount(user->currentCoin);
    };
    h.cloudSavedData = [] {
        // With no user, a default record is serialised, so the caller still receives bytes.
        CloudSavedData data;
        if (auto* st = QMCore::STATE(); st && st->GetUser()) {
            data.playingData = st->GetPlayingData();
            data.validateData = st->GetValidateData();
        }
        return SaveLoadData::SerializeCloudData(data);
    };
    h.loadCloudSavedData = [](const std::vector<std::uint8_t>& bytes, bool apply) {
        // Decoded before the state is touched, so unreadable bytes change nothing and return
        // false.
        auto data = SaveLoadData::DeserializeCloudData(bytes);
        if (!data) {
            eng::log::Warn("the saved-game slot does not hold a readable record; progress kept");
            return false;
        }
        // With apply false this is only a test of whether the bytes can be read. Only the playing
        // data is taken over; the validate data in the record is left unused here.
        if (apply)
            if (auto* st = QMCore::STATE()) st->SetPlayingData(data->playingData);
        return true;
    };
    h.openMessagePopup = [](const std::string& key) {
        if (GlobalUI* ui = GlobalUI::instance.get()) ui->OpenPopUp(EPopUpType::MessagePopup, key);
    };
    h.totalDaysFromYear = [](const eng::DateTime& d, int y) { return QMHelper::GetTotalDaysFromYear(d, y); };
}
