// The mini-game clear mark's button, enabled a moment after the mark shows.
#pragma once
#include "engine/Engine.h"

class DelayButton : public eng::Component {
    ENG_COMPONENT(DelayButton)
public:
    eng::Ref<eng::Object> uiClearButton;
    float delayTime = 0.5f;
    void Fields(eng::FieldVisitor& v) override {
        v("uiClearButton", uiClearButton);
        v("delayTime", delayTime);
    }
    // true: enables the button after delayTime; false: disables it at once.
    void SetClearButton(bool set);
    void DelayOnClearButton();
};
