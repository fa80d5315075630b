// The suppression dodge's pieces: the levels and their scripts, the level
// marks, the bouncing bar and its script runner, the player and the enemy's
// pictures.
#pragma once
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"

// Declared by name only, because Sp_StateBar holds nothing more than an eng::Ref to it. Code that
// uses its members needs the full class definition as well.
class Mini_Suppression;

namespace MINI_SUPPRESSION {
// The values of the three enums fit together: picture = step * 3 + position, with Move matching
// the Idle pictures. Ready (1) at Right (2) gives 1 * 3 + 2 = 5, RightReady; Fire (2) at Left (0)
// gives 6, LeftFire. Reordering a value or adding a position breaks this sum.
ENG_ENUM(EEnemyStep, Move = 0, Ready = 1, Fire = 2)
ENG_ENUM(EEnemyPosition, Left = 0, Middle = 1, Right = 2)
ENG_ENUM(EEnemyImage, LeftIdle = 0, MiddleIdle = 1, RightIdle = 2, LeftReady = 3, MiddleReady = 4, RightReady = 5,
         LeftFire = 6, MiddleFire = 7, RightFire = 8)

struct SuppressionStep {
    ENG_RECORD(SuppressionStep);
    EEnemyStep enemyStep = EEnemyStep::Move;
    EEnemyPosition enemyPosition = EEnemyPosition::Middle;
    float time = 0;
    int count = 0;
    void Fields(eng::FieldVisitor& v) {
        v("enemyStep", enemyStep);
        v("enemyPosition", enemyPosition);
        v("time", time);
        v("count", count);
    }
};
}  // namespace MINI_SUPPRESSION

// One level: its sort key and its script.
class Sp_StepInfo : public eng::Component {
    ENG_COMPONENT(Sp_StepInfo)
public:
    int stepNumber = 0;
    std::vector<MINI_SUPPRESSION::SuppressionStep> suppressionSteps;
    float totalTime = 0, moveTime = 0, readyTime = 0, fireTime = 0;
    void Fields(eng::FieldVisitor& v) override {
        v("stepNumber", stepNumber);
        v("suppressionSteps", suppressionSteps);
        v("totalTime", totalTime);
        v("moveTime", moveTime);
        v("readyTime", readyTime);
        v("fireTime", fireTime);
    }
};

class Sp_LevelInfo : public eng::Component {
    ENG_COMPONENT(Sp_LevelInfo)
public:
    // Not handed to Fields: BuildList fills it when the component is created, so a child object
    // that is inactive at that moment is left out of the list.
    std::vector<eng::Ref<Sp_StepInfo>> stepInfos;
    eng::Ref<Sp_StepInfo> currentStep;
    void Fields(eng::FieldVisitor& v) override { v("currentStep", currentStep); }
    void OnCreate() override { BuildList(); }
    // The levels on the object and its active children, by stepNumber.
    void BuildList();
    void SetGameLevel(int level);
    // True only when level equals the number of levels found: with three of them, 3 gives true
    // while 2 and 4 give false. If BuildList found none, level 0 already counts as clear.
    bool IsClearGame(int level) const { return level == int(stepInfos.size()); }
};

class Sp_LevelBar : public eng::Component {
    ENG_COMPONENT(Sp_LevelBar)
public:
    std::vector<eng::Ref<eng::Object>> objLevel;
    void Fields(eng::FieldVisitor& v) override { v("objLevel", objLevel); }
    void OnCreate() override { ResetLevelBar(); }
    void ResetLevelBar();
    void SetLevelBar(int level);
    bool IsClear() const { return true; }
};

class Sp_MoveBar : public eng::Component {
    ENG_COMPONENT(Sp_MoveBar)
public:
    bool MoveUp = false, MoveStart = false;
    float moveSpeed = 1;
    void Fields(eng::FieldVisitor& v) override {
        v("MoveUp", MoveUp);
        v("MoveStart", MoveStart);
        v("moveSpeed", moveSpeed);
    }
    void OnPhysicsStep() override;
    void ResetBar(float height);
    // Flips the direction flag alone. MoveStart is a separate switch, so a bar that is stopped
    // stays stopped and one under way stays under way.
    void MoveChange() { MoveUp = !MoveUp; }
    void SetMoveStart(bool on) { MoveStart = on; }
    void SetMoveSpeed(float s) { moveSpeed = s; }
    // Measured in the parent's space, so limits compared with it must be in that space too; moving
    // the parent does not change it.
    float Height() const { return transform().localPosition.y; }
    void SetHeight(float h);
};

// A cross-fade between two pictures, shared by the enemy and the player.
struct CrossFade {
    // ImageChanger and Sp_Player each hold a CrossFade of their own, so stopping the fade of one
    // leaves the other's handle alone.
    eng::RoutineHandle handle;
    // Stops a fade under way, leaving only the next picture shown at full alpha.
    void Stop(eng::Component& owner, eng::Object* prev, eng::Object* next);
};

