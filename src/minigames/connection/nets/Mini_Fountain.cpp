/*
 * Turns pipe tiles and traces the water through them after a turn. ClickBlock switches board input
 * off and starts the turn, the tile's physics steps carry it out, and TurnEnded books a search for
 * a later step, which switches input back on and floods from the start tiles. The flood passes
 * from tile to tile through the contacts that the pipe ends record in their physics callbacks. A
 * dry centre tile then leads, half a second later, to ClearDirecting and the clear.
 */
#include "minigames/connection/nets/Mini_Fountain.h"

#include <cmath>

#include "engine/tween/TweenAnimation.h"
#include "minigames/framework/BoardCheck.h"
#include "minigames/placement/switchlocks/LockPieces.h"

ENG_REGISTER_COMPONENT(FountainConnecter, eng::Component);
ENG_REGISTER_COMPONENT(FountainBlock, eng::Component).Method("ClickBlock", &FountainBlock::ClickBlock);
ENG_REGISTER_COMPONENT(FountainBlocks, eng::Component)
    .Method("SearchWaterWay", &FountainBlocks::SearchWaterWay)
    .Method("ClearDirecting", &FountainBlocks::ClearDirecting);
ENG_REGISTER_COMPONENT(Mini_Fountain, MiniGame);

// ---- pipe end --------------------------------------------------------------

void FountainConnecter::OnCreate() { fountainBlock = eng::Ref<FountainBlock>(object().GetComponentInParent<FountainBlock>()); }

void FountainConnecter::OnContactEnter3D(const eng::Contact3D& c) {
    if (!c.other) return;
    auto* end = c.other->GetComponent<FountainConnecter>();
    // An end keeps one contact, so a touch from the tile's own other end must not displace a
    // neighbour's.
    if (!end || end->fountainBlock == fountainBlock) return;
    contactConnecter = eng::Ref<FountainConnecter>(end);
}

void FountainConnecter::OnContactExit3D(const eng::Contact3D& c) {
    // When an end moves from one contact to another, the new enter may come before the old exit;
    // the comparison keeps that late exit from wiping the new contact.
    if (c.other && contactConnecter && c.other.get() == &contactConnecter->object()) contactConnecter = {};
}

void FountainConnecter::WaterSignal() {
    if (!contactConnecter) return;
    FountainBlock* next = contactConnecter->fountainBlock.get();
    // Wet tiles are skipped and the next tile is marked before it spreads, or two touching tiles
    // would signal each other without end. Start tiles are skipped because SearchWaterWay spreads
    // from them itself.
    if (!next || next->WaterPoint || next->StartPoint) return;
    next->SetWaterPoint(true);
    next->SpreadWaterSignal();
}

bool FountainConnecter::IsWaterBlock() const { return fountainBlock && fountainBlock->WaterPoint; }

// ---- tile ------------------------------------------------------------------

void FountainBlock::OnCreate() {
    fountainConnecters.clear();
    for (FountainConnecter* end : object().GetComponentsInChildren<FountainConnecter>(true)) fountainConnecters.emplace_back(end);
    // 60 degrees in 0.5 seconds gives 120 degrees a second; a rotateTime of zero or less avoids
    // the division and uses rotateAngle as the speed.
    angleSpeed = rotateTime > 0 ? rotateAngle / rotateTime : rotateAngle;
    if (!sortingGroup) sortingGroup = eng::Ref<eng::SortingGroup>(GetComponent<eng::SortingGroup>());
    if (sortingGroup) originSort = sortingGroup->sortingOrder;
    AddAngle = 0;
    SetWaterPoint(true);
    originRot = prevRot = transform().localRotation;
}

FountainBlocks* FountainBlock::Board() const {
    eng::Object* parent = transform().Parent();
    return parent ? parent->GetComponentInParent<FountainBlocks>() : nullptr;
}

void FountainBlock::SetSort(int order) {
    if (sortingGroup) sortingGroup->sortingOrder = order;
}

void FountainBlock::ClickBlock() {
    if (StartPoint || IsAction || BoardIsInert(object())) return;
    if (FountainBlocks* board = Board()) board->SetMiniGameInput(false);
    SetSort(topSort);
    prevRot = transform().localRotation;
    AddAngle -= rotateAngle;
    targetRot = eng::Quat::AngleAxis(AddAngle, {0, 0, 1});
    // The sixth turn of 60 degrees reaches -360, the same pose as 0, so the sum starts over.
    if (std::fabs(AddAngle) >= 360) AddAngle = 0;
    IsAction = true;
}

void FountainBlock::OnPhysicsStep() {
    if (!IsAction) return;
    eng::Transform& t = transform();
    t.localRotation = t.localRotation * eng::Quat::AngleAxis(-world().time().fixedDeltaTime * angleSpeed, {0, 0, 1});
    tempAngle = eng::Quat::Angle(prevRot, t.localRotation);
    // At 60 degrees a second and a step of 0.02 seconds the tile moves 1.2 degrees a step and
    // passes 60 after about 51 steps; setting targetRot then removes the overshoot.
    if (std::fabs(tempAngle) <= 60) return;
    t.localRotation = targetRot;
    SetSort(originSort);
    IsAction = false;
    tempAngle = 0;
    if (FountainBlocks* board = Board()) board->TurnEnded();
}

