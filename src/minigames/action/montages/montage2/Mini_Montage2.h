// The second montage: eight cuts, from the figure steered to the door to the
// end cut; leaving cut 6 brings the sudden guillotine cut instead of a change.
#pragma once
#include "minigames/action/montages/montage2/Montage2Cuts.h"
#include "minigames/action/montages/shared/Montage.h"

class Mini_Montage2 : public Montage {
    ENG_COMPONENT(Mini_Montage2)
public:
    static constexpr int kCuts = 8;
    static constexpr int kGuillotineFrom = 6;

    eng::Ref<MoveMarisol> moveMarisol;
    SoundPack guillotineSound;

    void Fields(eng::FieldVisitor& v) override {
        v("moveMarisol", moveMarisol);
        Montage::Fields(v);
        v("guillotineSound", guillotineSound);
    }
    // Plays the guillotine sound once.
    void SoundOn();

protected:
    eng::Routine FadeOut() override;
    void CheckCuts(BoardCheck& check) override;
    void StartFirstCut() override;
    void CutIn(int cut) override;
    bool LastCutDone() const override;

private:
    eng::Routine Guillotine();
};
