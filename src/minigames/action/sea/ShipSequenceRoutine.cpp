/*
 * Runs one turn of the sea as a routine that ShipMoveCtr starts after its glide and waits on. Two
 * kinds of flag pace it: IsMoving, on the pieces and the ship, stands for a glide under way, and
 * routineCheck is raised before a check and lowered when the turn may go on. PlayerDie only
 * judges; on a death the turn calls ResetValue, which restores the board and stops the turn
 * itself.
 */
#include "minigames/action/sea/ShipSequenceRoutine.h"

#include "minigames/action/sea/SeaCells.h"
#include "minigames/action/sea/SeaPieces.h"
#include "minigames/action/sea/ShipMoveCtr.h"
#include "minigames/connection/shared/ChildParts.h"

ENG_REGISTER_COMPONENT(ShipSequenceRoutine, eng::Component)
    .Method("WaveAgain", &ShipSequenceRoutine::WaveAgain)
    .Method("ResetValue", &ShipSequenceRoutine::ResetValue);

void ShipSequenceRoutine::Fields(eng::FieldVisitor& v) {
    v("waveObj", waveObj);
    v("player", player);
    v("waveCount", waveCount);
    v("goalPos", goalPos);
}

namespace {
constexpr double kPieceGap = 0.1;
constexpr double kGoalPause = 0.5;

// The hazard pass: each hazard starts its step 0.1 s after the one before.
template <class List, class Move> eng::Routine HazardPass(List& list, Move move) {
    for (auto& r : list) {
        if (auto* h = r.get()) {
            // Raised before the move, since a piece that stays put lowers it inside the call;
            // raised afterwards, it would hold HazardWait for ever.
            h->IsMoving = true;
            (h->*move)();
        }
        co_await eng::Seconds(kPieceGap);
    }
}
template <class List> eng::Routine HazardWait(List& list) {
    // The glides overlap, so waiting for the pieces one by one lasts only until the slowest has
    // landed.
    for (auto& r : list)
        if (r && r->IsMoving) co_await eng::While([r] { return r && r->IsMoving; });
}
}  // namespace

bool ShipSequenceRoutine::IceKind() const { return player && player->iceTypeOn; }

void ShipSequenceRoutine::Init() {
    waveNum = 0;
    gameClear = false;
    routineCheck = false;
    waves.clear();
    // An entry is added even when the object or its wave is missing, so waves[i] belongs to
    // waveObj[i], as WaveAgain and ResetValue rely on.
    for (auto& o : waveObj) waves.emplace_back(o ? o->GetComponent<WaveMoveCtr>() : nullptr);
    enemys.clear();
    ices.clear();
    if (IceKind()) ices = PartsBelow<DriftIceCtr>(&object());
    else enemys = PartsBelow<EnemyShipCtr>(&object());
}

eng::RoutineHandle ShipSequenceRoutine::StartTurn() {
    // The handle is kept so that ResetValue can stop the turn.
    turn_ = StartRoutine(GameRoutine());
    return turn_;
}

eng::Routine ShipSequenceRoutine::HazardAndWavePass() {
    if (IceKind()) {
        co_await HazardPass(ices, &DriftIceCtr::MoveIce);
        co_await HazardWait(ices);
    } else {
        co_await HazardPass(enemys, &EnemyShipCtr::MoveEnemy);
        co_await HazardWait(enemys);
    }
    // The hazards have landed by now, so a wave tests them on their final cells.
    for (auto& r : waves) {
        WaveMoveCtr* w = r.get();
        if (!w) continue;
        w->IsMoving = true;
        w->MoveWave();
        // A wave that is or has just been broken costs no pause.
        if (w->activeCheck) co_await eng::Seconds(kPieceGap);
    }
    // Counts sea passes, not turns: with waveCount 3, a boxed-in turn counts 2 and the next plain
    // turn brings the refill.
    ++waveNum;
}

