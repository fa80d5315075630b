/*
 * Runs a board where the player links documents whose keys differ by one. Cells register with
 * their parent's GameGrid when created; a click then goes from the cell to the grid, which pairs
 * two selections and asks SearchPath for a line over the cells that are passable now. A link
 * releases the halves that face each other, and a document with both halves released becomes
 * passable, which opens routes for later links. Once every registered cell is passable, the grid
 * reports the clear to the game.
 */
#include "minigames/connection/linkgrids/Mini_FindDocument.h"

#include <cstdlib>

#include "minigames/framework/BoardCheck.h"
#include "minigames/placement/switchlocks/LockPieces.h"

ENG_REGISTER_COMPONENT(DocumentBlock, eng::Component)
    .Method("SetPass", &DocumentBlock::SetPass)
    .Method("OffLeftBlock", &DocumentBlock::OffLeftBlock)
    .Method("OffRightBlock", &DocumentBlock::OffRightBlock);
// PassCheck and ResetGridBlock use SortChange by this name, so a rename has to reach their strings
// too.
ENG_REGISTER_COMPONENT(GridBlock, eng::Component)
    .Method("ClickGridBlock", &GridBlock::ClickGridBlock)
    .Method("SortChange", &GridBlock::SortChange)
    .Method("GameClearCheck", &GridBlock::GameClearCheck);
ENG_REGISTER_COMPONENT(GridLine, eng::Component);
ENG_REGISTER_COMPONENT(GameGrid, eng::Component);
ENG_REGISTER_COMPONENT(Mini_FindDocument, MiniGame)
    .Method("ResetMiniGame", &Mini_FindDocument::ResetMiniGame)
    .Method("CheckGameClear", &Mini_FindDocument::CheckGameClear);

namespace {
constexpr float kPassAlpha = 0.2f;

// Collects every tween on the half, so that release and reset treat them as one; an unset half
// gives an empty list.
std::vector<eng::Ref<eng::TweenAnimation>> TweensOf(const eng::Ref<eng::Object>& half) {
    std::vector<eng::Ref<eng::TweenAnimation>> out;
    if (half)
        for (auto* t : half->GetComponents<eng::TweenAnimation>()) out.emplace_back(t);
    return out;
}
// Ends a half's release: stopped at its start, so no end binding hides it later.
void Rewind(const std::vector<eng::Ref<eng::TweenAnimation>>& tweens) {
    for (auto& t : tweens)
        if (t) t->Rewind();
}
void Restart(const std::vector<eng::Ref<eng::TweenAnimation>>& tweens) {
    for (auto& t : tweens)
        if (t) t->Restart();
}
void SetAlpha(const eng::Ref<eng::SpriteRenderer>& s, float a) {
    if (s) s->color.a = a;
}
void SetAlpha(const eng::Ref<eng::TextMesh>& t, float a) {
    if (t) t->color.a = a;
}
}  // namespace

void DocumentBlock::OnCreate() {
    leftTweens = TweensOf(objLeft);
    rightTweens = TweensOf(objRight);
}

void DocumentBlock::SetValue(const std::string& text) {
    value = text;
    if (ValueText) ValueText->text = text;
}

void DocumentBlock::OnSelectMark() { ShowIfSet(objSelectMark, true); }
void DocumentBlock::OffSelectMark() { ShowIfSet(objSelectMark, false); }

// Turning a half off starts its tweens but does not hide it; OffLeftBlock does that separately.
// Passing true sets only the flag, and ResetBlock is what restores the picture.
void DocumentBlock::SetLeftBlock(bool set) {
    IsLeftOn = set;
    if (!set) Restart(leftTweens);
}

void DocumentBlock::SetRightBlock(bool set) {
    IsRightOn = set;
    if (!set) Restart(rightTweens);
}

void DocumentBlock::SetPass() {
    SetAlpha(paperRenderder, kPassAlpha);
    SetAlpha(textRenderer, kPassAlpha);
}

void DocumentBlock::ResetBlock() {
    // A dimming still pending from before the reset would otherwise fade the restored document.
    CancelInvoke("SetPass");
    Rewind(leftTweens);
    Rewind(rightTweens);
    OffSelectMark();
    ShowIfSet(objLeft, true);
    ShowIfSet(objRight, true);
    IsLeftOn = IsRightOn = true;
    // The right half takes the left's whole colour, not just the full alpha, so a tint set only on
    // the right is lost here. Without a left renderer neither half is touched.
    if (leftSpriteRenderer) {
        eng::Color c = leftSpriteRenderer->color;
        c.a = 1;
        leftSpriteRenderer->color = c;
        if (RightSpriteRenderer) RightSpriteRenderer->color = c;
    }
    SetOrigin();
}

