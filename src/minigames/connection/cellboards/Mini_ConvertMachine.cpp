/*
 * Runs a grid board where a held block is dragged from cell to cell, the stack above a vacated
 * cell sinks, and a released block falls. A cell under the finger reports to the stage, which
 * starts a move of the pressed block if that cell is a free neighbour; the end of the move updates
 * the cells and lets the stack drop. Blocks store their cell position and cells store their block,
 * so both are changed together on arrival, while incoming reserves the target during the move. The
 * stage must gather blocks and cells before it builds the map that Cell looks in.
 */
#include "minigames/connection/cellboards/Mini_ConvertMachine.h"

#include <algorithm>
#include <set>

#include "minigames/framework/BoardCheck.h"

ENG_REGISTER_COMPONENT(MachineBlockInfo, eng::Component).Method("OverPos", &MachineBlockInfo::OverPos);
ENG_REGISTER_COMPONENT(MachineBlock, eng::Component)
    .Method("PressBlock", &MachineBlock::PressBlock)
    .Method("ReleaseBlock", &MachineBlock::ReleaseBlock);
ENG_REGISTER_COMPONENT(MachineStage, eng::Component);
ENG_REGISTER_COMPONENT(Mini_ConvertMachine, MiniGame)
    .Method("ResetMiniGame", &Mini_ConvertMachine::ResetMiniGame)
    .Method("CheckGameClear", &Mini_ConvertMachine::CheckGameClear)
    .Method("SetMinigameInput", &Mini_ConvertMachine::SetMinigameInput);

namespace {
eng::Vec3Int Up(eng::Vec3Int c, int dy) { return {c.x, c.y + dy, c.z}; }
}  // namespace

void MachineBlockInfo::OnCreate() {
    // A fixed cell counts as filled although it holds no block, and ResetInfo keeps it that way.
    if (IsFixed) IsEmpty = false;
    if (gameGrid) cellPos = gameGrid->LocalToCell(transform().localPosition);
}

void MachineBlockInfo::OverPos() {
    if (machineStage) machineStage->SetMachineBlockInfo(*this);
}

void MachineBlockInfo::SetMachineBlock(MachineBlock& block) {
    currentBlock = eng::Ref<MachineBlock>(&block);
    IsEmpty = false;
    // Only this block's own reservation ends here; one made by another block has to last until
    // that block arrives.
    if (incoming.get() == &block) incoming = {};
}

// Leaves incoming alone, so a cell emptied while another block is heading for it still fails
// IsFree.
void MachineBlockInfo::ResetInfo() {
    currentBlock = {};
    IsEmpty = !IsFixed;
}

void MachineBlock::OnCreate() {
    if (gameGrid) cellPos = gameGrid->LocalToCell(transform().localPosition);
    // The resting cell is kept apart from cellPos, which changes with each move, so that
    // ResetBlock can find the way back.
    originCellPos = cellPos;
}

void MachineBlock::PressBlock() {
    // A press is dropped while the game is inert; a stage with no game set still accepts it.
    if (machineStage && !(machineStage->convertMachine && machineStage->convertMachine->IsInert())) machineStage->SetMachineBlock(*this);
}

void MachineBlock::ReleaseBlock() { eng::log::Debug("machine block {} released", object().name); }

// Takes x and y from the grid but keeps the block's own z, so a move never changes its depth.
eng::Vec3 MachineBlock::CellCentre(eng::Vec3Int c) const {
    eng::Vec3 at = gameGrid ? gameGrid->GetCellCenterLocal(c) : transform().localPosition;
    return {at.x, at.y, transform().localPosition.z};
}

// Both the moving flag and the reservation are set before the routine starts, so a second request
// made straight afterwards already finds the block busy and the cell taken.
void MachineBlock::MoveToCellPos(MachineBlockInfo& cell) {
    if (IsMoving) return;
    IsMoving = true;
    cell.incoming = eng::Ref<MachineBlock>(this);
    StartRoutine(Moving(eng::Ref<MachineBlockInfo>(&cell), Kind::Drag));
}

