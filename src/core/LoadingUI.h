// The "Loading" scene between the stage selection and every stage: it
// loads the stage while the bar climbs, covers, activates, waits for a
// restored stage, and uncovers.
#pragma once
#include "core/LoadingBarView.h"

class LoadingUI : public eng::Component, public LoadingBarView {
    ENG_COMPONENT(LoadingUI)
public:
    static eng::Ref<LoadingUI> instance;
    eng::Ref<eng::Object> uiLoadingBar;
    eng::Ref<eng::Object> uiLoadingText;
    eng::Ref<eng::Object> objLoadingHandle;
    float barValue = 0;
    std::string loadingText;

    void Fields(eng::FieldVisitor& v) override {
        v("uiLoadingBar", uiLoadingBar);
        v("uiLoadingText", uiLoadingText);
        v("objLoadingHandle", objLoadingHandle);
    }
    void OnCreate() override;
    EGameFlow LoadingBarFlow() const override { return EGameFlow::Stage; }
    void SetLoadingBar(float process) override;
    void SetLoadingText(const std::string& text) override;
    void SetLoadingHandle(bool set) override;
    eng::Routine LoadSceneAsyncSingle();
};
