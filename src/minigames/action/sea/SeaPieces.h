// The sea's moving pieces: waves that roll one cell down per turn, break on
// obstacles and push the ship; drifting ice floes that shuttle along one
// axis; enemy ships that close in on the ship. The turn sequencer sets a
// piece's IsMoving, calls its move and waits until IsMoving is false again.
#pragma once
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "minigames/action/sea/SeaCells.h"

class ShipMoveCtr;
class DriftIceCtr;
class EnemyShipCtr;

class WaveMoveCtr : public eng::Component {
    ENG_COMPONENT(WaveMoveCtr)
public:
    eng::Ref<eng::Object> obj;
    eng::Ref<eng::Object> enemyObj;
    eng::Ref<ShipMoveCtr> player;
    bool iceTypeOn = false;
    float moveTime = 1.0f;
    float moveSpeed = 1.0f;
    eng::Vec3 checkPos;
    eng::Vec3 originPos;
    std::vector<eng::Ref<EnemyShipCtr>> enemys;
    std::vector<eng::Ref<DriftIceCtr>> ices;
    bool activeCheck = true;
    bool IsMoving = false;

    void Fields(eng::FieldVisitor& v) override;
    void Init();
    void MoveWave();
    void PlayerOverlapCheck();
    // Also stops a glide still under way (a wave that broke by pushing the ship
    // glides on hidden), so nothing moves the wave off its origin afterwards.
    void ResetValue();

private:
    eng::Routine MoveWaveCycle();
    void Break();
    bool HazardBelow(SeaCell cell) const;
    eng::RoutineHandle glide_;
};

class DriftIceCtr : public eng::Component {
    ENG_COMPONENT(DriftIceCtr)
public:
    eng::Ref<ShipMoveCtr> player;
    eng::Ref<eng::Object> waveObj;
    bool OnUpdown = false;
    // Vertical: true = down; horizontal: true = right.
    bool turnDirection = false;
    float moveTime = 1.0f;
    float moveSpeed = 1.0f;
    eng::Vec3 checkPos;
    std::vector<eng::Ref<WaveMoveCtr>> waves;
    eng::Vec3 originPos;
    bool originDirection = false;
    bool IsMoving = false;

    void Fields(eng::FieldVisitor& v) override;
    void Init();
    void MoveIce();
    void ResetValue();
    int Heading() const;

private:
    eng::Routine MoveIceCycle(int dir);
    void Turn(int dir);
    void Glide(int dir);
    eng::RoutineHandle glide_;
};

class EnemyShipCtr : public eng::Component {
    ENG_COMPONENT(EnemyShipCtr)
public:
    eng::Ref<ShipMoveCtr> player;
    eng::Ref<eng::Object> waveObj;
    std::vector<eng::Ref<EnemyShipCtr>> otherEnemy;
    float moveTime = 1.0f;
    float moveSpeed = 1.0f;
    std::vector<eng::Ref<WaveMoveCtr>> waves;
    eng::Vec3 originPos;
    float xDis = 0, yDis = 0;
    bool outCheck = false;
    bool IsMoving = false;
    float playerX = 0, enemyX = 0, playerY = 0, enemyY = 0;
    eng::Vec3 checkPos;
    SoundPack enemySound;

    void Fields(eng::FieldVisitor& v) override;
    void Init();
    void MoveEnemy();
    void LeftRightEnemy();
    void UpDownEnemy();
    void ResetValue();

private:
    eng::Routine MoveIceCycle(int dir);
    // Sets outCheck for the step in `dir`; true when it is free.
    bool StepFree(int dir);
    void Step(int dir);
    eng::RoutineHandle glide_;
    eng::AudioSource* source_ = nullptr;
};
