#include "engine/audio/Audio.h"

#include <algorithm>
#include <fstream>

namespace eng {

ENG_REGISTER_COMPONENT(AudioSource, Component);

namespace {
// Seconds of a PCM WAV file from its header.
float WavLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char hdr[44];
    if (!in.read(hdr, 44) || std::string(hdr, 4) != "RIFF") return 0;
    auto u32 = [&](int at) { return std::uint32_t(std::uint8_t(hdr[at])) | std::uint32_t(std::uint8_t(hdr[at + 1])) << 8 |
                                    std::uint32_t(std::uint8_t(hdr[at + 2])) << 16 | std::uint32_t(std::uint8_t(hdr[at + 3])) << 24; };
    std::uint32_t byteRate = u32(28);
    auto size = std::filesystem::file_size(file);
    return byteRate ? float(size - 44) / float(byteRate) : 0;
}
// Seconds of an Ogg Vorbis file: the last page's granule position over the sample rate.
float OggLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto id = data.find("\x01vorbis");
    if (id == std::string::npos || id + 16 > data.size()) return 0;
    auto u32 = [&](size_t at) { std::uint32_t v = 0; for (int i = 3; i >= 0; --i) v = v << 8 | std::uint8_t(data[at + i]); return v; };
    std::uint32_t rate = u32(id + 12);
    auto last = data.rfind("OggS");
    if (last == std::string::npos || last + 14 > data.size() || rate == 0) return 0;
    std::uint64_t granule = 0;
    for (int i = 7; i >= 0; --i) granule = granule << 8 | std::uint8_t(data[last + 6 + i]);
    return float(double(granule) / rate);
}
}  // namespace

AudioMixerGroup* AudioSystem::FindGroup(std::string_view name) {
    auto it = groups_.find(name);
    return it == groups_.end() ? nullptr : it->second.get();
}

AudioMixerGroup& AudioSystem::Group(std::string_view name) {
    if (auto* g = FindGroup(name)) return *g;
    auto g = std::make_unique<AudioMixerGroup>();
    g->name = name;
    auto& ref = *g;
    groups_.emplace(std::string(name), std::move(g));
    return ref;
}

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
    clip->length = file->extension() == ".wav" ? WavLength(*file) : OggLength(*file);
    clips_.emplace(std::string(path), clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioSystem::FindClip(std::string_view name) const {
    for (auto& [p, c] : clips_)
        if (c->name == name) return c;
    return nullptr;
}

void AudioSystem::AfterRoutines(World& w) {
    float dt = w.time().unscaledDeltaTime;
    playing.clear();
    for (AudioSource* s : w.FindComponents<AudioSource>(FindScope::LoadedScenes)) {
        s->Advance(dt);
        if (s->IsPlaying() || !s->OneShots().empty()) playing.push_back(s);
    }
}

void AudioSource::OnCreate() {
    if (!clipPath.empty()) clip = world().GetSystem<AudioSystem>().LoadClip(clipPath);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    playing_ = false;
    oneShots_.clear();
}

void AudioSource::Play() {
    world().GetSystem<AudioSystem>();
    playing_ = clip != nullptr;
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time = 0;
    oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    if (!c) return;
    world().GetSystem<AudioSystem>();
    oneShots_.push_back({std::move(c), volume * volumeScale, 0});
}

float AudioSource::EffectiveVolume() const {
    float v = volume;
    if (!mixerGroup.empty()) {
        if (auto* g = World::Current().GetSystem<AudioSystem>().FindGroup(mixerGroup)) v *= g->mute ? 0 : g->volume;
    }
    return v;
}

void AudioSource::Advance(float dt) {
    if (IsPlaying() && clip) {
        time += dt * pitch;
        if (clip->length > 0 && time >= clip->length) {
            if (loop) time = std::fmod(time, clip->length);
            else {
                playing_ = false;
                time = 0;
            }
        }
    }
    for (auto& s : oneShots_) s.time += dt;
    std::erase_if(oneShots_, [](const OneShot& s) { return s.clip->length <= 0 || s.time >= s.clip->length; });
}

}  // namespace eng
