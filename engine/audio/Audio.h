// Audio: clips by resource path (Resources/<path>.ogg or .wav) and by name
// once loaded, mixer groups with volume and mute (found by name; "Master",
// when present, scales every other group), sources with one-shots, and a
// listener. Sources keep their own state (what plays, where, how loud) on
// the real clock, so the silent device headless tells the same story a
// speaker would, and tests can assert on sound; the window backend plays
// the same state through SDL2_mixer.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace eng {

struct AudioClip {
    std::string name;  // the file name without extension
    std::string path;  // resource path
    std::filesystem::path file;
    float length = 0;  // seconds
    int frequency = 0;
    int channels = 0;
};

struct AudioMixerGroup {
    std::string name;
    float volume = 1;  // 0..1
    bool mute = false;
    void SetVolumeDb(float db);
};

// Length, rate and channels of a WAV or Ogg Vorbis file; false when unreadable.
bool ReadClipInfo(const std::filesystem::path& file, AudioClip& clip);

// Where sound goes: SDL2_mixer in a window, nowhere headless.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // A voice id for later calls; negative when it cannot play.
    virtual int Play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice, bool paused) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
};

// Mixer groups by name, the loaded clips, and the device.
class AudioSystem : public System {
public:
    AudioSystem();
    ~AudioSystem() override;
    AudioMixerGroup* FindGroup(std::string_view name);
    AudioMixerGroup& Group(std::string_view name);  // made when missing
    // A clip under "Resources/<path>.ogg" or ".wav"; null (and a log line) when missing.
    std::shared_ptr<AudioClip> LoadClip(std::string_view path);
    std::shared_ptr<AudioClip> FindClip(std::string_view name) const;
    void AfterRoutines(World& w) override;  // play positions advance with unscaled time
    // What a backend plays: every source that is playing.
    std::vector<class AudioSource*> playing;

    void SetDevice(std::unique_ptr<AudioDevice> d);
    // Hands the device back for a silent one (the old one stops its voices
    // now), so a backend can close its sound output after it.
    void ReleaseDevice();
    AudioDevice& Device() { return *device_; }
    // The group's volume with the master's, 0 when either is muted; 1 without a group.
    float GroupVolume(std::string_view name);

private:
    std::map<std::string, std::unique_ptr<AudioMixerGroup>, std::less<>> groups_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
    std::unique_ptr<AudioDevice> device_;
};

class AudioSource : public Component {
    ENG_COMPONENT(AudioSource)
public:
    std::string clipPath;    // authored: resource path of the clip
    std::string mixerGroup;  // authored: mixer group name
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;  // plays when the scene loads (and whenever shown again)
    bool mute = false;
    void Fields(FieldVisitor& v) override {
        v("clip", clipPath);
        v("mixerGroup", mixerGroup);
        v("volume", volume);
        v("pitch", pitch);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
        v("mute", mute);
    }
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<AudioClip> clip;
    void SetClip(std::shared_ptr<AudioClip> c);
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return playing_ && paused_; }
    float ClipLength() const { return clip ? clip->length : 0; }
    // Plays a clip over this source at volume x scale; several may overlap.
    void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);
    float time = 0;  // seconds into the clip
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volume;
        float time;
        int voice = -1;
    };
    const std::vector<OneShot>& OneShots() const { return oneShots_; }
    // The loudness heard: volume x the group's (and master's) volume x the listener's; 0 when muted.
    float EffectiveVolume() const;
    void Advance(float dt);

private:
    AudioDevice& Device() const;
    void StopVoices();
    bool playing_ = false;
    bool paused_ = false;
    int voice_ = -1;
    std::vector<OneShot> oneShots_;
};

class AudioListener : public Component {
    ENG_COMPONENT(AudioListener)
public:
    float volume = 1;
    void Fields(FieldVisitor& v) override { v("volume", volume); }
};

}  // namespace eng
