// The options record ("/qmh_opdata.bin") and the two enumerations it holds.
#pragma once
#include "core/GameTypes.h"
#include "engine/core/Field.h"


struct OptionData {
    ENG_RECORD(OptionData);

    float bgmVolume = 1.0f;
    float sfxVolume = 1.0f;
    bool bgmOn = true;
    bool sfxOn = true;
    EGameLanuage currentLanguage = EGameLanuage::Korean;
    EGraphicSet currentGraphic = EGraphicSet::High;

    // Each sets its one field; the state manager writes the file.
    void SetBgmVolume(float v) { bgmVolume = v; }
    void SetSfxVolume(float v) { sfxVolume = v; }
    void SetBgm(bool on) { bgmOn = on; }
    void SetSfx(bool on) { sfxOn = on; }
    void SetLanuage(EGameLanuage l) { currentLanguage = l; }
    void SetGraphic(EGraphicSet g) { currentGraphic = g; }

    void Fields(eng::FieldVisitor& v) {
        v("bgmVolume", bgmVolume);
        v("sfxVolume", sfxVolume);
        v("bgmOn", bgmOn);
        v("sfxOn", sfxOn);
        v("currentLanguage", currentLanguage);
        v("currentGraphic", currentGraphic);
    }
};
