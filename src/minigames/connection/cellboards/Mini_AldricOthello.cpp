/*
 * Runs a light-up board on a cell grid. A click on a block goes to its grid, which lights the
 * cell, spends a tap, works out the lines from the board as it stood and hands them to a timed
 * routine that lights their far cells. When the routine ends it asks the mini-game to check for a
 * clear or, with no taps left, to reset. IsEffecting shuts out further taps during all this, and
 * Build must run first, since it fills the cell map that taps are looked up in.
 */
#include "minigames/connection/cellboards/Mini_AldricOthello.h"

#include <algorithm>

#include "minigames/connection/cellboards/LightLines.h"
#include "minigames/framework/BoardCheck.h"
#include "minigames/placement/switchlocks/LockPieces.h"

ENG_REGISTER_COMPONENT(OthelloBlock, eng::Component)
    .Method("ClickBlock", &OthelloBlock::ClickBlock)
    .Method("BlockEffectPlay", &OthelloBlock::BlockEffectPlay)
    .Method("BlockEffectPlayAndPush", &OthelloBlock::BlockEffectPlayAndPush);
ENG_REGISTER_COMPONENT(OthelloNumber, eng::Component);
ENG_REGISTER_COMPONENT(OthelloGrid, eng::Component);
ENG_REGISTER_COMPONENT(Mini_AldricOthello, MiniGame)
    .Method("ResetMiniGame", &Mini_AldricOthello::ResetMiniGame)
    .Method("CheckGameClear", &Mini_AldricOthello::CheckGameClear);

namespace {
constexpr float kCellStep = 0.1f;
constexpr size_t kDigitPictures = 10;
}  // namespace

void OthelloBlock::OnCreate() {
    if (stageGrid) othelloGrid = eng::Ref<OthelloGrid>(stageGrid->object().GetComponent<OthelloGrid>());
    pushEffect = eng::Ref<eng::TweenAnimation>(GetComponent<eng::TweenAnimation>());
    MakeBlockInfo();
    SetPush(IsStartBlock);
}

void OthelloBlock::MakeBlockInfo() {
    if (stageGrid) cellPos = stageGrid->WorldToCell(transform().Position());
}

void OthelloBlock::SetPush(bool on) {
    IsPush = on;
    ShowIfSet(objBlockOn, on);
}

void OthelloBlock::ClickBlock() {
    if (!othelloGrid) return;
    if (othelloGrid->aldricOthello && othelloGrid->aldricOthello->IsInert()) return;
    othelloGrid->CheckBlocks(cellPos);
}

void OthelloBlock::BlockEffectPlay() {
    if (pushEffect) pushEffect->Restart();
}

// In a line's effect the near and tapped cells are lit already, so just the far cell changes
// state; the others replay their tween.
void OthelloBlock::BlockEffectPlayAndPush() {
    BlockEffectPlay();
    if (!IsPush) SetPush(true);
}

void OthelloBlock::ResetBlock() { SetPush(IsStartBlock); }

void OthelloNumber::SetNumber(int n) {
    if (n < 0 || static_cast<size_t>(n) >= numbers.size()) {
        eng::log::Warn("digit {} has no picture on \"{}\"; shown as 0", n, object().name);
        n = 0;
    }
    if (spriteRenderer && !numbers.empty()) spriteRenderer->sprite = numbers[static_cast<size_t>(n)];
}

void OthelloGrid::Build() {
    othelloBlocks.clear();
    dicBlocks.clear();
    for (OthelloBlock* b : object().GetComponentsInChildren<OthelloBlock>(true)) {
        othelloBlocks.emplace_back(b);
        b->othelloGrid = eng::Ref<OthelloGrid>(this);
        // cellPos must be fresh before it serves as the map key. Of two blocks in one cell the
        // later takes the entry, while othelloBlocks keeps both.
        b->MakeBlockInfo();
        dicBlocks[b->cellPos] = eng::Ref<OthelloBlock>(b);
    }
    IsEffecting = false;
    inputCounting = 0;
    ShowCounter(clearInput);
    if (eng::TrailRenderer* t = Trail()) t->Clear();
}

eng::TrailRenderer* OthelloGrid::Trail() { return objTrail ? objTrail->GetComponent<eng::TrailRenderer>() : nullptr; }

void OthelloGrid::ShowCounter(int left) {
    // The two digits show 00 to 99 whatever the authored count.
    left = std::clamp(left, 0, 99);
    if (TenNumber) TenNumber->SetNumber(left / 10);
    if (Number) Number->SetNumber(left % 10);
}

