/*
 * Ties the crossing's pieces to the mini-game base: Init prepares them and checks the board's
 * settings, and CheckGameClear hands the routine's result to FinishCheck.
 */
#include "minigames/action/crossings/Mini_BorderCross.h"

#include "minigames/framework/BoardCheck.h"

ENG_REGISTER_COMPONENT(Mini_BorderCross, MiniGame);

void Mini_BorderCross::Init() {
    // Must come before the checks: it fills the heroine's tile list, and startCount is tested
    // against that list's size.
    if (routine) routine->Init();
    BoardCheck check(*this);
    check.Require(routine && routine->marisol && routine->creature, "the routine, the heroine or the follower is not set");
    if (routine && routine->marisol) {
        const PlayerControl& p = *routine->marisol;
        check.Require(p.tileOffset >= 1, "tileOffset " + std::to_string(p.tileOffset) + " is below 1")
            .Require(p.startCount >= 0 && size_t(p.startCount) < p.tiles.size(),
                     "startCount " + std::to_string(p.startCount) + " is outside the " + std::to_string(p.tiles.size()) + " tiles");
    }
    check.Done();
    FinishInit();
}

void Mini_BorderCross::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    if (routine) routine->ResetValue();
    GameClear = false;
}

void Mini_BorderCross::CheckGameClear() {
    if (IsInert() || !routine) return;
    FinishCheck(routine->GameClear);
}
