// The lever panel: a slider and two rotary levers, each driving an object
// (moved, turned or scaled); the check button opens it when all three
// driven objects stand inside their answer bands.
#pragma once
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "minigames/framework/DragObject.h"
#include "minigames/framework/MiniGame.h"

// A lever that follows the pointer around a pivot and turns or scales one driven object. Init must
// run before the first frame that uses it, as it finds the drag and the rest pose.
class RotateLever : public eng::Component {
    ENG_COMPONENT(RotateLever)
public:
    // Values for operationType; with any other value the driven object is never moved.
    static constexpr int kScales = 1, kTurns = 2;

    eng::Ref<eng::Object> operationObj;
    int operationType = 0;
    // Edges of the range the lever may not stand in, in degrees; minAngle is the lower one.
    float maxAngle = 0, minAngle = 0;
    // Answer band of the driven object: degrees when it turns, with the band lying outside the two
    // values, or x scale when it scales, with the band between them.
    float clearMaxFloat = 0, clearMinFloat = 0;
    SoundPack clickSound;
    bool soundCheck = false;
    eng::Vec3 axisLine{0, 1, 0};
    bool gameClear = false;
    // Base pose that Drive and RestDriven work from: Euler angles when turning, a scale when
    // scaling.
    eng::Vec3 originOperVector;
    eng::Vec3 originRotate;
    eng::Ref<DragObject> drag;
    // Pivot in world space; the pointer's direction is taken from here.
    eng::Vec3 offsetPos;

    void Fields(eng::FieldVisitor& v) override {
        v("operationObj", operationObj);
        v("operationType", operationType);
        v("maxAngle", maxAngle);
        v("minAngle", minAngle);
        v("clearMaxFloat", clearMaxFloat);
        v("clearMinFloat", clearMinFloat);
        v("clickSound", clickSound);
        v("axisLine", axisLine);
        v("offsetPos", offsetPos);
    }

    void Init();
    void OnFrame() override;
    void SoundOn();
    void ClearCheck();
    void ResetValue();

private:
    void Drive(float e);
    void RestDriven();
    eng::Ref<eng::AudioSource> source_;
};

// A slider whose driven object travels twice as far as its knob.
class ScrollLever : public eng::Component {
    ENG_COMPONENT(ScrollLever)
public:
    eng::Ref<eng::Object> scrollObj;
    eng::Ref<eng::Object> operationObj;
    // Limits of the knob's local x; the driven object's limits are double these.
    float maxPosX = 0, minPosX = 0;
    float clearMaxFloat = 0, clearMinFloat = 0;
    SoundPack clickSound;
    bool soundCheck = false;
    bool gameClear = false;
    // The origin is what a reset restores; the now value is the base that the current drag adds
    // to.
    eng::Vec3 originPos, nowScrollPos;
    eng::Vec3 originOpPos, nowOpObj;
    eng::Ref<DragObject> drag;
    // Pointer x at the start of the drag, valid while firstCheck is set.
    eng::Vec3 tempPos;
    bool firstCheck = false;
    float offset = 0;

    void Fields(eng::FieldVisitor& v) override {
        v("scrollObj", scrollObj);
        v("operationObj", operationObj);
        v("maxPosX", maxPosX);
        v("minPosX", minPosX);
        v("clearMaxFloat", clearMaxFloat);
        v("clearMinFloat", clearMinFloat);
        v("clickSound", clickSound);
    }

    void Init();
    void OnFrame() override;
    void SoundOn();
    void ClearCheck();
    void ResetValue();

private:
    void Held(float x);
    eng::Ref<eng::AudioSource> source_;
};

class Mini_DeerCircle : public MiniGame {
    ENG_COMPONENT(Mini_DeerCircle)
public:
    eng::Ref<ScrollLever> scrollLever;
    // Only the first kLevers entries are set up, judged and reset.
    std::vector<eng::Ref<RotateLever>> rotateLevers;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("scrollLever", scrollLever);
        v("rotateLevers", rotateLevers);
    }

    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(true); }
    void ResetMiniGame() override;
    void CheckGameClear() override;

private:
    static constexpr size_t kLevers = 2;
    void Init();
};
