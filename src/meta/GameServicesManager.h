// The game-services account: sign-in of the platform user, which the title
// waits for, the score stubs, and the saved-game slot "<player id>_CloudData"
// holding the progress and wallet records. The slot's answers leave short
// words in QMCore::errMsg.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "services/GameServicesClient.h"

class GameServicesManager : public eng::Component {
    ENG_COMPONENT(GameServicesManager)
public:
    static GameServicesManager* instance;

    static constexpr const char* kSlotSuffix = "_CloudData";
    // The slot routines' sign-in: this many tries, this far apart, then they give up.
    static constexpr int kSignInTries = 5;
    static constexpr float kSignInRetrySeconds = 2;

    bool onCloudSaved = false;
    bool onCloudLoaded = false;
    bool bSuccess = false;

    void InitializeGameServices();
    void LoginGameServices();
    void LoginCallBackGameServices(bool result);
    bool bLogin() const { return bLogin_; }
    void SetLogin(bool on) { bLogin_ = on; }
    bool LoginState() const { return bLogin_; }
    void LogoutGameServices();

    void ShowLeaderBoard() {}
    void ShowAchievement() {}
    void SaveBestScore(int score);
    void SaveAchievementLevel3(float score);
    void SaveScoreCallBack(bool result) { bSuccess = result; }

    // Timed routines; the caller (the state manager) starts them on itself.
    eng::Routine AndroidCloudSave();
    eng::Routine AndroidCloudLoad();
    void OpenSaveLoadGame(const std::string& fileName, bool saved);
    void OnSavedGameOpenedToSave(const svc::Result<svc::SlotMetadata>& opened);
    void SaveGame(const svc::SlotMetadata& slot, std::vector<std::uint8_t> bytes, double playedSeconds);
    void OnSavedGameWritten(const svc::Result<svc::SlotMetadata>& written);
    void OnSavedGameOpenedToRead(const svc::Result<svc::SlotMetadata>& opened);
    void LoadGameData(const svc::SlotMetadata& slot);
    void OnSavedGameDataRead(const svc::Result<std::vector<std::uint8_t>>& read);

    void OnCreate() override;
    void OnDestroy() override;

private:
    // Tries to sign in; false after the last try failed.
    eng::Routine SignInLoop(bool* signedIn);
    std::string SlotName();
    bool bLogin_ = false;
    bool signingIn_ = false;
};
