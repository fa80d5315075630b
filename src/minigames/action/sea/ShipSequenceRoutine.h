// The sea's turn after every accepted ship move, in a fixed order: hazards,
// waves, the trapped test (one extra sea turn), the first death test, the
// refill, the second death test, the goal. Its steps hand work to the checks
// through routineCheck and wait on the pieces' IsMoving flags.
#pragma once
#include <vector>

#include "engine/Engine.h"
#include "minigames/framework/TileMarkers.h"

class ShipMoveCtr;
class WaveMoveCtr;
class DriftIceCtr;
class EnemyShipCtr;

class ShipSequenceRoutine : public eng::Component {
    ENG_COMPONENT(ShipSequenceRoutine)
public:
    std::vector<eng::Ref<eng::Object>> waveObj;
    eng::Ref<ShipMoveCtr> player;
    int waveCount = 0;
    eng::Ref<TileLogic> goalPos;
    std::vector<eng::Ref<WaveMoveCtr>> waves;
    std::vector<eng::Ref<EnemyShipCtr>> enemys;
    std::vector<eng::Ref<DriftIceCtr>> ices;
    int waveNum = 0;
    bool gameClear = false;
    bool routineCheck = false;

    void Fields(eng::FieldVisitor& v) override;
    void Init();
    eng::Routine GameRoutine();
    // Starts the sea's turn; the ship waits on the handle.
    eng::RoutineHandle StartTurn();
    bool PlayerDie();
    void WaveAgain();
    // The whole-board reset: stops the turn, and every piece's IsMoving ends false.
    void ResetValue();
    bool TurnRunning() const { return turn_.Running(); }
    bool IceKind() const;

private:
    eng::Routine HazardAndWavePass();
    eng::Routine WaveWait();
    eng::RoutineHandle turn_;
};
