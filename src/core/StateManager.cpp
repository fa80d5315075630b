/*
 * Holds the running game's state in memory and writes it through SaveLoadData as it changes. Init
 * first points the save layer at its folder, settings and clock, then loads each record; SyncData
 * later applies the options and reward timers to the sound, graphics and hook slots. Stage and
 * progress setters edit savedPlayData and pass through WriteProgress, while coin and coupon
 * changes pass through AfterCounterChange, which also tells the HUD and the cloud. While
 * DlcNotSavaCheck is set, interactions, mini-games and sounds are not recorded.
 */
#include "core/StateManager.h"

#include <algorithm>

#include "core/CloudBridge.h"
#include "core/QMCore.h"
#include "core/QMHelper.h"
#include "core/SoundManager.h"
#include "core/StateHooks.h"
#include "meta/GameServicesManager.h"
#include "save/SaveLoadData.h"

ENG_REGISTER_COMPONENT(StateManager, ManagerBase);

namespace {
// The save files live in the data folder and use the cipher settings.
void ConfigureSaves(StateManager& self) {
    // These are static settings of the save layer, so they must be in place before the first load
    // in Init, including the loads made by the UserData constructor.
    eng::World& w = self.world();
    SaveLoadData::persistentDataPath = w.platform().DataFolder().string();
    SaveLoadData::cryptoKey = w.settings().GetString("saveCryptoKey");
    SaveLoadData::cryptoIV = w.settings().GetString("saveCryptoIV");
    // The present library name is passed as the default, so a missing setting leaves it unchanged.
    SaveLoadData::libraryName = w.settings().GetString("saveLibraryName", SaveLoadData::libraryName);
    // The platform is looked up on each call rather than captured, so the clock holds no reference
    // to a world that may have ended.
    SaveLoadData::now = [](eng::DateKind k) {
        auto& p = eng::World::Current().platform();
        return k == eng::DateKind::Utc ? p.UtcNow() : p.LocalNow();
    };
    // The callback sits in a static slot and can outlive this manager. It therefore holds a Ref
    // and tests it before calling ReloadData.
    eng::Ref<StateManager> ref(&self);
    SaveLoadData::onDataReset = [ref] {
        if (ref) ref->ReloadData();
    };
    PlayingData::cloudSaveUserData = [](std::string_view key, const std::vector<std::string>& list) {
        CloudBridge::SaveUserData(std::string(key), list);
    };
}
}  // namespace

// The order matters: saves are configured before anything is read, and each CheckPrev step runs
// before the load of the record it concerns. IsReady is set only after all the records are in
// memory.
void StateManager::Init() {
    ConfigureSaves(*this);
    currentFlow = EGameFlow::Title;
    volatileRecord = SaveLoadData::CheckSystemFirstRun();
    user = std::make_unique<UserData>();
    SaveLoadData::CheckPrevTimeRecord();
    timeRecordData = SaveLoadData::LoadTimeRecord();
    SaveLoadData::CheckPrevData();
    savedPlayData = SaveLoadData::LoadData();
    eng::log::Info("progress read: {} cleared stages", savedPlayData.savedGameData.clearedStageData.size());
    for (const std::string& key : savedPlayData.savedGameData.clearedStageData) eng::log::Info("cleared stage {}", key);
    cosData = SaveLoadData::LoadCostumeData();
    cosData.MakeCostumeData();
    IsReady = true;
    prevSceneName.clear();
}

// A mini-game counts as part of the stage, so going from MiniGame back to Stage gives false, while
// going from Title to Stage gives true.
bool StateManager::IsGoingToStage(EGameFlow flow) const {
    return flow == EGameFlow::Stage && currentFlow != EGameFlow::Stage && currentFlow != EGameFlow::MiniGame;
}

// True when leaving Stage or MiniGame for any flow other than those two. The target need not be
// the lobby itself: Stage to Title also gives true.
bool StateManager::IsGoingToLobby(EGameFlow flow) const {
    return (currentFlow == EGameFlow::Stage || currentFlow == EGameFlow::MiniGame) && flow != EGameFlow::Stage &&
           flow != EGameFlow::MiniGame;
}

void StateManager::WriteProgress() { SaveLoadData::SaveData(savedPlayData); }

void StateManager::SaveStage(const std::string& key) {
    savedPlayData.SaveStageName(key);
    WriteProgress();
}

void StateManager::ClearStageData() {
    savedPlayData.ClearStageData();
    WriteProgress();
}

void StateManager::SaveInteraction(const std::string& interactionName) {
    if (DlcNotSavaCheck) return;  // a gallery stage records nothing
    savedPlayData.SaveStageInteraction(interactionName);
    WriteProgress();
}

void StateManager::SaveMiniGame(const std::string& miniGameName) {
    if (DlcNotSavaCheck) return;  // a gallery stage records nothing, its music neither
    savedPlayData.SaveStageMiniGame(miniGameName);
    WriteProgress();
}

