// The frame to be covered with boxes: a cell is covered while anything
// marked as a box overlaps it; boxes stay where dropped.
#pragma once
#include <vector>

#include "minigames/placement/tokens/TokenPieces.h"

class BoxMoveCheck : public eng::Component {
    ENG_COMPONENT(BoxMoveCheck)
public:
    eng::Ref<DragObject> drag;
    eng::Vec3 originPos;
    SoundPack boxSound;
    bool soundCheck = false;

    void Fields(eng::FieldVisitor& v) override { v("boxSound", boxSound); }
    void Init();
    void OnFrame() override;
    void SoundOn();
    void ResetValue();

    BoardLink link;

private:
    eng::Ref<eng::AudioSource> source_;
};

class BoxColCheck : public eng::Component {
    ENG_COMPONENT(BoxColCheck)
public:
    bool colCheck = false;
    int colCount = 0;

    void Init() { ResetValue(); }
    void ResetValue() {
        colCount = 0;
        colCheck = false;
    }
    void OnContactEnter3D(const eng::Contact3D& c) override;
    void OnContactStay3D(const eng::Contact3D& c) override;
    void OnContactExit3D(const eng::Contact3D& c) override;
    // Hidden, the cell hears no exits; shown again, every overlap enters anew.
    void OnDisable() override { ResetValue(); }
};

class Mini_BoxFrame : public MiniGame {
    ENG_COMPONENT(Mini_BoxFrame)
public:
    eng::Ref<eng::Object> Board;
    eng::Ref<eng::Object> BoxObj;
    std::vector<eng::Ref<BoxColCheck>> boxCols;
    std::vector<eng::Ref<BoxMoveCheck>> boxMoveChecks;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("Board", Board);
        v("BoxObj", BoxObj);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(true); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
};
