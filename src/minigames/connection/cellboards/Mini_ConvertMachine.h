// The gravity block machine: a pressed block follows the finger one cell at a
// time into empty 4-adjacent cells; the stack above a cell it leaves drops one
// cell, and when the finger lets go the block falls to the first obstacle.
// Every block on a cell of its own answer number solves it on the check.
//
// A cell a block is moving into is taken for every other move from the
// moment that move starts, so two blocks never share a cell.
#pragma once
#include <map>
#include <vector>

#include "engine/grid/GridLayout.h"
#include "minigames/framework/MiniGame.h"

class MachineStage;
class MachineBlock;
class Mini_ConvertMachine;

class MachineBlockInfo : public eng::Component {
    ENG_COMPONENT(MachineBlockInfo)
public:
    eng::Ref<eng::GridLayout> gameGrid;
    eng::Vec3Int cellPos;
    eng::Ref<MachineStage> machineStage;
    bool IsFixed = false;
    bool IsEmpty = true;
    eng::Ref<MachineBlock> currentBlock;
    int correctKey = 0;
    // The block moving into the cell, if any.
    eng::Ref<MachineBlock> incoming;

    void Fields(eng::FieldVisitor& v) override {
        v("gameGrid", gameGrid);
        v("machineStage", machineStage);
        v("IsFixed", IsFixed);
        v("correctKey", correctKey);
    }
    void OnCreate() override;
    void OverPos();
    void SetMachineBlock(MachineBlock& block);
    void ResetInfo();
    // Empty and no block on its way in: the test of every move.
    bool IsFree() const { return !IsFixed && IsEmpty && !incoming; }
};

class MachineBlock : public eng::Component {
    ENG_COMPONENT(MachineBlock)
public:
    eng::Ref<eng::GridLayout> gameGrid;
    float moveSpeed = 0;
    float moveTime = 0.1f;
    eng::Ref<MachineStage> machineStage;
    eng::Vec3Int cellPos;
    bool IsMoving = false;
    eng::Vec3Int originCellPos;
    int correctKey = 0;
    eng::Vec3Int prevCellPos;

    void Fields(eng::FieldVisitor& v) override {
        v("gameGrid", gameGrid);
        v("moveTime", moveTime);
        v("machineStage", machineStage);
        v("correctKey", correctKey);
    }
    void OnCreate() override;
    void PressBlock();
    void ReleaseBlock();
    void MoveToCellPos(MachineBlockInfo& cell);
    void MoveToCellPosAuto(MachineBlockInfo& cell);
    // One cell of the release fall; the handle ends with the move.
    eng::RoutineHandle MoveToCellPosDown(MachineBlockInfo& cell);
    void ResetBlock();
    void StopMoves();

private:
    enum class Kind { Drag, Drop, Fall };
    eng::Routine Moving(eng::Ref<MachineBlockInfo> target, Kind kind);
    eng::Vec3 CellCentre(eng::Vec3Int c) const;
};

class MachineStage : public eng::Component {
    ENG_COMPONENT(MachineStage)
public:
    eng::Ref<MachineBlock> pressBlock;
    eng::Ref<MachineBlockInfo> pressInfo;
    eng::Ref<Mini_ConvertMachine> convertMachine;
    std::vector<eng::Ref<MachineBlock>> blocks;
    std::vector<eng::Ref<MachineBlockInfo>> infos;
    std::map<eng::Vec3Int, eng::Ref<MachineBlockInfo>> dicInfos;
    bool IsTouch = false;

    void Fields(eng::FieldVisitor& v) override { v("convertMachine", convertMachine); }
    void Gather();
    void MakeStageData();
    void ResetStage();
    void SetMachineBlock(MachineBlock& block) { pressBlock = eng::Ref<MachineBlock>(&block); }
    void SetMachineBlockInfo(MachineBlockInfo& info);
    bool IsNearBlock(eng::Vec3Int cell) const;
    void ResetPrev(eng::Vec3Int cell);
    void SetNext(eng::Vec3Int cell, MachineBlock& block);
    void CheckMoveDownBlock(eng::Vec3Int prev);
    void CheckMoveDownPressBlock();
    bool CheckGameClear() const;
    MachineBlockInfo* Cell(eng::Vec3Int c) const;
    void OnPhysicsStep() override;
    // Every running move and fall ends where it is.
    void StopAll();

private:
    eng::Routine MovingPressBlock(eng::Ref<MachineBlock> block);
};

class Mini_ConvertMachine : public MiniGame {
    ENG_COMPONENT(Mini_ConvertMachine)
public:
    eng::Ref<MachineStage> machineStage;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("machineStage", machineStage);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(false); }
    void OnFrame() override;
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
    void SetMinigameInput(bool set);
};
