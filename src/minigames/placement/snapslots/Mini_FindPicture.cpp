/*
 * Validates the authored picture row, puts it back to its starting arrangement, and judges it by
 * the clearCheck flag each picture keeps for itself. The reset runs at load, on every enable and
 * on request.
 */
#include "minigames/placement/snapslots/Mini_FindPicture.h"

#include <algorithm>
#include <string>

#include "minigames/framework/BoardCheck.h"

ENG_REGISTER_COMPONENT(Mini_FindPicture, MiniGame);

void Mini_FindPicture::Init() {
    CheckRow();
    ResetMiniGame();
    FinishInit();
}

void Mini_FindPicture::CheckRow() {
    BoardCheck check(*this);
    check.AtLeast("pictures", pictureCheckList.size(), 1)
        .AllSet("picture", pictureCheckList)
        .AllSet("slot", slotCheckList)
        // Every slot always holds a picture.
        .Exactly("slots", slotCheckList.size(), pictureCheckList.size());
    // Compares by identity, so a slot outside this board's list does not count.
    auto inRow = [&](const PictureSlotCheck* s) {
        return std::any_of(slotCheckList.begin(), slotCheckList.end(), [&](const auto& r) { return r.get() == s; });
    };
    for (size_t i = 0; i < pictureCheckList.size(); ++i)
        if (PictureDisCheck* p = pictureCheckList[i].get())
            check.Require(p->originSlot && inRow(p->originSlot.get()), "picture " + std::to_string(i) + " starts on no slot of the row");
    for (size_t i = 0; i < slotCheckList.size(); ++i) {
        PictureSlotCheck* s = slotCheckList[i].get();
        if (!s) continue;
        const std::string name = "slot " + std::to_string(i);
        // Start links must agree both ways. If slot 2 names a picture that starts on slot 3, the
        // row would be out of step before the first trade.
        check.Require(s->originPicture && s->originPicture->originSlot.get() == s, name + ": its start picture does not start on it")
            .AllSet(name + " picture", s->pictureCheck);
    }
    check.Done();
}

void Mini_FindPicture::OnEnable() {
    ResetMiniGame();
    MiniGame::OnEnable();
}

void Mini_FindPicture::ResetMiniGame() {
    if (IsInert()) return;
    // A trade changes both the picture's slot and the slot's picture, so both sides are put back.
    for (auto& p : pictureCheckList)
        if (p) p->ResetValue();
    for (auto& s : slotCheckList)
        if (s) s->ResetValue();
    GameClear = false;
}

void Mini_FindPicture::CheckGameClear() {
    // An unset picture counts as not in place.
    FinishCheck(std::all_of(pictureCheckList.begin(), pictureCheckList.end(), [](const auto& p) { return p && p->clearCheck; }));
}
