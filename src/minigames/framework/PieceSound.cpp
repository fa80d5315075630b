/*
 * Sends a piece's clip to the sound manager when QMCore::SOUND() gives one, else to the audio
 * source handed in, which PieceSoundSource finds or adds.
 */
#include "minigames/framework/PieceSound.h"

#include "core/QMCore.h"

void PlayPieceSound(const SoundPack& pack, eng::AudioSource* own) {
    if (pack.sound.empty()) return;
    ClipRef clip = pack.Clip();
    if (!clip) return;
    if (SoundManager* snd = QMCore::SOUND()) {
        snd->PlaySoundEffect(clip, pack.mixer, pack.volume, ESoundPlayType::Once);
        return;
    }
    // Without the manager, a null source means the piece stays silent.
    if (!own) return;
    own->loop = false;
    own->playOnAwake = false;
    own->SetClip(clip);
    own->mixerGroup = pack.mixer;
    own->volume = pack.volume;
    own->Play();
}

eng::AudioSource* PieceSoundSource(eng::Object& piece) {
    if (QMCore::instance) return nullptr;
    auto* src = piece.GetComponent<eng::AudioSource>();
    return src ? src : piece.AddComponent<eng::AudioSource>();
}
