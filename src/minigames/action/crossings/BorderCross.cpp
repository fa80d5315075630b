/*
 * Plays a tile puzzle one turn at a time: a button press tests the target tile, moves the heroine,
 * puts the follower on the spot she left and starts a timed routine. The routine reads the contact
 * flags before and after the watchers turn, then resets the pieces, marks the board clear or gives
 * the buttons back. Init has to run before the first press, since it fills the tile list and
 * stores the state that ResetValue restores.
 */
#include "minigames/action/crossings/BorderCross.h"

#include <algorithm>

#include "minigames/framework/PieceSound.h"
#include "minigames/placement/switchlocks/LockPieces.h"

ENG_REGISTER_COMPONENT(CreatureControl, eng::Component);
ENG_REGISTER_COMPONENT(PlayerControl, eng::Component).Method("ClickCheck", &PlayerControl::ClickCheck);
ENG_REGISTER_COMPONENT(EnemyControl, eng::Component).Method("RotateEnemy", &EnemyControl::RotateEnemy);
ENG_REGISTER_COMPONENT(BorderCrossRoutine, eng::Component);

// Flags are only raised here and stay up after the contact ends, until Init or ResetValue lowers
// them. The two pieces can therefore reach the goal on different turns.
void MarkFlags::Touch(const eng::Contact3D& c) {
    const TileLogic* mark = c.other ? c.other->GetComponent<TileLogic>() : nullptr;
    if (!mark) return;
    if (mark->eTileType == ETileType::Enemy) hitCheck = true;
    else if (mark->eTileType == ETileType::Goal) clearCheck = true;
}

// ---- the follower ----------------------------------------------------------------

void CreatureControl::Init() {
    originPos = transform().Position();
    flags = {};
}

void CreatureControl::ResetValue() {
    transform().SetPosition(originPos);
    flags = {};
}

// ---- the heroine -----------------------------------------------------------------

void PlayerControl::Init() {
    originStartCount = startCount;
    flags = {};
    originPos = nowPos = transform().Position();
    tiles.clear();
    // The order of this list is the board's numbering: startCount is an index into it, and wall1
    // and wall2 hold such indexes.
    if (blockObj)
        for (TileLogic* t : blockObj->GetComponentsInChildren<TileLogic>(true)) tiles.emplace_back(t);
    source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
}

void PlayerControl::Buttons(bool on) {
    if (uiControlUI) uiControlUI->SetControlUIBtn(on);
}

void PlayerControl::ClickCheck(int num) {
    if (BoardIsInert(object())) return;
    if (num < 0 || num > 3) {
        eng::log::Warn("border crossing: direction {} is none of 0 to 3; ignored", num);
        return;
    }
    clickNum = num;
    PlayPieceSound(btnSound, source_.get());
    // Switched off before the test. A refused move switches them on again in TileMoveCheck; an
    // accepted one leaves them off until the turn ends unseen and uncleared, or a reset comes.
    Buttons(false);
    if (TileMoveCheck(clickNum)) MoveCharacter(clickNum);
}

bool PlayerControl::IsWall(int i) const {
    return i >= 0 && size_t(i) < tiles.size() && tiles[size_t(i)] && tiles[size_t(i)]->eTileType == ETileType::Wall;
}

bool PlayerControl::TileMoveCheck(int count) {
    const int n = int(tiles.size());
    const int i = startCount;
    auto listed = [i](const std::vector<int>& l) { return std::find(l.begin(), l.end(), i) != l.end(); };
    int target = -1;
    switch (count) {
        case 0: target = i - tileOffset; break;
        case 1: target = i + tileOffset; break;
        // Subtracting 1 alone would cross row ends: in rows of 4, tile 4 would lead to tile 3 in
        // the row above. Listing 4 in wall1 refuses that step, and wall2 does the same for moves
        // to the right.
        case 2: target = listed(wall1) ? -1 : i - 1; break;
        case 3: target = listed(wall2) ? -1 : i + 1; break;
        default: break;
    }
    if (target < 0 || target >= n || IsWall(target)) {
        Buttons(true);  // refused: no turn is spent
        return false;
    }
    startCount = target;
    return true;
}

void PlayerControl::MoveCharacter(int count) {
    static const eng::Vec3 kStep[4] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}};
    transform().SetPosition(transform().Position() + kStep[count] * moveOffset);
    // nowPos still holds the place she has just left. Updating it before this line would put the
    // follower on her new tile.
    if (creature) creature->transform().SetPosition(nowPos);
    nowPos = transform().Position();
    if (routine) routine->StartTurn();
}

void PlayerControl::ResetValue() {
    flags = {};
    startCount = originStartCount;
    transform().SetPosition(originPos);
    nowPos = originPos;
    Buttons(true);
}

// ---- a watcher -------------------------------------------------------------------

void EnemyControl::Init() {
    originCount = count;
    rotate = transform().localRotation;
}

void EnemyControl::RotateEnemy() {
    auto set = [this] { transform().SetLocalEulerAngles({0, 0, -(offset * float(count))}); };
    if (!rotateType) {
        count = count + 1 > 3 ? 0 : count + 1;
        set();
        return;
    }
    // Starting from 4, the count runs 3, 2, 1, 0 and is then put back to 4, so the next step is 3
    // again. With offset 90 the angles are -270, -180, -90 and 0.
    --count;
    set();
    if (count <= 0) count = 4;
}

void EnemyControl::ResetValue() {
    transform().localRotation = rotate;
    count = originCount;
}

// ---- the turn --------------------------------------------------------------------

void BorderCrossRoutine::Init() {
    GameClear = false;
    if (marisol) marisol->Init();
    if (creature) creature->Init();
    for (auto& e : enemy)
        if (e) e->Init();
}

void BorderCrossRoutine::ResetValue() {
    // A turn under way would turn the watchers of the fresh board.
    if (turn_.Valid()) StopRoutine(turn_);
    turn_ = {};
    GameClear = false;
    if (marisol) marisol->ResetValue();
    if (creature) creature->ResetValue();
    for (auto& e : enemy)
        if (e) e->ResetValue();
}

void BorderCrossRoutine::StartTurn() { turn_ = StartRoutine(GameRoutine()); }

bool BorderCrossRoutine::Seen() const {
    return (marisol && marisol->flags.hitCheck) || (creature && creature->flags.hitCheck);
}

eng::Routine BorderCrossRoutine::GameRoutine() {
    co_await eng::Seconds(0.6);
    if (Seen()) {
        co_await eng::Seconds(0.5);
        ResetValue();
        co_return;
    }
    co_await eng::Seconds(0.3);
    for (auto& e : enemy)
        if (e) e->RotateEnemy();
    co_await eng::Seconds(0.6);
    // Tested again because the watchers have turned since the first look. It comes before the goal
    // test, so a piece seen on the goal still resets the board.
    if (Seen()) {
        co_await eng::Seconds(0.5);
        ResetValue();
        co_return;
    }
    if (marisol && creature && marisol->flags.clearCheck && creature->flags.clearCheck) {
        GameClear = true;
        co_return;
    }
    if (marisol && marisol->uiControlUI) marisol->uiControlUI->SetControlUIBtn(true);
}
