// The player's ship: four arrow buttons move it one cell; a refused move
// costs no turn; an accepted one glides and then hands the turn to the sea.
#pragma once
#include <array>
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "minigames/action/sea/SeaCells.h"
#include "minigames/framework/TileMarkers.h"

class ShipSequenceRoutine;
class WaveMoveCtr;
class DriftIceCtr;
class EnemyShipCtr;

class ShipMoveCtr : public eng::Component {
    ENG_COMPONENT(ShipMoveCtr)
public:
    eng::Ref<ShipSequenceRoutine> routine;
    eng::Ref<eng::Object> moveBtnObj;
    eng::Ref<eng::Object> tilesObj;
    eng::Ref<eng::Object> waveObj;
    eng::Ref<eng::Object> enemyObj;
    bool iceTypeOn = false;
    float maxTop = 0, maxBottom = 0, maxLeft = 0, maxRight = 0;
    float moveTime = 1.0f;
    float moveSpeed = 1.0f;
    SoundPack shipSound;
    std::vector<eng::Ref<TileLogic>> tiles;
    std::vector<eng::Ref<WaveMoveCtr>> waves;
    std::vector<eng::Ref<EnemyShipCtr>> enemys;
    std::vector<eng::Ref<DriftIceCtr>> ices;
    eng::Vec3 originPos;
    std::array<bool, 4> colCheck{};
    eng::Vec3 checkPos;
    bool IsMoving = false;
    int clickNum = 0;

    void Fields(eng::FieldVisitor& v) override;
    void Init();
    void ShipMoveBtn(int num);
    void MoveDirectionRoutine();
    bool TileMoveCheck(int count);
    bool LimitMove();
    // Back to the start; also stops the ship's move and push, so no glide of
    // the old board ends on the new one or starts a turn there.
    void ResetValue();
    // A wave's push: IsMoving until the ship has glided one cell down.
    void StartPush();
    // The cell one step away in `dir` is blocked for the ship.
    bool Blocked(int dir) const;
    SeaBounds Bounds() const { return {maxTop, maxBottom, maxLeft, maxRight}; }
    bool IsWallOn(SeaCell cell) const;
    void ShowButtons(bool on);
    bool Busy() const { return move_.Running(); }

private:
    eng::Routine MoveCharacter(int count);
    eng::Routine MoveDownShip();
    eng::RoutineHandle move_, push_;
    eng::Vec3 pushStart_;
    eng::AudioSource* source_ = nullptr;
};
