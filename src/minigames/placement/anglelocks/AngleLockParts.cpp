#include "minigames/placement/anglelocks/AngleLockParts.h"

#include <cmath>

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
    const eng::Quat r = rotation.Normalized();
    const double h = degrees * M_PI / 360.0, s = std::sin(h), c = std::cos(h);
    // The turn from the target to the rotation, in double and through atan2,
    // which stays exact near zero where acos of a dot product does not.
    const double w = c * r.w + s * r.z;
    const double x = c * r.x + s * r.y, y = c * r.y - s * r.x, z = c * r.z - s * r.w;
    const double deg = 2 * std::atan2(std::sqrt(x * x + y * y + z * z), std::fabs(w)) * 180 / M_PI;
    // Rotations are kept in single precision: a hand set exactly 5 degrees off
    // reads a few millionths either side of 5, and must read 5.
    return static_cast<float>(std::round(deg * 1e4) / 1e4);
}
