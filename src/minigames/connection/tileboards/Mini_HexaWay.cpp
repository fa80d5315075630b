/*
 * Takes tile clicks until the marks match the hidden way, then walks a token along it and clears
 * the board. ClickBlock changes a tile with the tool held by HexaSelectValue and calls
 * CheckWayClear, which asks each tile for its verdict. A full match locks clicking through
 * IsCanPlaying and starts HexaTracking, whose physics steps follow blockList and end in
 * CheckGameClear. Init has to run before any click counts, since it gives the tiles their
 * references to the board and the tool.
 */
#include "minigames/connection/tileboards/Mini_HexaWay.h"

#include <algorithm>

#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/placement/switchlocks/LockPieces.h"
#include "ui/GameUI.h"

ENG_REGISTER_COMPONENT(HexaBlock, eng::Component)
    .Method("ClickBlock", &HexaBlock::ClickBlock)
    .Method("ResetBlock", &HexaBlock::ResetBlock);
ENG_REGISTER_COMPONENT(SelectValueBt, eng::Component);
ENG_REGISTER_COMPONENT(HexaSelectValue, eng::Component)
    .Method("OpenClick", &HexaSelectValue::OpenClick)
    .Method("XMarkClick", &HexaSelectValue::XMarkClick);
ENG_REGISTER_COMPONENT(HexaTracking, eng::Component).Method("SetStartPos", &HexaTracking::SetStartPos);
ENG_REGISTER_COMPONENT(Mini_HexaWay, MiniGame)
    .Method("ResetMiniGame", &Mini_HexaWay::ResetMiniGame)
    .Method("CheckGameClear", &Mini_HexaWay::CheckGameClear);

namespace {
constexpr float kArrival = 0.01f;

void SetDialogueMode(bool leave) {
    if (GameUI* ui = GameUI::instance.get()) ui->SetMiniDialogueMode(leave);
}
}  // namespace

void HexaBlock::OnCreate() {
    // The start tile is Open from the beginning; clicks and resets both skip it, so it stays that
    // way.
    if (StartBlock) currentState = EBlockState::Open;
    UpdateState();
    source_ = PieceSoundSource(object());
}

void HexaBlock::ClickBlock() {
    // HexaBase and SelectValue are null until the board's Init sets them, so earlier clicks do
    // nothing. IsCanPlaying blocks clicks while the token walks.
    if (StartBlock || !HexaBase || !SelectValue || HexaBase->IsInert() || !HexaBase->IsCanPlaying) return;
    const EBlockState tool = SelectValue->IsOpenSelect ? EBlockState::Open : EBlockState::XMark;
    // A second click with the same tool clears the tile, while the other tool replaces the mark:
    // Open clicked with X becomes XMark, and clicked with X again becomes None.
    currentState = currentState == tool ? EBlockState::None : tool;
    UpdateState();
    SelectValue->SetSelectMark(transform().Position());
    PlayPieceSound(HexaSound, source_);
    HexaBase->CheckWayClear();
}

void HexaBlock::UpdateState() {
    ShowIfSet(objNormal, true);
    ShowIfSet(objXMark, currentState == EBlockState::XMark);
    ShowIfSet(objOpen, currentState == EBlockState::Open);
}

void HexaBlock::ResetBlock() {
    if (StartBlock) return;
    currentState = EBlockState::None;
    UpdateState();
}

void SelectValueBt::Show(bool on) {
    ShowIfSet(objOn, on);
    ShowIfSet(objOff, !on);
}

void HexaSelectValue::OpenClick() {
    IsOpenSelect = true;
    SelectValueBtUpdate();
}

void HexaSelectValue::XMarkClick() {
    IsOpenSelect = false;
    SelectValueBtUpdate();
}

void HexaSelectValue::SetSelectMark(eng::Vec3 pos) {
    if (!objSelectMark) return;
    objSelectMark->transform().SetPosition(pos);
    objSelectMark->SetActive(true);
}

// OnCreate calls this too, so the tool starts as Open whatever IsOpenSelect held.
void HexaSelectValue::ResetValue() {
    IsOpenSelect = true;
    ShowIfSet(objSelectMark, false);
    SelectValueBtUpdate();
}

void HexaSelectValue::SelectValueBtUpdate() {
    // The two buttons show opposite states, and either may be missing without affecting the other.
    if (OpenBt) IsOpenSelect ? OpenBt->TurnOn() : OpenBt->TurnOff();
    if (XMakrBt) IsOpenSelect ? XMakrBt->TurnOff() : XMakrBt->TurnOn();
}

void HexaTracking::SetStartPos() {
    count = 0;
    // Aiming at its own position makes the first physics step count as an arrival, which then
    // picks blockList[0] with no special case for the start.
    targetPos = transform().Position();
    StartMove = true;
}

