#include "minigames/framework/ClickObject.h"

#include "core/QMCore.h"

ENG_REGISTER_COMPONENT(ClickObject, eng::Component)
    .Method("OnPress", &ClickObject::OnPress)
    .Method("OnOver", &ClickObject::OnOver)
    .Method("OnRelease", &ClickObject::OnRelease)
    .Method("OnClick", &ClickObject::OnClick);

void ClickObject::OnCreate() {
    if (QMCore::instance) return;
    auto* src = object().GetComponent<eng::AudioSource>();
    if (!src) src = object().AddComponent<eng::AudioSource>();
    source_ = eng::Ref<eng::AudioSource>(src);
}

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
    if (!IsClickSound) PlayClickSound();
}

void ClickObject::OnClick() {
    clickEvent.Invoke();
    if (IsClickSound) PlayClickSound();
}

void ClickObject::PlayClickSound() {
    if (clickSound.sound.empty()) return;
    ClipRef clip = clickSound.Clip();
    if (!clip) return;
    if (SoundManager* snd = QMCore::SOUND()) {
        snd->PlaySoundEffect(clip, clickSound.mixer, clickSound.volume, ESoundPlayType::Once);
        return;
    }
    eng::AudioSource* src = source_.get();
    if (!src) return;
    src->loop = false;
    src->playOnAwake = false;
    src->SetClip(clip);
    src->mixerGroup = clickSound.mixer;
    src->volume = clickSound.volume;
    src->Play();
}
