// Sound through SDL2_mixer, for the window backend (the mixer must be open).
#pragma once
#include <memory>

#include "engine/audio/Audio.h"

namespace eng {

std::unique_ptr<AudioDevice> MakeMixerDevice();

}  // namespace eng
