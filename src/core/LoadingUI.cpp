/*
 * Runs the loading screen and the change to the target scene. The routine feeds load progress to
 * the scene loader until that reports completion, covers the screen, lets the scene activate, and
 * uncovers it. The setters keep the last bar value and text even when no widget is assigned.
 */
#include "core/LoadingUI.h"

#include "core/QMCore.h"
#include "core/SceneLoadManager.h"
#include "core/StateManager.h"
#include "ui/GameUIHooks.h"
#include "ui/GlobalUI.h"
#include "ui/UiAdapters.h"

ENG_REGISTER_COMPONENT(LoadingUI, eng::Component);

eng::Ref<LoadingUI> LoadingUI::instance;

void LoadingUI::OnCreate() {
    if (!instance) instance = eng::Ref<LoadingUI>(this);
    GameUIHooks::SetGameUI(EGameFlow::Loading);
}

void LoadingUI::SetLoadingBar(float process) {
    barValue = process;
    if (uiLoadingBar) UiAdapters::SetSliderValue(*uiLoadingBar, process);
}

void LoadingUI::SetLoadingText(const std::string& text) {
    loadingText = text;
    eng::log::Debug("{}", text);
    if (uiLoadingText) UiAdapters::SetText(*uiLoadingText, text);
}

void LoadingUI::SetLoadingHandle(bool set) {
    if (objLoadingHandle) objLoadingHandle->SetActive(set);
}

eng::Routine LoadingUI::LoadSceneAsyncSingle() {
    auto* loader = QMCore::Get<SceneLoadManager>();
    StateManager* state = QMCore::STATE();
    if (!loader) co_return;
    // The loader is held by a Ref because it can be destroyed while this routine is suspended;
    // each later use tests it.
    eng::Ref<SceneLoadManager> keep(loader);
    std::string target = loader->GetTargetScene();
    bool gallery = target.find("Gallery") != std::string::npos;
    bool restoring = state && state->LoadSavedData;
    auto load = loader->SceneLoadAsyncSingle();
    while (keep && !keep->isLoadingComplete) {
        // Progress from 0.9 up counts as full, since activation is allowed only after this loop:
        // 0.45 is passed on as 0.45, 0.9 as 1.
        keep->SetTargetProgress(load->progress >= 0.9f ? 1.0f : load->progress);
        co_await eng::NextFrame();
    }
    GlobalUI* ui = GlobalUI::instance.get();
    if (ui) {
        if (gallery) co_await ui->OpenFadeIn(1, 0.5f);
        else if (restoring) co_await ui->OpenFadeInAutoSaveLoad(1, 0.5f);
        else co_await ui->OpenFadeIn(1, 0);
    }
    // Allowed only once the cover fade has ended, so the switch of scenes is not seen.
    load->allowActivation = true;
    while (!load->isDone) co_await eng::NextFrame();
    if (load->failed) {
        // The stage's save is left as it was: nothing of the stage ran.
        if (keep) co_await keep->StartRoutine(keep->ReturnAfterFailedLoad(target));
        co_return;
    }
    if (restoring && !gallery) {
        while (state && !state->StageLoadComplete) co_await eng::NextFrame();
    }
    float t = QMCore::instance ? QMCore::instance->sceneFadeOutTime : 0.5f;
    // Fetched again, since the interface object may have changed or gone during the waits above.
    ui = GlobalUI::instance.get();
    if (ui) {
        if (restoring && !gallery) co_await ui->OpenFadeOutAutoSaveLoad(0, t);
        else co_await ui->OpenFadeOut(0, t);
    }
    co_await eng::NextFrame();
}