void HexaTracking::OnPhysicsStep() {
    if (!StartMove) return;
    const eng::Vec3 here = transform().Position();
    const float left = eng::Vec3::Distance(here, targetPos);
    if (left >= kArrival) {
        // Never farther than the target, so no speed can carry the token past its arrival window.
        const float step = std::min(moveSpeed * world().time().fixedDeltaTime, left);
        transform().SetPosition(here + moveDir * step);
        return;
    }
    // Snaps to the exact tile position, so the leftover of up to 0.01 doesn't build up over the
    // walk.
    transform().SetPosition(targetPos);
    const size_t next = static_cast<size_t>(count);
    // The walk ends at maxCount, at the end of the list or at an empty entry, whichever comes
    // first. With three tiles and maxCount 3, count goes 0, 1, 2 while targets are picked and
    // stops the walk at 3.
    if (count < maxCount && next < blockList.size() && blockList[next]) {
        targetPos = blockList[next]->transform().Position();
        // Fixed for the whole leg, as token and target both lie on a straight line until arrival.
        moveDir = (targetPos - transform().Position()).Normalized();
        ++count;
        return;
    }
    StartMove = false;
    if (HexaBase) HexaBase->CheckGameClear();
}

void Mini_HexaWay::Init() {
    // Emptied first, so a repeated Init doesn't list the tiles twice.
    hexaBlocks.clear();
    for (HexaBlock* b : object().GetComponentsInChildren<HexaBlock>(true)) hexaBlocks.emplace_back(b);
    HexaTracking* token = objPlayer ? objPlayer->GetComponent<HexaTracking>() : nullptr;
    HexaBlock* start = nullptr;
    HexaBlock* end = nullptr;
    size_t starts = 0, ends = 0;
    for (auto& b : hexaBlocks) {
        // Counts all of them so the check can report duplicates; with several, the last one found
        // is used below.
        if (b->StartBlock) ++starts, start = b.get();
        if (b->EndBlock) ++ends, end = b.get();
    }
    BoardCheck check(*this);
    check.Require(static_cast<bool>(SelectValue), "SelectValue is not set")
        .Require(token != nullptr, "objPlayer carries no HexaTracking")
        .Require(static_cast<bool>(objEndBlock), "objEndBlock is not set")
        .Exactly("start tiles", starts, 1)
        .Exactly("end tiles", ends, 1)
        .Require(!start || start->CorrectWay, "the start tile is not on the way");
    if (token) {
        check.AllSet("way tiles", token->blockList)
            .Require(token->maxCount >= 0 && static_cast<size_t>(token->maxCount) <= token->blockList.size(),
                     "maxCount is not within the way tiles");
    }
    check.Done();
    for (auto& b : hexaBlocks) {
        b->HexaBase = eng::Ref<Mini_HexaWay>(this);
        b->SelectValue = SelectValue;
    }
    if (token) token->HexaBase = eng::Ref<Mini_HexaWay>(this);
    // Both markers take their places from the flagged tiles, so where they were put in the scene
    // doesn't matter.
    if (start && objPlayer) objPlayer->transform().SetPosition(start->transform().Position());
    if (end && objEndBlock) objEndBlock->transform().SetPosition(end->transform().Position());
    ShowIfSet(objPlayer, true);
    ShowIfSet(objEndBlock, false);
    IsCanPlaying = true;
    FinishInit();
}

void Mini_HexaWay::OnEnable() {
    // Unless the game is inert, each enable begins with cleared tiles and the Open tool.
    ResetMiniGame();
    MiniGame::OnEnable();
}

void Mini_HexaWay::ResetMiniGame() {
    if (IsInert()) return;
    MiniGame::ResetMiniGame();
    IsCanPlaying = true;
    if (SelectValue) SelectValue->ResetValue();
    for (auto& b : hexaBlocks)
        if (b) b->ResetBlock();
    ShowIfSet(objPlayer, true);
    ShowIfSet(objEndBlock, false);
}

void Mini_HexaWay::CheckWayClear() {
    if (IsInert()) return;
    for (auto& b : hexaBlocks)
        if (b && !b->CheckCorrect()) return;
    // Locks the tiles before the token sets off, so the way can't change under it; ResetMiniGame
    // unlocks them.
    IsCanPlaying = false;
    if (objPlayer)
        if (HexaTracking* token = objPlayer->GetComponent<HexaTracking>()) token->SetStartPos();
    ShowIfSet(objEndBlock, true);
    // The walk begins with false here and CheckGameClear passes true when it ends, so the two
    // calls form a pair.
    SetDialogueMode(false);
}

void Mini_HexaWay::CheckGameClear() {
    if (IsInert()) return;
    SetDialogueMode(true);
    // The walk is the test: the token only walks once the way is right.
    FinishCheck(true);
}
