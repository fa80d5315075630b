/*
 * Tracks which cells are overlapped by marked boxes and gives those flags to the check. Init
 * gathers cells and boxes from their two parents, sets them up and binds the boxes to the board.
 * From then on contact events alone keep the cells current, while each box watches its own drag
 * just to sound when dropped.
 */
#include "minigames/placement/tokens/BoxFrame.h"

#include "minigames/placement/shared/ColliderMarkers.h"

ENG_REGISTER_COMPONENT(BoxMoveCheck, eng::Component)
    .Method("Init", &BoxMoveCheck::Init)
    .Method("SoundOn", &BoxMoveCheck::SoundOn)
    .Method("ResetValue", &BoxMoveCheck::ResetValue);
ENG_REGISTER_COMPONENT(BoxColCheck, eng::Component)
    .Method("Init", &BoxColCheck::Init)
    .Method("ResetValue", &BoxColCheck::ResetValue);
ENG_REGISTER_COMPONENT(Mini_BoxFrame, MiniGame);

namespace {
// Only colliders marked as boxes cover a cell: neighbouring cells touch each other too.
const MedicineColCheck* BoxMarker(const eng::Contact3D& c) {
    return c.otherCollider ? c.otherCollider->GetComponent<MedicineColCheck>() : nullptr;
}
}  // namespace

void BoxMoveCheck::Init() {
    drag = eng::Ref<DragObject>(GetComponent<DragObject>());
    // A box without a DragObject keeps the originPos it already has, and the next line moves it
    // there.
    if (drag) originPos = drag->GetOriginPos();
    transform().SetPosition(originPos);
    soundCheck = false;
    if (!source_) source_ = OwnSource(object());
}

void BoxMoveCheck::OnFrame() {
    if (!link.Live()) return;
    if (Held(drag)) {
        // Remembers the hold, so the first frame after letting go plays the sound once.
        soundCheck = true;
    } else if (soundCheck) {
        soundCheck = false;
        SoundOn();
    }
}

void BoxMoveCheck::SoundOn() { PlayPieceSound(boxSound, source_.get()); }

void BoxMoveCheck::ResetValue() {
    transform().SetPosition(originPos);
    soundCheck = false;
}

void BoxColCheck::OnContactEnter3D(const eng::Contact3D& c) {
    if (!BoxMarker(c)) return;
    colCheck = true;
    ++colCount;
}

void BoxColCheck::OnContactStay3D(const eng::Contact3D& c) {
    // A wall marker still touching after ResetValue raises the flag again without a new enter;
    // colCount stays 0 then.
    if (const MedicineColCheck* m = BoxMarker(c); m && m->eColType == EColType::Wall) colCheck = true;
}

void BoxColCheck::OnContactExit3D(const eng::Contact3D& c) {
    if (!BoxMarker(c)) return;
    // With two boxes on a cell the count goes 2, 1, 0, and only the last exit clears the flag. An
    // exit arriving after a reset takes 0 to -1, and ResetValue brings it back to 0.
    if (--colCount <= 0) ResetValue();
}

void Mini_BoxFrame::Init() {
    boxCols = GatherUnder<BoxColCheck>(Board.get());
    boxMoveChecks = GatherUnder<BoxMoveCheck>(BoxObj.get());
    BoardCheck check(*this);
    check.Require(bool(Board), "Board (the parent of the cells) is not set");
    check.Require(bool(BoxObj), "BoxObj (the parent of the boxes) is not set");
    check.AtLeast("cells", boxCols.size(), 1);
    check.AtLeast("boxes", boxMoveChecks.size(), 1);
    CheckDragPieces(check, "boxes", boxMoveChecks);
    check.Done();
    for (auto& c : boxCols) c->Init();
    for (auto& b : boxMoveChecks) {
        b->Init();
        b->link.Bind(*this);
    }
    GameClear = GameSaved = false;
    FinishInit();
}

void Mini_BoxFrame::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    ForEachSet(boxCols, [](BoxColCheck& c) { c.ResetValue(); });
    ForEachSet(boxMoveChecks, [](BoxMoveCheck& b) { b.ResetValue(); });
    GameClear = false;
}

void Mini_BoxFrame::CheckGameClear() {
    // The flag also accepts cells with more than one box, where colCount is 2 or higher.
    CheckAllPlaces(*this, boxCols, [](const BoxColCheck& c) { return c.colCount == 1 || c.colCheck; });
}
