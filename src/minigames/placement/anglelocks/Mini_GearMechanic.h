// The gear train lock: the two pads turn every gear one way or the other,
// the switch tests the next unlit target gear against its angle half a
// second later, and a miss puts every light out.
#pragma once
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "minigames/framework/DragObject.h"
#include "minigames/framework/MiniGame.h"
#include "minigames/framework/RotateObject.h"

struct GearCorretData {
    ENG_RECORD(GearCorretData);
    eng::Ref<Gear> gearObject;
    float angle = 0;
    bool correct = false;
    eng::Ref<eng::Object> objLight;
    void Fields(eng::FieldVisitor& v) {
        v("gearObject", gearObject);
        v("angle", angle);
        v("correct", correct);
        v("objLight", objLight);
    }
    void Init();
};

class Mini_GearMechanic : public MiniGame {
    ENG_COMPONENT(Mini_GearMechanic)
public:
    std::vector<eng::Ref<Gear>> gearList;
    std::vector<GearCorretData> correctList;
    eng::Ref<DragObject> touchPadL, touchPadR;
    float gearSpeed = 1;
    std::vector<eng::Quat> gearOriginRot;
    bool IsCheckTime = false;
    bool IsGearSoundOn = false;
    eng::Ref<eng::AudioSource> gearSource;
    SoundPack gearSound;
    SoundPack lightSound;
    eng::Ref<eng::Object> switchUp, switchDown;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("gearList", gearList);
        v("correctList", correctList);
        v("touchPadL", touchPadL);
        v("touchPadR", touchPadR);
        v("gearSpeed", gearSpeed);
        v("gearOriginRot", gearOriginRot);
        v("IsCheckTime", IsCheckTime);
        v("IsGearSoundOn", IsGearSoundOn);
        v("gearSource", gearSource);
        v("gearSound", gearSound);
        v("lightSound", lightSound);
        v("switchUp", switchUp);
        v("switchDown", switchDown);
    }

    // Set up in the creation step, before any activation.
    void OnCreate() override { Init(); }
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override { ResetOnDisable(false); }

    void Init();
    void SwitchClickCheck();
    eng::Routine gearCheckRoutine();
    void CheckGearCorrect();
    void ResetMiniGame() override;
    void CheckGameClear() override;
    void GearSoundOn();
    void GearSoundOff();
    void LightSoundOn();

private:
    void TurnGears(float direction);
    eng::Ref<eng::AudioSource> ownSource_;
};
