/*
 * Makes the button on this object play clickSound on each click; an object without a button gets
 * no listener.
 */
#include "ui/ClickSoundUI.h"

#include "engine/ui/Selectable.h"

ENG_REGISTER_COMPONENT(ClickSoundUI, eng::Component).Method("OnSound", &ClickSoundUI::OnSound);

void ClickSoundUI::OnCreate() {
    auto* button = GetComponent<eng::Button>();
    if (!button) return;
    uiBtn = eng::Ref<eng::Object>(&object());
    // The listener holds a reference, so a click after this component is gone does nothing.
    eng::Ref<ClickSoundUI> self(this);
    button->AddListener([self] {
        if (self) self->OnSound();
    });
}

void ClickSoundUI::OnSound() {
    if (clickSound.sound.empty()) return;
    SoundManager::PlayPack(clickSound, object());
}
