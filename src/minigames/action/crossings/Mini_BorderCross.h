// The border crossing board: cleared when the heroine and the follower both
// stand on the goal; being seen resets the board, with no fail dialogue.
#pragma once
#include "minigames/action/crossings/BorderCross.h"
#include "minigames/framework/MiniGame.h"

class Mini_BorderCross : public MiniGame {
    ENG_COMPONENT(Mini_BorderCross)
public:
    eng::Ref<BorderCrossRoutine> routine;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("routine", routine);
    }
    void OnFirstFrame() override { Init(); }
    // Leaving keeps the board as it is; only the first deactivation is noted.
    void OnDisable() override { IsFirstReset = false; }
    void OnFrame() override { CheckGameClear(); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
};
