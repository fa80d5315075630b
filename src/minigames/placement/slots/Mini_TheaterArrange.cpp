/*
 * Runs a board where props settle on places and swap with their occupants. Props and places ready
 * themselves in OnCreate, so the board's Init only checks the lists, resets everything and
 * finishes. A reset also comes with each enable, unless the board is inert. During play each place
 * keeps its own clear flag up to date, and the check button reads them all.
 */
#include "minigames/placement/slots/Mini_TheaterArrange.h"

ENG_REGISTER_COMPONENT(ItemDisCheck, SlotPiece)
    .Method("ResetValue", &ItemDisCheck::ResetValue)
    .Method("SoundOn", &ItemDisCheck::SoundOn);
ENG_REGISTER_COMPONENT(ItemSlotCheck, SlotSpot).Method("ResetValue", &ItemSlotCheck::ResetValue);
ENG_REGISTER_COMPONENT(Mini_TheaterArrange, MiniGame)
    .Method("ResetMiniGame", &Mini_TheaterArrange::ResetMiniGame)
    .Method("CheckGameClear", &Mini_TheaterArrange::CheckGameClear);

namespace {
constexpr size_t kPlacesPerProp = 9;
constexpr size_t kPropsPerPlace = 7;
// No sorting orders are given, so dragging and settling leave the draw order alone. With 0 for
// empty, a place whose clearNumber is 0 is clear while nothing rests there.
const SlotSettlePolicy kTheaterPolicy{.everySlot = true, .emptyNumber = 0};
}  // namespace

void ItemDisCheck::OnCreate() {
    // The base call finds the board that Ready asks about being inert; without it props would keep
    // settling on an inert board.
    SlotPiece::OnCreate();
    // Moves the prop to originPos, whatever its position was, and keeps it silent until the first
    // drag.
    InitPiece(originPos, true);
}
const SlotSettlePolicy& ItemDisCheck::Policy() const { return kTheaterPolicy; }
size_t ItemDisCheck::SlotCount() const { return ReadCount(itemSlot, kPlacesPerProp); }
SlotSpot* ItemDisCheck::SlotAt(size_t i) const { return i < SlotCount() ? itemSlot[i].get() : nullptr; }

void ItemSlotCheck::OnCreate() {
    SlotSpot::OnCreate();
    InitSpot();
}
const SlotSettlePolicy& ItemSlotCheck::Policy() const { return kTheaterPolicy; }
// Props past the seventh entry are never counted, even when they rest on this place.
size_t ItemSlotCheck::PieceCount() const { return ReadCount(itemCheck, kPropsPerPlace); }
SlotPiece* ItemSlotCheck::PieceAt(size_t i) const { return i < PieceCount() ? itemCheck[i].get() : nullptr; }

void Mini_TheaterArrange::Init() {
    BoardCheck check(*this);
    check.AtLeast("places", slotCheckList.size(), 1).AllSet("places", slotCheckList);
    check.AllSet("props", itemCheckList);
    for (auto& p : itemCheckList)
        if (p) RequireFixed(check, "places of " + p->object().name, p->itemSlot, kPlacesPerProp);
    for (auto& s : slotCheckList)
        if (s) RequireFixed(check, "props of " + s->object().name, s->itemCheck, kPropsPerPlace);
    check.Done();
    ResetMiniGame();
    FinishInit();
}

void Mini_TheaterArrange::OnEnable() {
    // The reset comes first and returns early on an inert board, but the base OnEnable runs either
    // way.
    ResetMiniGame();
    MiniGame::OnEnable();
}

void Mini_TheaterArrange::ResetMiniGame() {
    if (IsInert()) return;
    MiniGame::ResetMiniGame();
    // Props go home, and places lose their holder and clear flag. The flags stay false until each
    // place's next OnFrame, so a check straight after a reset cannot pass on earlier results.
    ResetPiecesAndSlots(itemCheckList, slotCheckList);
    GameClear = false;
}

void Mini_TheaterArrange::CheckGameClear() { FinishCheck(AllSlotsClear(slotCheckList)); }