void DocumentBlock::SetOrigin() {
    SetAlpha(paperRenderder, 1);
    SetAlpha(textRenderer, 1);
}

void DocumentBlock::OffLeftBlock() { ShowIfSet(objLeft, false); }
void DocumentBlock::OffRightBlock() { ShowIfSet(objRight, false); }

// A cell without a document is passable from the start; one with a document hands it the key and
// text. A cell whose parent lacks either grid component is never registered, so no path can use it
// and the clear test doesn't count it.
void GridBlock::OnCreate() {
    if (!documentBlock) {
        Pass = true;
    } else {
        documentBlock->SetKey(numberKey);
        documentBlock->SetValue(value);
    }
    if (auto* g = GetComponent<eng::SortingGroup>()) {
        sortingGroup = eng::Ref<eng::SortingGroup>(g);
        g->sortingOrder = originSort;
    }
    eng::Object* parent = transform().Parent();
    if (parent) ParentGrid = eng::Ref<eng::GridLayout>(parent->GetComponent<eng::GridLayout>());
    GameGrid* grid = parent ? parent->GetComponent<GameGrid>() : nullptr;
    if (!ParentGrid || !grid) {
        eng::log::Warn("grid cell {}: its parent carries no grid layout and game grid", object().name);
        return;
    }
    cellPos = ParentGrid->WorldToCell(transform().Position());
    gridKey = std::to_string(cellPos.x) + std::to_string(cellPos.y);
    grid->RegistBlock(*this);
}

void GridBlock::ClickGridBlock() {
    if (BoardIsInert(object())) return;
    if (eng::Object* parent = transform().Parent())
        if (GameGrid* grid = parent->GetComponent<GameGrid>()) grid->SelectBlock(*this);
}

void GridBlock::OnSelectMark() {
    if (documentBlock) documentBlock->OnSelectMark();
}
void GridBlock::OffSelectMark() {
    if (documentBlock) documentBlock->OffSelectMark();
}

// A document flagged IsLast has no later partner to release its right half, so both go at once;
// SetRightBlock does the same for IsFirst. With keys 1, 2, 3 and the ends flagged, linking 1 and 2
// frees 1 fully, and linking 2 and 3 then frees both of those.
void GridBlock::SetLeftBlock(bool set) {
    if (!documentBlock) return;
    documentBlock->SetLeftBlock(set);
    if (IsLast) documentBlock->SetRightBlock(set);
    PassCheck();
}

void GridBlock::SetRightBlock(bool set) {
    if (!documentBlock) return;
    documentBlock->SetRightBlock(set);
    if (IsFirst) documentBlock->SetLeftBlock(set);
    PassCheck();
}

// Pass changes at once, so the grid's clear test right after the link already sees it; only the
// sorting order waits for the fade delay.
void GridBlock::PassCheck() {
    if (!documentBlock || documentBlock->IsLeftOn || documentBlock->IsRightOn) return;
    Pass = true;
    Invoke("SortChange", DocumentBlock::kFadeDelay);
    documentBlock->PassEnable();
}

void GridBlock::SortChange() {
    if (sortingGroup) sortingGroup->sortingOrder = passSort;
}

void GridBlock::ResetGridBlock() {
    // A pending change would otherwise move the restored document to its passed sorting order.
    CancelInvoke("SortChange");
    if (!documentBlock) {
        Pass = true;
        return;
    }
    Pass = false;
    if (sortingGroup) sortingGroup->sortingOrder = originSort;
    documentBlock->ResetBlock();
}

void GridBlock::GameClearCheck() {
    if (eng::Object* parent = transform().Parent())
        if (GameGrid* grid = parent->GetComponent<GameGrid>()) grid->GameClear();
}

void GridLine::OnCreate() {
    if (auto* l = GetComponent<eng::LineRenderer>()) lineRenderer = eng::Ref<eng::LineRenderer>(l);
    SetDrawLine(false);
}

// Counts fixed steps only while the line shows, and hides it once liveTime is exceeded.
void GridLine::OnPhysicsStep() {
    if (!Shown()) return;
    addLiveTime += world().time().fixedDeltaTime;
    if (addLiveTime > liveTime) SetDrawLine(false);
}

void GridLine::SetDrawLine(bool set) {
    // Reset on showing as well as hiding, so a new link drawn over an old line gets its full time.
    addLiveTime = 0;
    if (lineRenderer) lineRenderer->SetEnabled(set);
}

// Sets the points without showing them; the caller follows with SetDrawLine(true). Positions are
// converted to the grid's local space.
void GridLine::SetGridLine(const std::vector<GridBlock*>& line, const eng::Transform& grid) {
    resultGridList.clear();
    if (!lineRenderer) return;
    lineRenderer->SetPositionCount(static_cast<int>(line.size()));
    for (size_t i = 0; i < line.size(); ++i) {
        resultGridList.emplace_back(line[i]);
        lineRenderer->SetPosition(static_cast<int>(i), grid.InverseTransformPoint(line[i]->transform().Position()));
    }
}