// There is one music record, so a new track overwrites the last one.
void StateManager::SaveBGM(const std::string& clip, const std::string& mixer, float volume) {
    if (DlcNotSavaCheck) return;  // a gallery stage records nothing, its music neither
    auto& b = savedPlayData.savedStageData.savedBgm;
    b.on = true;
    b.audioClip = clip;
    b.audioMixer = mixer;
    b.volume = volume;
    WriteProgress();
}

// Only the flag is cleared; the clip, mixer and volume stay in the record.
void StateManager::SaveBGMOff() {
    if (DlcNotSavaCheck) return;  // a gallery stage records nothing, its music neither
    savedPlayData.savedStageData.savedBgm.on = false;
    WriteProgress();
}

// Loops are kept as a list, unlike the music, because several sources can sound at once. The
// source name is the key by which SaveLoopEffectOff finds the entry again.
void StateManager::SaveLoopEffect(const std::string& source, const std::string& clip, const std::string& mixer, float volume) {
    if (DlcNotSavaCheck) return;  // a gallery stage records nothing, its music neither
    SavedSoundPack p;
    p.on = true;
    p.sourceName = source;
    p.audioClip = clip;
    p.audioMixer = mixer;
    p.volume = volume;
    savedPlayData.savedStageData.savedLoopEffect.push_back(p);
    WriteProgress();
}

void StateManager::SaveLoopEffectOff(const std::string& source, bool all) {
    if (DlcNotSavaCheck) return;  // a gallery stage records nothing, its music neither
    auto& list = savedPlayData.savedStageData.savedLoopEffect;
    // With all set, the source name is ignored. Otherwise the first entry with that name is
    // removed, and an unknown name leaves the list as it was.
    if (all) {
        list.clear();
    } else {
        auto it = std::find_if(list.begin(), list.end(), [&](const SavedSoundPack& p) { return p.sourceName == source; });
        if (it != list.end()) list.erase(it);
    }
    WriteProgress();
}

void StateManager::SaveToLocalStageData() { WriteProgress(); }

void StateManager::SaveStageClear(const std::string& key) {
    // The reward test must come before SaveGameData is given the key, so that it sees the cleared
    // list as it was. A first clear pays 200 coins and 1 coupon; a repeated clear, or a key with
    // "TimeLine" anywhere in it, pays nothing.
    if (!IsAlreadyClear(key) && key.find("TimeLine") == std::string::npos) GetCoinCouponReward(200, 1);
    savedPlayData.SaveGameData(key);
    WriteProgress();
}

void StateManager::SaveStageClearSignal() {
    savedPlayData.savedStageData.IsClear = true;
    WriteProgress();
}

void StateManager::SaveClearedStageFromDB(const std::vector<std::string>& list) {
    // The given list replaces the local one and is not merged, so a stage missing from it no
    // longer counts as cleared.
    savedPlayData.savedGameData.clearedStageData = list;
    WriteProgress();
}

bool StateManager::IsSavedStage(const std::string& key) const {
    const auto& s = savedPlayData.savedStageData;
    // A stage can be resumed only if a current stage is recorded, its key matches and it is not
    // marked clear. The first test also guards the dereference.
    return s.currentStage && *s.currentStage == key && !s.IsClear;
}

bool StateManager::IsAlreadyClear(const std::string& key) const {
    const auto& list = savedPlayData.savedGameData.clearedStageData;
    return std::find(list.begin(), list.end(), key) != list.end();
}

// Shared tail of both counter changes. FixCoinCoupon must run before SaveValidateData, since it
// copies the live counters into the wallet record that gets written; in the other order the old
// amounts would be stored.
void StateManager::AfterCounterChange() {
    if (StateHooks::Get().updateCoinAmount) StateHooks::Get().updateCoinAmount(user->currentCoin);
    user->FixCoinCoupon();
    user->SaveValidateData();
    CloudBridge::SaveUserData("coin", user->currentCoin);
    CloudBridge::SaveUserData("hintcoupon", user->currentHintCoupon);
}

void StateManager::GetCoinCouponReward(int coin, int coupon) {
    user->currentCoin += coin;
    user->currentHintCoupon += coupon;
    AfterCounterChange();
}

// Each counter stops at zero, so spending 80 from 50 coins leaves 0 and is not refused. Callers
// test IsCanBuyByCoin or IsCanBuyByCoupon first if the price must be covered.
void StateManager::ConsumeCoinCouponReward(int coin, int coupon) {
    user->currentCoin = std::max(0, user->currentCoin - coin);
    user->currentHintCoupon = std::max(0, user->currentHintCoupon - coupon);
    AfterCounterChange();
}

// Clearing hintCharge starts the wait; SyncData measures it from this time at a later launch.
void StateManager::OnHintReward(const eng::DateTime& time) {
    timeRecordData.hintRewardTime = time;
    timeRecordData.hintCharge = false;
    SaveLoadData::SaveTimeRecord(timeRecordData);
}

