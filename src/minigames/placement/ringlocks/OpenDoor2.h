// The handle door: each button turns its handle a quarter, each handle
// counts its turns modulo 4 or 2, and a blue and a red light latch on when
// their handles show their counts; both lights open the door.
#pragma once
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "minigames/framework/MiniGame.h"

class HandleRoutine;

class HandleRotate : public eng::Component {
    ENG_COMPONENT(HandleRotate)
public:
    int count = 0;
    int type = 0;  // 0 counts modulo 4, 1 modulo 2
    eng::Ref<HandleRoutine> routine;
    float baseDirection = -1;
    float angleSpeed = 60;
    float rotateSpeed = 5;
    float angle = 0;
    float originAngle = 0;
    int originCount = 0;

    void Fields(eng::FieldVisitor& v) override {
        v("count", count);
        // A scene's component spec keeps "type" for the component's class.
        v("countType", type);
        v("routine", routine);
        v("baseDirection", baseDirection);
        v("angleSpeed", angleSpeed);
        v("rotateSpeed", rotateSpeed);
    }

    void Init();
    // Starts RotateHandle on this handle; a reset stops it.
    void Turn();
    eng::Routine RotateHandle();
    void ResetValue();

private:
    eng::RoutineHandle turn_;
};

class HandleRoutine : public eng::Component {
    ENG_COMPONENT(HandleRoutine)
public:
    eng::Ref<eng::Object> handleObj;
    std::vector<eng::Ref<HandleRotate>> blueLightOnCheck, redLightOnCheck;
    std::vector<int> blueNumList, redNumList;
    std::vector<eng::Ref<HandleRotate>> handles;
    bool clickCheck = false;
    bool clearCheck = false;
    bool routineCheck = false;
    int clickNum = 0;
    eng::Ref<eng::Object> redLight, blueLight;
    SoundPack handleSound, lightSound;

    void Fields(eng::FieldVisitor& v) override {
        v("handleObj", handleObj);
        v("blueLightOnCheck", blueLightOnCheck);
        v("redLightOnCheck", redLightOnCheck);
        v("blueNumList", blueNumList);
        v("redNumList", redNumList);
        v("redLight", redLight);
        v("blueLight", blueLight);
        v("handleSound", handleSound);
        v("lightSound", lightSound);
    }

    void Init();
    // A handle button, with the handle's index in `handles`.
    void ClickCheck(int num);
    eng::Routine RotateRoutine(int num);
    void BlueLightOnCheck() { LightOnCheck(blueLight.get(), blueLightOnCheck, blueNumList); }
    void RedLightOnCheck() { LightOnCheck(redLight.get(), redLightOnCheck, redNumList); }
    void ResetValue();
    void HandleSoundOn();
    void LightSoundOn();

private:
    void LightOnCheck(eng::Object* light, const std::vector<eng::Ref<HandleRotate>>& watched, const std::vector<int>& wanted);
    static bool Shown(const eng::Ref<eng::Object>& light) { return light && light->ActiveSelf(); }
    eng::Ref<eng::AudioSource> source_;
    eng::RoutineHandle running_;
};

class Mini_OpenDoor2 : public MiniGame {
    ENG_COMPONENT(Mini_OpenDoor2)
public:
    eng::Ref<HandleRoutine> routine;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("routine", routine);
    }

    void OnFirstFrame() override { Init(); }
    void OnFrame() override;
    void OnDisable() override { ResetOnDisable(true); }
    void ResetMiniGame() override;
    void CheckGameClear() override;

private:
    void Init();
};
