// The game-services account: sign-in of the platform user, which the title
// waits for, and the saved-game slot routines.
#pragma once
#include "engine/Engine.h"

class GameServicesManager : public eng::Component {
    ENG_COMPONENT(GameServicesManager)
public:
    static GameServicesManager* instance;

    static constexpr const char* kSlotSuffix = "_CloudData";

    void InitializeGameServices();
    void LoginGameServices();
    bool bLogin() const { return bLogin_; }

    // Timed routines for the saved-game slot "<player id>_CloudData"; the
    // caller starts them on itself.
    eng::Routine AndroidCloudSave();
    eng::Routine AndroidCloudLoad();

    void OnCreate() override;
    void OnDestroy() override;

private:
    bool bLogin_ = false;
    bool signingIn_ = false;
};
