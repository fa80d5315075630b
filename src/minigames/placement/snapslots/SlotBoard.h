// The steps shared by the boards whose pieces and slots are SnapAndDragObj
// and SnapAndDragPos: collecting them, their reset and their rule.
#pragma once
#include <vector>

#include "minigames/framework/MiniGame.h"
#include "minigames/framework/SnapAndDrag.h"

using SlotPieces = std::vector<eng::Ref<SnapAndDragObj>>;
using SlotPlaces = std::vector<eng::Ref<SnapAndDragPos>>;

// In hierarchy order, inactive ones included; an unset parent gives none.
SlotPieces CollectSlotPieces(const eng::Ref<eng::Object>& parent);
SlotPlaces CollectSlotPlaces(const eng::Ref<eng::Object>& parent);

// Piece i and slot i set up together; the caller has checked the counts match.
void InitPairs(const SlotPieces& pieces, const SlotPlaces& slots);
// Every piece, then every slot.
void InitSeparately(const SlotPieces& pieces, const SlotPlaces& slots);
void ResetSlotBoard(const SlotPieces& pieces, const SlotPlaces& slots);
// Every slot holds the number it wants (a piece still held counts in no slot).
bool EverySlotHolds(const SlotPlaces& slots);
