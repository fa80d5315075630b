/*
 * Carries out the player's moves and the pushes that waves give the ship. A press passes through
 * ShipMoveBtn, MoveDirectionRoutine and TileMoveCheck, then MoveCharacter glides the ship and
 * starts the sea's turn. Pushes run in a second routine beside it and are tracked by IsMoving,
 * which ShipSequenceRoutine waits on. The buttons stay hidden until the move is refused or cannot
 * start, the turn ends or the board is reset.
 */
#include "minigames/action/sea/ShipMoveCtr.h"

#include "minigames/action/sea/SeaPieces.h"
#include "minigames/action/sea/ShipSequenceRoutine.h"
#include "minigames/connection/shared/ChildParts.h"
#include "minigames/framework/PieceSound.h"

ENG_REGISTER_COMPONENT(ShipMoveCtr, eng::Component)
    .Method("ShipMoveBtn", &ShipMoveCtr::ShipMoveBtn)
    .Method("ResetValue", &ShipMoveCtr::ResetValue);

void ShipMoveCtr::Fields(eng::FieldVisitor& v) {
    v("routine", routine);
    v("moveBtnObj", moveBtnObj);
    v("tilesObj", tilesObj);
    v("waveObj", waveObj);
    v("enemyObj", enemyObj);
    v("iceTypeOn", iceTypeOn);
    v("maxTop", maxTop);
    v("maxBottom", maxBottom);
    v("maxLeft", maxLeft);
    v("maxRight", maxRight);
    v("moveTime", moveTime);
    v("shipSound", shipSound);
}

void ShipMoveCtr::Init() {
    tiles = PartsBelow<TileLogic>(tilesObj.get());
    waves = PartsBelow<WaveMoveCtr>(waveObj.get());
    enemys.clear();
    ices.clear();
    if (iceTypeOn) ices = PartsBelow<DriftIceCtr>(enemyObj.get());
    else enemys = PartsBelow<EnemyShipCtr>(enemyObj.get());
    originPos = transform().Position();
    checkPos = {};
    moveSpeed = SeaSpeed(moveTime);
    colCheck.fill(false);
    source_ = PieceSoundSource(object());
}

void ShipMoveCtr::ShowButtons(bool on) {
    if (moveBtnObj) moveBtnObj->SetActive(on);
}

void ShipMoveCtr::ShipMoveBtn(int num) {
    // The panel hides at the first press; a second call before the turn ends is ignored.
    if (Busy()) return;
    if (num < 0 || num > 3) {
        eng::log::Warn("sea escape: no direction {} (0 up, 1 down, 2 left, 3 right)", num);
        return;
    }
    clickNum = num;
    ShowButtons(false);
    MoveDirectionRoutine();
}

void ShipMoveCtr::MoveDirectionRoutine() {
    if (clickNum < 0 || clickNum > 3) return;
    if (TileMoveCheck(clickNum)) {
        move_ = StartRoutine(MoveCharacter(clickNum));
        // Without a glide there is no turn to bring the buttons back at its end.
        if (!move_.Valid()) ShowButtons(true);
    }
}

bool ShipMoveCtr::IsWallOn(SeaCell cell) const {
    return AnyOnCell(tiles, cell, [](const TileLogic& t) { return t.eTileType == ETileType::Wall; });
}

bool ShipMoveCtr::Blocked(int dir) const {
    const eng::Vec3 pos = transform().Position();
    const SeaCell cell = CellOf(pos + SeaStep(dir));
    const bool hazard = iceTypeOn ? AnyOnCell(ices, cell) : AnyOnCell(enemys, cell);
    // Waves count only while active, so a broken one leaves its cell free.
    return AnyOnCell(waves, cell, [](const WaveMoveCtr& w) { return w.activeCheck; }) || hazard || IsWallOn(cell) ||
           Bounds().Beyond(pos, dir);
}

// Shows the buttons again on a refusal, a side effect that LimitMove, running in mid-turn, avoids
// by asking Blocked directly.
bool ShipMoveCtr::TileMoveCheck(int count) {
    checkPos = transform().Position() + SeaStep(count);
    if (Blocked(count)) {
        ShowButtons(true);
        return false;
    }
    return true;
}

// One free side lowers routineCheck and lets the turn go on. With all four blocked the flag stays
// up, and GameRoutine lowers it after the extra sea pass.
bool ShipMoveCtr::LimitMove() {
    colCheck.fill(false);
    for (int d = 0; d < 4; ++d) colCheck[static_cast<size_t>(d)] = Blocked(d);
    for (bool blocked : colCheck) {
        if (!blocked) {
            if (routine) routine->routineCheck = false;
            return false;
        }
    }
    return true;
}

eng::Routine ShipMoveCtr::MoveCharacter(int count) {
    PlayPieceSound(shipSound, source_);
    FaceSideways(object(), count);
    // No flag is passed, because IsMoving stands for a push only; the player's own move is covered
    // by Busy.
    co_await SeaGlide(*this, count, moveTime, moveSpeed, nullptr);
    ShipSequenceRoutine* seq = routine.get();
    if (!seq) {
        ShowButtons(true);
        co_return;
    }
    // A board reset stops this routine too; a death reset from inside the turn
    // stops the turn, and this routine simply ends.
    eng::RoutineHandle turn = seq->StartTurn();
    // Waiting here keeps move_ running for the whole turn, so Busy refuses presses until the sea
    // is done.
    co_await turn;
}

void ShipMoveCtr::StartPush() {
    // Two waves on one cell would push twice: the first push lands before the second begins.
    if (push_.Running()) {
        // The cut-off push is taken to its end: begun at y 3 and stopped at 2.4, it puts the ship
        // on y 2, and the second push brings it to 1.
        StopRoutine(push_);
        transform().SetPosition(pushStart_ + SeaStep(1));
    }
    // Raised before the start, so that the glide can lower it even if it ends at once.
    IsMoving = true;
    pushStart_ = transform().Position();
    push_ = StartRoutine(MoveDownShip());
    if (!push_.Valid()) IsMoving = false;
}

eng::Routine ShipMoveCtr::MoveDownShip() {
    PlayPieceSound(shipSound, source_);
    co_await SeaGlide(*this, 1, moveTime, moveSpeed, &IsMoving);
}

// Does not touch the buttons; ShipSequenceRoutine::ResetValue shows them after the other pieces
// are back.
void ShipMoveCtr::ResetValue() {
    StopRoutine(move_);
    StopRoutine(push_);
    move_ = push_ = {};
    IsMoving = false;
    checkPos = {};
    transform().SetPosition(originPos);
}
