#include "ui/PlaceholderScreen.h"

#include "core/QMCore.h"
#include "core/SceneLoadManager.h"
#include "ui/GameUIHooks.h"

ENG_REGISTER_COMPONENT(PlaceholderScreen, eng::Component);

void PlaceholderScreen::OnFirstFrame() {
    GameUIHooks::SetGameUI(flow);
    eng::log::Info("placeholder {}", object().GetScene() ? object().GetScene()->Name() : std::string());
}

void PlaceholderScreen::OnFrame() {
    if (leaving_ || world().input().TouchCount() == 0) return;
    auto* loader = QMCore::Get<SceneLoadManager>();
    if (!loader) return;
    leaving_ = true;
    loader->SceneLoadNormal(backScene, backFlow, ESceneFadeType::FadeInOut);
}
