/*
 * Ties the sea escape to the mini-game framework. The wiring is checked first, and the routine,
 * the ship and the sea's pieces are initialised only when that check passes. Play itself happens
 * in the turn that ShipMoveCtr starts on ShipSequenceRoutine; the board watches the routine's
 * gameClear flag from frame to frame and hands it to FinishCheck. A reset runs the other way, from
 * here down to the routine, which puts the pieces back.
 */
#include "minigames/action/sea/Mini_ShipEscapeSea.h"

#include <algorithm>
#include <set>

#include "minigames/action/sea/SeaPieces.h"
#include "minigames/action/sea/ShipMoveCtr.h"
#include "minigames/connection/shared/ChildParts.h"
#include "minigames/framework/BoardCheck.h"

ENG_REGISTER_COMPONENT(Mini_ShipEscapeSea, MiniGame)
    .Method("ResetMiniGame", &Mini_ShipEscapeSea::ResetMiniGame)
    .Method("CheckGameClear", &Mini_ShipEscapeSea::CheckGameClear);

namespace {
// Comparing sets ignores order and duplicates. Empty references are dropped, so a list of nothing
// but empty slots equals an empty list.
template <class T> std::set<const T*> Set(const std::vector<eng::Ref<T>>& list) {
    std::set<const T*> out;
    for (auto& r : list)
        if (r) out.insert(r.get());
    return out;
}
template <class List> void CheckPlayers(BoardCheck& check, const List& pieces, const ShipMoveCtr* ship) {
    for (auto& r : pieces)
        if (r && r->player.get() != ship) check.Require(false, r->object().name + ": player is not the board's ship");
}
}  // namespace

bool Mini_ShipEscapeSea::CheckBoard() {
    BoardCheck check(*this);
    ShipSequenceRoutine* seq = routine.get();
    check.Require(seq, "routine is not set");
    ShipMoveCtr* ship = seq ? seq->player.get() : nullptr;
    if (seq) check.Require(ship, "routine: player is not set").Require(bool(seq->goalPos), "routine: goalPos is not set");
    // The deeper checks read through both the routine and the ship, so they run only when both are
    // there.
    if (seq && ship) {
        const bool ice = ship->iceTypeOn;
        for (size_t i = 0; i < seq->waveObj.size(); ++i) {
            eng::Object* o = seq->waveObj[i].get();
            const std::string at = "routine: waveObj " + std::to_string(i);
            WaveMoveCtr* w = o ? o->GetComponent<WaveMoveCtr>() : nullptr;
            if (!o) check.Require(false, at + " is not set");
            else if (!w) check.Require(false, at + " (" + o->name + ") carries no WaveMoveCtr");
            else if (w->obj.get() != o) check.Require(false, at + " (" + o->name + ") is not the object its wave's obj names");
        }
        // The routine moves the hazards below its own object, while the ship tests those below its
        // enemyObj. If the two sets differed, a hazard could move without ever blocking the ship.
        // Only the kind chosen by iceTypeOn is compared.
        const bool sameHazards = ice ? Set(PartsBelow<DriftIceCtr>(&seq->object())) == Set(PartsBelow<DriftIceCtr>(ship->enemyObj.get()))
                                     : Set(PartsBelow<EnemyShipCtr>(&seq->object())) == Set(PartsBelow<EnemyShipCtr>(ship->enemyObj.get()));
        check.Require(sameHazards, "routine: its hazards are not the ones under the ship's enemyObj");
        CheckPlayers(check, PartsBelow<WaveMoveCtr>(ship->waveObj.get()), ship);
        CheckPlayers(check, PartsBelow<DriftIceCtr>(ship->enemyObj.get()), ship);
        CheckPlayers(check, PartsBelow<EnemyShipCtr>(ship->enemyObj.get()), ship);
    }
    return check.Done();
}

void Mini_ShipEscapeSea::Init() {
    if (CheckBoard()) {
        ShipSequenceRoutine& seq = *routine;
        // The routine goes first because its Init fills the ices, enemys and waves walked below;
        // in the same way the ship's Init must fill tiles before they are checked.
        seq.Init();
        seq.player->Init();
        WarnOffCell(*seq.player);
        WarnOffCell(*seq.goalPos);
        for (auto& t : seq.player->tiles)
            if (t) WarnOffCell(*t);
        for (auto& r : seq.ices)
            if (r) r->Init(), WarnOffCell(*r);
        for (auto& r : seq.enemys)
            if (r) r->Init(), WarnOffCell(*r);
        for (auto& r : seq.waves)
            if (r) r->Init(), WarnOffCell(*r);
    }
    FinishInit();
}

void Mini_ShipEscapeSea::OnFrame() {
    if (IsInert() || !routine) return;
    // Polled before the shortcut, so a flag raised by the key is picked up on the next frame.
    CheckGameClear();
    // A developer's shortcut only: off unless the setting turns it on.
    if (!routine->gameClear && world().input().GetKeyDown("space") && world().settings().GetBool("developerShortcuts"))
        routine->gameClear = true;
}

void Mini_ShipEscapeSea::ResetMiniGame() {
    if (IsInert()) return;
    MiniGame::ResetMiniGame();
    // This also lowers gameClear; left up, it would make the next frame's check report the old win
    // again.
    if (routine) routine->ResetValue();
    GameClear = false;
}

void Mini_ShipEscapeSea::CheckGameClear() {
    if (IsInert() || !routine) return;
    FinishCheck(routine->gameClear);
}
