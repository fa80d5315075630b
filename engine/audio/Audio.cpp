/*
 * Plays sounds by keeping their time in the game and using the device only for output. Each source
 * adds the frame's unscaled time to its position and compares it with the clip length read from
 * the file's headers, so it knows when a sound ends without asking the device. The system caches
 * clips by path, holds the mixer groups, and once a frame advances the sources and rebuilds the
 * list of those still sounding. It starts with a silent device, so the same logic runs without
 * sound output.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include "engine/core/Files.h"

namespace eng {

ENG_REGISTER_COMPONENT(AudioSource, Component)
    .Method("Play", &AudioSource::Play)
    .Method("Stop", &AudioSource::Stop)
    .Method("Pause", &AudioSource::Pause)
    .Method("UnPause", &AudioSource::UnPause);
ENG_REGISTER_COMPONENT(AudioListener, Component);

namespace {

// Hands out a new voice number for each sound, starting at 1. Sources use -1 for "no voice", so a
// device must not return negative numbers for voices that need stopping.
class SilentDevice final : public AudioDevice {
public:
    int Play(const AudioClip&, bool, float) override { return next_++; }
    void Stop(int) override {}
    void Pause(int, bool) override {}
    void SetVolume(int, float) override {}

private:
    int next_ = 1;
};

// Little-endian: the bytes 44 AC 00 00 (hex) give 44100. The top byte is cast before its shift
// because 128 or more would not fit a signed int.
std::uint32_t U32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }

// RIFF chunks: the format's byte rate and the data chunk's size.
bool ReadWav(const std::vector<unsigned char>& d, AudioClip& c) {
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4)) return false;
    std::uint32_t byteRate = 0, dataSize = 0;
    for (size_t at = 12; at + 8 <= d.size();) {
        std::uint32_t size = U32(&d[at + 4]);
        if (!std::memcmp(&d[at], "fmt ", 4) && at + 8 + 16 <= d.size()) {
            c.channels = d[at + 10] | d[at + 11] << 8;
            c.frequency = int(U32(&d[at + 12]));
            byteRate = U32(&d[at + 16]);
        } else if (!std::memcmp(&d[at], "data", 4)) {
            // A stated size larger than what is left, as in a cut-off file, is reduced to the
            // bytes present.
            dataSize = std::min<std::uint32_t>(size, std::uint32_t(d.size() - at - 8));
        }
        // Chunks are padded to even sizes: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (!byteRate) return false;
    // 352800 bytes at 176400 bytes a second last 2 seconds. A rate of zero was refused above, as
    // it would divide by zero.
    c.length = float(dataSize) / float(byteRate);
    return true;
}

// Ogg Vorbis: the rate from the identification header, the sample count
// from the granule position of the last page.
bool ReadOgg(const std::vector<unsigned char>& d, AudioClip& c) {
    if (d.size() < 58 || std::memcmp(d.data(), "OggS", 4)) return false;
    // The page header has 27 fixed bytes, the last being the number of entries in the segment
    // table that follows; the first packet starts after that table.
    size_t packet = 27 + size_t(d[26]);
    if (packet + 16 > d.size() || d[packet] != 1 || std::memcmp(&d[packet + 1], "vorbis", 6)) return false;
    c.channels = d[packet + 11];
    c.frequency = int(U32(&d[packet + 12]));
    if (c.frequency <= 0) return false;
    // Searches backwards, so the first match is the mark nearest the end that still has room for
    // its granule position.
    for (size_t at = d.size() - 4; at-- > 0;) {
        if (!std::memcmp(&d[at], "OggS", 4) && at + 14 <= d.size()) {
            std::uint64_t granule = 0;
            // The position is eight little-endian bytes, read from the highest down. 441000
            // samples at 44100 Hz give 10 seconds.
            for (int i = 7; i >= 0; --i) granule = granule << 8 | d[at + 6 + size_t(i)];
            c.length = float(double(granule) / c.frequency);
            return true;
        }
    }
    return false;
}

}  // namespace

bool ReadClipInfo(const std::filesystem::path& file, AudioClip& c) {
    auto bytes = files::ReadBytes(file);
    if (!bytes) return false;
    std::vector<unsigned char> d(bytes->begin(), bytes->end());
    // The format is told by content, not by the file's extension.
    return ReadWav(d, c) || ReadOgg(d, c);
}

// Decibels to a linear factor: 0 gives 1, -20 gives 0.1, and -80 or lower is full silence.
// Positive values are capped at 1.
void AudioMixerGroup::SetVolumeDb(float db) { volume = db <= -80 ? 0 : Clamp01(std::pow(10.0f, db / 20)); }

// ---- the system ------------------------------------------------------------------

AudioSystem::AudioSystem() : device_(std::make_unique<SilentDevice>()) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> d) {
    // Null is ignored, so there is still a device to call.
    if (d) device_ = std::move(d);
}

void AudioSystem::ReleaseDevice() { device_ = std::make_unique<SilentDevice>(); }

AudioMixerGroup* AudioSystem::FindGroup(std::string_view name) {
    auto it = groups_.find(name);
    return it == groups_.end() ? nullptr : it->second.get();
}

// Creates the group on first use, while FindGroup only looks. Groups are held by pointer, so the
// returned reference stays good as more are added.
AudioMixerGroup& AudioSystem::Group(std::string_view name) {
    if (auto* g = FindGroup(name)) return *g;
    auto g = std::make_unique<AudioMixerGroup>();
    g->name = name;
    auto& ref = *g;
    groups_.emplace(std::string(name), std::move(g));
    return ref;
}

float AudioSystem::GroupVolume(std::string_view name) {
    float v = 1;
    if (AudioMixerGroup* m = FindGroup("Master")) v = m->mute ? 0 : m->volume;
    // Master ends here, or its volume would be applied twice. For other groups it multiplies: 0.5
    // with a group at 0.4 gives 0.2. An unknown group plays at the master volume.
    if (name.empty() || name == "Master") return v;
    if (AudioMixerGroup* g = FindGroup(name)) v *= g->mute ? 0 : g->volume;
    return v;
}

// Callers asking for the same path share one clip. A missing file isn't cached, so the next call
// looks again; a clip with an unreadable length is cached and returned all the same.
std::shared_ptr<AudioClip> AudioSystem::LoadClip(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    auto file = World::Current().assets().Resolve(path, {".ogg", ".wav"});
    if (!file) {
        log::Warn("audio clip \"{}\" not found", path);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->file = *file;
    clip->name = file->stem().string();
    if (!ReadClipInfo(*file, *clip)) log::Warn("audio clip \"{}\": its length cannot be read; it ends at once", path);
    clips_.emplace(std::string(path), clip);
    return clip;
}

// Looks only among clips already loaded, by file name without folder or extension.
std::shared_ptr<AudioClip> AudioSystem::FindClip(std::string_view name) const {
    for (auto& [p, c] : clips_)
        if (c->name == name) return c;
    return nullptr;
}

void AudioSystem::AfterRoutines(World& w) {
    // Unscaled time, so sounds keep their pace when the game's clock is slowed or stopped.
    float dt = w.time().unscaledDeltaTime;
    playing.clear();
    for (AudioSource* s : w.FindComponents<AudioSource>(FindScope::LoadedScenes)) {
        s->Advance(dt);
        // Tested after the advance, which leaves out sources that ended in this frame.
        if (s->IsPlaying() || !s->OneShots().empty()) playing.push_back(s);
    }
}

// ---- sources ---------------------------------------------------------------------

AudioDevice& AudioSource::Device() const { return world().GetSystem<AudioSystem>().Device(); }

void AudioSource::OnCreate() {
    if (!clipPath.empty()) clip = world().GetSystem<AudioSystem>().LoadClip(clipPath);
}

void AudioSource::OnEnable() {
    // Runs on each enable, so switching a source off and on starts its clip again.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    StopVoices();
    playing_ = false;
    oneShots_.clear();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
    clip = std::move(c);
    time = 0;
}

// Leaves the one-shot entries in place with their voices stopped; both callers clear the list
// afterwards, and must do so after this call, which needs the voice numbers.
void AudioSource::StopVoices() {
    AudioDevice& d = Device();
    if (voice_ >= 0) d.Stop(voice_);
    voice_ = -1;
    for (auto& s : oneShots_) d.Stop(s.voice);
}

// Restarts from the beginning and ends a pause. Running one-shots are left alone, and without a
// clip the source just isn't playing.
void AudioSource::Play() {
    AudioDevice& d = Device();
    if (voice_ >= 0) d.Stop(voice_);
    voice_ = -1;
    playing_ = clip != nullptr;
    paused_ = false;
    time = 0;
    if (playing_) voice_ = d.Play(*clip, loop, EffectiveVolume());
}

void AudioSource::Stop() {
    StopVoices();
    playing_ = false;
    paused_ = false;
    time = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    // Only the main voice pauses; one-shots play on.
    if (voice_ >= 0) Device().Pause(voice_, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (voice_ >= 0) Device().Pause(voice_, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    if (!c) return;
    float v = Clamp01(EffectiveVolume() * volumeScale);
    // The device gets the clip before the next line moves it into the list.
    int voice = Device().Play(*c, false, v);
    oneShots_.push_back({std::move(c), volume * volumeScale, 0, voice});
}

float AudioSource::EffectiveVolume() const {
    if (mute) return 0;
    World& w = world();
    float v = volume * w.GetSystem<AudioSystem>().GroupVolume(mixerGroup);
    // A disabled listener silences everything; with no listener at all the volume is left as it
    // is.
    if (auto* l = w.FindComponent<AudioListener>(FindScope::LoadedScenes)) v *= l->Enabled() ? l->volume : 0;
    return v;
}

void AudioSource::Advance(float dt) {
    AudioDevice& d = Device();
    float heard = EffectiveVolume();
    if (IsPlaying() && clip) {
        time += dt * pitch;
        if (time >= clip->length) {
            // A looping clip of zero length takes the other branch and ends, since fmod by zero
            // gives no usable time. Otherwise the overshoot is kept: 2.5 in a 2 second clip
            // becomes 0.5.
            if (loop && clip->length > 0) {
                time = std::fmod(time, clip->length);
            } else {
                playing_ = false;
                time = 0;
                if (voice_ >= 0) d.Stop(voice_);
                voice_ = -1;
            }
        }
        // Sent every frame, so changes to volume, mute, group or listener are heard while the clip
        // plays.
        if (voice_ >= 0) d.SetVolume(voice_, Clamp01(heard));
    }
    // A one-shot keeps the source volume it started with, while mute, group and listener still act
    // on it. Dividing by the present volume takes that out of `heard`: volume 0.5, scale 0.8 and
    // group 0.5 give 0.25 * 0.4 / 0.5 = 0.2. At volume 0 the division is skipped.
    for (auto& s : oneShots_) {
        s.time += dt * pitch;
        bool done = s.clip->length <= 0 || s.time >= s.clip->length;
        if (done) d.Stop(s.voice);
        else if (volume > 0) d.SetVolume(s.voice, Clamp01(heard * s.volume / volume));
    }
    // Removed in a second pass with the same test, so the loop above isn't disturbed and each
    // voice is stopped before its entry goes.
    std::erase_if(oneShots_, [](const OneShot& s) { return s.clip->length <= 0 || s.time >= s.clip->length; });
}

}  // namespace eng
