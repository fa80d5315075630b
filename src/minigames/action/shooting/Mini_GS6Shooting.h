// The shooting gallery board: cleared when both waves are dead; an enemy
// through fails it through the base fail routine.
#pragma once
#include "minigames/action/shooting/ConmanShot.h"
#include "minigames/framework/MiniGame.h"

class Mini_GS6Shooting : public MiniGame {
    ENG_COMPONENT(Mini_GS6Shooting)
public:
    eng::Ref<ConmanShot> routine;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("routine", routine);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(true); }
    void OnFrame() override { CheckGameClear(); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
    void StartFail() { StartRoutine(FaileCheckRoutine()); }

private:
    eng::Routine FaileCheckRoutine();
};
