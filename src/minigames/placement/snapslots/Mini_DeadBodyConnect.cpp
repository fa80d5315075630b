/*
 * Gathers pieces and slots from two parent objects, validates them, and leaves setup and reset to
 * the shared slot board helpers.
 */
#include "minigames/placement/snapslots/Mini_DeadBodyConnect.h"

#include "minigames/framework/BoardCheck.h"

ENG_REGISTER_COMPONENT(Mini_DeadBodyConnect, MiniGame);

void Mini_DeadBodyConnect::Init() {
    dragObjs = CollectSlotPieces(dragObj);
    dragPoss = CollectSlotPlaces(posObj);
    BoardCheck check(*this);
    // A board without slots would pass the check button with nothing placed.
    check.Require(bool(posObj), "posObj is not set")
        .Require(bool(dragObj), "dragObj is not set")
        .AtLeast("parts under dragObj", dragObjs.size(), 1)
        .AtLeast("slots under posObj", dragPoss.size(), 1);
    // Pieces and slots are set up only when the checks pass, while FinishInit runs either way.
    if (check.Done()) InitSeparately(dragObjs, dragPoss);
    FinishInit();
}

void Mini_DeadBodyConnect::ResetMiniGame() {
    if (IsInert()) return;
    ResetSlotBoard(dragObjs, dragPoss);
    GameClear = false;
}
