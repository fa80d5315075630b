/*
 * Plays music on one source, single effects on another, and looping effects on sources that the
 * callers supply. Volumes are worked out when a sound starts, from the on/off switch, the maximum
 * and the sound's own level, so a muted tune still runs silently and can be turned up later. Music
 * has at most one fade routine, which a new tune must stop before it takes over the source. The
 * lobby tune is remembered apart from the playing one, so it can come back after a stage or a
 * preview. Calls with save set also record the change in the state manager.
 */
#include "core/SoundManager.h"

#include <algorithm>

#include "core/QMCore.h"
#include "core/ResourceManager.h"
#include "core/StateManager.h"

ENG_REGISTER_COMPONENT(SoundManager, ManagerBase);

ClipRef SoundPack::Clip() const {
    // A pack with no sound named yields null, which PlayPack takes as nothing to play.
    if (sound.empty()) return nullptr;
    return eng::World::Current().GetSystem<eng::AudioSystem>().LoadClip(sound);
}

namespace {
std::string ClipName(const ClipRef& c) { return c ? c->name : std::string(); }
}  // namespace

void SoundManager::PlayBGM(ClipRef clip, const std::string& mixer, float volume, ESoundPlayType type, bool save) {
    // A new tune ends a fade-out still running on the old one.
    if (fade_.Running()) StopRoutine(fade_);
    // The source can be missing, in which case the tune is neither played nor saved.
    eng::AudioSource* src = audioBGM.get();
    if (!src) return;
    src->time = 0;
    src->volume = 0;
    src->SetClip(clip);
    src->mixerGroup = mixer;
    // Remembered even while music is off, so that OnOffBGM has a level to return to.
    prevBGMVolume = volume;
    src->loop = type == ESoundPlayType::Loop;
    src->volume = IsBGMOn ? bgmMaxVolume * volume : 0;
    src->Play();
    if (save)
        if (StateManager* s = QMCore::STATE()) s->SaveBGM(ClipName(clip), mixer, volume);
}

void SoundManager::PlayBGM(ClipRef clip, float volume, ESoundPlayType type) { PlayBGM(clip, "", volume, type, false); }

void SoundManager::StopBGM(bool fadeOut, float t, bool save) {
    if (fadeOut) {
        if (fade_.Running()) StopRoutine(fade_);
        // The fade runs on by itself: this call returns at once, and the save below does not wait
        // for silence.
        fade_ = StartRoutine(BGMFadeOut(t));
    } else if (eng::AudioSource* src = audioBGM.get()) {
        src->volume = 0;
        src->Stop();
    }
    if (save)
        if (StateManager* s = QMCore::STATE()) s->SaveBGMOff();
}

eng::Routine SoundManager::BGMFadeOut(float t) {
    eng::AudioSource* src = audioBGM.get();
    if (!src) co_return;
    // The source can be destroyed while the routine waits for a frame, so this reference is tested
    // again after each wait.
    eng::Ref<eng::AudioSource> keep(src);
    // From the current volume down to 0; a fade of no time stops at once.
    float from = src->volume;
    float elapsed = 0;
    while (keep && t > 0 && keep->volume > 0) {
        co_await eng::NextFrame();
        if (!keep) co_return;
        // Counts the share of the fade that has passed, not seconds: with t 0.5 and a frame of 0.1
        // s it grows by 0.2, taking a start volume of 0.8 to 0.64.
        elapsed += world().time().deltaTime / t;
        keep->volume = eng::Lerp(from, 0, elapsed);
    }
    if (!keep) co_return;
    // Noted before the source is stopped, for PlayLobbyBGM to resume from.
    bgmTime = keep->time;
    keep->volume = 0;
    keep->Stop();
}

void SoundManager::OnOffBGM(bool on) {
    IsBGMOn = on;
    // Only the volume changes; the tune keeps running while muted and is not restarted when music
    // is turned on.
    if (eng::AudioSource* src = audioBGM.get()) src->volume = on ? prevBGMVolume : 0;
}

