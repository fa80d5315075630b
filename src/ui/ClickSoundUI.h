// Plays a sound pack once whenever the button on its object is clicked.
#pragma once
#include "core/SoundManager.h"

class ClickSoundUI : public eng::Component {
    ENG_COMPONENT(ClickSoundUI)
public:
    SoundPack clickSound;
    eng::Ref<eng::Object> uiBtn;
    void Fields(eng::FieldVisitor& v) override { v("clickSound", clickSound); }
    void OnCreate() override;
    void OnSound();
};
