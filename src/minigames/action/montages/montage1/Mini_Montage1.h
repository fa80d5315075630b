// The first montage: seven cuts, from the hand and the zombie to the cloth
// over the mother's eyes; its process dialogue plays as the last cut comes in.
#pragma once
#include <string>

#include "minigames/action/montages/montage1/Montage1Cuts.h"
#include "minigames/action/montages/shared/Montage.h"

class Mini_Montage1 : public Montage {
    ENG_COMPONENT(Mini_Montage1)
public:
    static constexpr int kCuts = 7;

    std::string processDialogueKey;
    std::string processDialogueName;
    eng::Ref<GunHand> startHand;

    void Fields(eng::FieldVisitor& v) override {
        v("processDialogueKey", processDialogueKey);
        v("processDialogueName", processDialogueName);
        v("startHand", startHand);
        Montage::Fields(v);
    }

protected:
    void CheckCuts(BoardCheck& check) override;
    void StartFirstCut() override;
    void CutIn(int cut) override;
    bool LastCutDone() const override;
};
