// The turn-based sea escape: the ship moves a cell per press, then the sea
// takes its turn; a death puts the board back silently, the goal clears it.
#pragma once
#include "engine/Engine.h"
#include "minigames/action/sea/ShipSequenceRoutine.h"
#include "minigames/framework/MiniGame.h"

class Mini_ShipEscapeSea : public MiniGame {
    ENG_COMPONENT(Mini_ShipEscapeSea)
public:
    eng::Ref<ShipSequenceRoutine> routine;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("routine", routine);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(true); }
    void OnFrame() override;
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;

private:
    bool CheckBoard();
};
