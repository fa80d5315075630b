// The game's state: flow, the room being played, the wallet, progress with
// the resumable stage save, reward timers, the first-run record and the
// costumes. Every change that must persist is written at once.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "core/ManagerBase.h"
#include "core/UserData.h"
#include "save/CostumeSetData.h"
#include "save/HalvTimeRecord.h"
#include "save/PlayingData.h"
#include "save/VolatileData.h"

class Stage;

class StateManager : public ManagerBase {
    ENG_COMPONENT(StateManager)
public:
    EGameFlow currentFlow = EGameFlow::Title;
    std::unique_ptr<UserData> user;
    PlayingData savedPlayData;
    HalvTimeRecord timeRecordData;
    volatileData volatileRecord;
    CostumeSetData cosData;
    bool LoadSavedData = false;
    bool StageLoadComplete = false;
    bool DlcNotSavaCheck = false;
    std::string prevSceneName;

    void Init() override;
    void OnCreate() override { Init(); }

    // Flow and room.
    EGameFlow GetCurrentGameFlow() const { return currentFlow; }
    void SetGameFlow(EGameFlow flow) { currentFlow = flow; }
    bool IsGoingToStage(EGameFlow flow) const;
    bool IsGoingToLobby(EGameFlow flow) const;
    void SetCurrentStage(eng::Component* stage) { currentStage_ = eng::Ref<eng::Component>(stage); }
    template <class S = Stage> S* GetCurrentStage() const { return static_cast<S*>(currentStage_.get()); }
    UserData* GetUser() const { return user.get(); }
    Inventory& userInven() { return user->inven; }
    OptionData& userOption() { return user->option; }
    EGameLanuage GetGameLanuage() const { return user ? user->option.currentLanguage : EGameLanuage::Korean; }

    // The stage save; each writes the progress file.
    void SaveStage(const std::string& key);
    void ClearStageData();
    void SaveInteraction(const std::string& interactionName);
    void SaveMiniGame(const std::string& miniGameName);
    void SaveBGM(const std::string& clip, const std::string& mixer, float volume);
    void SaveBGMOff();
    void SaveLoopEffect(const std::string& source, const std::string& clip, const std::string& mixer, float volume);
    void SaveLoopEffectOff(const std::string& source, bool all);
    void SaveToLocalStageData();
    void SaveStageClear(const std::string& key);
    void SaveStageClearSignal();
    void SaveClearedStageFromDB(const std::vector<std::string>& list);
    bool IsSavedStage(const std::string& key) const;
    bool IsClearedStage() const { return savedPlayData.savedStageData.IsClear; }
    bool IsClearedStage(const std::string& stageName) const { return IsAlreadyClear(stageName); }
    bool IsAlreadyClear(const std::string& key) const;
    SavedStageData& GetSavedStageData() { return savedPlayData.savedStageData; }
    SavedGameData& GetSavedGameData() { return savedPlayData.savedGameData; }
    PlayingData& GetPlayingData() { return savedPlayData; }
    void SetStageLoad() { LoadSavedData = true; StageLoadComplete = false; }
    void SetStageUnLoad() { LoadSavedData = false; StageLoadComplete = true; }

    // Coins and hint coupons.
    int currentCoin() const { return user->currentCoin; }
    int currentHintCoupon() const { return user->currentHintCoupon; }
    void SetCurrentCoin(int v) { user->currentCoin = v; }
    void SetCurrentHintCoupon(int v) { user->currentHintCoupon = v; }
    void GetCoinCouponReward(int coin, int coupon);
    void ConsumeCoinCouponReward(int coin, int coupon);
    bool IsCanBuyByCoin(int coin) const { return user->currentCoin >= coin; }
    bool IsCanBuyByCoupon(int coupon) const { return user->currentHintCoupon >= coupon; }

    // Reward timers; each writes the time record.
    void OnHintReward(const eng::DateTime& time);
    void OnCurrencyTime(const eng::DateTime& time);
    void OnCurrencyCount(int count);
    int currencyCount() const { return timeRecordData.rewardCount; }
    HalvTimeRecord& GetTimeRecord() { return timeRecordData; }

    // Whole records.
    // In memory only (the saved-game slot's load); the trail gets "savePlay ".
    void SetPlayingData(const PlayingData& data);
    void SetValidateData(const ValidateData& data) { user->validateData = data; }
    ValidateData& GetValidateData() { return user->validateData; }
    void ReloadData();
    void RenewalSaveData();

    // Options, terms, costumes.
    void SaveOptionData() { user->SaveOptionData(); }
    bool AppServiceCheck() const { return volatileRecord.serviceCheck; }
    void SetVolatileServicePass(bool set);
    void ClearCoustumeData() { cosData.ClearVirtualData(); }
    void SetCoustumeData(const std::string& name, const std::string& costume) { cosData.SetCoustumeData(name, costume); }
    // "Default" for a key missing from the table.
    std::string GetCoustumeName(const std::string& name) const;
    void SaveCostumeData();

    // The saved-game slot routines, run on this manager; no flow of the game starts them.
    void CloudSaveGame();
    void CloudLoadGame();

    // Launch.
    void SyncInit();
    void SyncData();

private:
    void WriteProgress();
    void AfterCounterChange();
    eng::Ref<eng::Component> currentStage_;
};