void GameGrid::OnCreate() {
    if (gridLine) gridLine->SetDrawLine(false);
}

void GameGrid::RegistBlock(GridBlock& block) {
    // emplace keeps the cell that came first: a second block on the same coordinates is reported
    // and left out, while registering the same block again is silent.
    auto [it, added] = gridBlockList.emplace(block.Cell(), eng::Ref<GridBlock>(&block));
    if (!added && it->second.get() != &block)
        eng::log::Warn("grid {}: cells {} and {} stand on the same cell ({}, {}); {} is left out", object().name,
                       it->second->object().name, block.object().name, block.cellPos.x, block.cellPos.y, block.object().name);
}

GridBlock* GameGrid::GetGridBlock(DocCell cell) const {
    auto it = gridBlockList.find(cell);
    return it == gridBlockList.end() ? nullptr : it->second.get();
}

// With key 4 selected, tapping it again clears the selection, tapping 3 or 5 tries a link, and
// tapping 7 moves the selection there. secondBlock is filled only for the length of the SearchWay
// call.
void GameGrid::SelectBlock(GridBlock& block) {
    if (firstBlock && firstBlock.get() == &block && !secondBlock) {
        block.OffSelectMark();
        firstBlock = {};
        return;
    }
    if (firstBlock && std::abs(firstBlock->GetBlockKey() - block.GetBlockKey()) == 1) {
        secondBlock = eng::Ref<GridBlock>(&block);
        block.OnSelectMark();
        SearchWay();
        return;
    }
    if (firstBlock) firstBlock->OffSelectMark();
    firstBlock = eng::Ref<GridBlock>(&block);
    block.OnSelectMark();
}

void GameGrid::SearchWay() {
    GridBlock* f = firstBlock.get();
    GridBlock* s = secondBlock.get();
    // Cleared before the search, so the selection ends whether or not a path is found and a failed
    // pair must be tapped again.
    firstBlock = {};
    secondBlock = {};
    if (!f || !s) return;
    // Built anew for each search, because every completed document changes which cells let a line
    // through.
    DocPassMap cells;
    for (auto& [cell, b] : gridBlockList)
        if (b) cells[cell] = b->Pass;
    const DocPath path = SearchPath(cells, f->Cell(), s->Cell());
    f->OffSelectMark();
    s->OffSelectMark();
    if (!path.found) return;
    // The keys decide the halves, not the order of taps: linking 2 and 3 releases the right of 2
    // and the left of 3 either way.
    if (f->GetBlockKey() < s->GetBlockKey()) {
        f->SetRightBlock(false);
        s->SetLeftBlock(false);
    } else {
        f->SetLeftBlock(false);
        s->SetRightBlock(false);
    }
    if (gridLine) {
        std::vector<GridBlock*> line;
        for (const DocCell& c : path.Line())
            if (GridBlock* b = GetGridBlock(c)) line.push_back(b);
        gridLine->SetGridLine(line, transform());
        gridLine->SetDrawLine(true);
    }
    // Has to follow the releases above, since they are what can make the last cells passable.
    GameClearCheck();
}

// Cells without documents pass from the start, so in effect this waits for the documents.
void GameGrid::GameClearCheck() {
    for (auto& [cell, b] : gridBlockList)
        if (b && !b->Pass) return;
    GameClear();
}

void GameGrid::GameClear() {
    if (fdBase) fdBase->CheckGameClear();
}

void GameGrid::ResetGameGrid() {
    if (gridLine) gridLine->SetDrawLine(false);
    // A selection the player can no longer see must not pair with the next tap.
    if (firstBlock) firstBlock->OffSelectMark();
    firstBlock = {};
    secondBlock = {};
    for (auto& [cell, b] : gridBlockList)
        if (b) b->ResetGridBlock();
}

void Mini_FindDocument::Init() {
    BoardCheck check(*this);
    check.Require(static_cast<bool>(gameGrid), "gameGrid is not set");
    // Counts cells that registered themselves, so they must have been created before this runs.
    if (gameGrid) check.AtLeast("grid cells", gameGrid->gridBlockList.size(), 1);
    check.Done();
    FinishInit();
}

void Mini_FindDocument::ResetMiniGame() {
    // An inert board is left exactly as it stands, selection and line included.
    if (IsInert()) return;
    MiniGame::ResetMiniGame();
    if (gameGrid) gameGrid->ResetGameGrid();
    GameClear = false;
}

// The board clears when its last link makes every cell passable; nothing to test here.
void Mini_FindDocument::CheckGameClear() { FinishCheck(true); }
