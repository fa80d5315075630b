// The main menu (the lobby): the logo of the player's language, the lobby
// music's name, the way to the stage selection, shop and gallery, the
// account, help and web pages, and the two quick-tap test targets.
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"

class MainMenuUI : public eng::Component {
    ENG_COMPONENT(MainMenuUI)
public:
    int testCoinCount = 0, testCouponCount = 0;
    float checkInterval = 0.5f;
    float addCoinInterval = 0, addCoupunInterval = 0;
    int maxCount = 30;
    // Off unless the scene or the setting "mainMenuTestMode" turns it on.
    bool IsTestMode = false;
    eng::Ref<eng::Object> uiBGMName;
    std::vector<eng::Ref<eng::Object>> uiLogo;
    std::vector<eng::Ref<eng::Object>> objLogo;  // Korean, other languages, Japanese
    std::string bgmLabel;

    void Fields(eng::FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnPhysicsStep() override;
    void ClickChangeScene(const std::string& scene);
    void ClickLinkBtn();
    void ClickReview();
    void HelpCenterBtnClick();
    void AccountBtnClick();
    void RaiseCoin();
    void RaiseCoupon();

private:
    void ShowLogo();
    void ShowBgmName();
    bool OpenSettingURL(const char* key);
};
