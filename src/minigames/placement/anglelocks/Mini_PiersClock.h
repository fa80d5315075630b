// The clock lock: after the intro tape the hands can be dragged round; the
// check button wants every hand within its tolerance of its angle, then a
// drawer opens and the clear follows half a second later.
#pragma once
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "minigames/framework/MiniGame.h"
#include "minigames/framework/RotateObject.h"

class Mini_PiersClock;

// A hand turned after the finger while the clock is playable; it sounds when let go.
class ClockHand : public RotateObject {
    ENG_COMPONENT(ClockHand)
public:
    bool IsPlay = false;
    SoundPack clockSound;
    bool soundCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        RotateObject::Fields(v);
        v("IsPlay", IsPlay);
        v("clockSound", clockSound);
        v("soundCheck", soundCheck);
    }

    void OnCreate() override;
    void SetPlay() { IsPlay = true; }
    void ResetRotate() override;
    void OnFrame() override;
    void SoundOn();

private:
    bool created_ = false;
    eng::Ref<eng::AudioSource> ownSource_;
};

// The intro animation; its clip's events call back into the clock.
class ClockTape : public eng::Component {
    ENG_COMPONENT(ClockTape)
public:
    eng::Ref<eng::Animator> anim;
    eng::Ref<Mini_PiersClock> ClockBase;

    void Fields(eng::FieldVisitor& v) override { v("ClockBase", ClockBase); }

    void OnCreate() override { anim = eng::Ref<eng::Animator>(GetComponent<eng::Animator>()); }
    void PlayTape();
    void ResetTape();
    void PlayTapeSound();
    void AnimationEnd();
};

struct RotateCorrect {
    ENG_RECORD(RotateCorrect);
    eng::Ref<ClockHand> rotObj;
    float correctAngle = 0;
    float correctOffset = 5;
    bool Correct = false;
    void Fields(eng::FieldVisitor& v) {
        v("rotObj", rotObj);
        v("correctAngle", correctAngle);
        v("correctOffset", correctOffset);
        v("Correct", Correct);
    }
    void Init();
};

class Mini_PiersClock : public MiniGame {
    ENG_COMPONENT(Mini_PiersClock)
public:
    std::vector<RotateCorrect> ClockHands;
    bool IsPlay = false;
    eng::Ref<ClockTape> Tape;
    eng::Ref<eng::Object> objDrawerClose, objDrawerOpen;
    bool EndEffect = false;
    SoundPack tapeSound;
    bool noEffect = false;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("ClockHands", ClockHands);
        v("IsPlay", IsPlay);
        v("Tape", Tape);
        v("objDrawerClose", objDrawerClose);
        v("objDrawerOpen", objDrawerOpen);
        v("EndEffect", EndEffect);
        v("tapeSound", tapeSound);
        v("noEffect", noEffect);
    }

    void OnFirstFrame() override { Init(); }
    void OnEnable() override;
    void OnDisable() override { ForceReset(); }

    void Init();
    void ForceReset();
    void PlayTape();
    void PlayTapeSound() { TapeSoundOn(); }
    void TapeSoundOn();
    void ReadyToPlay();
    // Sets each hand's Correct; true when every hand is.
    bool CorrectCheck();
    void ClearEffect();
    void GameClearCall();
    void ResetMiniGame() override;
    void CheckGameClear() override;

private:
    void ShowDrawer(bool open);
};