void MachineBlock::MoveToCellPosAuto(MachineBlockInfo& cell) {
    if (IsMoving) return;
    IsMoving = true;
    cell.incoming = eng::Ref<MachineBlock>(this);
    StartRoutine(Moving(eng::Ref<MachineBlockInfo>(&cell), Kind::Drop));
}

// Has no test for a running move, unlike the other two starters: MovingPressBlock waits for
// IsMoving to clear before it calls this.
eng::RoutineHandle MachineBlock::MoveToCellPosDown(MachineBlockInfo& cell) {
    IsMoving = true;
    cell.incoming = eng::Ref<MachineBlock>(this);
    return StartRoutine(Moving(eng::Ref<MachineBlockInfo>(&cell), Kind::Fall));
}

// Slides the block in physics steps, snaps it to the cell centre and only then updates the cells.
// Until that point cellPos still names the cell the block came from.
eng::Routine MachineBlock::Moving(eng::Ref<MachineBlockInfo> target, Kind kind) {
    IsMoving = true;
    const eng::Vec3 goal = CellCentre(target ? target->cellPos : cellPos);
    const eng::Vec3 from = transform().localPosition;
    const eng::Vec3 dir = (goal - from).Normalized();
    // With a moveTime of 0 the speed is 0 and the loop ends on its first pass, so the block jumps
    // straight to the goal.
    moveSpeed = moveTime > 0 ? eng::Vec3::Distance(from, goal) / moveTime : 0;
    float elapsed = 0;
    while (true) {
        const float dt = world().time().fixedDeltaTime;
        elapsed += dt;
        // The last step is left to the snap below. With moveTime 0.1 and a step of 0.04, elapsed
        // runs 0.04, 0.08, 0.12: two steps cover 80 percent of the way and the snap does the rest.
        if (elapsed >= moveTime) break;
        transform().localPosition = transform().localPosition + dir * (moveSpeed * dt);
        co_await eng::PhysicsStep();
    }
    transform().localPosition = goal;
    MachineStage* stage = machineStage.get();
    const eng::Vec3Int old = cellPos;
    const eng::Vec3Int now = gameGrid ? gameGrid->LocalToCell(goal) : old;
    switch (kind) {
        case Kind::Drag:
            prevCellPos = old;
            // The old cell is freed before the new one is filled, and the stack check comes last
            // because it drops blocks into the cell just left.
            if (stage) stage->ResetPrev(prevCellPos);
            cellPos = now;
            if (stage) stage->SetNext(cellPos, *this);
            IsMoving = false;
            if (stage) stage->CheckMoveDownBlock(prevCellPos);
            break;
        // The old cell is not cleared here. CheckMoveDownBlock emptied it before the drop began,
        // and the next block of the stack may have landed in it by now, which a second clearing
        // would erase.
        case Kind::Drop:
            cellPos = now;
            if (stage) stage->SetNext(cellPos, *this);
            IsMoving = false;
            break;
        case Kind::Fall:
            // Nothing emptied this cell beforehand, so the fall frees it itself; it starts no
            // stack check.
            if (stage) stage->ResetPrev(old);
            cellPos = now;
            if (stage) stage->SetNext(cellPos, *this);
            IsMoving = false;
            break;
    }
}

void MachineBlock::StopMoves() {
    StopAllRoutines();
    // A stopped routine never reaches its own end, so the flag must be cleared here or the block
    // would refuse later drags and drops.
    IsMoving = false;
}

void MachineBlock::ResetBlock() {
    StopMoves();
    transform().localPosition = CellCentre(originCellPos);
    cellPos = gameGrid ? gameGrid->LocalToCell(transform().localPosition) : originCellPos;
}

void MachineStage::Gather() {
    blocks.clear();
    infos.clear();
    // Cells are read from the resting layout, once, before anything moves.
    for (MachineBlock* b : object().GetComponentsInChildren<MachineBlock>(true)) {
        // Reads the cell positions again here, so the map does not depend on which component was
        // created first.
        b->OnCreate();
        if (!b->machineStage) b->machineStage = eng::Ref<MachineStage>(this);
        blocks.emplace_back(b);
    }
    for (MachineBlockInfo* i : object().GetComponentsInChildren<MachineBlockInfo>(true)) {
        i->OnCreate();
        if (!i->machineStage) i->machineStage = eng::Ref<MachineStage>(this);
        infos.emplace_back(i);
    }
}