void SoundManager::PlayLobbyBGM() {
    if (!lobbyClip) return;
    eng::AudioSource* src = audioBGM.get();
    if (!src) return;
    // A fade still running would go on lowering the volume and then stop the tune started here.
    if (fade_.Running()) StopRoutine(fade_);
    // Another clip on the source, such as a stage tune or a preview, means the lobby tune starts
    // from its beginning.
    if (src->clip != lobbyClip) {
        prevBGMVolume = lobbyBgm.volume;
        PlayBGM(lobbyClip, lobbyBgm.mixer, lobbyBgm.volume, ESoundPlayType::Loop, false);
    } else {
        // The lobby tune was faded out on entering a stage: it resumes where it stopped.
        src->volume = IsBGMOn ? 1.0f : 0.0f;
        prevBGMVolume = 1;
        src->Play();
        // Set after Play, so that playback moves to the stored position.
        src->time = bgmTime;
    }
}

ClipRef SoundManager::LoadingBGMSound(const std::string& code) {
    for (const BGMProduct& p : bgmProductList)
        if (p.productKey == code) return world().GetSystem<eng::AudioSystem>().LoadClip(p.path + p.bgmName);
    // An unknown product code gives null, and the callers decide what that means.
    return nullptr;
}

void SoundManager::ChangeLobbyBGM(const std::string& productCode) {
    eng::log::Info("lobby music: {}", productCode);
    // With an unknown code the lobby clip becomes null, and PlayLobbyBGM then returns early,
    // leaving the current music playing.
    lobbyClip = LoadingBGMSound(productCode);
    lobbyBgm.sound = lobbyClip ? lobbyClip->path : std::string();
    UpdateLobbyBgmTextFor(productCode);
    PlayLobbyBGM();
}

void SoundManager::InitBGMSound() {
    StateManager* s = QMCore::STATE();
    // Before a user exists, the tune "bgm0001" is used.
    ChangeLobbyBGM(s && s->GetUser() ? s->GetUser()->disposableData.lobbyBGM : std::string("bgm0001"));
}

void SoundManager::PreviewPlayBGM(const std::string& productCode) {
    // The lobby clip and its settings stay untouched, so a later PlayLobbyBGM brings the chosen
    // tune back. Nothing is saved.
    PlayBGM(LoadingBGMSound(productCode), lobbyBgm.mixer, lobbyBgm.volume, ESoundPlayType::Loop, false);
}

void SoundManager::UpdateLobbyBgmText() {
    StateManager* s = QMCore::STATE();
    UpdateLobbyBgmTextFor(s && s->GetUser() ? s->GetUser()->disposableData.lobbyBGM : std::string());
}

void SoundManager::UpdateLobbyBgmTextFor(const std::string& code) {
    // Emptied first, so a code that is not in the catalogue leaves no name instead of the previous
    // tune's.
    lobbyBgmName.clear();
    auto* res = QMCore::RESOURCE();
    StateManager* s = QMCore::STATE();
    if (!res || !s) return;
    if (const CoinItem* item = res->GetCoinItemInfo(code)) lobbyBgmName = item->NameIn(s->GetGameLanuage());
}

float SoundManager::GetBGMLength() const {
    eng::AudioSource* src = audioBGM.get();
    return src && src->clip ? src->clip->length : 0;
}

float SoundManager::GetBGMTime() const {
    eng::AudioSource* src = audioBGM.get();
    return src ? src->time : 0;
}

void SoundManager::PlaySoundEffect(ClipRef clip, const std::string& mixer, float volume, ESoundPlayType type) {
    eng::AudioSource* src = audioEffect.get();
    if (!src || !clip) return;
    src->loop = type == ESoundPlayType::Loop;
    float v = IsEffectOn ? effectMaxVolume * volume : 0;
    // The volume belongs to the shared source, so a new effect also changes the level of one still
    // sounding on it.
    src->volume = v;
    src->mixerGroup = mixer;
    src->PlayOneShot(clip, 1.0f);  // the source already carries v: not v twice
}

void SoundManager::PlayDialogueSoundEffect(ClipRef clip, float volume, ESoundPlayType type) {
    eng::AudioSource* src = audioEffect.get();
    if (!src || !clip) return;
    // Same as PlaySoundEffect, except that the mixer group stays as the last effect left it.
    src->loop = type == ESoundPlayType::Loop;
    src->volume = IsEffectOn ? effectMaxVolume * volume : 0;
    src->PlayOneShot(clip, 1.0f);
}

