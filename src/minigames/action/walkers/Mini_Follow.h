// The tailing game: over several days a walker follows its authored path,
// standing still at stop points, and the player's figure must follow it: a
// gauge shows the gap as two markers; too close fails at once, too far fades
// the walker's marker out and a full fade fails. The walker's last point ends
// the day.
#pragma once
#include <vector>

#include "engine/ui/Image.h"
#include "minigames/action/shared/DayFrame.h"
#include "minigames/action/shared/StickWalker.h"

class FollowPoint : public eng::Component {
    ENG_COMPONENT(FollowPoint)
public:
    int number = 0;
    void Fields(eng::FieldVisitor& v) override { v("number", number); }
};

class AIStopPoint : public eng::Component {
    ENG_COMPONENT(AIStopPoint)
public:
    float freezeTime = 2;
    void Fields(eng::FieldVisitor& v) override { v("freezeTime", freezeTime); }
};

// A marker of the authored scenes; nothing reads it.
class MoveStopCollider : public eng::Component {
    ENG_COMPONENT(MoveStopCollider)
public:
    float stopTime = 1;
    void Fields(eng::FieldVisitor& v) override { v("stopTime", stopTime); }
};

class FollowLevel : public eng::Component {
    ENG_COMPONENT(FollowLevel)
public:
    eng::Ref<eng::Object> objPlayerPoint;
    eng::Ref<eng::Object> objOtherPlayerPoint;
    float stageTime = 10;
    std::vector<eng::Ref<FollowPoint>> Path;
    float baseDistance = 10;  // nothing reads it
    eng::Ref<eng::Object> objStopPoints;

    void Fields(eng::FieldVisitor& v) override {
        v("objPlayerPoint", objPlayerPoint);
        v("objOtherPlayerPoint", objOtherPlayerPoint);
        v("stageTime", stageTime);
        v("baseDistance", baseDistance);
        v("objStopPoints", objStopPoints);
    }
    // Gathers the path points on this object and its active children, by number.
    void SearchPathPoints();
    // From the first path point to the last; the way from the start is not counted.
    float PathLength() const;
};

class Mini_Follow;

class AIPointMover : public eng::Component {
    ENG_COMPONENT(AIPointMover)
public:
    eng::Ref<FollowLevel> currentLevel;
    float moveSpeed = 1;
    int targetPoint = 0;
    eng::Vec3 targetPos;
    bool StageSet = false;
    eng::Vec3 moveDir;
    bool StageEnd = false;
    eng::Ref<Mini_Follow> followBase;
    bool GamePause = false;
    bool IsFreeze = false;
    float freezeTime = 0;

    void SetFollowBase(Mini_Follow* base) { followBase = eng::Ref<Mini_Follow>(base); }
    void SetGamePause(bool pause) { GamePause = pause; }
    void InitLevel(FollowLevel& level);
    float GetAllDistance() const { return currentLevel ? currentLevel->PathLength() : 0; }
    void StageStart() { StageSet = true; }
    void FreezeMover(float seconds) { IsFreeze = true, freezeTime = seconds; }
    void LevelInit(eng::Vec3 p);
    void OnPhysicsStep() override;
    void OnContactEnter3D(const eng::Contact3D& c) override;

private:
    void Aim();
};

class Follower : public StickWalker {
    ENG_COMPONENT(Follower)
public:
    void OnCreate() override {}
    void OnFirstFrame() override { TakeBody(); }
    void InitLevel(eng::Vec3 p) { PlaceOnGround(p); }
};

class UIFollowGage : public eng::Component {
    ENG_COMPONENT(UIFollowGage)
public:
    static constexpr float kNear = 35, kFar = 165, kOffScale = 200;

    eng::Ref<eng::RectTransform> uiPlayer;
    eng::Ref<eng::RectTransform> uiAIPlayer;
    eng::Ref<eng::Image> uiAIRenderer;
    float baseUIDist = 0;
    float originDist = 0;
    float distRatio = 0;
    eng::Vec2 originPos;
    eng::Vec2 originAIPos;
    bool IsFar = false;
    bool LevelFail = false;
    float failTime = 2;
    float addFailTime = 0;
    float fadeSpeed = 1;
    eng::Ref<Mini_Follow> followBase;

    void Fields(eng::FieldVisitor& v) override {
        v("uiPlayer", uiPlayer);
        v("uiAIPlayer", uiAIPlayer);
        v("uiAIRenderer", uiAIRenderer);
        v("failTime", failTime);
    }
    void OnCreate() override { Init(); }
    void Init();
    void SetDist();
    void ResetGage();
    void SetFollowBase(Mini_Follow* base) { followBase = eng::Ref<Mini_Follow>(base); }
    void SetLevelDistance(float d);
    void UpdateGage(float d);
    void ColorUpdate();

private:
    void Fail();
    float Alpha() const;
    void SetAlpha(float a);
};

class Mini_Follow : public DayFrameGame {
    ENG_COMPONENT(Mini_Follow)
public:
    eng::Ref<eng::Object> objPlayer;
    eng::Ref<eng::Object> objAIPlayer;
    std::vector<eng::Ref<FollowLevel>> gameLevelList;
    float distance = 0;
    eng::Ref<UIFollowGage> uIFollowGage;

    Mini_Follow() { GamePause = true; }
    void Fields(eng::FieldVisitor& v) override {
        DayFrameGame::Fields(v);
        v("objPlayer", objPlayer);
        v("objAIPlayer", objAIPlayer);
        v("gameLevelList", gameLevelList);
        v("uIFollowGage", uIFollowGage);
    }
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void Init();
    void ResetMiniGame() override;
    void SetGamePause(bool pause) override;
    void SetGameLevel(int level);

protected:
    int DayCount() const override { return int(gameLevelList.size()); }
    void PrepareNextDay() override;
    void DayStarted() override;

private:
    AIPointMover* Walker() const;
    Follower* Player() const;
};
