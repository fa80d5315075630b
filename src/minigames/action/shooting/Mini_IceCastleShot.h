// The two-gauge duel board: cleared when both gauges are empty; no fail.
#pragma once
#include "minigames/action/shooting/ShotRoutine.h"
#include "minigames/framework/MiniGame.h"

// Init runs on the first frame and the gauges are polled on each frame, so they need not report a
// change.
class Mini_IceCastleShot : public MiniGame {
    ENG_COMPONENT(Mini_IceCastleShot)
public:
    eng::Ref<ShotRoutine> routine;
    // CheckGameClear reads these, while taps change the gauges the routine refers to, so Init
    // requires both pairs to match.
    eng::Ref<ShotGageInfo> leftGage, rightGage;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("routine", routine);
        v("leftGage", leftGage);
        v("rightGage", rightGage);
    }
    void OnFirstFrame() override { Init(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override { CheckGameClear(); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
};
