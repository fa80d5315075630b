// Audio: clips by resource path, mixer groups with volume and mute, and
// sources that play them. Headless is silent but keeps the same state
// (what plays, where, how loud), so tests can assert on sound; a window
// backend plays the same state through its mixer.
#pragma once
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
};

struct AudioMixerGroup {
    std::string name;
    float volume = 1;
    bool mute = false;
};

// Mixer groups by name, and the loaded clips.
class AudioSystem : public System {
public:
    AudioMixerGroup* FindGroup(std::string_view name);
    AudioMixerGroup& Group(std::string_view name);  // made when missing
    // A clip under "Resources/<path>.ogg" or ".wav"; null (and a log line) when missing.
    std::shared_ptr<AudioClip> LoadClip(std::string_view path);
    std::shared_ptr<AudioClip> FindClip(std::string_view name) const;
    void AfterRoutines(World& w) override;  // play positions advance with unscaled time
    // What a backend plays: every source that is playing.
    std::vector<class AudioSource*> playing;

private:
    std::map<std::string, std::unique_ptr<AudioMixerGroup>, std::less<>> groups_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

class AudioSource : public Component {
    ENG_COMPONENT(AudioSource)
public:
    std::string clipPath;    // authored: resource path of the clip
    std::string mixerGroup;  // authored: mixer group name
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    void Fields(FieldVisitor& v) override {
        v("clip", clipPath);
        v("mixerGroup", mixerGroup);
        v("volume", volume);
        v("pitch", pitch);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
    }
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<AudioClip> clip;
    void SetClip(std::shared_ptr<AudioClip> c) { clip = std::move(c); time = 0; }
    void Play();
    void Stop();
    void Pause() { paused_ = true; }
    void UnPause() { paused_ = false; }
    bool IsPlaying() const { return playing_ && !paused_; }
    // Plays a clip over this source at volume × scale; several may overlap.
    void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);
    float time = 0;  // seconds into the clip
    struct OneShot { std::shared_ptr<AudioClip> clip; float volume; float time; };
    const std::vector<OneShot>& OneShots() const { return oneShots_; }
    // The loudness heard: volume × the group's volume (0 when muted).
    float EffectiveVolume() const;
    void Advance(float dt);

private:
    bool playing_ = false;
    bool paused_ = false;
    std::vector<OneShot> oneShots_;
};

}  // namespace eng
