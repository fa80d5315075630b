/*
 * Steps through the ribbon lines as colour buttons are pressed, with nowOrder as both the count of
 * right presses and the index of the next line. A right press hides that line and a wrong one
 * starts over. The piece raises clearCheck when the order is complete, and the board reads that
 * flag.
 */
#include "minigames/placement/switchlocks/Mini_RibbonTree.h"

#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/placement/switchlocks/LockPieces.h"

ENG_REGISTER_COMPONENT(RibbonActiveCheck, eng::Component);
ENG_REGISTER_COMPONENT(RibbonClickCheck, eng::Component).Method("ClickButton", &RibbonClickCheck::ClickButton);
ENG_REGISTER_COMPONENT(Mini_RibbonTree, MiniGame);

void RibbonClickCheck::OnCreate() {
    source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
    ResetValue();
}

void RibbonClickCheck::ClickButton(int num) {
    // Once the order is complete, further presses are ignored until a reset.
    if (BoardIsInert(object()) || nowOrder >= offset) return;
    // The load check keeps `offset` within the lines; this guards a piece used without a board.
    if (nowOrder >= static_cast<int>(line.size()) || nowOrder >= static_cast<int>(objLine.size())) return;
    const RibbonActiveCheck* next = line[nowOrder].get();
    // With colours 2, 1, 3, pressing 2 moves nowOrder to 1; pressing 3 next goes back to 0. The
    // wrong press is not retried as a first press. A line whose orderNum differs from its index
    // also starts over.
    if (!next || next->orderNum != nowOrder || next->colorNum != num) {
        ResetValue();
        return;
    }
    ShowIfSet(objLine[nowOrder], false);
    ++nowOrder;
    SoundOn();
    // offset may be less than the number of lines: with 2 of 3, the order completes while one line
    // still shows.
    if (nowOrder == offset) clearCheck = true;
}

void RibbonClickCheck::ResetValue() {
    nowOrder = 0;
    clearCheck = false;
    for (const auto& o : objLine) ShowIfSet(o, true);
}

void RibbonClickCheck::SoundOn() { PlayPieceSound(ribbonSound, source_.get()); }

void Mini_RibbonTree::Init() {
    BoardCheck check(*this);
    check.Require(static_cast<bool>(ribbon), "ribbon is not set");
    // The lists can be examined only through a set ribbon; the check above has already recorded an
    // unset one.
    if (ribbon) {
        check.AllSet("ribbon lines", ribbon->line)
            .AllSet("line objects", ribbon->objLine)
            .Exactly("line objects", ribbon->objLine.size(), ribbon->line.size())
            .Require(ribbon->offset >= 1 && ribbon->offset <= static_cast<int>(ribbon->line.size()),
                     "the order must take one to all of the ribbon lines");
    }
    check.Done();
    GameClear = false;
    GameSaved = false;
    ResetMiniGame();
    FinishInit();
}

void Mini_RibbonTree::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    if (ribbon) ribbon->ResetValue();
    GameClear = false;
}

void Mini_RibbonTree::CheckGameClear() {
    if (IsInert() || !ribbon) return;
    FinishCheck(ribbon->clearCheck);
}
