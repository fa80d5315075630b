/*
 * Builds a shelf board from the children of two parent objects, demands one slot for each piece,
 * and hands setup and reset to the slot board helpers.
 */
#include "minigames/placement/snapslots/ShelfBoard.h"

#include "minigames/framework/BoardCheck.h"

ENG_REGISTER_COMPONENT(ShelfBoard, MiniGame);
ENG_REGISTER_COMPONENT(Mini_BookShelf, ShelfBoard);
ENG_REGISTER_COMPONENT(Mini_CardOrdering, ShelfBoard);

void ShelfBoard::Init() {
    objList = CollectSlotPieces(StartPosition);
    posList = CollectSlotPlaces(AnswerPosition);
    BoardCheck check(*this);
    check.Require(bool(StartPosition), "StartPosition is not set")
        .Require(bool(AnswerPosition), "AnswerPosition is not set")
        .AtLeast("pieces under StartPosition", objList.size(), 1)
        .Exactly("slots under AnswerPosition", posList.size(), objList.size());
    // InitPairs matches by index, so it runs only once the counts are known to be equal.
    if (check.Done()) InitPairs(objList, posList);
    FinishInit();
}

void ShelfBoard::ResetMiniGame() {
    // Nothing was set up on a malformed board, so there is nothing to put back.
    if (IsInert()) return;
    ResetSlotBoard(objList, posList);
    GameClear = false;
}
