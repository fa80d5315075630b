// The rotary dial lock: holding the touch area turns the dial, a release
// enters the angle reached against the next unlit target and the dial
// springs back; the lock opens when every target is lit, in order.
#pragma once
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "minigames/framework/DragObject.h"
#include "minigames/framework/MiniGame.h"

// The dial: turns about its own forward axis.
class DoorGear : public eng::Component {
    ENG_COMPONENT(DoorGear)
public:
    float angle = 36;  // degrees per second at factor 1
    float baseDirection = 1;
    float angleSpeed = 1;

    void Fields(eng::FieldVisitor& v) override {
        v("angle", angle);
        v("baseDirection", baseDirection);
        v("angleSpeed", angleSpeed);
    }

    void Init() { ResetValue(); }
    void ResetValue() { transform().SetRotation(eng::Quat::Identity()); }
    void RotateGear(float direction);
    // The degrees one frame turns at `factor`.
    float FrameDegrees(float factor) const;
};

class Mini_DrawerDoor : public MiniGame {
    ENG_COMPONENT(Mini_DrawerDoor)
public:
    struct DoorGearCorrectData {
        ENG_RECORD(DoorGearCorrectData);
        float angle = 0;
        bool correct = false;
        eng::Ref<eng::Object> objLight;
        void Fields(eng::FieldVisitor& v) {
            v("angle", angle);
            v("correct", correct);
            v("objLight", objLight);
        }
        void Init();
    };

    eng::Ref<DoorGear> doorGear;
    eng::Ref<DragObject> touchPoint;
    std::vector<DoorGearCorrectData> correctList;
    float gearSpeed = 1.5f;
    float resetSpeed = 3;
    float totalAngle = 0;
    eng::Ref<eng::AudioSource> gearSource;
    SoundPack gearSound;
    SoundPack backSound;
    SoundPack lightSound;
    bool IsGearSoundOn = false;
    bool touchCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("doorGear", doorGear);
        v("touchPoint", touchPoint);
        v("correctList", correctList);
        v("gearSpeed", gearSpeed);
        v("resetSpeed", resetSpeed);
        v("totalAngle", totalAngle);
        v("gearSource", gearSource);
        v("gearSound", gearSound);
        v("backSound", backSound);
        v("lightSound", lightSound);
        v("IsGearSoundOn", IsGearSoundOn);
        v("touchCheck", touchCheck);
    }

    void OnFirstFrame() override { Init(); }
    void OnFrame() override;
    void OnDisable() override { ResetOnDisable(false); }

    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
    void CheckGearCorrect();
    eng::Routine BackGear();
    void DoorGearSoundOn();
    void DoorGearSoundOff();
    void DoorBackSoundOn();
    void DoorBackSoundOff();
    void DoorLightSoundOn();

private:
    eng::RoutineHandle back_;
    eng::Ref<eng::AudioSource> ownSource_;
};
