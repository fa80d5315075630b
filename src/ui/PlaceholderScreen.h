// A stand-in screen ("Shop", "Gallery") until the real one exists: it lays
// out the HUD for its flow and goes back on a touch.
#pragma once
#include <string>

#include "core/GameTypes.h"
#include "engine/Engine.h"

class PlaceholderScreen : public eng::Component {
    ENG_COMPONENT(PlaceholderScreen)
public:
    EGameFlow flow = EGameFlow::Gallery;
    std::string backScene = "MainMenu";
    EGameFlow backFlow = EGameFlow::MainMenu;
    void Fields(eng::FieldVisitor& v) override {
        v("flow", flow);
        v("backScene", backScene);
        v("backFlow", backFlow);
    }
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool leaving_ = false;
};
