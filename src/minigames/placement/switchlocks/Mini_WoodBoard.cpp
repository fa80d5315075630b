/*
 * Keeps a pressed flag on each board and judges the flags only when the check is asked for.
 * Pressing flips one board and swaps its two looks. The check has the WoodClickCheck component
 * walk the list gathered in its Init, and passes the resulting gameClear on to the framework.
 */
#include "minigames/placement/switchlocks/Mini_WoodBoard.h"

#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/placement/switchlocks/LockPieces.h"

ENG_REGISTER_COMPONENT(WoodInfoSet, eng::Component).Method("WoodClickCheck", &WoodInfoSet::WoodClickCheck);
ENG_REGISTER_COMPONENT(WoodClickCheck, eng::Component);
ENG_REGISTER_COMPONENT(Mini_WoodBoard, MiniGame);

void WoodInfoSet::OnCreate() { source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object())); }

void WoodInfoSet::WoodClickCheck() {
    if (BoardIsInert(object())) return;
    SoundOn();
    clickCheck = !clickCheck;
    ShowLook();
}

void WoodInfoSet::ResetValue() {
    clickCheck = false;
    ShowLook();
}

void WoodInfoSet::SoundOn() { PlayPieceSound(clickSound, source_.get()); }

void WoodInfoSet::ShowLook() {
    // The two looks are opposites of one flag, so this must run after each change of clickCheck.
    ShowIfSet(pushBtn, clickCheck);
    ShowIfSet(noneBtn, !clickCheck);
}

void WoodClickCheck::Init() {
    // Emptied first, so that a repeated Init does not list a board twice.
    infoSet.clear();
    if (BoardBtn) {
        for (WoodInfoSet* b : BoardBtn->GetComponentsInChildren<WoodInfoSet>()) infoSet.emplace_back(b);
    } else {
        eng::log::Warn("wood board {}: no BoardBtn, no boards to press", object().name);
    }
    count = 0;
    gameClear = false;
}

void WoodClickCheck::GameClearCheck() {
    if (gameClear) return;
    count = 0;
    for (const auto& board : infoSet) {
        if (!board || !board->clickCheck) continue;
        // One pressed board outside the answer ends the test, with gameClear still false.
        if (!board->clearCheck) return;
        ++count;
    }
    // With offset 3, three pressed answer boards and no others solve it; two pressed give 2 and
    // fail.
    gameClear = count == offset;
}

void WoodClickCheck::ResetValue() {
    for (const auto& board : infoSet)
        if (board) board->ResetValue();
    count = 0;
    gameClear = false;
}

void Mini_WoodBoard::Init() {
    BoardCheck check(*this);
    check.Require(static_cast<bool>(clickCheck), "clickCheck is not set");
    check.Done();
    if (clickCheck) {
        // Init fills the list that ResetValue walks, so it has to come first; the reset then lets
        // out boards authored as pressed.
        clickCheck->Init();
        clickCheck->ResetValue();
    }
    FinishInit();
}

void Mini_WoodBoard::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    if (clickCheck) clickCheck->ResetValue();
    GameClear = false;
}

void Mini_WoodBoard::CheckGameClear() {
    if (IsInert() || !clickCheck) return;
    clickCheck->GameClearCheck();
    FinishCheck(clickCheck->gameClear);
}
