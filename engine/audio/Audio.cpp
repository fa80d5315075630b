#include "engine/audio/Audio.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"

namespace eng {

ENG_REGISTER_COMPONENT(AudioSource, Component)
    .Method("Play", &AudioSource::Play)
    .Method("Stop", &AudioSource::Stop)
    .Method("Pause", &AudioSource::Pause)
    .Method("UnPause", &AudioSource::UnPause);
ENG_REGISTER_COMPONENT(AudioListener, Component);

namespace {

class SilentDevice final : public AudioDevice {
public:
    int Play(const AudioClip&, bool, float) override { return next_++; }
    void Stop(int) override {}
    void Pause(int, bool) override {}
    void SetVolume(int, float) override {}

private:
    int next_ = 1;
};

std::uint32_t U32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }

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
            dataSize = std::min<std::uint32_t>(size, std::uint32_t(d.size() - at - 8));
        }
        at += 8 + size + (size & 1);
    }
    if (!byteRate) return false;
    c.length = float(dataSize) / float(byteRate);
    return true;
}

// Ogg Vorbis: the rate from the identification header, the sample count
// from the granule position of the last page.
bool ReadOgg(const std::vector<unsigned char>& d, AudioClip& c) {
    if (d.size() < 58 || std::memcmp(d.data(), "OggS", 4)) return false;
    size_t segments = d[26];
    size_t packet = 27 + segments;
    if (packet + 16 > d.size() || d[packet] != 1 || std::memcmp(&d[packet + 1], "vorbis", 6)) return false;
    c.channels = d[packet + 11];
    c.frequency = int(U32(&d[packet + 12]));
    for (size_t at = d.size() - 4; at-- > 0;) {
        if (!std::memcmp(&d[at], "OggS", 4) && at + 14 <= d.size()) {
            std::uint64_t granule = 0;
            for (int i = 7; i >= 0; --i) granule = granule << 8 | d[at + 6 + size_t(i)];
            if (c.frequency > 0) c.length = float(double(granule) / c.frequency);
            return c.frequency > 0;
        }
    }
    return false;
}

std::shared_ptr<AudioClip> LoadClipFile(Assets& assets, std::string_view path) {
    auto file = assets.Resolve(path, {".ogg", ".wav"});
    if (!file) {
        log::Warn("sound \"{}\" not found", path);
        return nullptr;
    }
    auto c = std::make_shared<AudioClip>();
    c->path = std::string(path);
    c->file = file->string();
    auto slash = path.rfind('/');
    c->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    if (!ReadClipInfo(c->file, *c)) log::Warn("sound \"{}\": cannot read its length; it ends at once", path);
    return c;
}

std::shared_ptr<AudioMixerGroup> LoadGroup(Assets&, std::string_view path) {
    auto g = std::make_shared<AudioMixerGroup>();
    g->name = std::string(path.substr(path.rfind('/') + 1));
    if (g->name != "Master") g->parent = MixerGroup("Master");
    return g;
}

[[maybe_unused]] const bool kLoaders = [] {
    Assets::SetLoader<AudioClip>(LoadClipFile);
    Assets::SetLoader<AudioMixerGroup>(LoadGroup);
    return true;
}();

}  // namespace

bool ReadClipInfo(const std::string& file, AudioClip& c) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadWav(d, c) || ReadOgg(d, c);
}

float AudioMixerGroup::EffectiveVolume() const {
    float v = 1;
    int depth = 0;
    for (const AudioMixerGroup* g = this; g && depth < 16; g = g->parent.get(), ++depth) v *= g->mute ? 0 : g->volume;
    return v;
}

void AudioMixerGroup::SetVolumeDb(float db) { volume = db <= -80 ? 0 : Clamp01(std::pow(10.0f, db / 20)); }

std::shared_ptr<AudioClip> LoadClip(std::string_view path) {
    World* w = World::TryCurrent();
    return w && !path.empty() ? w->assets().Load<AudioClip>(path) : nullptr;
}

std::shared_ptr<AudioClip> FindClip(std::string_view name) {
    World* w = World::TryCurrent();
    return w ? w->assets().FindLoaded<AudioClip>(name) : nullptr;
}

std::shared_ptr<AudioMixerGroup> MixerGroup(std::string_view name) {
    World* w = World::TryCurrent();
    if (!w || name.empty()) return nullptr;
    return w->assets().Load<AudioMixerGroup>("Mixer/" + std::string(name));
}

// ---- the system ------------------------------------------------------------------

