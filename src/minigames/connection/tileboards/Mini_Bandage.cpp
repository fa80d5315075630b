/*
 * Moves a line of tiles one cell per arrow press and keeps cell numbers, ghosts and solved flags
 * in step. MoveDirectionCheck starts DirectionCheck, which slides the tiles whose nowNum lies on
 * the line, wraps those past a limit, then has RefreshCells renumber them and CopyCheck repaint
 * the ghosts. nowNum links these steps: it is derived from positions after one move and picks the
 * tiles of the next. clickCheck stays set for the whole move, so moves don't overlap.
 * CheckGameClear reads only the flags that RefreshCells left on the cells.
 */
#include "minigames/connection/tileboards/Mini_Bandage.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/render/SpriteRenderer.h"
#include "minigames/connection/shared/ChildParts.h"
#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/framework/TileMarkers.h"

ENG_REGISTER_COMPONENT(SlidePiece, eng::Component);
ENG_REGISTER_COMPONENT(BandageTile, SlidePiece).Method("ResetValue", &BandageTile::ResetValue);
ENG_REGISTER_COMPONENT(CopyTile, SlidePiece).Method("ResetPos", &CopyTile::ResetPos);
ENG_REGISTER_COMPONENT(BandageTileCheck, eng::Component);
ENG_REGISTER_COMPONENT(MoveBandageRoutine, eng::Component)
    .Method("MoveDirectionCheck", &MoveBandageRoutine::MoveDirectionCheck)
    .Method("CopyCheck", &MoveBandageRoutine::CopyCheck)
    .Method("ResetValue", &MoveBandageRoutine::ResetValue)
    .Method("SoundOn", &MoveBandageRoutine::SoundOn);
ENG_REGISTER_COMPONENT(Mini_Bandage, MiniGame)
    .Method("ResetMiniGame", &Mini_Bandage::ResetMiniGame)
    .Method("CheckGameClear", &Mini_Bandage::CheckGameClear);

namespace {
constexpr int kCells = 15;
constexpr int kArrows = 12;
constexpr float kPitch = 1.2f;
constexpr float kWrapPause = 0.2f;
constexpr float kGhostShade = 0.6f;

struct Arrow {
    std::array<int, 5> line;
    // Entries of `line` in use. A column fills three of the five and the rest are zeros: arrow 1
    // holds 2, 7, 12, 0, 0.
    int size;
    // One of the two is 0, which is how SlideRoutine tells a column from a row.
    float x, y;
};
// The line each arrow moves (cells by the tiles' current numbers) and its slide.
constexpr Arrow kArrowTable[kArrows] = {
    {{0, 5, 10}, 3, 0, kPitch},        {{2, 7, 12}, 3, 0, kPitch},        {{4, 9, 14}, 3, 0, kPitch},
    {{0, 1, 2, 3, 4}, 5, kPitch, 0},   {{5, 6, 7, 8, 9}, 5, kPitch, 0},   {{10, 11, 12, 13, 14}, 5, kPitch, 0},
    {{4, 9, 14}, 3, 0, -kPitch},       {{2, 7, 12}, 3, 0, -kPitch},       {{0, 5, 10}, 3, 0, -kPitch},
    {{10, 11, 12, 13, 14}, 5, -kPitch, 0}, {{5, 6, 7, 8, 9}, 5, -kPitch, 0}, {{0, 1, 2, 3, 4}, 5, -kPitch, 0},
};

// The search stops at `size`; otherwise the zero padding would put cell 0 on every column, and
// arrow 1 would move it along with 2, 7 and 12.
bool InLine(const Arrow& a, int num) { return std::find(a.line.begin(), a.line.begin() + a.size, num) != a.line.begin() + a.size; }

}  // namespace

void SlidePiece::InitSlide() {
    originPos = transform().localPosition;
    offSet = kPitch;
    // Covers one pitch in moveTime. With a moveTime of 0 the slide loop doesn't run, so the piece
    // goes straight to its end spot and the speed isn't used.
    moveSpeed = moveTime > 0 ? kPitch / moveTime : 0;
}

