// A stand-in title screen: it loads the HUD scene, climbs the loading bar
// and then says "Touch Start".
#pragma once
#include "core/LoadingBarView.h"

class TitleStandIn : public eng::Component, public LoadingBarView {
    ENG_COMPONENT(TitleStandIn)
public:
    std::string hudScene = "HUDNew";
    eng::Ref<eng::Object> uiLoadingText;
    void Fields(eng::FieldVisitor& v) override {
        v("hudScene", hudScene);
        v("uiLoadingText", uiLoadingText);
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