AudioSystem::AudioSystem() : device_(std::make_unique<SilentDevice>()) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> d) {
    if (d) device_ = std::move(d);
}

float AudioSystem::ListenerVolume(World& w) const {
    if (auto* l = w.FindComponent<AudioListener>(FindScope::LoadedScenes)) return l->Enabled() ? l->volume : 0;
    return 1;
}

void AudioSystem::Add(AudioSource* s) { sources_.push_back(s); }
void AudioSystem::Remove(AudioSource* s) { std::erase(sources_, s); }

void AudioSystem::AfterRoutines(World& w) {
    float dt = w.time().unscaledDeltaTime;
    auto list = sources_;
    for (AudioSource* s : list)
        if (std::find(sources_.begin(), sources_.end(), s) != sources_.end()) s->Advance(dt);
}

// ---- sources ---------------------------------------------------------------------

void AudioSource::Fields(FieldVisitor& v) {
    v("clip", clip);
    v("mixerGroup", mixerGroup);
    v("loop", loop);
    v("playOnLoad", playOnLoad);
    v("mute", mute);
    v("volume", volume);
    v("pitch", pitch);
}

AudioDevice* AudioSource::Dev() {
    World* w = World::TryCurrent();
    return w ? &w->GetSystem<AudioSystem>().Device() : nullptr;
}

void AudioSource::OnEnable() {
    if (!registered_) {
        world().GetSystem<AudioSystem>().Add(this);
        registered_ = true;
    }
    if (playOnLoad && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
    StopAll();
    if (registered_) {
        world().GetSystem<AudioSystem>().Remove(this);
        registered_ = false;
    }
}

void AudioSource::OnDestroy() { OnDisable(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
    if (playing_) Stop();
    clip_ = std::move(c);
    clip = loaded_ = clip_ ? clip_->path : std::string();
}

const AudioClip* AudioSource::GetClip() {
    if (clip != loaded_) {
        loaded_ = clip;
        clip_ = LoadClip(clip);
    }
    return clip_.get();
}

float AudioSource::EffectiveVolume() {
    if (mute) return 0;
    if (groupName_ != mixerGroup || (!group_ && !mixerGroup.empty())) {
        groupName_ = mixerGroup;
        group_ = MixerGroup(mixerGroup);
    }
    float v = volume * (group_ ? group_->EffectiveVolume() : 1.0f);
    if (World* w = World::TryCurrent()) v *= w->GetSystem<AudioSystem>().ListenerVolume(*w);
    return Clamp01(v);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    const AudioClip* c = GetClip();
    if (!c) {
        log::Debug("audio source on \"{}\" has no clip to play", object().name);
        return;
    }
    if (playing_ && voice_ >= 0) Dev()->Stop(voice_);
    playing_ = true;
    paused_ = false;
    time_ = 0;
    voice_ = Dev()->Play(*c, loop, EffectiveVolume());
}

void AudioSource::Stop() {
    if (playing_ && voice_ >= 0)
        if (auto* d = Dev()) d->Stop(voice_);
    playing_ = paused_ = false;
    voice_ = -1;
    time_ = 0;
}

void AudioSource::StopAll() {
    Stop();
    if (auto* d = Dev())
        for (auto& s : oneShots_) d->Stop(s.voice);
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (voice_ >= 0) Dev()->Pause(voice_, true);
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    if (voice_ >= 0) Dev()->Pause(voice_, false);
}

void AudioSource::SetTime(float t) {
    float len = ClipLength();
    time_ = Clamp(t, 0, len);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float scale) {
    if (!c || !IsActiveAndEnabled()) return;
    OneShot s{c, c->length, scale, Dev()->Play(*c, false, Clamp01(EffectiveVolume() * scale))};
    oneShots_.push_back(std::move(s));
}

void AudioSource::Advance(float dt) {
    AudioDevice* d = Dev();
    float vol = EffectiveVolume();
    float step = dt * std::max(0.0f, pitch);
    if (playing_ && !paused_) {
        time_ += step;
        float len = clip_ ? clip_->length : 0;
        if (time_ >= len) {
            if (loop && len > 0) time_ = std::fmod(time_, len);
            else Stop();
        }
        if (playing_ && voice_ >= 0) d->SetVolume(voice_, vol);
    }
    for (auto& s : oneShots_) {
        s.left -= step;
        if (s.left <= 0) d->Stop(s.voice);
        else d->SetVolume(s.voice, Clamp01(vol * s.scale));
    }
    std::erase_if(oneShots_, [](const OneShot& s) { return s.left <= 0; });
}

}  // namespace eng
