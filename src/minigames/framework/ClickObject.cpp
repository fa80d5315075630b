/*
 * Forwards the four pointer calls of the mini-game camera to authored events, and plays the
 * piece's sound after the event has run.
 */
#include "minigames/framework/ClickObject.h"

#include "minigames/framework/PieceSound.h"

ENG_REGISTER_COMPONENT(ClickObject, eng::Component)
    .Method("OnPress", &ClickObject::OnPress)
    .Method("OnOver", &ClickObject::OnOver)
    .Method("OnRelease", &ClickObject::OnRelease)
    .Method("OnClick", &ClickObject::OnClick);

void ClickObject::OnCreate() { source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object())); }

void ClickObject::OnPress() {
    pressEvent.Invoke();
    PlayClickSound();
}

void ClickObject::OnOver() {
    overEvent.Invoke();
    PlayClickSound();
}

void ClickObject::OnRelease() {
    releaseEvent.Invoke();
    // IsClickSound picks which of the two endings sounds, so a tap that brings both a release and
    // a click adds one sound, not two.
    if (!IsClickSound) PlayClickSound();
}

void ClickObject::OnClick() {
    clickEvent.Invoke();
    if (IsClickSound) PlayClickSound();
}

void ClickObject::PlayClickSound() { PlayPieceSound(clickSound, source_.get()); }
