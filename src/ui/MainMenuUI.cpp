#include "ui/MainMenuUI.h"

#include "core/QMCore.h"
#include "core/SceneLoadManager.h"
#include "core/SoundManager.h"
#include "core/StateManager.h"
#include "meta/CloudAccountManager.h"
#include "ui/GameUIArt.h"
#include "ui/GameUIHooks.h"
#include "ui/GlobalUI.h"
#include "ui/ShellText.h"

ENG_REGISTER_COMPONENT(MainMenuUI, eng::Component)
    .Method("ClickChangeScene", &MainMenuUI::ClickChangeScene)
    .Method("ClickLinkBtn", &MainMenuUI::ClickLinkBtn)
    .Method("ClickReview", &MainMenuUI::ClickReview)
    .Method("HelpCenterBtnClick", &MainMenuUI::HelpCenterBtnClick)
    .Method("AccountBtnClick", &MainMenuUI::AccountBtnClick)
    .Method("RaiseCoin", &MainMenuUI::RaiseCoin)
    .Method("RaiseCoupon", &MainMenuUI::RaiseCoupon);

void MainMenuUI::Fields(eng::FieldVisitor& v) {
    v("testCoinCount", testCoinCount);
    v("testCouponCount", testCouponCount);
    v("checkInterval", checkInterval);
    v("addCoinInterval", addCoinInterval);
    v("addCoupunInterval", addCoupunInterval);
    v("maxCount", maxCount);
    v("IsTestMode", IsTestMode);
    v("uiBGMName", uiBGMName);
    v("uiLogo", uiLogo);
    v("objLogo", objLogo);
}

void MainMenuUI::OnCreate() {
    if (world().settings().GetBool("mainMenuTestMode", false)) IsTestMode = true;
    GameUIHooks::SetGameUI(EGameFlow::MainMenu);
    ShowLogo();
}

void MainMenuUI::OnEnable() { ShowBgmName(); }

void MainMenuUI::ShowLogo() {
    const int logo = ShellText::LogoIndex(ShellText::Language());
    for (size_t i = 0; i < objLogo.size(); ++i)
        if (objLogo[i]) objLogo[i]->SetActive(static_cast<int>(i) == logo);
}

void MainMenuUI::ShowBgmName() {
    SoundManager* sound = QMCore::instance ? QMCore::SOUND() : nullptr;
    if (!sound) return;
    bgmLabel = sound->lobbyBgmName;
    GameUIArt::SetText(uiBGMName.get(), bgmLabel);
}

void MainMenuUI::OnPhysicsStep() {
    if (SoundManager* sound = QMCore::instance ? QMCore::SOUND() : nullptr) sound->UpdateLobbyBgmText();
    ShowBgmName();
    ShowLogo();
    const float dt = world().time().fixedDeltaTime;
    auto decay = [&](int& count, float& interval) {
        if (count <= 0) return;
        interval += dt;
        if (interval > checkInterval) {
            count = 0;
            interval = 0;
        }
    };
    decay(testCoinCount, addCoinInterval);
    decay(testCouponCount, addCoupunInterval);
}

void MainMenuUI::ClickChangeScene(const std::string& scene) {
    EGameFlow flow;
    if (scene == "StageSelect") flow = EGameFlow::StageSelect;
    else if (scene == "Shop") flow = EGameFlow::Shop;
    else if (scene == "Gallery") flow = EGameFlow::Gallery;
    else return;
    if (auto* loader = QMCore::Get<SceneLoadManager>()) loader->SceneLoadNormal(scene, flow, ESceneFadeType::FadeInOut);
}

bool MainMenuUI::OpenSettingURL(const char* key) { return GameUIArt::OpenSettingPage(key, "main menu"); }

void MainMenuUI::ClickLinkBtn() {
    OpenSettingURL(ShellText::Language() == EGameLanuage::Korean ? "communityPageUrl" : "socialPageUrl");
}

void MainMenuUI::ClickReview() { OpenSettingURL("storeReviewUrl"); }

void MainMenuUI::HelpCenterBtnClick() {
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->OpenPopUp(EPopUpType::HelpCenter);
}

void MainMenuUI::AccountBtnClick() {
    GlobalUI* ui = GlobalUI::instance.get();
    if (!ui) return;
    CloudAccountManager* cloud = CloudAccountManager::instance;
    ui->OpenPopUp(cloud && cloud->HasAuthUser() ? EPopUpType::AccountCheckPop : EPopUpType::AccountPop);
}

namespace {
// Counts one quick tap; the tap that takes the count past `max` pays.
bool CountTap(int& count, float& interval, int max) {
    interval = 0;
    if (++count <= max) return false;
    count = 0;
    interval = 0;
    return true;
}
}  // namespace

void MainMenuUI::RaiseCoin() {
    if (!IsTestMode) return;
    if (CountTap(testCoinCount, addCoinInterval, maxCount))
        if (StateManager* s = QMCore::STATE()) s->GetCoinCouponReward(5000, 0);
}

void MainMenuUI::RaiseCoupon() {
    if (!IsTestMode) return;
    if (CountTap(testCouponCount, addCoupunInterval, maxCount))
        if (StateManager* s = QMCore::STATE()) s->GetCoinCouponReward(0, 30);
}
