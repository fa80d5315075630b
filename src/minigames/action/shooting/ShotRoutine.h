// The two-gauge duel: two gauges start full; a press on the side the gun
// faces lowers that gauge, a press on the other side raises both. The gun
// turns at random times and pours the rest of the side it leaves into the
// side it then faces; both gauges refill a little at a fixed interval. Once
// the two hold 10 or less, every press lowers both.
#pragma once
#include "core/SoundManager.h"
#include "engine/Engine.h"

class ShotRoutine;

// One gauge: it and its target mark slide along x as it empties.
class ShotGageInfo : public eng::Component {
    ENG_COMPONENT(ShotGageInfo)
public:
    eng::Ref<ShotRoutine> routine;
    eng::Ref<eng::Object> TargetPos;
    bool useLeft = false;
    eng::Vec3 originsTargetPos;
    eng::Vec3 originPos;
    int count = 0;
    float offset = 0, targetOffset = 0;

    void Fields(eng::FieldVisitor& v) override {
        v("routine", routine);
        v("TargetPos", TargetPos);
        v("useLeft", useLeft);
        v("originsTargetPos", originsTargetPos);
        v("originPos", originPos);
        v("count", count);
        v("offset", offset);
        v("targetOffset", targetOffset);
    }
    void Init();
    void RePosCheck();
    void ResetValue();
};

// The pose piece of one side: it narrows and slides as its side empties.
class GunPoseInfo : public eng::Component {
    ENG_COMPONENT(GunPoseInfo)
public:
    eng::Ref<ShotRoutine> routine;
    bool useLeft = false;
    SoundPack poseChangeSound;
    eng::Vec3 originPos, originScale;
    float offset = 0, scaleOffset = 0;

    void Fields(eng::FieldVisitor& v) override {
        v("routine", routine);
        v("useLeft", useLeft);
        v("poseChangeSound", poseChangeSound);
        v("originPos", originPos);
        v("originScale", originScale);
        v("offset", offset);
        v("scaleOffset", scaleOffset);
    }
    void Init();
    void RePosCheck(int count);
    void SoundOn();
    void ResetVaule();

private:
    eng::Ref<eng::AudioSource> source_;
};

class ShotRoutine : public eng::Component {
    ENG_COMPONENT(ShotRoutine)
public:
    eng::Ref<eng::Object> poseLeft, poseRight, hand;
    eng::Ref<ShotGageInfo> leftGage, rightGage;
    eng::Ref<eng::Object> clickEffect, handEffect;
    eng::Ref<GunPoseInfo> leftInfo, rightInfo;
    bool directionCheck = false;  // facing left
    int effectCount = 0;
    bool effectRoutineCheck = false;
    bool startGameCheck = false;
    float minTime = 0, maxTime = 0;
    float gageTime = 0;
    int gageUpNum = 0;
    int MaxCount = 0;
    SoundPack clickSound;
    bool countDownCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("poseLeft", poseLeft);
        v("poseRight", poseRight);
        v("hand", hand);
        v("leftGage", leftGage);
        v("rightGage", rightGage);
        v("clickEffect", clickEffect);
        v("handEffect", handEffect);
        v("leftInfo", leftInfo);
        v("rightInfo", rightInfo);
        v("directionCheck", directionCheck);
        v("effectCount", effectCount);
        v("effectRoutineCheck", effectRoutineCheck);
        v("startGameCheck", startGameCheck);
        v("minTime", minTime);
        v("maxTime", maxTime);
        v("gageTime", gageTime);
        v("gageUpNum", gageUpNum);
        v("MaxCount", MaxCount);
        v("clickSound", clickSound);
        v("countDownCheck", countDownCheck);
    }

    // num 1 is the right side's button, num 2 the left side's.
    void ClickCheck(int num);
    void CountDownClick();
    // The faced gauge pours its rest into the other as far as it fits.
    void GageCountCal();
    void effectRoutine();
    void SoundOn();
    void Init();
    void ResetValue();
    // The hint blink, started by the mini-game at each activation.
    void StartHandEffect();
    void StopHandEffect();
    // True while the turns or the refills are running.
    bool CyclesRunning() const { return cycle_.Running() || refill_.Running(); }

private:
    eng::Routine CycleRoutine();
    eng::Routine CycleGage();
    eng::Routine handEffectRoutine();
    ShotGageInfo* Faced() const { return (directionCheck ? leftGage : rightGage).get(); }
    // The hand to the faced gauge's mark, the faced side's pose piece shown.
    void MarkFaced();
    void ShowPoses();
    void PlaceHint(float side);
    bool SumIsLow() const;
    eng::RoutineHandle cycle_, refill_, blink_;
    eng::Vec3 handStart_;
    eng::Ref<eng::AudioSource> source_;
};
