// The picture row board: put the pictures in order by dragging them along
// the row; the check button tests every picture (a held one never counts).
#pragma once
#include <vector>

#include "minigames/framework/MiniGame.h"
#include "minigames/placement/snapslots/PictureRow.h"

class Mini_FindPicture : public MiniGame {
    ENG_COMPONENT(Mini_FindPicture)
public:
    std::vector<eng::Ref<PictureDisCheck>> pictureCheckList;
    std::vector<eng::Ref<PictureSlotCheck>> slotCheckList;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("pictureCheckList", pictureCheckList);
        v("slotCheckList", slotCheckList);
    }

    void OnFirstFrame() override { Init(); }
    void OnEnable() override;
    void OnDisable() override { ResetOnDisable(true); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;

private:
    void CheckRow();
};
