/*
 * Runs three track boards one after another, each solved by dragging pieces into cells.
 * BlockClickCheck settles a released piece in a nearby cell and BlockCollisionCheck reads the
 * shape lying there. BlockCountCheck counts the pieces still to place, and once its counters reach
 * zero PoliceFireStageSet tests how the shapes connect. Pieces and cells poll distances every
 * frame and share nowBlock, the piece that holds a cell. Mini_PoliceFire shows the board whose
 * turn it is and passes on the verdict when all are solved.
 */
#include "minigames/connection/tileboards/Mini_PoliceFire.h"

#include <algorithm>
#include <set>

#include "minigames/connection/shared/ChildParts.h"
#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/PieceSound.h"

ENG_REGISTER_COMPONENT(BlockClickCheck, eng::Component)
    .Method("ResetValue", &BlockClickCheck::ResetValue)
    .Method("SoundOn", &BlockClickCheck::SoundOn);
ENG_REGISTER_COMPONENT(BlockCollisionCheck, eng::Component).Method("ResetValue", &BlockCollisionCheck::ResetValue);
ENG_REGISTER_COMPONENT(BlockCountCheck, eng::Component).Method("ResetValue", &BlockCountCheck::ResetValue);
ENG_REGISTER_COMPONENT(PoliceFireStageSet, eng::Component)
    .Method("Init", &PoliceFireStageSet::Init)
    .Method("ResetVaule", &PoliceFireStageSet::ResetVaule)
    .Method("CheckTileSnapCount", &PoliceFireStageSet::CheckTileSnapCount);
ENG_REGISTER_COMPONENT(Mini_PoliceFire, MiniGame)
    .Method("ResetMiniGame", &Mini_PoliceFire::ResetMiniGame)
    .Method("StageMoveCheck", &Mini_PoliceFire::StageMoveCheck)
    .Method("CheckGameClear", &Mini_PoliceFire::CheckGameClear);

namespace {
constexpr size_t kBoards = 3;
constexpr float kReach = 0.3f;
constexpr int kHeldOrder = 5;
constexpr int kRestOrder = 4;

// The distance is three-dimensional, so a difference in depth counts towards the 0.3 as well.
bool Near(const eng::Component& a, const eng::Component& b) {
    return eng::Vec3::Distance(a.transform().Position(), b.transform().Position()) <= kReach;
}
}  // namespace

// Gives the two cells a shape opens to, by index in a row-by-row grid. With width 4, shape 3 in
// cell 5 needs cell 6 on its right and cell 9 below. Other shape numbers return false and leave
// `out` untouched.
bool TrackNeighbours(int shape, int cell, int width, TrackNeeds& out) {
    const int up = cell - width, down = cell + width, left = cell - 1, right = cell + 1;
    switch (shape) {
        case 1: out = {up, down}; return true;
        case 2: out = {left, right}; return true;
        case 3: out = {right, down}; return true;
        case 4: out = {left, down}; return true;
        case 5: out = {up, right}; return true;
        case 6: out = {left, up}; return true;
        default: return false;
    }
}

// Counts shapes whose two needed cells are both occupied; which shapes lie there isn't compared.
// With width 3, shape 3 in cell 0 counts when cells 1 and 3 are taken, while shape 1 there needs
// cell -3 and can't count.
int CountConnected(const std::vector<int>& shapes, const std::vector<bool>& occupied, int width) {
    const int n = static_cast<int>(std::min(shapes.size(), occupied.size()));
    auto taken = [&](int i) { return i >= 0 && i < n && occupied[static_cast<size_t>(i)]; };
    int count = 0;
    for (int i = 0; i < n; ++i) {
        TrackNeeds need{};
        if (TrackNeighbours(shapes[static_cast<size_t>(i)], i, width, need) && taken(need.a) && taken(need.b)) ++count;
    }
    return count;
}

void BlockClickCheck::SetOrder(int order) {
    if (auto* s = GetComponent<eng::SpriteRenderer>()) s->sortingOrder = order;
}

void BlockClickCheck::GoHome() {
    // OnFrame sends a piece with no cell nearby back to nowPos, so without this it would return to
    // its old cell.
    nowPos = originPos;
    MoveTo(originPos);
    slotDropCheck = false;
}

