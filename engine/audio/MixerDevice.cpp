#include "engine/audio/MixerDevice.h"

#include <SDL_mixer.h>

#include <map>

#include "engine/core/Log.h"

namespace eng {
namespace {

class MixerDevice final : public AudioDevice {
public:
    ~MixerDevice() override {
        Mix_HaltChannel(-1);
        for (auto& [f, c] : chunks_) Mix_FreeChunk(c);
    }

    int Play(const AudioClip& clip, bool loop, float volume) override {
        Mix_Chunk* c = Chunk(clip.file.string());
        if (!c) return -1;
        int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
        if (ch < 0) return -1;
        Mix_Volume(ch, int(Clamp01(volume) * MIX_MAX_VOLUME));
        int id = next_++;
        voices_[id] = {ch, c};
        return id;
    }
    void Stop(int voice) override {
        if (int ch = Channel(voice); ch >= 0) Mix_HaltChannel(ch);
        voices_.erase(voice);
    }
    void Pause(int voice, bool paused) override {
        if (int ch = Channel(voice); ch >= 0) paused ? Mix_Pause(ch) : Mix_Resume(ch);
    }
    void SetVolume(int voice, float volume) override {
        if (int ch = Channel(voice); ch >= 0) Mix_Volume(ch, int(Clamp01(volume) * MIX_MAX_VOLUME));
    }

private:
    // The channel still playing this voice's chunk; a finished one may be reused by another voice.
    int Channel(int voice) {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return -1;
        auto [ch, chunk] = it->second;
        return Mix_Playing(ch) && Mix_GetChunk(ch) == chunk ? ch : -1;
    }
    Mix_Chunk* Chunk(const std::string& file) {
        if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
        Mix_Chunk* c = Mix_LoadWAV(file.c_str());
        if (!c) log::Warn("sound {} cannot be decoded: {}", file, Mix_GetError());
        chunks_[file] = c;
        return c;
    }
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<int, std::pair<int, Mix_Chunk*>> voices_;
    int next_ = 1;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeMixerDevice() { return std::make_unique<MixerDevice>(); }

}  // namespace eng
