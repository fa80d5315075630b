#include "ui/TitleStandIn.h"

#include "core/QMCore.h"
#include "core/SceneLoadManager.h"
#include "ui/UiAdapters.h"

ENG_REGISTER_COMPONENT(TitleStandIn, eng::Component);

void TitleStandIn::SetLoadingText(const std::string& text) {
    lastText = text;
    if (uiLoadingText) UiAdapters::SetText(*uiLoadingText, text);
}

eng::Routine TitleStandIn::Run() {
    auto* loader = QMCore::Get<SceneLoadManager>();
    if (!loader) co_return;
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
}
