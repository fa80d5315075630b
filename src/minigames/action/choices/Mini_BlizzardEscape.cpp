/*
 * Checks the turn component's data on the first frame, starts it only if the board is not inert,
 * and each frame passes its clear flag to the board's clear check.
 */
#include "minigames/action/choices/Mini_BlizzardEscape.h"

#include "minigames/framework/BoardCheck.h"

ENG_REGISTER_COMPONENT(Mini_BlizzardEscape, MiniGame);

void Mini_BlizzardEscape::Init() {
    BoardCheck check(*this);
    check.Require(static_cast<bool>(routine), "routine is not set");
    // Each entry LoadProblems returns counts as a failed requirement.
    if (routine)
        for (const std::string& problem : routine->LoadProblems()) check.Require(false, problem);
    check.Done();
    if (routine && !IsInert()) routine->Init();
    FinishInit();
}

void Mini_BlizzardEscape::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    if (routine && !IsInert()) routine->ResetValue();
    GameClear = false;
}

void Mini_BlizzardEscape::CheckGameClear() {
    if (IsInert() || !routine) return;
    FinishCheck(routine->clearCheck);
}