void BlockClickCheck::OnFrame() {
    if (!ready_ || !drag) return;
    if (drag->GetDragging()) {
        SetOrder(kHeldOrder);
        // Rearms the drop sound, which then plays once per drop although the settling code runs
        // every frame.
        soundCheck = false;
        return;
    }
    // The first cell within reach in hierarchy order wins, even if a later one is closer.
    for (auto& cellRef : blockPlace) {
        BlockCollisionCheck* cell = cellRef.get();
        if (!cell || !Near(*this, *cell)) continue;
        // A fixed cell takes no piece, so this one goes back to where it last settled.
        if (cell->Fixed()) {
            MoveTo(nowPos);
            return;
        }
        if (!cell->nowBlock) cell->nowBlock = eng::Ref<BlockClickCheck>(this);
        BlockClickCheck* other = cell->nowBlock.get();
        const eng::Vec3 spot = cell->transform().Position();
        // This piece came from another cell, so the two swap: the other one moves to the cell this
        // one left.
        if (other != this && slotDropCheck) {
            // The displaced piece keeps its old nowPos until it settles next frame.
            other->MoveTo(nowPos);
            cell->nowBlock = eng::Ref<BlockClickCheck>(this);
            MoveTo(spot);
            nowPos = spot;
        } else if (other != this) {
            // This piece came from outside the board, so the one in the cell goes home. The early
            // return skips the sound, which plays next frame when this piece finds itself the
            // holder.
            other->GoHome();
            cell->nowBlock = eng::Ref<BlockClickCheck>(this);
            MoveTo(spot);
            nowPos = spot;
            slotDropCheck = true;
            count = 1;
            return;
        } else {
            MoveTo(spot);
            nowPos = spot;
            slotDropCheck = true;
            SetOrder(kRestOrder);
        }
        if (!soundCheck) {
            SoundOn();
            soundCheck = true;
        }
        count = 1;
        return;
    }
    // Dropped away from the cells, the piece returns to its last settled spot. If that is a cell,
    // the next frame settles it there again and sets slotDropCheck.
    slotDropCheck = false;
    MoveTo(nowPos);
    SetOrder(kRestOrder);
}

void BlockClickCheck::ResetValue() {
    drag = eng::Ref<DragObject>(GetComponent<DragObject>());
    originPos = drag ? drag->GetOriginPos() : transform().Position();
    nowPos = originPos;
    slotDropCheck = false;
    count = 0;
    blockPlace = PartsBelow<BlockCollisionCheck>(board.get());
    soundCheck = false;
    source_ = PieceSoundSource(object());
    // OnFrame does nothing until the first reset has filled drag, blockPlace and the positions.
    ready_ = true;
}

void BlockClickCheck::SoundOn() { PlayPieceSound(blockSound, source_); }

void BlockCollisionCheck::OnFrame() {
    if (Fixed()) return;
    for (auto& p : blockCheck) {
        // A held piece is skipped, so passing over a cell doesn't fill it.
        if (p && !(p->drag && p->drag->GetDragging()) && Near(*this, *p)) {
            IsCheck = true;
            nowNumber = p->blockNum;
            disCheck = true;
            return;
        }
    }
    disCheck = false;
    // Releases the cell, so the next piece to settle can claim it without a swap.
    nowBlock = {};
    IsCheck = false;
    nowNumber = originNum;
}

void BlockCollisionCheck::ResetValue() {
    nowBlock = {};
    clearCheck = disCheck = false;
    // Fixed cells skip OnFrame, so what is set here holds for them until the next reset.
    IsCheck = originNum == kPrefilled;
    nowNumber = originNum;
}

void BlockCountCheck::Show(int n) {
    if (frameRenderer && n >= 0 && static_cast<size_t>(n) < sprites.size()) frameRenderer->sprite = sprites[static_cast<size_t>(n)];
}

void BlockCountCheck::OnFrame() {
    if (block.empty()) return;
    int placed = 0;
    for (auto& p : block)
        if (p && p->slotDropCheck) ++placed;
    // Pieces still to place: with three pieces and two settled, this is 1 and sprites[1] is shown.
    nowCount = originCount - placed;
    Show(nowCount);
}

void BlockCountCheck::ResetValue() {
    originCount = nowCount = static_cast<int>(block.size());
    Show(nowCount);
}

void PoliceFireStageSet::Init() {
    frameList = PartsBelow<BlockCountCheck>(&object());
    tileList = PartsBelow<BlockCollisionCheck>(&object());
}

void PoliceFireStageSet::OnFrame() {
    if (!gameClear) CheckTileSnapCount();
}

