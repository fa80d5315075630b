/*
 * Runs a letter board whose pieces and slots are collected from the object hierarchy instead of
 * being listed on the board. Init gathers both, checks them and then starts them. After that each
 * letter settles into the first of its slots in reach, each slot compares the number resting in it
 * with the one it wants, and the check button reads the results.
 */
#include "minigames/placement/slots/Mini_LetterButton.h"

ENG_REGISTER_COMPONENT(LetterClickCheck, SlotPiece)
    .Method("Init", &LetterClickCheck::Init)
    .Method("ResetValue", &LetterClickCheck::ResetValue)
    .Method("SoundOn", &LetterClickCheck::SoundOn);
ENG_REGISTER_COMPONENT(LetterSlotCheck, SlotSpot)
    .Method("Init", &LetterSlotCheck::Init)
    .Method("ResetValue", &LetterSlotCheck::ResetValue);
ENG_REGISTER_COMPONENT(Mini_LetterButton, MiniGame)
    .Method("ResetMiniGame", &Mini_LetterButton::ResetMiniGame)
    .Method("CheckGameClear", &Mini_LetterButton::CheckGameClear);

namespace {
constexpr size_t kSlotsPerLetter = 6;
// A letter dropped in free space stays there, drawn at 2, above settled ones at 1. From free space
// it is turned back by an occupied slot, but dragged from slot A to an occupied slot B it swaps,
// sending B's letter to A. Empty is -1, so a letter numbered 0 still differs from no letter.
const SlotSettlePolicy kLetterPolicy{.everySlot = false, .emptyNumber = -1, .draggedOrder = 3, .slotOrder = 1, .looseOrder = 2};
}  // namespace

const SlotSettlePolicy& LetterClickCheck::Policy() const { return kLetterPolicy; }
// A list of 8 gives 6 and a list of 4 gives 4, which keeps SlotAt inside the list.
size_t LetterClickCheck::SlotCount() const { return ReadCount(letterSlot, kSlotsPerLetter); }
SlotSpot* LetterClickCheck::SlotAt(size_t i) const { return i < SlotCount() ? letterSlot[i].get() : nullptr; }

const SlotSettlePolicy& LetterSlotCheck::Policy() const { return kLetterPolicy; }

void LetterSlotCheck::Init() {
    letterCheck = CollectUnder<LetterClickCheck>(BtnImage);
    InitSpot();
}

void Mini_LetterButton::Init() {
    // An unset btnImage yields an empty list, so collecting can come before the Require calls that
    // report it.
    letterClickList = CollectUnder<LetterClickCheck>(btnImage);
    letterSlotList = CollectUnder<LetterSlotCheck>(board);
    BoardCheck check(*this);
    check.Require(btnImage.get(), "btnImage is not set").Require(board.get(), "board is not set");
    check.AtLeast("letter slots on the board", letterSlotList.size(), 1);
    for (auto& p : letterClickList) RequireFixed(check, "letter slots of " + p->object().name, p->letterSlot, kSlotsPerLetter);
    for (auto& s : letterSlotList) check.Require(s->BtnImage.get(), "BtnImage of " + s->object().name + " is not set");
    check.Done();
    for (auto& p : letterClickList) p->Init();
    for (auto& s : letterSlotList) s->Init();
    FinishInit();
}

void Mini_LetterButton::ResetMiniGame() {
    if (IsInert()) return;
    MiniGame::ResetMiniGame();
    ResetPiecesAndSlots(letterClickList, letterSlotList);
    GameClear = false;
}

void Mini_LetterButton::CheckGameClear() { FinishCheck(AllSlotsClear(letterSlotList)); }