// Finds the source's entry or adds one that is off, so a source appears once however often it is
// started. The reference points into the list and is good only until the list next grows or is
// cleared.
bool& SoundManager::LoopEntry(eng::AudioSource* source) {
    for (auto& [s, on] : loopEffectList)
        if (s.get() == source) return on;
    loopEffectList.emplace_back(eng::Ref<eng::AudioSource>(source), false);
    return loopEffectList.back().second;
}

void SoundManager::PlaySoundLoopEffect(eng::AudioSource* source, ClipRef clip, const std::string& mixer, float volume,
                                       ESoundPlayType type, bool save) {
    if (!source) return;
    source->loop = type == ESoundPlayType::Loop;
    // Marks the source as running, which is what StopEffect checks before silencing it.
    LoopEntry(source) = true;
    source->volume = IsEffectOn ? effectMaxVolume * volume : 0;
    source->SetClip(clip);
    source->mixerGroup = mixer;
    source->Play();
    // The record is keyed by the object's name, so two looping sources on objects of the same name
    // cannot be told apart in it.
    if (save)
        if (StateManager* s = QMCore::STATE()) s->SaveLoopEffect(source->object().name, ClipName(clip), mixer, volume);
}

void SoundManager::PlaySoundLoopEffect(eng::AudioSource* source, ClipRef clip, float volume, ESoundPlayType type) {
    PlaySoundLoopEffect(source, clip, "", volume, type, false);
}

void SoundManager::StopLoopEffect(eng::AudioSource* source, bool save) {
    if (!source) return;
    source->volume = 0;
    source->loop = false;
    source->Stop();
    if (save)
        if (StateManager* s = QMCore::STATE()) s->SaveLoopEffectOff(source->object().name, false);
}

void SoundManager::StopEffect(bool save) {
    if (eng::AudioSource* src = audioEffect.get()) {
        src->volume = 0;
        src->Stop();
    }
    // A listed source may have been destroyed along with its scene, so the reference is tested
    // before use.
    for (auto& [s, on] : loopEffectList)
        if (on && s) {
            s->volume = 0;
            s->Stop();
        }
    // Dropping the entries also drops references to sources that are gone; a source started again
    // gets a new entry.
    loopEffectList.clear();
    if (save)
        if (StateManager* s = QMCore::STATE()) s->SaveLoopEffectOff("temp", true);
}

void SoundManager::StopAll(bool fadeOut, bool save) {
    StopBGM(fadeOut, 0.5f, save);
    StopEffect(save);
}

void SoundManager::SetBgmVolume(float v) {
    // Acts on the source alone: prevBGMVolume keeps its value, so the next PlayBGM or OnOffBGM
    // sets the level anew.
    if (eng::AudioSource* src = audioBGM.get()) src->volume = v;
}

void SoundManager::SetEffectVolume(float v) {
    if (eng::AudioSource* src = audioEffect.get()) src->volume = v;
    // Reaches each live source in the list, including those whose sound has been stopped.
    for (auto& [s, on] : loopEffectList)
        if (s) s->volume = v;
}

void SoundManager::PlayPack(const SoundPack& pack, eng::Object& owner) {
    ClipRef clip = pack.Clip();
    if (!clip) return;
    // The core is checked before it is asked for its sound manager, since a scene can run without
    // one.
    if (SoundManager* m = QMCore::instance ? QMCore::SOUND() : nullptr) {
        m->PlaySoundEffect(clip, pack.mixer, pack.volume, ESoundPlayType::Once);
        return;
    }
    // A scene run alone: the piece plays it on a source of its own.
    auto* src = owner.GetComponent<eng::AudioSource>();
    // The source is added on first use and found again on later calls, so repeated sounds do not
    // pile up components.
    if (!src) {
        src = owner.AddComponent<eng::AudioSource>();
        src->loop = false;
        src->playOnAwake = false;
    }
    // Set on each call, because packs that share this owner can differ in mixer and volume. The
    // on/off switch and the maximum level have no part on this path.
    src->mixerGroup = pack.mixer;
    src->volume = pack.volume;
    src->PlayOneShot(clip, 1.0f);
}
