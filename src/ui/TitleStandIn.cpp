/*
 * Runs a reduced start-up on the scene loader. A routine begun on the first frame brings in the
 * HUD scene, sends the loader's progress to its end, then waits for a press or touch before it
 * asks for the first stage. The placeholder screen instead lays out the HUD once and polls for a
 * touch every frame to go back.
 */
#include "ui/TitleStandIn.h"

#include <memory>

#include "core/QMCore.h"
#include "core/SceneLoadManager.h"
#include "core/StateManager.h"
#include "engine/ui/Selectable.h"
#include "ui/GameUIHooks.h"
#include "ui/UiAdapters.h"

ENG_REGISTER_COMPONENT(TitleStandIn, eng::Component);
ENG_REGISTER_COMPONENT(PlaceholderScreen, eng::Component);

void TitleStandIn::SetLoadingText(const std::string& text) {
    lastText = text;
    if (uiLoadingText) UiAdapters::SetText(*uiLoadingText, text);
}

eng::Routine TitleStandIn::Run() {
    auto* loader = QMCore::Get<SceneLoadManager>();
    if (!loader) co_return;
    // The waits below test this reference on each pass, so they end if it goes empty while the
    // routine is suspended.
    eng::Ref<SceneLoadManager> keep(loader);
    if (!world().FindScene(hudScene)) {
        auto hud = loader->SceneLoadAsyncAdditive(hudScene);
        while (!hud->isDone) co_await eng::NextFrame();
    }
    loader->StartStepLoading();
    loader->SetTargetProgress(1.0f);
    while (keep && !keep->isLoadingComplete) co_await eng::NextFrame();
    SetLoadingText("Touch Start");
    eng::log::Info("Touch Start");
    // Until the main menu exists, the start button goes straight into the first stage.
    auto pressed = std::make_shared<bool>(false);
    // A start object without a Button component counts as no button: it is not activated here, and
    // any touch starts.
    eng::Button* button = startButton ? startButton->GetComponent<eng::Button>() : nullptr;
    if (button) {
        startButton->SetActive(true);
        // The listener holds its own share of the flag, so a press after this routine has ended
        // still writes to live memory.
        button->AddListener([pressed] { *pressed = true; });
    }
    while (keep && !*pressed && (button || world().input().TouchCount() == 0)) co_await eng::NextFrame();
    if (!keep) co_return;
    const std::string stage = world().settings().GetString("firstStage", "Chapter0_Stage1");
    eng::log::Info("title: starting {}", stage);
    if (StateManager* s = QMCore::STATE()) s->SetStageUnLoad();  // a fresh start, as the stage selection's "new" does
    keep->SceneLoadAsyncSingleLoading(stage, EGameFlow::Stage);
}

void PlaceholderScreen::OnFirstFrame() {
    GameUIHooks::SetGameUI(flow);
    eng::log::Info("placeholder {}", object().GetScene() ? object().GetScene()->Name() : std::string());
}

void PlaceholderScreen::OnFrame() {
    if (leaving_ || world().input().TouchCount() == 0) return;
    auto* loader = QMCore::Get<SceneLoadManager>();
    if (!loader) return;
    // Set before the load request, so a finger that stays down asks for the scene once; without a
    // loader it stays false and a later frame tries again.
    leaving_ = true;
    loader->SceneLoadNormal(backScene, EGameFlow::Title, ESceneFadeType::FadeInOut);
}