void SlidePiece::Slide(float xDis, float yDis, bool upDown) {
    // Set before the routine starts, so the wait in DirectionCheck can't take the piece for idle
    // before its slide begins.
    IsMoving = true;
    StartRoutine(SlideRoutine(xDis, yDis, upDown));
}

eng::Routine SlidePiece::SlideRoutine(float xDis, float yDis, bool upDown) {
    const eng::Vec3 from = transform().localPosition;
    float t = 0;
    while (t < moveTime) {
        const float dt = world().time().deltaTime;
        t += dt;
        // xDis and yDis only choose the axis here; the sign comes from upDown, so the two must
        // agree or the piece runs the wrong way until it lands.
        const float step = moveSpeed * dt * (upDown ? 1.0f : -1.0f);
        if (xDis != 0) transform().localPosition.x += step;
        else transform().localPosition.y += step;
        co_await eng::NextFrame();
    }
    // Lands on the exact spot, since the steps overshoot: with moveTime 1 and frames of 0.3 s,
    // four steps of 0.36 add up to 1.44 and this sets it back to 1.2. The wrap limits are compared
    // with this final position.
    transform().localPosition = from + eng::Vec3{xDis, yDis, 0};
    IsMoving = false;
}

void SlidePiece::StopSlide() {
    StopAllRoutines();
    // A stopped routine never reaches its own last line, so the flag has to be cleared here.
    IsMoving = false;
}

void SlidePiece::BackToStart() {
    StopSlide();
    transform().localPosition = originPos;
}

void BandageTile::ResetValue() {
    BackToStart();
    // During a reset CopyCheck reads this number before RefreshCells derives it from positions
    // again.
    nowNum = originNum;
}

int BandageTile::Type() const {
    const auto* info = GetComponent<TileTypeInfo>();
    return info ? info->type : 0;
}

void CopyTile::TakeLook(int type) {
    auto* sprite = GetComponent<eng::SpriteRenderer>();
    // A type other than 1 or 2 leaves the ghost with the look it had. The alpha is kept in both
    // looks.
    if (!sprite || (type != 1 && type != 2)) return;
    const float shade = type == 2 ? kGhostShade : 1.0f;
    sprite->flipX = type == 2;
    sprite->color = {shade, shade, shade, sprite->color.a};
}

void MoveBandageRoutine::Init() {
    bandages = PartsBelow<BandageTile>(tileObj.get());
    copys = PartsBelow<CopyTile>(copyTileObj.get());
    source_ = PieceSoundSource(object());
    clickCheck = routineCheck = false;
    clickNum = -1;
    for (auto& b : bandages) {
        b->nowNum = b->originNum;
        b->InitSlide();
    }
    for (auto& c : copys) c->InitSlide();
    CopyCheck();
}

void MoveBandageRoutine::MoveDirectionCheck(int num) {
    if (clickCheck) return;
    if (num < 0 || num >= kArrows) {
        eng::log::Warn("bandage arrow {} is not one of 0 to 11; ignored", num);
        return;
    }
    if (const auto* game = object().GetComponentInParent<MiniGame>(); game && game->IsInert()) return;
    clickCheck = true;
    clickNum = num;
    selectTiles.clear();
    selectCopyTiles.clear();
    move_ = StartRoutine(DirectionCheck(num));
}