MachineBlockInfo* MachineStage::Cell(eng::Vec3Int c) const {
    auto it = dicInfos.find(c);
    return it == dicInfos.end() ? nullptr : it->second.get();
}

void MachineStage::MakeStageData() {
    dicInfos.clear();
    // The map must be full before blocks are placed through Cell. If two cells share a position,
    // the later one in the list replaces the earlier.
    for (auto& i : infos) dicInfos[i->cellPos] = i;
    for (auto& b : blocks)
        if (MachineBlockInfo* c = Cell(b->cellPos)) c->SetMachineBlock(*b);
}

void MachineStage::StopAll() {
    StopAllRoutines();
    for (auto& b : blocks)
        if (b) b->StopMoves();
}

// The order matters: moves stop first, blocks go home, all cells are emptied, and only then are
// the blocks entered again. Emptying the cells last would wipe the new entries.
void MachineStage::ResetStage() {
    StopAll();
    pressBlock = {};
    pressInfo = {};
    IsTouch = false;
    for (auto& b : blocks)
        if (b) b->ResetBlock();
    for (auto& i : infos)
        if (i) {
            i->ResetInfo();
            // Stopped moves never arrive to release their reservations, and a leftover one would
            // keep the cell closed to every move.
            i->incoming = {};
        }
    for (auto& b : blocks)
        if (b)
            if (MachineBlockInfo* c = Cell(b->originCellPos)) c->SetMachineBlock(*b);
}

// Tests freedom on pressInfo but distance on the argument, so the caller must store the cell in
// pressInfo first, as SetMachineBlockInfo does.
bool MachineStage::IsNearBlock(eng::Vec3Int cell) const {
    const MachineBlockInfo* info = pressInfo.get();
    // A cell a block is on its way into is taken as well.
    if (!info || !info->IsFree() || !pressBlock) return false;
    const eng::Vec3Int at = pressBlock->cellPos;
    // For a block at (2,3), the cells (2,4) and (3,3) pass; the diagonal (3,4) and its own cell
    // (2,3) do not.
    if (cell.x == at.x && std::abs(cell.y - at.y) == 1) return true;
    return cell.y == at.y && std::abs(cell.x - at.x) == 1;
}

void MachineStage::SetMachineBlockInfo(MachineBlockInfo& info) {
    // The cell is remembered even when no drag is on; only the move below depends on the drag.
    pressInfo = eng::Ref<MachineBlockInfo>(&info);
    MiniGameCamera* cam = convertMachine ? convertMachine->minigameCamera.get() : nullptr;
    if (!cam || !cam->GetDrag() || !pressBlock) return;
    if (IsNearBlock(info.cellPos)) pressBlock->MoveToCellPos(info);
}

void MachineStage::ResetPrev(eng::Vec3Int cell) {
    if (MachineBlockInfo* c = Cell(cell)) c->ResetInfo();
}

void MachineStage::SetNext(eng::Vec3Int cell, MachineBlock& block) {
    if (MachineBlockInfo* c = Cell(cell)) c->SetMachineBlock(block);
}

void MachineStage::CheckMoveDownBlock(eng::Vec3Int prev) {
    MachineBlockInfo* above = Cell(Up(prev, 1));
    // The pressed block has just moved straight up and is still held, so it must not drop back
    // into the cell it left.
    if (above && above->currentBlock && above->currentBlock == pressBlock) return;
    std::vector<std::pair<eng::Ref<MachineBlock>, MachineBlockInfo*>> drops;
    // Climbs from the vacated cell until a gap, a fixed cell or the edge of the map. If (2,1) was
    // left with blocks at (2,2) and (2,3), the list pairs them with (2,1) and (2,2).
    for (eng::Vec3Int c = Up(prev, 1);; c = Up(c, 1)) {
        MachineBlockInfo* cell = Cell(c);
        if (!cell || cell->IsFixed || cell->IsEmpty || !cell->currentBlock) break;
        // A block already on its way out of its cell is not part of the resting stack.
        if (cell->currentBlock->IsMoving) break;
        drops.push_back({cell->currentBlock, Cell(Up(c, -1))});
        // Emptied now because the drop will not do it on arrival. Starting the moves in a second
        // pass then reserves each target, so the cells inside the stack stay closed and only the
        // topmost one opens.
        cell->ResetInfo();
    }
    for (auto& [block, target] : drops)
        if (block && target) block->MoveToCellPosAuto(*target);
}

