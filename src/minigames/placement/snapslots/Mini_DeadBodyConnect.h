// Body parts put back together: the pieces under dragObj settle into the
// slots under posObj (set up separately, so the counts may differ); the
// check button tests every slot.
#pragma once
#include "minigames/placement/snapslots/SlotBoard.h"

class Mini_DeadBodyConnect : public MiniGame {
    ENG_COMPONENT(Mini_DeadBodyConnect)
public:
    eng::Ref<eng::Object> posObj;
    eng::Ref<eng::Object> dragObj;
    SlotPieces dragObjs;
    SlotPlaces dragPoss;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("posObj", posObj);
        v("dragObj", dragObj);
    }

    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(true); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override { FinishCheck(EverySlotHolds(dragPoss)); }
};
