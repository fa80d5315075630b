// A stand-in title screen: it loads the HUD scene, climbs the loading bar,
// says "Touch Start" and on its start button loads the stage the setting
// "firstStage" names through the loading scene.
#pragma once
#include "core/LoadingBarView.h"

class TitleStandIn : public eng::Component, public LoadingBarView {
    ENG_COMPONENT(TitleStandIn)
public:
    std::string hudScene = "HUDNew";
    eng::Ref<eng::Object> uiLoadingText;
    eng::Ref<eng::Object> startButton;  // shown at "Touch Start"; without one any touch starts
    void Fields(eng::FieldVisitor& v) override {
        v("hudScene", hudScene);
        v("uiLoadingText", uiLoadingText);
        v("startButton", startButton);
    }
    void OnFirstFrame() override { StartRoutine(Run()); }
    EGameFlow LoadingBarFlow() const override { return EGameFlow::Title; }
    void SetLoadingBar(float) override {}
    void SetLoadingText(const std::string& text) override;
    void SetLoadingHandle(bool) override {}
    std::string lastText;

private:
    eng::Routine Run();
};

// A stand-in screen ("StageSelect", "Gallery") until the real one exists:
// it lays out the HUD for its flow and goes back to the title on a touch.
class PlaceholderScreen : public eng::Component {
    ENG_COMPONENT(PlaceholderScreen)
public:
    EGameFlow flow = EGameFlow::StageSelect;
    std::string backScene = "Title";
    void Fields(eng::FieldVisitor& v) override {
        v("flow", flow);
        v("backScene", backScene);
    }
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool leaving_ = false;
};
