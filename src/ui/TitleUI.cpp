/*
 * Runs the title's start-up as one chain of routines. LoadRoutine waits for the HUD scene and the
 * loading bar, then awaits SignInRoutine, which itself awaits AccountRoutine before control
 * returns for the music and the start button. IsTitleInit is cleared on creation and set at the
 * end of the account step, and the menu waits for it. Pop-ups report back through flags on
 * GlobalUI that the routines poll each frame. Time limits bound the sign-in and the cloud
 * comparison, but not the player's answer to a pop-up.
 */
#include "ui/TitleUI.h"

#include "core/QMCore.h"
#include "core/SceneLoadManager.h"
#include "core/SoundManager.h"
#include "core/StateManager.h"
#include "meta/CloudAccountManager.h"
#include "meta/GameServicesManager.h"
#include "engine/ui/Image.h"
#include "ui/GameUIArt.h"
#include "ui/GlobalUI.h"
#include "ui/ShellText.h"
#include "ui/UiAdapters.h"

ENG_REGISTER_COMPONENT(TitleUI, eng::Component)
    .Method("ClickGameStart", &TitleUI::ClickGameStart)
    .Method("StartTitleMenu", &TitleUI::StartTitleMenu);

eng::Ref<TitleUI> TitleUI::instacne;

void TitleUI::Fields(eng::FieldVisitor& v) {
    v("uiLoadingBar", uiLoadingBar);
    v("uiLoadingText", uiLoadingText);
    v("objLoadingHandle", objLoadingHandle);
    v("hudSceneName", hudSceneName);
    v("nextSceneName", nextSceneName);
    v("objStartBtn", objStartBtn);
    v("objSideMenuPanel", objSideMenuPanel);
    v("uiLogo", uiLogo);
    v("objLogo", objLogo);
    v("waitTimer", waitTimer);
    v("tempWaitTimer", tempWaitTimer);
    v("uiSyncCircle", uiSyncCircle);
    v("compareWaitLimit", compareWaitLimit);
}

void TitleUI::OnCreate() {
    // The first instance keeps the static reference; a second one leaves it alone.
    if (!instacne) instacne = eng::Ref<TitleUI>(this);
    IsTitleInit = false;
    const int logo = ShellText::LogoIndex(ShellText::Language());
    // Shows the one logo whose position equals the index and hides the others; an index outside
    // the list hides them all.
    for (size_t i = 0; i < objLogo.size(); ++i)
        if (objLogo[i]) objLogo[i]->SetActive(static_cast<int>(i) == logo);
}

void TitleUI::OnDestroy() {
    // Only the registered instance clears the reference, so destroying a second title leaves the
    // first reachable.
    if (instacne.get() == this) instacne = {};
}

void TitleUI::OnFirstFrame() {
    tempWaitTimer = waitTimer;
    SetSyncFill(0);
    if (uiSyncCircle) uiSyncCircle->SetActive(false);
    // The bar starts first so the load routine never reads a finished bar of an earlier load.
    if (auto* loader = QMCore::Get<SceneLoadManager>()) loader->StartStepLoading();
    StartRoutine(LoadRoutine());
}

void TitleUI::SetLoadingBar(float process) {
    barValue = process;
    if (uiLoadingBar) UiAdapters::SetSliderValue(*uiLoadingBar, process);
}

void TitleUI::SetLoadingText(const std::string& text) {
    loadingText = text;
    if (uiLoadingText) UiAdapters::SetText(*uiLoadingText, text);
}

void TitleUI::SetLoadingHandle(bool set) {
    if (objLoadingHandle) objLoadingHandle->SetActive(set);
}

void TitleUI::SetSyncFill(float fill) {
    syncFill = fill;
    if (auto* img = uiSyncCircle ? uiSyncCircle->GetComponent<eng::Image>() : nullptr) img->SetFillAmount(fill);
}

void TitleUI::StartTitleMenu() {
    if (objStartBtn) objStartBtn->SetActive(true);
    eng::log::Info("title: start button shown");
}

void TitleUI::ClickGameStart() {
    if (CloudAccountManager::instance) CloudAccountManager::instance->AnalyticsLogin();
    if (auto* loader = QMCore::Get<SceneLoadManager>())
        loader->SceneLoadNormal(nextSceneName, EGameFlow::MainMenu, ESceneFadeType::FadeInOut);
}

