/*
 * Plays clips on SDL2_mixer channels behind integer voice ids. Play fetches the file's chunk,
 * starts it on a free channel and records channel and chunk under a new id. The later calls go
 * through Channel, which turns an id back into a channel only while that channel still plays the
 * same chunk.
 */
#include "engine/audio/MixerDevice.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/render/SdlLibs.h"

namespace eng {
namespace {

// Made only after the window backend opened the mixer library.
class MixerDevice final : public AudioDevice {
public:
    ~MixerDevice() override {
        // -1 halts every channel, so no chunk is still being played when the loop frees it.
        mx_.Mix_HaltChannel(-1);
        for (auto& [f, c] : chunks_) mx_.Mix_FreeChunk(c);
    }

    int Play(const AudioClip& clip, bool loop, float volume) override {
        Mix_Chunk* c = Chunk(clip.file.string());
        if (!c) return -1;
        int ch = mx_.Mix_PlayChannelTimed(-1, c, loop ? -1 : 0, -1);
        if (ch < 0) return -1;
        // Volume belongs to the channel and outlasts the voice before, so it is set for each play;
        // 0.5 becomes 64 of 128.
        mx_.Mix_Volume(ch, int(Clamp01(volume) * MIX_MAX_VOLUME));
        int id = next_++;
        voices_[id] = {ch, c};
        return id;
    }
    void Stop(int voice) override {
        if (int ch = Channel(voice); ch >= 0) mx_.Mix_HaltChannel(ch);
        voices_.erase(voice);
    }
    void Pause(int voice, bool paused) override {
        if (int ch = Channel(voice); ch >= 0) paused ? mx_.Mix_Pause(ch) : mx_.Mix_Resume(ch);
    }
    void SetVolume(int voice, float volume) override {
        if (int ch = Channel(voice); ch >= 0) mx_.Mix_Volume(ch, int(Clamp01(volume) * MIX_MAX_VOLUME));
    }

private:
    // The channel still playing this voice's chunk; a finished one may be reused by another voice.
    int Channel(int voice) {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return -1;
        auto [ch, chunk] = it->second;
        return mx_.Mix_Playing(ch) && mx_.Mix_GetChunk(ch) == chunk ? ch : -1;
    }
    Mix_Chunk* Chunk(const std::string& file) {
        if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
        Mix_Chunk* c = mx_.Mix_LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
        if (!c) log::Warn("sound {} cannot be decoded: {}", file, SDL_GetError());
        // A null is stored too, so a file that failed to decode is warned about once and not read
        // again.
        chunks_[file] = c;
        return c;
    }
    const sdllib::Mixer& mx_ = *sdllib::MixerLib();
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<int, std::pair<int, Mix_Chunk*>> voices_;
    int next_ = 1;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeMixerDevice() { return std::make_unique<MixerDevice>(); }

}  // namespace eng