eng::Routine MoveBandageRoutine::DirectionCheck(int num) {
    const Arrow& a = kArrowTable[num];
    // Arrows 0 to 5 have positive distances in kArrowTable and 6 to 11 negative ones, so
    // reordering the table would break this test.
    const bool upDown = num < 6;
    for (auto& b : bandages)
        if (b && InLine(a, b->nowNum)) {
            selectTiles.push_back(b);
            b->MoveTiles(a.x, a.y, upDown);
        }
    for (auto& c : copys)
        if (c && c->copyNum == num) {
            selectCopyTiles.push_back(c);
            c->MoveCopyTiles(a.x, a.y, upDown);
        }
    // Waits for tiles and ghosts alike; an entry that has gone null counts as finished, so it
    // can't hold up the move.
    co_await eng::Until([this] {
        for (auto& b : selectTiles)
            if (b && b->IsMoving) return false;
        for (auto& c : selectCopyTiles)
            if (c && c->IsMoving) return false;
        return true;
    });
    SoundOn();
    for (auto& b : selectTiles) {
        if (!b) continue;
        eng::Vec3& p = b->transform().localPosition;
        // Brings a tile that left the board back at the far end. With rows at 1.2, 0 and -1.2, a
        // top tile pushed to 2.4 drops by 3.6 to -1.2. Each limit must lie beyond the outermost
        // resting tiles, because the tests also run on the axis that didn't move.
        if (p.y >= MaxTop) p.y -= 3 * b->offSet;
        else if (p.y <= MaxBottom) p.y += 3 * b->offSet;
        else if (p.x <= MaxLeft) p.x += 5 * b->offSet;
        else if (p.x >= MaxRight) p.x -= 5 * b->offSet;
    }
    for (auto& c : copys)
        if (c && c->copyNum == clickNum) c->ResetPos();
    // Must follow the wrap, as it numbers tiles by where they stand, and precede CopyCheck, which
    // matches ghosts to those numbers.
    if (auto* game = object().GetComponentInParent<Mini_Bandage>()) game->RefreshCells();
    co_await eng::Seconds(kWrapPause);
    CopyCheck();
    co_await eng::NextFrame();
    clickCheck = false;
}

void MoveBandageRoutine::CopyCheck() {
    routineCheck = true;
    // A ghost's originNum names the cell it mirrors, while its copyNum names the arrow it slides
    // with. A ghost whose cell number no tile holds keeps its look.
    for (auto& b : bandages)
        for (auto& c : copys)
            if (b && c && c->originNum == b->nowNum) c->TakeLook(b->Type());
    routineCheck = false;
}

void MoveBandageRoutine::ResetValue() {
    // The running move ends first, so no slide or wrap lands after the tiles are back.
    StopRoutine(move_);
    move_ = {};
    // The stopped routine can't clear this any more, and while it is set MoveDirectionCheck
    // ignores every arrow.
    clickCheck = false;
    clickNum = -1;
    selectTiles.clear();
    selectCopyTiles.clear();
    for (auto& b : bandages)
        if (b) b->ResetValue();
    for (auto& c : copys)
        if (c) c->ResetPos();
    CopyCheck();
}

void MoveBandageRoutine::SoundOn() { PlayPieceSound(clickSound, source_); }

void Mini_Bandage::Init() {
    checks = PartsBelow<BandageTileCheck>(checkObj.get());
    BoardCheck check(*this);
    check.Require(static_cast<bool>(routine), "routine is not set").Exactly("board cells", checks.size(), kCells);
    if (routine) check.Exactly("tiles", PartsBelow<BandageTile>(routine->tileObj.get()).size(), kCells);
    check.Done();
    // Fills routine->bandages, which RefreshCells walks, so it has to come first.
    if (routine) routine->Init();
    RefreshCells();
    FinishInit();
}

void Mini_Bandage::RefreshCells() {
    if (!routine) return;
    for (auto& b : routine->bandages) {
        if (!b) continue;
        float best = std::numeric_limits<float>::max();
        for (auto& c : checks) {
            const float d = eng::Vec3::Distance(b->transform().Position(), c->transform().Position());
            // Takes the nearest cell, so small position errors don't matter; on a tie the earlier
            // cell in `checks` wins.
            if (d < best) best = d, b->nowNum = c->frameNum;
        }
    }
    for (auto& c : checks) {
        // Starts from false, so a cell that no tile stands on counts as unsolved.
        c->clearCheck = false;
        for (auto& b : routine->bandages)
            if (b && b->nowNum == c->frameNum && b->Type() == c->clearCount) c->clearCheck = true;
    }
}

void Mini_Bandage::ResetMiniGame() {
    if (IsInert()) return;
    MiniGame::ResetMiniGame();
    if (routine) routine->ResetValue();
    RefreshCells();
    GameClear = false;
}

void Mini_Bandage::CheckGameClear() {
    // A board without cells is not solved.
    bool all = !checks.empty();
    for (auto& c : checks) all = all && c->clearCheck;
    FinishCheck(all);
}
