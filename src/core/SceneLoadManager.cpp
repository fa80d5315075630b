/*
 * Runs scene changes as routines that cover the screen, set the game flow, load the scene,
 * activate it and uncover the screen. FadedLoad goes straight to the scene, while
 * LoadThroughLoading brings up a loading scene and then starts the stepped bar and the LoadingUI's
 * own load. IsLoadingScene is raised for the whole length of either routine, and Busy turns away
 * requests made meanwhile. The bar moves separately: SetTargetProgress sets the goal, and
 * StepLoading walks towards it and shows each step.
 */
#include "core/SceneLoadManager.h"

#include <cmath>

#include "core/LoadingBarView.h"
#include "core/LoadingUI.h"
#include "core/QMCore.h"
#include "core/SoundManager.h"
#include "core/StateManager.h"
#include "ui/GlobalUI.h"

ENG_REGISTER_COMPONENT(SceneLoadManager, ManagerBase);

void SceneLoadManager::OnFirstFrame() {
    // The fade times are copied once; without a core the defaults of 0.5 stay.
    if (QMCore* core = QMCore::instance.get()) {
        fadeInTime = core->sceneFadeInTime;
        fadeOutTime = core->sceneFadeOutTime;
    }
}

// Only tests the flag. The load routines raise it in their first statement and lower it in their
// last.
bool SceneLoadManager::Busy(const std::string& sceneName) {
    // A double tap must not run two loads.
    if (!IsLoadingScene) return false;
    eng::log::Warn("load of \"{}\" ignored: another load is running", sceneName);
    return true;
}

void SceneLoadManager::SceneLoadNormal(const std::string& sceneName, EGameFlow flow, ESceneFadeType fadetype) {
    // This branch loads at once, with neither a fade nor the check for a running load. A fade type
    // other than None and FadeInOut does nothing.
    if (fadetype == ESceneFadeType::None) {
        if (StateManager* s = QMCore::STATE()) s->SetGameFlow(flow);
        world().LoadScene(sceneName);
    } else if (fadetype == ESceneFadeType::FadeInOut) {
        if (Busy(sceneName)) return;
        StartRoutine(FadedLoad(sceneName, flow));
    }
}

void SceneLoadManager::SceneLoadNormal(const std::string& sceneName) { world().LoadScene(sceneName); }

void SceneLoadManager::SceneLoadAsyncSingleLoading(const std::string& sceneName, EGameFlow flow) {
    if (Busy(sceneName)) return;
    // Kept for SceneLoadAsyncSingle, which loads whatever name was stored here last. It is set
    // after the Busy check, so a refused request cannot change the destination of the load in
    // progress.
    targetScene = sceneName;
    StartRoutine(LoadThroughLoading("Loading", flow));
}

void SceneLoadManager::StageSceneLoadNormal(const std::string& sceneName, EGameFlow flow, ESceneFadeType fadetype) {
    // Unlike SceneLoadAsyncSingleLoading, the given scene itself takes the place of "Loading", and
    // targetScene is left alone.
    if (fadetype != ESceneFadeType::FadeInOut || Busy(sceneName)) return;
    StartRoutine(LoadThroughLoading(sceneName, flow));
}

std::shared_ptr<eng::SceneLoad> SceneLoadManager::SceneLoadAsyncSingle() {
    auto load = world().LoadSceneAsync(targetScene, eng::LoadMode::Single);
    // Held back: the caller has to set allowActivation before the new scene can take over.
    load->allowActivation = false;
    return load;
}

std::shared_ptr<eng::SceneLoad> SceneLoadManager::SceneLoadAsyncAdditive(const std::string& sceneName) {
    return world().LoadSceneAsync(sceneName, eng::LoadMode::Additive);
}

bool SceneLoadManager::IsActiveScene(const std::string& sceneName) const {
    eng::Scene* s = world().ActiveScene();
    return s && s->Name() == sceneName;
}

namespace {
eng::Routine Cover(float time) {
    // Without a GlobalUI the routine ends at once, so loads still work, just without a fade.
    if (GlobalUI* ui = GlobalUI::instance.get()) co_await ui->OpenFadeIn(1.0f, time);
}
eng::Routine Uncover(float time) {
    if (GlobalUI* ui = GlobalUI::instance.get()) co_await ui->OpenFadeOut(0.0f, time);
}
// Waits until the load reaches 0.9, then lets it activate and waits until it is done.
eng::Routine Activate(std::shared_ptr<eng::SceneLoad> load) {
    while (load->progress < 0.9f && !load->isDone) co_await eng::NextFrame();
    load->allowActivation = true;
    while (!load->isDone) co_await eng::NextFrame();
}
}  // namespace

