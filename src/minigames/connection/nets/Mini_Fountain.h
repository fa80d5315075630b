// The fountain: hexagonal pipe tiles turned 60 degrees a tap; water runs from
// the start tiles through every pair of touching pipe ends. Cleared when the
// water no longer reaches the centre tile.
#pragma once
#include <vector>

#include "engine/fx/SortingGroup.h"
#include "minigames/framework/MiniGame.h"

class FountainBlock;
class FountainBlocks;
class Mini_Fountain;

// A pipe end: a trigger that records the pipe end of another tile it touches.
class FountainConnecter : public eng::Component {
    ENG_COMPONENT(FountainConnecter)
public:
    bool IsContact = false;
    eng::Ref<FountainConnecter> contactConnecter;
    eng::Ref<FountainBlock> fountainBlock;

    void Fields(eng::FieldVisitor& v) override {
        v("IsContact", IsContact);
        v("contactConnecter", contactConnecter);
        v("fountainBlock", fountainBlock);
    }
    void OnCreate() override;
    void OnContactEnter3D(const eng::Contact3D& c) override;
    void OnContactExit3D(const eng::Contact3D& c) override;
    // A hidden pipe end hears no exit: it forgets its contact and hears the
    // enters again when shown.
    void OnDisable() override { contactConnecter = {}; }
    // Water through this end into the tile it touches.
    void WaterSignal();
    bool IsWaterBlock() const;
};

// One tile.
class FountainBlock : public eng::Component {
    ENG_COMPONENT(FountainBlock)
public:
    bool StartPoint = false;
    bool CenterPoint = false;
    bool WaterPoint = false;
    int originSort = 1;
    int topSort = 30;
    float rotateAngle = 60;
    float angleSpeed = 1;
    float rotateTime = 1;
    bool IsAction = false;
    eng::Quat prevRot;
    eng::Quat targetRot;
    float AddAngle = 0;
    eng::Ref<eng::SortingGroup> sortingGroup;
    float tempAngle = 0;
    eng::Ref<eng::Object> objWaterOff;
    eng::Ref<eng::Object> objWater;
    std::vector<eng::Ref<FountainConnecter>> fountainConnecters;
    bool IsSearch = false;
    eng::Quat originRot;

    void Fields(eng::FieldVisitor& v) override {
        v("StartPoint", StartPoint);
        v("CenterPoint", CenterPoint);
        v("WaterPoint", WaterPoint);
        v("originSort", originSort);
        v("topSort", topSort);
        v("rotateAngle", rotateAngle);
        v("angleSpeed", angleSpeed);
        v("rotateTime", rotateTime);
        v("IsAction", IsAction);
        v("AddAngle", AddAngle);
        v("sortingGroup", sortingGroup);
        v("tempAngle", tempAngle);
        v("objWaterOff", objWaterOff);
        v("objWater", objWater);
        v("fountainConnecters", fountainConnecters);
        v("IsSearch", IsSearch);
    }
    void OnCreate() override;
    void OnPhysicsStep() override;
    // The tile's tap: one turn of `rotateAngle` degrees clockwise.
    void ClickBlock();
    void ResetBlock();
    void SetWaterPoint(bool on);
    void SpreadWaterSignal();
    bool GetAction() const { return IsAction; }
    bool IsWaterOn() const { return WaterPoint; }
    bool CheckConnecter() const;

private:
    void SetSort(int order);
    FountainBlocks* Board() const;
};

// The tile set: the water search and the clear.
class FountainBlocks : public eng::Component {
    ENG_COMPONENT(FountainBlocks)
public:
    std::vector<eng::Ref<FountainBlock>> fountainBlocks;
    eng::Ref<Mini_Fountain> fountainBase;
    std::vector<eng::Ref<FountainBlock>> startPoints;
    eng::Ref<FountainBlock> itemPoint;

    void Fields(eng::FieldVisitor& v) override {
        v("fountainBlocks", fountainBlocks);
        v("fountainBase", fountainBase);
        v("startPoints", startPoints);
        v("itemPoint", itemPoint);
    }
    void OnCreate() override;
    void OnPhysicsStep() override;
    void SearchWaterWay();
    void SetMiniGameInput(bool on);
    void ResetBlocks();
    void GameClearCheck();
    void ClearDirecting();
    // A turn has ended: the search runs once the contacts of its end pose are in.
    void TurnEnded();

private:
    bool searchDue_ = false;
    double searchAfter_ = 0;
};

class Mini_Fountain : public MiniGame {
    ENG_COMPONENT(Mini_Fountain)
public:
    eng::Ref<FountainBlocks> fountainBlocks;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("fountainBlocks", fountainBlocks);
    }
    void OnFirstFrame() override { Init(); }
    void OnFrame() override;
    void OnDisable() override { ResetOnDisable(false); }
    void Init();
    void ResetMiniGame() override;
    // Records the clear: the board's own search is the test.
    void CheckGameClear() override;
};
