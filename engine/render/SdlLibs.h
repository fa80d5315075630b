// The picture and sound libraries, opened at their first use rather than
// linked: a headless run that decodes no picture and plays no sound never
// loads them or the codecs they pull in. The headers still give the types
// and constants; each call goes through the table below.
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

namespace eng::sdllib {

#define ENG_IMAGE_FUNCTIONS(X) X(IMG_Load) X(IMG_LoadSizedSVG_RW) X(IMG_SavePNG)
#define ENG_MIXER_FUNCTIONS(X)                                                                                  \
    X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_HaltChannel) X(Mix_FreeChunk)              \
    X(Mix_LoadWAV_RW) X(Mix_PlayChannelTimed) X(Mix_Volume) X(Mix_Pause) X(Mix_Resume) X(Mix_Playing)            \
    X(Mix_GetChunk)

#define ENG_LIB_FIELD(f) decltype(&::f) f = nullptr;
struct Image {
    ENG_IMAGE_FUNCTIONS(ENG_LIB_FIELD)
};
struct Mixer {
    ENG_MIXER_FUNCTIONS(ENG_LIB_FIELD)
};
#undef ENG_LIB_FIELD

// The library's functions, loaded on the first call; null (logged once)
// when the library or one of its functions cannot be found.
const Image* ImageLib();
const Mixer* MixerLib();

}  // namespace eng::sdllib