eng::Routine ShipSequenceRoutine::WaveWait() { co_await HazardWait(waves); }

eng::Routine ShipSequenceRoutine::GameRoutine() {
    if (!player) co_return;
    auto shipStill = [this] { return !player || !player->IsMoving; };
    auto checked = [this] { return !routineCheck; };

    co_await HazardAndWavePass();
    co_await WaveWait();
    // A wave that pushes lowers its own flag at once, so WaveWait does not cover the push; the
    // ship's flag does.
    if (!shipStill()) co_await eng::Until(shipStill);

    // Boxed in on all four sides: the sea moves once more at once.
    routineCheck = true;
    if (ShipMoveCtr* ship = player.get(); ship && ship->LimitMove()) {
        co_await HazardAndWavePass();
        co_await WaveWait();
        routineCheck = false;
    }
    co_await eng::Until(checked);
    co_await eng::Until(shipStill);

    routineCheck = true;
    // For a survivor PlayerDie lowers routineCheck. On a death ResetValue lowers it and stops this
    // turn, which then ends at the wait below.
    if (PlayerDie()) ResetValue();
    co_await eng::Until(checked);

    routineCheck = true;
    // With waveCount 0 the waves are refilled each turn, as the pass above has already made
    // waveNum at least 1.
    if (waveNum < waveCount) {
        routineCheck = false;
    } else {
        waveNum = 0;
        WaveAgain();
    }
    co_await eng::Until(checked);

    // A refilled wave may have pushed the ship, hence this wait and the second death test.
    co_await WaveWait();
    if (!shipStill()) co_await eng::Until(shipStill);

    routineCheck = true;
    if (PlayerDie()) ResetValue();
    co_await eng::Until(checked);

    // The goal counts only after both death tests. The flag goes up before the pause, so the board
    // can report the win while the buttons are still hidden.
    if (player && goalPos && CellOf(*player) == CellOf(*goalPos)) {
        gameClear = true;
        co_await eng::Seconds(kGoalPause);
    }
    if (player) player->ShowButtons(true);
}

bool ShipSequenceRoutine::PlayerDie() {
    const ShipMoveCtr* ship = player.get();
    if (!ship) return false;
    const SeaCell cell = CellOf(*ship);
    const bool hit = IceKind() ? AnyOnCell(ices, cell) : AnyOnCell(enemys, cell);
    // The bounds are tested on the raw position: with maxBottom -3, a push from y -3 to -4 is
    // fatal.
    if (hit || ship->IsWallOn(cell) || ship->Bounds().Outside(ship->transform().Position())) return true;
    routineCheck = false;
    return false;
}

void ShipSequenceRoutine::WaveAgain() {
    for (size_t i = 0; i < waveObj.size(); ++i) {
        if (waveObj[i]) waveObj[i]->SetActive(true);
        if (i < waves.size() && waves[i]) {
            waves[i]->IsMoving = true;
            waves[i]->ResetValue();
            // Must follow ResetValue, which puts the wave on its origin and makes it active again,
            // because the overlap is tested there.
            waves[i]->PlayerOverlapCheck();
        }
    }
    routineCheck = false;
}

void ShipSequenceRoutine::ResetValue() {
    waveNum = 0;
    gameClear = false;
    routineCheck = false;
    if (player) player->ResetValue();
    for (size_t i = 0; i < waveObj.size(); ++i) {
        if (waveObj[i]) waveObj[i]->SetActive(true);
        if (i < waves.size() && waves[i]) waves[i]->ResetValue();
    }
    for (auto& r : ices)
        if (r) r->ResetValue();
    for (auto& r : enemys)
        if (r) r->ResetValue();
    // The stopped turn does not reach its own last line, so the buttons are shown from here.
    if (player) player->ShowButtons(true);
    // A death runs this from inside the turn: the turn is destroyed at its next wait.
    StopRoutine(turn_);
    turn_ = {};
}
