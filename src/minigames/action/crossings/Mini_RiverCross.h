// The river crossing board: cleared when every movable passenger stands on
// the far bank, tested 0.5 s after each crossing; no fail.
#pragma once
#include <vector>

#include "minigames/action/crossings/RiverCross.h"
#include "minigames/framework/MiniGame.h"

class Mini_RiverCross : public MiniGame {
    ENG_COMPONENT(Mini_RiverCross)
public:
    eng::Ref<eng::Object> objArrow;
    std::vector<eng::Ref<MassMoveObject>> massMoveObjects;
    eng::Ref<BoatObject> boatObject;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("objArrow", objArrow);
        v("boatObject", boatObject);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(false); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
    void SetMinigameInput(bool set);
    void OnArrow();
    void OffArrow();
    void SwitchArrow(ERiverSide side);

private:
    void ArrowBrightness(float value);
};
