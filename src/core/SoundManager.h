// Music on one source, one-shot effects on one shared source, looping
// effects on sources of scene objects; the option switches, music fade-out
// with the play position kept, the lobby music, and the stage's sounds
// recorded in the stage save.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ManagerBase.h"
#include "engine/audio/Audio.h"

ENG_ENUM(ESoundPlayType, Once = 0, Loop = 1)
ENG_ENUM(ESoundSet, BGM = 0, Effect = 1)
ENG_ENUM(ESoundEffectType, None = 0, FadeIn = 1, FadeOut = 2, FadeInOut = 3)

// A clip with its mixer group and volume.
struct SoundPack {
    ENG_RECORD(SoundPack);
    std::string sound;  // clip resource path
    std::string mixer;  // mixer group name; may be empty
    float volume = 1.0f;
    void Fields(eng::FieldVisitor& v) {
        v("sound", sound);
        v("mixer", mixer);
        v("volume", volume);
    }
    std::shared_ptr<eng::AudioClip> Clip() const;
};

struct BGMProduct {
    ENG_RECORD(BGMProduct);
    std::string productKey;
    std::string bgmName;
    std::string path;  // the clip is loaded from path + bgmName
    void Fields(eng::FieldVisitor& v) {
        v("productKey", productKey);
        v("bgmName", bgmName);
        v("path", path);
    }
};

using ClipRef = std::shared_ptr<eng::AudioClip>;

class SoundManager : public ManagerBase {
    ENG_COMPONENT(SoundManager)
public:
    eng::Ref<eng::AudioSource> audioBGM;
    eng::Ref<eng::AudioSource> audioEffect;
    float bgmMaxVolume = 1;
    float effectMaxVolume = 1;
    std::vector<std::pair<eng::Ref<eng::AudioSource>, bool>> loopEffectList;
    SoundPack lobbyBgm;
    SoundPack lobbyBgmPreview;
    std::vector<BGMProduct> bgmProductList;
    float bgmTime = 0;
    bool IsBGMOn = true;
    bool IsEffectOn = true;
    float prevBGMVolume = 1;
    std::string lobbyBgmName;
    ClipRef lobbyClip;

    void Fields(eng::FieldVisitor& v) override {
        v("audioBGM", audioBGM);
        v("audioEffect", audioEffect);
        v("bgmMaxVolume", bgmMaxVolume);
        v("effectMaxVolume", effectMaxVolume);
        v("lobbyBgm", lobbyBgm);
        v("bgmProductList", bgmProductList);
    }
    void OnCreate() override { IsReady = true; }

    // Music.
    void PlayBGM(ClipRef clip, const std::string& mixer, float volume, ESoundPlayType type, bool save);
    void PlayBGM(ClipRef clip, float volume, ESoundPlayType type);
    void StopBGM(bool fadeOut, float t, bool save);
    eng::Routine BGMFadeOut(float t);
    void OnOffBGM(bool on);
    void OnOffEffect(bool on) { IsEffectOn = on; }
    void PlayLobbyBGM();
    void ChangeLobbyBGM(const std::string& productCode);
    void InitBGMSound();
    void PreviewPlayBGM(const std::string& productCode);
    ClipRef LoadingBGMSound(const std::string& code);
    void UpdateLobbyBgmText();
    float GetBGMLength() const;
    float GetBGMTime() const;

    // Effects.
    void PlaySoundEffect(ClipRef clip, const std::string& mixer, float volume, ESoundPlayType type);
    void PlaySoundEffect(ClipRef clip, float volume, ESoundPlayType type) { PlaySoundEffect(clip, "", volume, type); }
    void PlayDialogueSoundEffect(ClipRef clip, float volume, ESoundPlayType type);
    void PlaySoundLoopEffect(eng::AudioSource* source, ClipRef clip, const std::string& mixer, float volume,
                             ESoundPlayType type, bool save);
    void PlaySoundLoopEffect(eng::AudioSource* source, ClipRef clip, float volume, ESoundPlayType type);
    void StopLoopEffect(eng::AudioSource* source, bool save);
    void StopEffect(bool save);
    void StopAll(bool fadeOut, bool save);

    // Volumes.
    void SetBgmVolume(float v);
    void SetEffectVolume(float v);
    void SetTargetVolume(float bgm, float effect) { bgmMaxVolume = bgm; effectMaxVolume = effect; }

    // Plays a pack once, through the manager when a core runs, else on an
    // audio source of the piece's own object.
    static void PlayPack(const SoundPack& pack, eng::Object& owner);

private:
    bool& LoopEntry(eng::AudioSource* source);
    void UpdateLobbyBgmTextFor(const std::string& code);
    eng::RoutineHandle fade_;
};
