/*
 * Runs a board where strips settle into slots by distance, through the shared settle step. Init
 * checks the authored lists and then starts strips and slots, which stay idle in their OnFrame
 * until that call. From then on a settling strip writes itself into the slot as holder, each slot
 * works out its clear flag every frame, and the check only reads those flags.
 */
#include "minigames/placement/slots/Mini_HintPaper.h"

ENG_REGISTER_COMPONENT(PaperClickCheck, SlotPiece)
    .Method("Init", &PaperClickCheck::Init)
    .Method("ResetValue", &PaperClickCheck::ResetValue)
    .Method("SoundOn", &PaperClickCheck::SoundOn);
ENG_REGISTER_COMPONENT(PaperSlotCheck, SlotSpot)
    .Method("Init", &PaperSlotCheck::Init)
    .Method("ResetValue", &PaperSlotCheck::ResetValue);
ENG_REGISTER_COMPONENT(Mini_HintPaper, MiniGame)
    .Method("ResetMiniGame", &Mini_HintPaper::ResetMiniGame)
    .Method("CheckGameClear", &Mini_HintPaper::CheckGameClear);

namespace {
constexpr size_t kStripsPerSlot = 6;
// A strip let go near no slot returns to its last spot. An empty slot reports 0, so one with
// clearNumber 0 is clear while empty, and a strip numbered 0 cannot be told from no strip.
const SlotSettlePolicy kPaperPolicy{.everySlot = true, .emptyNumber = 0, .draggedOrder = 3, .slotOrder = 1, .looseOrder = 1};
}  // namespace

const SlotSettlePolicy& PaperClickCheck::Policy() const { return kPaperPolicy; }
SlotSpot* PaperClickCheck::SlotAt(size_t i) const { return EntryAt(paperSlot, i); }

const SlotSettlePolicy& PaperSlotCheck::Policy() const { return kPaperPolicy; }
size_t PaperSlotCheck::PieceCount() const { return ReadCount(paperCheck, kStripsPerSlot); }
SlotPiece* PaperSlotCheck::PieceAt(size_t i) const { return i < PieceCount() ? paperCheck[i].get() : nullptr; }

void Mini_HintPaper::Init() {
    BoardCheck check(*this);
    // At least one slot is required because AllSlotsClear returns true for an empty list.
    check.AtLeast("paper slots", slotCheckList.size(), 1).AllSet("paper slots", slotCheckList);
    check.AllSet("paper strips", paperCheckList);
    for (auto& s : slotCheckList)
        if (s) RequireFixed(check, "strips of " + s->object().name, s->paperCheck, kStripsPerSlot);
    for (auto& p : paperCheckList)
        if (p) check.AllSet("slots of " + p->object().name, p->paperSlot);
    check.Done();
    for (auto& p : paperCheckList)
        if (p) p->Init();
    for (auto& s : slotCheckList)
        if (s) s->Init();
    FinishInit();
}

void Mini_HintPaper::ResetMiniGame() {
    if (IsInert()) return;
    MiniGame::ResetMiniGame();
    ResetPiecesAndSlots(paperCheckList, slotCheckList);
    GameClear = false;
}

// A null entry in the slot list makes the result false.
void Mini_HintPaper::CheckGameClear() { FinishCheck(AllSlotsClear(slotCheckList)); }
