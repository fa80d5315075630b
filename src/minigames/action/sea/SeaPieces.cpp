/*
 * Moves the sea's three kinds of piece by one cell per turn. The caller raises IsMoving and then
 * calls the move; each path through it must lower the flag again, at once when the piece stays put
 * or from SeaGlide when it lands, or the turn would wait without end. Walls and bounds are read
 * from the ship, so a piece without one does not move. The ship itself is no obstacle: a wave
 * pushes it, while a floe or enemy ship may land on its cell, which ShipSequenceRoutine::PlayerDie
 * then finds.
 */
#include "minigames/action/sea/SeaPieces.h"

#include <cmath>

#include "minigames/action/sea/ShipMoveCtr.h"
#include "minigames/connection/shared/ChildParts.h"
#include "minigames/framework/PieceSound.h"

ENG_REGISTER_COMPONENT(WaveMoveCtr, eng::Component)
    .Method("MoveWave", &WaveMoveCtr::MoveWave)
    .Method("ResetValue", &WaveMoveCtr::ResetValue);
ENG_REGISTER_COMPONENT(DriftIceCtr, eng::Component)
    .Method("MoveIce", &DriftIceCtr::MoveIce)
    .Method("ResetValue", &DriftIceCtr::ResetValue);
ENG_REGISTER_COMPONENT(EnemyShipCtr, eng::Component)
    .Method("MoveEnemy", &EnemyShipCtr::MoveEnemy)
    .Method("ResetValue", &EnemyShipCtr::ResetValue);

void WaveMoveCtr::Fields(eng::FieldVisitor& v) {
    v("obj", obj);
    v("enemyObj", enemyObj);
    v("player", player);
    v("iceTypeOn", iceTypeOn);
    v("moveTime", moveTime);
}

void DriftIceCtr::Fields(eng::FieldVisitor& v) {
    v("player", player);
    v("waveObj", waveObj);
    v("OnUpdown", OnUpdown);
    v("turnDirection", turnDirection);
    v("moveTime", moveTime);
}

void EnemyShipCtr::Fields(eng::FieldVisitor& v) {
    v("player", player);
    v("waveObj", waveObj);
    v("otherEnemy", otherEnemy);
    v("moveTime", moveTime);
    v("enemySound", enemySound);
}

namespace {
// A broken wave stays in the lists and still has a position, so this flag alone tells that it no
// longer blocks a cell.
bool Active(const WaveMoveCtr& w) { return w.activeCheck; }
}  // namespace

// ---- waves ----

void WaveMoveCtr::Init() {
    enemys.clear();
    ices.clear();
    // Only the list for this kind is filled, and HazardBelow makes the same choice when it reads
    // them.
    if (iceTypeOn) ices = PartsBelow<DriftIceCtr>(enemyObj.get());
    else enemys = PartsBelow<EnemyShipCtr>(enemyObj.get());
    activeCheck = true;
    // This is the place ResetValue returns to, so Init must run while the wave stands at its
    // start.
    originPos = transform().Position();
    checkPos = {};
    moveSpeed = SeaSpeed(moveTime);
}

bool WaveMoveCtr::HazardBelow(SeaCell cell) const {
    return iceTypeOn ? AnyOnCell(ices, cell) : AnyOnCell(enemys, cell);
}

void WaveMoveCtr::Break() {
    if (obj) obj->SetActive(false);
    activeCheck = false;
    // A broken wave must not hold up the turn's wait.
    IsMoving = false;
}

void WaveMoveCtr::MoveWave() {
    ShipMoveCtr* ship = player.get();
    if (!activeCheck || !ship) {
        IsMoving = false;
        return;
    }
    const eng::Vec3 pos = transform().Position();
    checkPos = pos + SeaStep(1);
    const SeaCell below = CellOf(checkPos);
    // A wave on the lowest row breaks instead of leaving it: with maxBottom -3, one at y -2 glides
    // to -3 and breaks on its next move.
    if (pos.y <= ship->maxBottom || HazardBelow(below) || ship->IsWallOn(below)) {
        Break();
        return;
    }
    glide_ = StartRoutine(MoveWaveCycle());
    if (!glide_.Valid()) IsMoving = false;  // a hidden piece cannot glide; the turn must not wait on it
    // The push does not test the cell below the ship, so it can end on a wall, on a hazard or
    // outside the bounds; judging that is left to PlayerDie.
    if (below == CellOf(*ship)) {
        ship->StartPush();
        Break();
    }
}

eng::Routine WaveMoveCtr::MoveWaveCycle() { co_await SeaGlide(*this, 1, moveTime, moveSpeed, &IsMoving); }

// Serves a refilled wave that reappears on the ship's cell: it pushes the ship down and is spent
// at once, without a glide of its own.
void WaveMoveCtr::PlayerOverlapCheck() {
    ShipMoveCtr* ship = player.get();
    if (activeCheck && ship && CellOf(*this) == CellOf(*ship)) {
        ship->StartPush();
        if (obj) obj->SetActive(false);
        activeCheck = false;
    }
    IsMoving = false;
}

// Leaves obj as it is; the routine switches the wave's object on before it calls this.
void WaveMoveCtr::ResetValue() {
    StopRoutine(glide_);
    glide_ = {};
    checkPos = {};
    activeCheck = true;
    transform().SetPosition(originPos);
    IsMoving = false;
}

// ---- drifting ice ----

