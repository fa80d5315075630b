// The bandage board: fifteen tiles on three rows of five; twelve arrows
// slide a row or one of three columns by a cell, the tile pushed off one
// end coming back at the other. Ghost tiles beside the arrows show the tile
// that will wrap in. The check holds when every cell has its wanted type.
#pragma once
#include <vector>

#include "core/SoundManager.h"
#include "minigames/framework/MiniGame.h"

// One slide of one piece, shared by tiles and ghost tiles.
class SlidePiece : public eng::Component {
    ENG_COMPONENT(SlidePiece)
public:
    eng::Vec3 originPos;
    bool IsMoving = false;
    int originNum = 0;
    float offSet = 1.2f;
    float moveTime = 1;
    float moveSpeed = 1.2f;

    void Fields(eng::FieldVisitor& v) override {
        v("originNum", originNum);
        v("moveTime", moveTime);
    }
    void InitSlide();
    void Slide(float xDis, float yDis, bool upDown);
    // Ends a running slide where the piece stands.
    void StopSlide();
    void BackToStart();

private:
    eng::Routine SlideRoutine(float xDis, float yDis, bool upDown);
};

class BandageTile : public SlidePiece {
    ENG_COMPONENT(BandageTile)
public:
    int nowNum = 0;
    void MoveTiles(float xDis, float yDis, bool upDown) { Slide(xDis, yDis, upDown); }
    void ResetValue();
    int Type() const;
};

class CopyTile : public SlidePiece {
    ENG_COMPONENT(CopyTile)
public:
    int copyNum = 0;
    void Fields(eng::FieldVisitor& v) override {
        SlidePiece::Fields(v);
        v("copyNum", copyNum);
    }
    void MoveCopyTiles(float xDis, float yDis, bool upDown) { Slide(xDis, yDis, upDown); }
    void ResetPos() { BackToStart(); }
    // Takes the look of a tile of `type`: 2 mirrored and darkened, 1 plain.
    void TakeLook(int type);
};

class BandageTileCheck : public eng::Component {
    ENG_COMPONENT(BandageTileCheck)
public:
    bool clearCheck = false;
    int clearCount = 0;
    int frameNum = 0;
    void Fields(eng::FieldVisitor& v) override {
        v("clearCount", clearCount);
        v("frameNum", frameNum);
    }
};

class MoveBandageRoutine : public eng::Component {
    ENG_COMPONENT(MoveBandageRoutine)
public:
    eng::Ref<eng::Object> tileObj, copyTileObj;
    std::vector<eng::Ref<BandageTile>> bandages;
    std::vector<eng::Ref<CopyTile>> copys;
    bool clickCheck = false;
    int clickNum = -1;
    bool routineCheck = false;
    float MaxTop = 0, MaxBottom = 0, MaxLeft = 0, MaxRight = 0;
    SoundPack clickSound;
    std::vector<eng::Ref<BandageTile>> selectTiles;
    std::vector<eng::Ref<CopyTile>> selectCopyTiles;

    void Fields(eng::FieldVisitor& v) override {
        v("tileObj", tileObj);
        v("copyTileObj", copyTileObj);
        v("MaxTop", MaxTop);
        v("MaxBottom", MaxBottom);
        v("MaxLeft", MaxLeft);
        v("MaxRight", MaxRight);
        v("clickSound", clickSound);
    }
    void Init();
    void MoveDirectionCheck(int num);
    void CopyCheck();
    void ResetValue();
    void SoundOn();

private:
    eng::Routine DirectionCheck(int num);
    eng::RoutineHandle move_;
    eng::AudioSource* source_ = nullptr;
};

class Mini_Bandage : public MiniGame {
    ENG_COMPONENT(Mini_Bandage)
public:
    eng::Ref<eng::Object> checkObj;
    eng::Ref<MoveBandageRoutine> routine;
    std::vector<eng::Ref<BandageTileCheck>> checks;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("checkObj", checkObj);
        v("routine", routine);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(true); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
    // Each tile takes the number of the cell it stands on; each cell then
    // holds its type when the tile on it has that type.
    void RefreshCells();
};
