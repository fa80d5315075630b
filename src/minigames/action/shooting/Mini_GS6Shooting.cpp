/*
 * Starts, resets and judges the gallery. Init and ResetMiniGame pass through the ConmanShot and
 * then both enemy lists, skipping null entries, because each enemy keeps its own start position
 * and flags. Clearing is polled from gameClear each frame, whereas a fail is pushed in through
 * StartFail.
 */
#include "minigames/action/shooting/Mini_GS6Shooting.h"

#include "minigames/framework/BoardCheck.h"

ENG_REGISTER_COMPONENT(Mini_GS6Shooting, MiniGame);

void Mini_GS6Shooting::Init() {
    BoardCheck check(*this);
    check.Require(static_cast<bool>(routine), "routine is not set");
    if (routine) {
        check.Require(static_cast<bool>(routine->shotDirection), "the arrow is not set");
    }
    check.Done();
    if (routine) {
        routine->Init();
        for (auto* list : {&routine->stage1Enemy, &routine->stage2Enemy})
            for (auto& e : *list)
                if (e) e->Init();
    }
    FinishInit();
}

void Mini_GS6Shooting::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    if (routine) {
        // The gallery goes first, which stops a shot under way before the enemies are put back.
        routine->ResetValue();
        for (auto* list : {&routine->stage1Enemy, &routine->stage2Enemy})
            for (auto& e : *list)
                if (e) e->ResetValue();
    }
    GameClear = false;
}

void Mini_GS6Shooting::CheckGameClear() {
    if (IsInert() || !routine) return;
    FinishCheck(routine->gameClear);
}

eng::Routine Mini_GS6Shooting::FaileCheckRoutine() {
    GameFailRoutine();
    co_await eng::NextFrame();
}