eng::Routine TitleUI::LoadRoutine() {
    auto* loader = QMCore::Get<SceneLoadManager>();
    if (!loader) {
        eng::log::Warn("title: no scene loader; the start-up cannot run");
        co_return;
    }
    eng::Ref<SceneLoadManager> keep(loader);
    std::shared_ptr<eng::SceneLoad> hud;
    // When the HUD scene is already there, hud stays null: the bar's target is then 1 from the
    // first pass and only the bar is waited for.
    if (!world().FindScene(hudSceneName)) hud = loader->SceneLoadAsyncAdditive(hudSceneName);
    // Both conditions must hold, because the bar may trail the scene load. The loop also ends if
    // the loader goes away, and the sign-in follows in either case.
    while (keep && !((!hud || hud->isDone) && keep->isLoadingComplete)) {
        keep->SetTargetProgress(hud ? hud->progress : 1.0f);
        co_await eng::NextFrame();
    }
    co_await SignInRoutine();
    if (SoundManager* sound = QMCore::instance ? QMCore::SOUND() : nullptr) {
        sound->InitBGMSound();
        sound->PlayLobbyBGM();
    }
    while (!IsTitleInit) co_await eng::NextFrame();
    StartTitleMenu();
}

eng::Routine TitleUI::SignInRoutine() {
    if (uiSyncCircle) uiSyncCircle->SetActive(true);
    tempWaitTimer = waitTimer;
    GameServicesManager* games = GameServicesManager::instance;
    if (games) {
        games->InitializeGameServices();
        games->LoginGameServices();
    }
    // The manager is looked up again on each pass because it may appear or vanish during the wait.
    // While there is none the condition stays true, so the loop runs until the timer ends.
    while (!(GameServicesManager::instance && GameServicesManager::instance->bLogin())) {
        co_await eng::EndOfFrame();
        // The circle fills as time runs out: with 10 seconds allowed and 4 left, the fill is 1 - 4
        // / 10 = 0.6.
        SetSyncFill(1 - tempWaitTimer / 10);
        tempWaitTimer -= world().time().deltaTime;
        if (tempWaitTimer <= 0) {
            SetSyncFill(1);
            eng::log::Info("title: game-services sign-in given up after {} s", waitTimer);
            break;
        }
    }
    if (uiSyncCircle) uiSyncCircle->SetActive(false);
    StateManager* state = QMCore::instance ? QMCore::STATE() : nullptr;
    // A missing state manager counts as terms not yet accepted, so they are shown rather than
    // skipped.
    if (!(state && state->AppServiceCheck())) {
        if (GlobalUI* ui = GlobalUI::instance.get()) {
            // The wait that follows has no time limit; it ends when the pop-up sets its flag or
            // when GlobalUI goes away.
            ui->OpenTermOfServicePop();
            eng::log::Info("title: terms shown");
            while (GlobalUI::instance && !GlobalUI::instance->IsTermOfServicePopEnd) co_await eng::NextFrame();
        } else {
            eng::log::Warn("title: no pop-up layer; the terms cannot be shown");
        }
    } else {
        eng::log::Info("title: terms accepted before");
    }
    co_await AccountRoutine();
    SetLoadingText("Touch Start");
    eng::log::Info("Touch Start");
}

eng::Routine TitleUI::AccountRoutine() {
    CloudAccountManager* cloud = CloudAccountManager::instance;
    if (cloud && cloud->IsLogin) {
        cloud->DataCompare();
        float waited = 0;
        // IsCheckingData is read here as the sign that the comparison has finished: the loop runs
        // while it is false.
        while (CloudAccountManager::instance && !CloudAccountManager::instance->IsCheckingData) {
            // Tested before each wait, so a limit of 0 gives up at once if the result is not there
            // yet.
            if (waited >= compareWaitLimit) {
                eng::log::Warn("title: the cloud comparison did not end within {} s; going on", compareWaitLimit);
                break;
            }
            co_await eng::NextFrame();
            // Unscaled time keeps the limit counting even when the game's time scale is slowed or
            // zero.
            waited += world().time().unscaledDeltaTime;
        }
        cloud = CloudAccountManager::instance;
        // Needs a finished comparison, so after a timeout the unfinished result does not open the
        // pop-up.
        bool differ = cloud && cloud->IsCheckingData && !cloud->IsFirstDataSame;
        if (differ && GlobalUI::instance) {
            GlobalUI::instance->OpenDataComparePop();
            eng::log::Info("title: local and cloud data differ");
            while (GlobalUI::instance && !GlobalUI::instance->IsDataComparePopEnd) co_await eng::NextFrame();
        }
    } else if (GlobalUI* ui = GlobalUI::instance.get()) {
        // Opened without waiting for an answer: the title finishes its start-up behind this
        // pop-up.
        ui->OpenPopUp(EPopUpType::AccountPop);
    }
    // Reached by every branch above, with or without an account; LoadRoutine would otherwise wait
    // forever before showing the start button.
    IsTitleInit = true;
}
