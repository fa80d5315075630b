// Sound: clips by resource path (Resources/<path>.ogg or .wav) or by name
// once loaded, mixer groups with volume and mute (found by name, children
// of "Master"), audio sources with one-shots, and a listener. Sources keep
// their own state (playing, paused, position) on the real clock, so the
// silent device headless tells the same story a speaker would.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace eng {

class Assets;

struct AudioClip {
    std::string name;  // the last segment of the path
    std::string path;  // resource path
    std::string file;  // file on disk
    float length = 0;  // seconds
    int frequency = 0;
    int channels = 0;
};

struct AudioMixerGroup {
    std::string name;
    float volume = 1;  // 0..1
    bool mute = false;
    std::shared_ptr<AudioMixerGroup> parent;
    float EffectiveVolume() const;
    void SetVolumeDb(float db);
};

// A clip by resource path (cached); null and a log line when missing.
std::shared_ptr<AudioClip> LoadClip(std::string_view path);
// A clip already loaded, by name; null when none.
std::shared_ptr<AudioClip> FindClip(std::string_view name);
// The group of that name, made on first use ("Master" is the root).
std::shared_ptr<AudioMixerGroup> MixerGroup(std::string_view name);
// Length, rate and channels of a WAV or Ogg Vorbis file; false when unreadable.
bool ReadClipInfo(const std::string& file, AudioClip& clip);

// Where sound goes: SDL_mixer in a window, nowhere headless.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // A voice id for later calls; negative when it cannot play.
    virtual int Play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice, bool paused) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
};

class AudioSource;

class AudioSystem : public System {
public:
    AudioSystem();
    ~AudioSystem() override;
    void AfterRoutines(World& w) override;
    void SetDevice(std::unique_ptr<AudioDevice> d);
    AudioDevice& Device() { return *device_; }
    float ListenerVolume(World& w) const;
    void Add(AudioSource* s);
    void Remove(AudioSource* s);

private:
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
};

class AudioSource : public Component {
    ENG_COMPONENT(AudioSource)
public:
    std::string clip;        // resource path
    std::string mixerGroup;  // group name; empty plays straight to the listener
    bool loop = false;
    bool playOnLoad = true;
    bool mute = false;
    float volume = 1;
    float pitch = 1;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetClip(std::shared_ptr<AudioClip> c);
    const AudioClip* GetClip();
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return playing_ && paused_; }
    float Time() const { return time_; }
    void SetTime(float seconds);
    float ClipLength() { return GetClip() ? GetClip()->length : 0; }
    // Plays over whatever else this source plays; several may overlap.
    void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);
    int PlayingOneShots() const { return int(oneShots_.size()); }
    float EffectiveVolume();

    // Moves the clocks on; the audio system calls it once a frame.
    void Advance(float dt);

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float left = 0;
        float scale = 1;
        int voice = -1;
    };
    AudioDevice* Dev();
    void StopAll();
    std::shared_ptr<AudioClip> clip_;
    std::string loaded_;
    std::shared_ptr<AudioMixerGroup> group_;
    std::string groupName_;
    bool playing_ = false, paused_ = false;
    float time_ = 0;
    int voice_ = -1;
    std::vector<OneShot> oneShots_;
    bool registered_ = false;
};

class AudioListener : public Component {
    ENG_COMPONENT(AudioListener)
public:
    float volume = 1;
    void Fields(FieldVisitor& v) override { v("volume", volume); }
};

}  // namespace eng
