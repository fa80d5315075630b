// One-shot sounds of mini-game pieces: through the sound manager with the
// core, else through the piece's own audio source (a scene run alone).
#pragma once
#include "core/SoundManager.h"
#include "engine/audio/Audio.h"

// Plays `pack` once when it names a clip; `own` may be null.
void PlayPieceSound(const SoundPack& pack, eng::AudioSource* own);
// The piece's own source, added when missing; null while a core exists.
eng::AudioSource* PieceSoundSource(eng::Object& piece);
