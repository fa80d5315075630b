// The combination lock: wheels of symbols turned one step per button press;
// the check opens it when every wheel shows its answer in the middle.
#pragma once
#include <vector>

#include "minigames/framework/MiniGame.h"
#include "minigames/placement/switchlocks/Slot.h"

class Mini_LockSlot : public MiniGame {
    ENG_COMPONENT(Mini_LockSlot)
public:
    std::vector<eng::Ref<Slot>> slotList;
    ESlotType slotMoveType = ESlotType::Rough;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("slotList", slotList);
        v("slotMoveType", slotMoveType);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(false); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
    // Rebuilds `slotList` from every wheel under the board, depth first.
    void ScanSlotObject();
    void FindSlotObject(eng::Object& parent, std::vector<eng::Ref<Slot>>& list);
};
