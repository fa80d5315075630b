#include "minigames/placement/anglelocks/AngleLockParts.h"

#include "core/QMCore.h"

void PlayLoopSound(const SoundPack& pack, eng::AudioSource* source) {
    if (!source || pack.sound.empty()) return;
    ClipRef clip = pack.Clip();
    if (!clip) return;
    if (SoundManager* snd = QMCore::SOUND()) {
        snd->PlaySoundLoopEffect(source, clip, pack.mixer, pack.volume, ESoundPlayType::Loop, false);
        return;
    }
    source->loop = true;
    source->playOnAwake = false;
    source->SetClip(clip);
    source->mixerGroup = pack.mixer;
    source->volume = pack.volume;
    source->Play();
}

void StopLoopSound(eng::AudioSource* source) {
    if (!source) return;
    if (SoundManager* snd = QMCore::SOUND()) {
        snd->StopLoopEffect(source, false);
        return;
    }
    source->loop = false;
    source->volume = 0;
    source->Stop();
}

float AngleToTarget(eng::Quat rotation, float degrees) {
    return eng::Quat::Angle(rotation, eng::Quat::AngleAxis(degrees, {0, 0, 1}));
}