eng::Routine SceneLoadManager::FadedLoad(std::string sceneName, EGameFlow flow) {
    IsLoadingScene = true;
    StateManager* state = QMCore::STATE();
    // Worked out before SetGameFlow changes the flow, and kept because the answer is needed again
    // after the load to start the lobby music.
    bool toLobby = state && state->IsGoingToLobby(flow);
    if (toLobby) {
        if (SoundManager* sound = QMCore::SOUND()) {
            sound->StopBGM(true, 0.5f, false);
            sound->StopEffect(false);
        }
    }
    // The pop-up is closed and the flow changed only after the cover is complete, so the player
    // does not see either happen.
    co_await Cover(fadeInTime);
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->CloseStageClearPop();
    if (state) state->SetGameFlow(flow);
    auto load = world().LoadSceneAsync(sceneName, eng::LoadMode::Single);
    load->allowActivation = false;
    co_await Activate(load);
    if (toLobby)
        if (SoundManager* sound = QMCore::SOUND()) sound->PlayLobbyBGM();
    // The flag is still up during this fade, so a tap on the new scene cannot start another load
    // until the screen is clear.
    co_await Uncover(fadeOutTime);
    IsLoadingScene = false;
}

eng::Routine SceneLoadManager::LoadThroughLoading(std::string destination, EGameFlow flow) {
    IsLoadingScene = true;
    StateManager* state = QMCore::STATE();
    SoundManager* sound = QMCore::SOUND();
    if (state && state->IsGoingToStage(flow) && sound) {
        sound->StopBGM(true, 0.5f, false);
        sound->StopEffect(false);
        // With both switches off, a tune or effect started during the cover begins at volume 0.
        sound->OnOffBGM(false);
        sound->IsEffectOn = false;
    }
    co_await Cover(fadeInTime);
    // The switches go back to the player's own options once the screen is covered, whether or not
    // they were turned off above.
    if (state && sound) {
        sound->OnOffBGM(state->userOption().bgmOn);
        sound->IsEffectOn = state->userOption().sfxOn;
    }
    if (state) state->SetGameFlow(flow);
    auto load = world().LoadSceneAsync(destination, eng::LoadMode::Single);
    load->allowActivation = false;
    co_await Activate(load);
    // Has to follow the activation, because the bar is looked up in the loaded scenes and would
    // not be found before.
    StartStepLoading();
    // Run here, so it outlives the loading scene.
    if (LoadingUI* ui = LoadingUI::instance.get()) StartRoutine(ui->LoadSceneAsyncSingle());
    // A fade of no time: the loading scene shows at once.
    co_await Uncover(0.0f);
    IsLoadingScene = false;
}

eng::Routine SceneLoadManager::ReturnAfterFailedLoad(std::string sceneName) {
    eng::log::Error("stage scene \"{}\" failed to load; back to the stage selection", sceneName);
    // Awaited here instead of started as a separate routine, so the message opens only after the
    // stage selection is in place and uncovered.
    co_await FadedLoad("StageSelect", EGameFlow::StageSelect);
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->OpenPopUp(EPopUpType::MessagePopup, "StageLoadFailed", 0);
}

void SceneLoadManager::StartStepLoading() { StartRoutine(StepLoading()); }

eng::Routine SceneLoadManager::StepLoading() {
    isLoadingComplete = false;
    currentProgress = 0;
    LoadingProgressByFlow(0, "", true);
    // Starts from 0 on each run, so a target set before the routine gets here is lost. The loop
    // goes on until SetTargetProgress raises the goal to at least 0.99.
    targetProgress = 0;
    for (;;) {
        // Stops just short of 1, because repeated float steps of 0.01 need not land on it exactly;
        // the bar is then set to the full 1.
        if (currentProgress >= 0.99f) {
            LoadingProgressByFlow(1.0f, "Sync Account", false);
            isLoadingComplete = true;
            co_return;
        }
        // One step is at most 0.01, so with the goal at 0.5 the bar climbs to 50% in about 50
        // steps and waits there.
        currentProgress = eng::MoveTowards(currentProgress, targetProgress, 0.01f);
        // Rounded and not cut off: a float just under 0.29 would otherwise show as 28%.
        std::string text = "Now Loading : " + std::to_string(static_cast<int>(std::lround(currentProgress * 100.0f))) + "%";
        LoadingProgressByFlow(currentProgress, text, true);
        co_await eng::Seconds(0.01);
    }
}

void SceneLoadManager::LoadingProgressByFlow(float progress, const std::string& text, bool handleSet) {
    StateManager* state = QMCore::STATE();
    if (!state) return;
    EGameFlow flow = state->GetCurrentGameFlow();
    // Only these two flows show a bar; in the others the loop above still counts, but nothing is
    // drawn.
    if (flow != EGameFlow::Title && flow != EGameFlow::Stage) return;
    eng::Component* found = nullptr;
    // Looked up again on each call, so no pointer to a view is kept across a scene change. The
    // walk ends at the first active bar made for the current flow.
    world().Walk(eng::FindScope::LoadedScenes, false, [&](const eng::Object& o) {
        for (auto& c : o.Components())
            if (auto* v = dynamic_cast<LoadingBarView*>(c.get()); v && v->LoadingBarFlow() == flow && c->IsActiveAndEnabled()) {
                found = c.get();
                return false;
            }
        return true;
    });
    auto* view = dynamic_cast<LoadingBarView*>(found);
    if (!view) return;
    view->SetLoadingBar(progress);
    view->SetLoadingText(text);
    // The handle is only ever hidden here; passing true leaves it as it is.
    if (!handleSet) view->SetLoadingHandle(false);
}
