/*
 * Runs a board that pairs as many pieces as snap points, both collected from the object hierarchy.
 * Init starts them together by index, and only when the checks pass. Each frame a resting piece
 * settles on a point or stays loose, and each point then judges by distance which number it holds.
 * The check button needs every point to hold its wanted number.
 */
#include "minigames/placement/slots/Mini_MansionLogic.h"

ENG_REGISTER_COMPONENT(MansionSnapObject, SlotPiece)
    .Method("Init", &MansionSnapObject::Init)
    .Method("ResetValue", &MansionSnapObject::ResetValue)
    .Method("SoundOn", &MansionSnapObject::SoundOn);
ENG_REGISTER_COMPONENT(MansionSnapPoint, SlotSpot)
    .Method("Init", &MansionSnapPoint::Init)
    .Method("ResetValue", &MansionSnapPoint::ResetValue);
ENG_REGISTER_COMPONENT(Mini_MansionLogic, MiniGame)
    .Method("ResetMiniGame", &Mini_MansionLogic::ResetMiniGame)
    .Method("CheckGameClear", &Mini_MansionLogic::CheckGameClear);

namespace {
// A piece is raised to 6 while dragged and drops to 5 whether it settles or stays loose. An empty
// point reports -1, so no piece should be numbered -1.
const SlotSettlePolicy kMansionPolicy{.everySlot = false, .emptyNumber = -1, .draggedOrder = 6, .slotOrder = 5, .looseOrder = 5};
}  // namespace

const SlotSettlePolicy& MansionSnapObject::Policy() const { return kMansionPolicy; }
SlotSpot* MansionSnapObject::SlotAt(size_t i) const { return EntryAt(snapPoint, i); }

const SlotSettlePolicy& MansionSnapPoint::Policy() const { return kMansionPolicy; }

void MansionSnapPoint::Init() {
    // Each point counts only the pieces under its own BtnImage, so a piece outside it can settle
    // here without its number being seen.
    objCheck = CollectUnder<MansionSnapObject>(BtnImage);
    InitSpot();
}

void Mini_MansionLogic::Init() {
    snapList = CollectUnder<MansionSnapObject>(btnImage);
    slotList = CollectUnder<MansionSnapPoint>(board);
    BoardCheck check(*this);
    check.Require(btnImage.get(), "btnImage is not set").Require(board.get(), "board is not set");
    // Piece i is set up together with point i.
    check.Exactly("snap points on the board", slotList.size(), snapList.size());
    check.AtLeast("snap points on the board", slotList.size(), 1);
    // Only null entries are checked, not the length: a piece with an empty list never settles and
    // stays where it is dropped.
    for (auto& p : snapList) check.AllSet("snap points of " + p->object().name, p->snapPoint);
    for (auto& s : slotList) check.Require(s->BtnImage.get(), "BtnImage of " + s->object().name + " is not set");
    const bool sound = check.Done();
    // A failed check skips the loop, since slotList[i] relies on both lists having equal length.
    // Pieces and points left without Init stay idle in OnFrame.
    for (size_t i = 0; sound && i < snapList.size(); ++i) {
        snapList[i]->Init();
        slotList[i]->Init();
    }
    FinishInit();
}

void Mini_MansionLogic::ResetMiniGame() {
    if (IsInert()) return;
    MiniGame::ResetMiniGame();
    ResetPiecesAndSlots(snapList, slotList);
    GameClear = false;
}

void Mini_MansionLogic::CheckGameClear() { FinishCheck(AllSlotsClear(slotList)); }