class ImageChanger : public eng::Component {
    ENG_COMPONENT(ImageChanger)
public:
    std::vector<eng::Ref<eng::Object>> objImage;
    eng::Ref<eng::Object> objPrevImage, objNextImage;
    float changeTime = 0.2f, changeSpeed = 0, AddChangeTime = 0;
    SoundPack enemyMoveSound, enemyAttackSound;
    void Fields(eng::FieldVisitor& v) override {
        v("objImage", objImage);
        v("changeTime", changeTime);
        v("enemyMoveSound", enemyMoveSound);
        v("enemyAttackSound", enemyAttackSound);
    }
    void OnCreate() override;
    void ResetChanger(MINI_SUPPRESSION::EEnemyPosition pos);
    void SetImageChanger(int prev, int next, bool fire);
    void StopChange();
    static void SetColor(eng::Object* o, eng::Color c);
    // Valid is tested first, so before any fade has started the answer is false without asking an
    // empty handle whether it runs.
    bool Changing() const { return fade_.handle.Valid() && fade_.handle.Running(); }

private:
    eng::Routine Change(bool fire);
    CrossFade fade_;
    eng::Ref<eng::AudioSource> enemyAudio_;
};

class Sp_Player : public eng::Component {
    ENG_COMPONENT(Sp_Player)
public:
    std::vector<eng::Ref<eng::Object>> objPlayer, objPoint;
    float stayTime = 1, AddStayTime = 0;
    bool movePos = false, Freeze = false;
    // Starts at Middle, as Sp_StateBar::enemyPosition does. Both use the same enum, so the two
    // positions can be compared directly.
    MINI_SUPPRESSION::EEnemyPosition currentPosison = MINI_SUPPRESSION::EEnemyPosition::Middle;
    eng::Ref<eng::Object> objPrevImage, objNextImage;
    float changeTime = 0.2f, changeSpeed = 1, AddChangeTime = 0;
    SoundPack moveSound, hitSound;
    void Fields(eng::FieldVisitor& v) override {
        v("objPlayer", objPlayer);
        v("objPoint", objPoint);
        v("stayTime", stayTime);
        v("changeTime", changeTime);
        v("changeSpeed", changeSpeed);
        v("moveSound", moveSound);
        v("hitSound", hitSound);
    }
    void OnCreate() override;
    void OnPhysicsStep() override;
    void MovePlayer(MINI_SUPPRESSION::EEnemyPosition position);
    void ResetPlayer();
    void SetFreeze(bool on) { Freeze = on; }
    MINI_SUPPRESSION::EEnemyPosition GetPosition() const { return currentPosison; }
    void FailEffect();

private:
    eng::Routine Change();
    CrossFade fade_;
    eng::Ref<eng::AudioSource> playerAudio_;
};

// The script runner: watches the bar against the current step's zone.
class Sp_StateBar : public eng::Component {
    ENG_COMPONENT(Sp_StateBar)
public:
    eng::Ref<Sp_MoveBar> moveBar;
    // These four points are handed to Fields; the distances and the top and bottom points below
    // are not. Those start at 0 and mean nothing until code has set them.
    float startPoint = 0, middlePoint = 0, endPoint = 0, lastPoint = 0;
    float firstDist = 0, middleDist = 0, lastDist = 0;
    float topPoint = 0, bottomPoint = 0;
    eng::Ref<Sp_StepInfo> currentSteps;
    int currentCount = 0, currentStep = 0;
    eng::Ref<ImageChanger> imageChanger;
    MINI_SUPPRESSION::EEnemyPosition enemyPosition = MINI_SUPPRESSION::EEnemyPosition::Middle;
    // Both start as Move, so the pair shows no change of step at the beginning.
    MINI_SUPPRESSION::EEnemyStep enemyStep = MINI_SUPPRESSION::EEnemyStep::Move, enemyPrevStep = MINI_SUPPRESSION::EEnemyStep::Move;
    bool GamePlay = false;
    eng::Ref<Mini_Suppression> Sp_Base;
    float prevSpeed = 0;
    void Fields(eng::FieldVisitor& v) override {
        v("moveBar", moveBar);
        v("startPoint", startPoint);
        v("middlePoint", middlePoint);
        v("endPoint", endPoint);
        v("lastPoint", lastPoint);
        v("imageChanger", imageChanger);
        v("Sp_Base", Sp_Base);
    }
    void OnCreate() override;
    void OnPhysicsStep() override;
    void SetGameLevel(Sp_StepInfo* step);
    void StartMoveBar();
    void ResetBar();
    void CalcSetting();
    void JudgeMove();
    void CalcStep();
    void CalcEffect();
    MINI_SUPPRESSION::EEnemyPosition GetEnemyPosition() const { return enemyPosition; }

private:
    // Gives a reference and not a copy, so the result must not be kept across a change of level or
    // an edit of the list it refers to.
    const std::vector<MINI_SUPPRESSION::SuppressionStep>& Steps() const;
};