void PoliceFireStageSet::CheckTileSnapCount() {
    // Waits until every counter is at zero. After that tileCheck stays set until a reset, so
    // lifting a piece again doesn't stop the test.
    if (!tileCheck) {
        for (auto& f : frameList)
            if (f && f->nowCount != 0) return;
    }
    tileCheck = true;
    std::vector<int> shapes;
    std::vector<bool> occupied;
    for (auto& t : tileList) {
        // A missing tile still takes its slot, since CountConnected finds neighbours by index. For
        // the same reason tileList, which is in hierarchy order, must run row by row with
        // blockOffset cells to a row.
        shapes.push_back(t ? t->nowNumber : 0);
        occupied.push_back(t && t->IsCheck);
    }
    clearCount = CountConnected(shapes, occupied, blockOffset);
    // Once set, gameClear stops further tests on this board until ResetVaule.
    if (clearCount == allBlockCount) gameClear = true;
}

void PoliceFireStageSet::ResetVaule() {
    tileCheck = gameClear = false;
    clearCount = 0;
    for (auto& p : blockList)
        if (p) p->ResetValue();
    for (auto& f : frameList)
        if (f) f->ResetValue();
    for (auto& t : tileList)
        if (t) t->ResetValue();
}

void Mini_PoliceFire::Init() {
    BoardCheck check(*this);
    check.Exactly("boards", policeStage.size(), kBoards).AllSet("boards", policeStage);
    for (auto& s : policeStage) {
        if (!s) continue;
        // Fills frameList, which the counter check below reads.
        s->Init();
        const std::string board = s->object().name;
        check.AllSet("pieces of " + board, s->blockList).Require(s->blockOffset > 0, board + ": blockOffset is not positive");
        std::set<std::string> names;
        for (auto& p : s->blockList)
            if (p && !names.insert(p->object().name).second) check.Require(false, board + ": two pieces are named " + p->object().name);
        for (auto& f : s->frameList)
            check.AtLeast("pictures of counter " + f->object().name, f->sprites.size(), f->block.size() + 1);
    }
    check.Done();
    checkClear.assign(policeStage.size(), false);
    for (size_t i = 0; i < policeStage.size(); ++i) checkClear[i] = policeStage[i] && policeStage[i]->gameClear;
    ResetMiniGame();
    // All boards go dark here; StageMoveCheck then turns on the one whose turn it is.
    for (auto& s : policeStage)
        if (s) s->object().SetActive(false);
    FinishInit();
}

void Mini_PoliceFire::OnEnable() {
    MiniGame::OnEnable();
    // The right board shows on entry, not one frame later.
    if (IsFirstEnable && !IsInert()) StageMoveCheck();
}

void Mini_PoliceFire::OnFrame() {
    if (IsInert()) return;
    // Goes first, so the next board appears in the same frame in which the previous one is found
    // solved.
    StageMoveCheck();
    CheckGameClear();
}

void Mini_PoliceFire::ResetMiniGame() {
    if (IsInert()) return;
    MiniGame::ResetMiniGame();
    for (auto& s : policeStage)
        if (s) s->ResetVaule();
    GameClear = false;
}

void Mini_PoliceFire::StageMoveCheck() {
    if (policeStage.size() != kBoards || checkClear.size() != kBoards) return;
    for (auto& s : policeStage)
        if (!s) return;
    for (size_t i = 0; i < kBoards; ++i) checkClear[i] = policeStage[i]->gameClear;
    // Boards are solved in order: none solved shows board 0, the first solved shows 1, the first
    // two show 2. Any other mix, all three solved included, keeps -1 and leaves the boards as they
    // are.
    int show = -1;
    if (!checkClear[0] && !checkClear[1] && !checkClear[2]) show = 0;
    else if (checkClear[0] && !checkClear[1] && !checkClear[2]) show = 1;
    else if (checkClear[0] && checkClear[1] && !checkClear[2]) show = 2;
    if (show < 0) return;
    for (size_t i = 0; i < kBoards; ++i)
        if (policeStage[i]->object().ActiveSelf() != (static_cast<int>(i) == show)) policeStage[i]->object().SetActive(static_cast<int>(i) == show);
}

void Mini_PoliceFire::CheckGameClear() {
    // An empty list or a missing board counts as unsolved.
    bool all = !policeStage.empty();
    for (auto& s : policeStage) all = all && s && s->gameClear;
    // Every frame while unsolved: only a change of verdict is worth a call.
    if (!all && !GameClear) return;
    FinishCheck(all);
}