void FountainBlock::ResetBlock() {
    transform().localRotation = originRot;
    AddAngle = 0;
    IsSearch = false;
    // A turn cut off by the reset ends here, so rotation and AddAngle agree.
    IsAction = false;
    tempAngle = 0;
    SetSort(originSort);
    // Wet is the starting state, as in OnCreate, so the centre tile does not read as dry before a
    // search.
    SetWaterPoint(true);
}

void FountainBlock::SetWaterPoint(bool on) {
    WaterPoint = on;
    ShowIfSet(objWaterOff, !on);
    if (CenterPoint) ShowIfSet(objWater, on);
}

void FountainBlock::SpreadWaterSignal() {
    for (auto& end : fountainConnecters)
        if (end) end->WaterSignal();
}

bool FountainBlock::CheckConnecter() const {
    for (auto& end : fountainConnecters)
        if (end && end->IsContact) return true;
    return false;
}

// ---- the tile set ----------------------------------------------------------

void FountainBlocks::OnCreate() {
    fountainBlocks.clear();
    startPoints.clear();
    itemPoint = {};
    for (FountainBlock* b : object().GetComponentsInChildren<FountainBlock>(true)) {
        fountainBlocks.emplace_back(b);
        if (b->StartPoint) startPoints.emplace_back(b);
        if (b->CenterPoint) itemPoint = eng::Ref<FountainBlock>(b);
    }
}

void FountainBlocks::TurnEnded() {
    // Contacts of this step's pose are delivered after it: search at the next step.
    searchDue_ = true;
    searchAfter_ = world().time().fixedTime;
}

void FountainBlocks::OnPhysicsStep() {
    // The strict test skips the step in which the turn ended, whichever component runs first: with
    // steps of 0.02 seconds, a turn ending at 5.00 is searched at 5.02.
    if (!searchDue_ || world().time().fixedTime <= searchAfter_) return;
    searchDue_ = false;
    // Input comes back before the search, since GameClearCheck may switch it off again for the
    // clear delay.
    SetMiniGameInput(true);
    SearchWaterWay();
}

void FountainBlocks::SearchWaterWay() {
    if (fountainBase && fountainBase->IsInert()) return;
    // Old water has to go first, as the flood stops at tiles already marked wet.
    for (auto& b : fountainBlocks)
        if (b) b->SetWaterPoint(false);
    for (auto& s : startPoints)
        if (s) s->SpreadWaterSignal();
    GameClearCheck();
}

void FountainBlocks::SetMiniGameInput(bool on) {
    if (fountainBase && fountainBase->minigameCamera) fountainBase->minigameCamera->SetMiniGameInput(on);
}

void FountainBlocks::GameClearCheck() {
    if (!itemPoint || itemPoint->WaterPoint) return;
    SetMiniGameInput(false);
    // A search repeated within the half second restarts the delay instead of queuing a second
    // clear.
    CancelInvoke("ClearDirecting");
    Invoke("ClearDirecting", 0.5f);
}

void FountainBlocks::ClearDirecting() {
    if (itemPoint)
        if (auto* tween = itemPoint->GetComponent<eng::TweenAnimation>()) tween->Restart();
    if (fountainBase) fountainBase->CheckGameClear();
}

void FountainBlocks::ResetBlocks() {
    // A pending search or clear belongs to the board before the reset.
    searchDue_ = false;
    CancelInvoke("ClearDirecting");
    // A reset during a turn drops the search that would have switched input back on.
    SetMiniGameInput(true);
    for (auto& b : fountainBlocks)
        if (b) b->ResetBlock();
}

// ---- the game --------------------------------------------------------------

void Mini_Fountain::Init() {
    BoardCheck check(*this);
    check.Require(static_cast<bool>(fountainBlocks), "fountainBlocks is not set");
    if (fountainBlocks) {
        // The tile set fills itemPoint and startPoints in its OnCreate, which has to come before
        // this check.
        check.Require(static_cast<bool>(fountainBlocks->itemPoint), "no centre tile");
        check.AtLeast("start tiles", fountainBlocks->startPoints.size(), 1);
        if (!fountainBlocks->fountainBase) fountainBlocks->fountainBase = eng::Ref<Mini_Fountain>(this);
    }
    check.Done();
    FinishInit();
}

void Mini_Fountain::OnFrame() {
    // A development shortcut, off unless the setting turns it on.
    if (world().input().GetKeyDown("space") && world().settings().GetBool("developerShortcuts")) ResetMiniGame();
}

void Mini_Fountain::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    if (fountainBlocks) fountainBlocks->ResetBlocks();
    GameClear = false;
}

void Mini_Fountain::CheckGameClear() {
    if (IsInert()) return;
    if (RecordClear()) MiniGame::CheckGameClear();
}