void DriftIceCtr::Init() {
    // Kept because Turn flips turnDirection during play.
    originDirection = turnDirection;
    waves = PartsBelow<WaveMoveCtr>(waveObj.get());
    originPos = transform().Position();
    moveSpeed = SeaSpeed(moveTime);
}

int DriftIceCtr::Heading() const {
    if (OnUpdown) return turnDirection ? 1 : 0;
    return turnDirection ? 3 : 2;
}

void DriftIceCtr::MoveIce() {
    ShipMoveCtr* ship = player.get();
    if (!ship) {
        IsMoving = false;
        return;
    }
    const int dir = Heading();
    const eng::Vec3 pos = transform().Position();
    checkPos = pos + SeaStep(dir);
    const SeaCell ahead = CellOf(checkPos);
    // The bound comes first, so a floe facing it turns even with a wave ahead;
    // a wave ahead holds it even on a Wall tile.
    if (ship->Bounds().Beyond(pos, dir)) Turn(dir);
    else if (AnyOnCell(waves, ahead, Active)) IsMoving = false;
    else if (ship->IsWallOn(ahead)) Turn(dir);
    else Glide(dir);
}

void DriftIceCtr::Glide(int dir) {
    glide_ = StartRoutine(MoveIceCycle(dir));
    // With no glide running, nothing else would lower the flag.
    if (!glide_.Valid()) IsMoving = false;
}

// Turning costs no extra turn: a floe at x 4 heading right with maxRight 4 flips turnDirection and
// glides to x 3 in the same move.
void DriftIceCtr::Turn(int dir) {
    turnDirection = !turnDirection;
    Glide(SeaOpposite(dir));
}

eng::Routine DriftIceCtr::MoveIceCycle(int dir) {
    FaceSideways(object(), dir);
    co_await SeaGlide(*this, dir, moveTime, moveSpeed, &IsMoving);
}

void DriftIceCtr::ResetValue() {
    StopRoutine(glide_);
    glide_ = {};
    transform().SetPosition(originPos);
    turnDirection = originDirection;
    IsMoving = false;
}

// ---- enemy ships ----

void EnemyShipCtr::Init() {
    waves = PartsBelow<WaveMoveCtr>(waveObj.get());
    originPos = transform().Position();
    outCheck = false;
    xDis = yDis = playerX = enemyX = playerY = enemyY = 0;
    checkPos = {};
    moveSpeed = SeaSpeed(moveTime);
    source_ = PieceSoundSource(object());
}

// Closes the longer distance first, and a tie goes sideways. With the ship at (4, 1) and the enemy
// at (1, 0), xDis is 3 and yDis is 1, so the enemy steps right.
void EnemyShipCtr::MoveEnemy() {
    ShipMoveCtr* ship = player.get();
    if (!ship) {
        IsMoving = false;
        return;
    }
    const eng::Vec3 p = ship->transform().Position(), e = transform().Position();
    playerX = p.x, playerY = p.y, enemyX = e.x, enemyY = e.y;
    xDis = std::fabs(playerX - enemyX);
    yDis = std::fabs(playerY - enemyY);
    if (xDis >= yDis) LeftRightEnemy();
    else UpDownEnemy();
}

// A missing ship counts as blocked, and that test stands first so that the later ones can use the
// pointer.
bool EnemyShipCtr::StepFree(int dir) {
    const ShipMoveCtr* ship = player.get();
    const eng::Vec3 pos = transform().Position();
    checkPos = pos + SeaStep(dir);
    const SeaCell target = CellOf(checkPos);
    // Another enemy ship blocks where it stands now; one still gliding stands on no cell.
    outCheck = !ship || AnyOnCell(waves, target, Active) || ship->IsWallOn(target) || ship->Bounds().Beyond(pos, dir) ||
               AnyOnCell(otherEnemy, target, [this](const EnemyShipCtr& o) { return &o != this; });
    return !outCheck;
}

void EnemyShipCtr::Step(int dir) {
    PlayPieceSound(enemySound, source_);
    glide_ = StartRoutine(MoveIceCycle(dir));
    if (!glide_.Valid()) IsMoving = false;
}

// Relies on the positions and distances MoveEnemy has just stored. Blocked sideways, the enemy
// tries up or down only on a tie; with distances 3 and 1 it stays where it is for this turn.
void EnemyShipCtr::LeftRightEnemy() {
    outCheck = false;
    const int dir = playerX > enemyX ? 3 : 2;
    if (StepFree(dir)) Step(dir);
    else if (xDis == yDis) UpDownEnemy();
    else IsMoving = false;
}

void EnemyShipCtr::UpDownEnemy() {
    outCheck = false;
    const int dir = playerY > enemyY ? 0 : 1;
    if (StepFree(dir)) Step(dir);
    else IsMoving = false;
}

eng::Routine EnemyShipCtr::MoveIceCycle(int dir) {
    FaceSideways(object(), dir);
    co_await SeaGlide(*this, dir, moveTime, moveSpeed, &IsMoving);
}

void EnemyShipCtr::ResetValue() {
    // Stopped before the position is restored, since a glide that went on would end by snapping to
    // its old target cell.
    StopRoutine(glide_);
    glide_ = {};
    transform().SetPosition(originPos);
    checkPos = {};
    outCheck = false;
    xDis = yDis = playerX = enemyX = playerY = enemyY = 0;
    IsMoving = false;
}