void OthelloGrid::CheckBlocks(eng::Vec3Int cell) {
    auto it = dicBlocks.find(cell);
    // A tap on a lit cell, outside the board or during an effect is dropped before it is counted,
    // so it costs nothing.
    if (IsEffecting || it == dicBlocks.end() || !it->second || it->second->IsPush) return;
    std::map<eng::Vec3Int, bool> lit;
    for (auto& [c, b] : dicBlocks)
        if (b) lit[c] = b->IsPush;
    it->second->SetPush(true);
    ++inputCounting;
    ShowCounter(TapsLeft());
    effectList.clear();
    // Lines name only cells found in `lit`, plus the tapped one, so these lookups never add an
    // empty entry to dicBlocks.
    for (const LightLine& l : LightUpLines(lit, cell))
        effectList.push_back({dicBlocks[l.near], dicBlocks[l.tap], dicBlocks[l.far]});
    for (const eng::Vec3Int& d : LightDirections()) {
        auto n = dicBlocks.find({cell.x + d.x, cell.y + d.y, cell.z});
        if (n != dicBlocks.end() && n->second) n->second->BlockEffectPlay();
    }
    IsEffecting = true;
    effect_ = StartRoutine(StageEffect());
}

eng::Routine OthelloGrid::StageEffect() {
    IsEffecting = true;
    // The copy keeps the loop valid if effectList is cleared during one of the waits.
    const auto lines = effectList;
    for (const auto& line : lines) {
        bool first = true;
        for (const auto& cell : line) {
            if (!cell) continue;
            cell->BlockEffectPlayAndPush();
            if (objTrail) {
                eng::Vec3 p = cell->transform().Position();
                objTrail->transform().SetPosition({p.x, p.y, objTrail->transform().Position().z});
                if (eng::TrailRenderer* t = Trail()) {
                    // Cleared after the move to a line's first cell, so no streak joins it to the
                    // end of the line before.
                    if (first) t->Clear();
                    t->emitting = true;
                }
            }
            first = false;
            co_await eng::Seconds(kCellStep);
        }
        // A full line takes about 0.4 seconds: three cells and a closing pause, 0.1 each.
        co_await eng::Seconds(kCellStep);
    }
    co_await eng::NextFrame();
    // The tap's own end may reset the board: that reset must not stop this routine.
    inEffectEnd_ = true;
    if (aldricOthello) {
        // The clear test comes first: if the tenth of ten taps lights the last cell, the board is
        // solved, not reset.
        if (IsClearStage()) aldricOthello->CheckGameClear();
        else if (TapsLeft() <= 0) aldricOthello->ResetMiniGame();
    }
    // A routine stopped before this point would leave the flag up, and later resets would no
    // longer end a running effect.
    inEffectEnd_ = false;
    IsEffecting = false;
}

bool OthelloGrid::IsClearStage() const {
    // Missing blocks are skipped, and an empty list counts as all lit.
    for (const auto& b : othelloBlocks)
        if (b && !b->IsPush) return false;
    return true;
}

void OthelloGrid::ResetStageGrid(bool stopEffect) {
    // A reset from outside a tap's effects ends them, so they light nothing on the reset board.
    if (stopEffect && !inEffectEnd_ && effect_.Running()) StopRoutine(effect_);
    for (auto& b : othelloBlocks)
        if (b) b->ResetBlock();
    effectList.clear();
    IsEffecting = false;
    inputCounting = 0;
    ShowCounter(clearInput);
    if (eng::TrailRenderer* t = Trail()) {
        t->emitting = false;
        t->Clear();
    }
}

void Mini_AldricOthello::Init() {
    BoardCheck check(*this);
    check.Require(static_cast<bool>(othelloGrid), "othelloGrid is not set");
    if (othelloGrid) {
        // Without this link a tap's end could neither check nor reset the board.
        if (!othelloGrid->aldricOthello) othelloGrid->aldricOthello = eng::Ref<Mini_AldricOthello>(this);
        othelloGrid->Build();
        for (const auto* digit : {othelloGrid->TenNumber.get(), othelloGrid->Number.get()}) {
            check.Require(digit != nullptr, "a counter digit is not set");
            // SetNumber uses each digit from 0 to 9 as an index, hence ten pictures.
            if (digit) check.Exactly("pictures of digit " + digit->object().name, digit->numbers.size(), kDigitPictures);
        }
    }
    check.Done();
    FinishInit();
}

void Mini_AldricOthello::OnFrame() {
    // A development shortcut, off unless the setting turns it on.
    if (world().input().GetKeyDown("space") && world().settings().GetBool("developerShortcuts")) ResetMiniGame();
}

void Mini_AldricOthello::ResetMiniGame() {
    eng::log::Info("Reset");
    MiniGame::ResetMiniGame();
    if (othelloGrid) othelloGrid->ResetStageGrid(true);
    GameClear = false;
}

void Mini_AldricOthello::CheckGameClear() {
    if (IsInert()) return;
    if (othelloGrid && othelloGrid->IsClearStage()) eng::log::Info("Clear");
    FinishCheck(othelloGrid && othelloGrid->IsClearStage());
}
