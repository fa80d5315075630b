// The sweeping-arrow shooting gallery: an arrow swings on its own, a tap
// fires along it, and enemies walk in two waves; the second walks once the
// first is dead, and an enemy that walks its whole way fails the board.
#pragma once
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/physics/Body3D.h"

class ConmanShot;
class Mini_GS6Shooting;

// The arrow: the axis, in its own space, about which it swings.
class ShotArrowDirection : public eng::Component {
    ENG_COMPONENT(ShotArrowDirection)
public:
    eng::Vec3 direction{-1, 0, 0};

    void Fields(eng::FieldVisitor& v) override { v("direction", direction); }
};

// One enemy: walks along its local x until shot or through.
class EnemyMoveDie : public eng::Component {
    ENG_COMPONENT(EnemyMoveDie)
public:
    eng::Vec3 originPos;
    bool dieCheck = false;
    bool resetCheck = false;
    eng::Ref<eng::Object> effect;
    eng::Ref<eng::Object> die;
    eng::Ref<ConmanShot> routine;
    float maxXPos = 0;
    float moveSpeed = 0;
    int stage = 1;
    eng::Ref<eng::Body3D> rd;
    float tempPos = 0;

    void Fields(eng::FieldVisitor& v) override {
        v("originPos", originPos);
        v("dieCheck", dieCheck);
        v("resetCheck", resetCheck);
        v("effect", effect);
        v("die", die);
        v("routine", routine);
        v("maxXPos", maxXPos);
        v("moveSpeed", moveSpeed);
        v("stage", stage);
        v("rd", rd);
        v("tempPos", tempPos);
    }
    void OnFrame() override;
    void Init();
    void DieCheck();
    void ResetValue();
};

class ConmanShot : public eng::Component {
    ENG_COMPONENT(ConmanShot)
public:
    bool clickCheck = false;  // a shot is under way
    bool gameClear = false;
    bool gameFail = false;
    eng::Ref<Mini_GS6Shooting> gameBase;
    eng::Ref<eng::Object> shotEffect;
    eng::Ref<ShotArrowDirection> shotDirection;
    float angleSpeed = 30;
    float baseDirection = 1;
    float rotateSpeed = 1;
    float tempAngle = 0;
    int stageCheck = 1;
    float rayDistance = 5;
    SoundPack clickSound;
    std::vector<eng::Ref<EnemyMoveDie>> stage1Enemy, stage2Enemy;

    void Fields(eng::FieldVisitor& v) override {
        v("clickCheck", clickCheck);
        v("gameClear", gameClear);
        v("gameFail", gameFail);
        v("gameBase", gameBase);
        v("shotEffect", shotEffect);
        v("shotDirection", shotDirection);
        v("angleSpeed", angleSpeed);
        v("baseDirection", baseDirection);
        v("rotateSpeed", rotateSpeed);
        v("tempAngle", tempAngle);
        v("stageCheck", stageCheck);
        v("rayDistance", rayDistance);
        v("clickSound", clickSound);
        v("stage1Enemy", stage1Enemy);
        v("stage2Enemy", stage2Enemy);
    }
    void OnFrame() override;
    void ClickCheck();
    void Init();
    void ResetValue();
    void SoundOn();
    bool Shooting() const { return shot_.Running(); }

private:
    eng::Routine ShotConmanRoutine();
    void Swing(float dt);
    void WaveTest();
    void PutArrowBack();
    eng::RoutineHandle shot_;
    eng::Ref<eng::AudioSource> source_;
};
