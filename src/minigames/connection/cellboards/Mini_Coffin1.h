// The pipe-count board: a tap turns a pipe tile a quarter turn clockwise
// (a straight pipe changes between horizontal and vertical); after each turn
// every number block counts the straight pipes in line with it and lights
// when the count is its number. Every block lit solves it on the check.
#pragma once
#include <vector>

#include "core/SoundManager.h"
#include "minigames/framework/MiniGame.h"
#include "minigames/framework/TileMarkers.h"

class Mini_Coffin1;
class PipeRoutine;

// One turnable pipe tile; a straight pipe's angle and type change together, and ResetValue puts
// both back.
class PipeInfo : public eng::Component {
    ENG_COMPONENT(PipeInfo)
public:
    eng::Ref<Mini_Coffin1> coffin;
    eng::Ref<PipeRoutine> routine;
    // Holds the type that a turn swaps; the number blocks read pipe types from markers of this
    // kind.
    eng::Ref<TileTypeInfo> pipeType;
    SoundPack pipeSound;
    // Multiplied into TurnSpeed: 5 * -1 * 60 gives -300 degrees a second, a quarter in about 0.3
    // seconds.
    float baseDirection = -1, angleSpeed = 60, rotateSpeed = 5;
    // The exact angle between turns, stepped by whole quarters; the transform itself overshoots
    // during a turn.
    float angle = 0;
    // Start state taken in Init, so ResetValue needs Init to have run.
    float originAngle = 0;
    int originType = 0;

    void Fields(eng::FieldVisitor& v) override {
        v("coffin", coffin);
        v("routine", routine);
        v("pipeType", pipeType);
        v("pipeSound", pipeSound);
        v("baseDirection", baseDirection);
        v("angleSpeed", angleSpeed);
        v("rotateSpeed", rotateSpeed);
        v("angle", angle);
    }
    void Init();
    void ClickPipe();
    void PipeSoundOn();
    void ResetValue();
    // Degrees a second; a turn ends only when this is below 0.
    float TurnSpeed() const { return rotateSpeed * baseDirection * angleSpeed; }
    bool IsTurning() const { return turn_.Running(); }

private:
    eng::Routine PipeRotate();
    void SetAngle(float degrees);
    eng::RoutineHandle turn_;
    eng::AudioSource* source_ = nullptr;
};

// A numbered light. It keeps no separate lit flag: whether lightOn is active is the state itself.
class PipeNumBlock : public eng::Component {
    ENG_COMPONENT(PipeNumBlock)
public:
    eng::Ref<PipeRoutine> routine;
    eng::Ref<eng::Object> lightOn, lightOff;
    // The pipe count that lights the block; any other count, higher or lower, leaves it dark.
    int clearCount = 0;
    eng::Ref<eng::Object> tileObj;
    SoundPack lightSound;
    // The light shown after a reset, until the next check.
    bool lightOnCheck = false;
    int nowCount = 0;
    int tempCount = 0;
    eng::Vec3 checkPos;
    std::vector<eng::Ref<TileTypeInfo>> tiles;
    // Up while checks find the block lit, so the sound plays once per lighting.
    bool soundCheck = false;
    float dis = 0;

    void Fields(eng::FieldVisitor& v) override {
        v("routine", routine);
        v("lightOn", lightOn);
        v("lightOff", lightOff);
        v("clearCount", clearCount);
        v("tileObj", tileObj);
        v("lightSound", lightSound);
        v("lightOnCheck", lightOnCheck);
    }
    void Init();
    void PipeOnCheck();
    void LightSoundOn();
    void ResetValue();
    // False when lightOn is not set, so such a block keeps the board from being solved.
    bool IsLit() const { return lightOn && lightOn->ActiveSelf(); }

private:
    void Show(bool lit);
    eng::AudioSource* source_ = nullptr;
};

// Walks the number blocks after a turn and hands input back to the board at the end.
class PipeRoutine : public eng::Component {
    ENG_COMPONENT(PipeRoutine)
public:
    eng::Ref<Mini_Coffin1> coffin;
    // Limits passed to the pipe count of the blocks that name this routine.
    float maxTop = 0, maxLeft = 0, maxBottom = 0, maxRight = 0;
    eng::Ref<eng::Object> blockObj;
    std::vector<eng::Ref<PipeNumBlock>> blocks;

    void Fields(eng::FieldVisitor& v) override {
        v("coffin", coffin);
        v("maxTop", maxTop);
        v("maxLeft", maxLeft);
        v("maxBottom", maxBottom);
        v("maxRight", maxRight);
        v("blockObj", blockObj);
    }
    void Init();
    void StartLightCheck();
    // Stops a running light check.
    void ResetValue();
    bool IsChecking() const { return check_.Running(); }

private:
    eng::Routine PipeLightRoutine();
    eng::RoutineHandle check_;
};

class Mini_Coffin1 : public MiniGame {
    ENG_COMPONENT(Mini_Coffin1)
public:
    eng::Ref<eng::Object> pipeObj, blockObj;
    eng::Ref<PipeRoutine> routine;
    std::vector<eng::Ref<PipeInfo>> pipes;
    std::vector<eng::Ref<PipeNumBlock>> blocks;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("pipeObj", pipeObj);
        v("blockObj", blockObj);
        v("routine", routine);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(true); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
    // On an inert board even `on` switches input off.
    void SetPipeInput(bool on);
};