void MachineStage::CheckMoveDownPressBlock() {
    if (pressBlock) StartRoutine(MovingPressBlock(pressBlock));
}

// Holds its own reference to the block, so pressing another one does not redirect this fall. Each
// round reads cellPos afresh: from (1,4) above a fixed cell at (1,1) the block goes to (1,3), then
// (1,2), and stops.
eng::Routine MachineStage::MovingPressBlock(eng::Ref<MachineBlock> block) {
    while (block) {
        // The fall starts, and goes on, only from where the block's running move ends.
        if (block->IsMoving) {
            co_await eng::Until([block] { return !block || !block->IsMoving; });
            continue;
        }
        MachineBlockInfo* below = Cell(Up(block->cellPos, -1));
        // A missing cell below acts as the floor.
        if (!below || !below->IsFree()) co_return;
        eng::RoutineHandle step = block->MoveToCellPosDown(*below);
        co_await step;
    }
}

void MachineStage::OnPhysicsStep() {
    MiniGameCamera* cam = convertMachine ? convertMachine->minigameCamera.get() : nullptr;
    const bool drag = cam && cam->GetDrag();
    if (drag) {
        IsTouch = true;
        return;
    }
    // IsTouch remembers that a drag was on, so the fall starts once, in the first physics step
    // after release, and not in every idle step.
    if (!IsTouch) return;
    IsTouch = false;
    if (pressBlock) CheckMoveDownPressBlock();
}

// Looks at blocks only, so cells left empty do not matter. A block still moving is judged by the
// cell it is leaving.
bool MachineStage::CheckGameClear() const {
    for (const auto& b : blocks) {
        if (!b) continue;
        const MachineBlockInfo* c = Cell(b->cellPos);
        if (!c || c->correctKey != b->correctKey) return false;
    }
    return true;
}

void Mini_ConvertMachine::Init() {
    BoardCheck check(*this);
    check.Require(static_cast<bool>(machineStage), "machineStage is not set");
    if (machineStage) {
        if (!machineStage->convertMachine) machineStage->convertMachine = eng::Ref<Mini_ConvertMachine>(this);
        machineStage->Gather();
        machineStage->MakeStageData();
        std::set<eng::Vec3Int> taken;
        for (auto& b : machineStage->blocks) {
            const MachineBlockInfo* c = machineStage->Cell(b->cellPos);
            check.Require(c != nullptr && !c->IsFixed, "block " + b->object().name + " does not start on an open cell");
            // The insert reports false when the position is already in the set, which marks the
            // second block on the same cell.
            check.Require(taken.insert(b->cellPos).second, "block " + b->object().name + " shares its cell");
        }
    }
    check.Done();
    FinishInit();
}

void Mini_ConvertMachine::OnFrame() {
    // A development shortcut, off unless the setting turns it on.
    if (world().input().GetKeyDown("space") && world().settings().GetBool("developerShortcuts")) CheckGameClear();
}

void Mini_ConvertMachine::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    // Moves still running would write their cells on the restored board.
    if (machineStage) machineStage->ResetStage();
    GameClear = false;
}

void Mini_ConvertMachine::CheckGameClear() {
    // An unsolved board returns without a word to FinishCheck; only a solved one is reported.
    if (IsInert() || !machineStage || !machineStage->CheckGameClear()) return;
    eng::log::Info("AA");
    FinishCheck(true);
}

void Mini_ConvertMachine::SetMinigameInput(bool set) {
    if (minigameCamera) minigameCamera->SetMiniGameInput(set);
}
