/*
 * Checks that the board and its ShotRoutine share the same two gauges, starts and resets the
 * routine, and judges the gauge counts. The blinking hand is tied to the board being enabled or
 * disabled, apart from the rest of the duel.
 */
#include "minigames/action/shooting/Mini_IceCastleShot.h"

#include "minigames/framework/BoardCheck.h"

ENG_REGISTER_COMPONENT(Mini_IceCastleShot, MiniGame);

void Mini_IceCastleShot::Init() {
    BoardCheck check(*this);
    check.Require(static_cast<bool>(routine), "routine is not set")
        .Require(static_cast<bool>(leftGage) && static_cast<bool>(rightGage), "a gauge is not set");
    if (routine) {
        const ShotRoutine& r = *routine;
        // With MaxCount 0 both gauges would start at 0, which CheckGameClear takes for a win.
        // minTime and maxTime bound a random wait.
        check.Require(r.leftGage && r.rightGage, "the routine's gauges are not set")
            .Require(r.leftInfo && r.rightInfo, "the routine's pose pieces are not set")
            .Require(r.MaxCount >= 1, "MaxCount " + std::to_string(r.MaxCount) + " is below 1")
            .Require(r.minTime <= r.maxTime, "minTime " + std::to_string(r.minTime) + " is above maxTime " +
                                                 std::to_string(r.maxTime));
        // The gauges are shown through the routine's references, so the board's must be the same.
        check.Require(r.leftGage == leftGage && r.rightGage == rightGage, "the board's gauges are not the routine's");
    }
    check.Done();
    if (routine) routine->Init();
    FinishInit();
}

void Mini_IceCastleShot::OnEnable() {
    MiniGame::OnEnable();
    if (routine && !IsInert()) routine->StartHandEffect();
}

void Mini_IceCastleShot::OnDisable() {
    // ShotRoutine::ResetValue leaves the blink running, so it is stopped separately.
    if (routine && !IsFirstReset) routine->StopHandEffect();
    ResetOnDisable(true);
}

void Mini_IceCastleShot::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    if (routine) routine->ResetValue();
    GameClear = false;
}

void Mini_IceCastleShot::CheckGameClear() {
    if (IsInert() || !leftGage || !rightGage) return;
    // Both counts must be 0 in the same frame; a refill of either one puts off the clear.
    FinishCheck(leftGage->count == 0 && rightGage->count == 0);
}
