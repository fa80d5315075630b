// The title screen: loads the HUD scene while the bar climbs, signs in to
// the game services (at most waitTimer seconds), shows the terms until they
// are accepted, compares a signed-in cloud account's data or offers the
// account pop-up, then starts the lobby music and shows the start button.
#pragma once
#include <string>
#include <vector>

#include "core/LoadingBarView.h"

class TitleUI : public eng::Component, public LoadingBarView {
    ENG_COMPONENT(TitleUI)
public:
    static eng::Ref<TitleUI> instacne;
    eng::Ref<eng::Object> uiLoadingBar, uiLoadingText, objLoadingHandle;
    std::string hudSceneName = "HUDNew";
    std::string nextSceneName = "MainMenu";
    eng::Ref<eng::Object> objStartBtn;
    eng::Ref<eng::Object> objSideMenuPanel;
    std::vector<eng::Ref<eng::Object>> uiLogo;
    std::vector<eng::Ref<eng::Object>> objLogo;  // Korean, other languages, Japanese
    float waitTimer = 10;
    float tempWaitTimer = 10;
    eng::Ref<eng::Object> uiSyncCircle;
    bool IsTitleInit = false;
    // The title's own limit on the cloud comparison, so it never waits forever.
    float compareWaitLimit = 10;

    float barValue = 0;
    float syncFill = 0;
    std::string loadingText;

    void Fields(eng::FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnFirstFrame() override;
    EGameFlow LoadingBarFlow() const override { return EGameFlow::Title; }
    void SetLoadingBar(float process) override;
    void SetLoadingText(const std::string& text) override;
    void SetLoadingHandle(bool set) override;
    void StartTitleMenu();
    void ClickGameStart();

private:
    eng::Routine LoadRoutine();
    eng::Routine SignInRoutine();
    eng::Routine AccountRoutine();
    void SetSyncFill(float fill);
};