void StateManager::OnCurrencyTime(const eng::DateTime& time) {
    timeRecordData.currencyTime = time;
    SaveLoadData::SaveTimeRecord(timeRecordData);
}

void StateManager::OnCurrencyCount(int count) {
    timeRecordData.rewardCount = count;
    eng::log::Info("rewarded videos left today: {}", count);
    SaveLoadData::SaveTimeRecord(timeRecordData);
}

void StateManager::SetPlayingData(const PlayingData& data) {
    savedPlayData = data;
    QMCore::errMsg += "savePlay ";
}

void StateManager::CloudSaveGame() {
    if (GameServicesManager* g = GameServicesManager::instance) StartRoutine(g->AndroidCloudSave());
}

void StateManager::CloudLoadGame() {
    if (GameServicesManager* g = GameServicesManager::instance) StartRoutine(g->AndroidCloudLoad());
}

// Runs when the save layer reports a data reset. It needs user to exist, and rereads the options
// and progress but not the coin counters. Setting IsClear makes IsSavedStage false for every key,
// so no room is offered for resuming; the flag reaches the file only with the next progress write.
void StateManager::ReloadData() {
    user->option = SaveLoadData::LoadOption();
    savedPlayData = SaveLoadData::LoadData();
    savedPlayData.savedStageData.IsClear = true;
    if (StateHooks::Get().dataInitWithCloud) StateHooks::Get().dataInitWithCloud();
}

// Like ReloadData, but leaves the options alone and does not call the cloud hook.
void StateManager::RenewalSaveData() {
    savedPlayData = SaveLoadData::LoadData();
    savedPlayData.savedStageData.IsClear = true;
}

void StateManager::SetVolatileServicePass(bool set) {
    volatileRecord.serviceCheck = set;
    SaveLoadData::SaveVolatileData(volatileRecord);
}

std::string StateManager::GetCoustumeName(const std::string& name) const {
    return cosData.GetCoustumeName(name).value_or("Default");
}

void StateManager::SaveCostumeData() { SaveLoadData::SaveCostumeData(cosData); }

// The timers are settled and handed to the hooks before the first rewarded video is requested.
void StateManager::SyncInit() {
    SyncData();
    if (StateHooks::Get().requestRewardedVideo) StateHooks::Get().requestRewardedVideo();
}

// Needs user from Init. Elapsed times are measured up to the start of the run, not to the moment
// of this call.
void StateManager::SyncData() {
    auto& hooks = StateHooks::Get();
    if (SoundManager* sound = QMCore::SOUND()) {
        sound->IsBGMOn = user->option.bgmOn;
        sound->IsEffectOn = user->option.sfxOn;
    }
    QMHelper::ChangeGraphicSetting(user->option.currentGraphic);
    // A reference, so the edits below land in timeRecordData itself and are written once at the
    // end.
    HalvTimeRecord& r = timeRecordData;
    // Zero marks a record never set up: it gets the login times, a full count of 10 rewards and a
    // charged hint. The login times are set first because currencyTime copies one of them.
    if (r.zeroCheck == 0) {
        r.zeroCheck = 1;
        r.loginUtcTime = user->startUtcTIme;
        r.loginLocalTime = user->startLocalTIme;
        r.rewardCount = 10;
        r.currencyTime = r.loginLocalTime;
        r.hintCharge = true;
        if (hooks.setHintRewardCharge) hooks.setHintRewardCharge(true);
        if (hooks.setCurrencyTime) hooks.setCurrencyTime(r.currencyTime, 10);
    } else {
        if (!r.hintCharge) {
            double elapsed = user->startUtcTIme.SecondsSince(r.hintRewardTime);
            double interval = hooks.hintRewardInterval ? hooks.hintRewardInterval() : 600.0;
            // With the fallback interval of 600 seconds, a hint taken 601 seconds before the start
            // is charged again. At exactly 600 it is not, and the hook gets the stored time to go
            // on counting from.
            if (elapsed > interval) {
                r.hintCharge = true;
                if (hooks.setHintRewardCharge) hooks.setHintRewardCharge(true);
            } else if (hooks.initHintRewardTime) {
                hooks.initHintRewardTime(r.hintRewardTime);
            }
        }
        // The count refills only on a later local day: 3 left becomes 10 the day after
        // currencyTime but stays 3 on the same day, or if the clock was set back. A full count of
        // 10 skips this, so its currencyTime is left alone.
        if (r.rewardCount <= 9 && QMHelper::GetTotalDaysFromYear(user->startLocalTIme, 2019) >
                                      QMHelper::GetTotalDaysFromYear(r.currencyTime, 2019)) {
            r.rewardCount = 10;
            r.currencyTime = user->startLocalTIme;
        }
        if (hooks.setCurrencyTime) hooks.setCurrencyTime(r.currencyTime, r.rewardCount);
    }
    if (hooks.setAdsUpdateEnable) hooks.setAdsUpdateEnable(true);
    SaveLoadData::SaveTimeRecord(r);
}
