// Moves the game between scenes: at once, behind a fade to black, or through
// the "Loading" scene; sets the flow as each load begins and drives the
// stepped loading bar.
#pragma once
#include <memory>
#include <string>

#include "core/GameTypes.h"
#include "core/ManagerBase.h"

class SceneLoadManager : public ManagerBase {
    ENG_COMPONENT(SceneLoadManager)
public:
    std::string targetScene;
    float fadeInTime = 0.5f;
    float fadeOutTime = 0.5f;
    bool IsLoadingScene = false;
    float currentProgress = 0;
    float targetProgress = 0;
    bool isLoadingComplete = false;

    void OnCreate() override { IsReady = true; }
    void OnFirstFrame() override;

    void SceneLoadNormal(const std::string& sceneName, EGameFlow flow, ESceneFadeType fadetype);
    void SceneLoadNormal(const std::string& sceneName);
    void SceneLoadAsyncSingleLoading(const std::string& sceneName, EGameFlow flow);
    void StageSceneLoadNormal(const std::string& sceneName, EGameFlow flow, ESceneFadeType fadetype);
    std::shared_ptr<eng::SceneLoad> SceneLoadAsyncSingle();
    std::shared_ptr<eng::SceneLoad> SceneLoadAsyncAdditive(const std::string& sceneName);
    const std::string& GetTargetScene() const { return targetScene; }
    bool IsActiveScene(const std::string& sceneName) const;
    void StartStepLoading();
    void SetTargetProgress(float target) { targetProgress = target; }
    void LoadingProgressByFlow(float progress, const std::string& text, bool handleSet);
    // After a stage scene failed to load: back to the stage selection, with a message saying so.
    eng::Routine ReturnAfterFailedLoad(std::string sceneName);

private:
    bool Busy(const std::string& sceneName);
    eng::Routine FadedLoad(std::string sceneName, EGameFlow flow);
    eng::Routine LoadThroughLoading(std::string destination, EGameFlow flow);
    eng::Routine StepLoading();
};
