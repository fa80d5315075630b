/*
 * Turns pipe tiles and relights the number blocks after each turn. ClickPipe switches input off
 * and starts the turn; the turn swaps a straight pipe's type, waits, and starts PipeRoutine's
 * light check, which visits one block a frame and then switches input back on. That last step is
 * the cycle's normal way out, so whoever stops it midway must restore input, as ResetMiniGame
 * does. The blocks' lit objects are the board's result: CheckGameClear reads them and counts
 * nothing itself.
 */
#include "minigames/connection/cellboards/Mini_Coffin1.h"

#include <cmath>

#include "minigames/connection/cellboards/PipeCount.h"
#include "minigames/connection/shared/ChildParts.h"
#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/placement/switchlocks/LockPieces.h"

ENG_REGISTER_COMPONENT(PipeInfo, eng::Component)
    .Method("ClickPipe", &PipeInfo::ClickPipe)
    .Method("ResetValue", &PipeInfo::ResetValue);
ENG_REGISTER_COMPONENT(PipeNumBlock, eng::Component)
    .Method("PipeOnCheck", &PipeNumBlock::PipeOnCheck)
    .Method("ResetValue", &PipeNumBlock::ResetValue);
ENG_REGISTER_COMPONENT(PipeRoutine, eng::Component).Method("ResetValue", &PipeRoutine::ResetValue);
ENG_REGISTER_COMPONENT(Mini_Coffin1, MiniGame)
    .Method("ResetMiniGame", &Mini_Coffin1::ResetMiniGame)
    .Method("CheckGameClear", &Mini_Coffin1::CheckGameClear);

namespace {
constexpr float kQuarter = 90;
constexpr float kSettle = 0.3f;

float WrapAngle(float a) {
    // fmod keeps the sign, so -90 stays -90 and then becomes 270, while 450 becomes 90.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}
}  // namespace

void PipeInfo::Init() {
    angle = originAngle = WrapAngle(transform().LocalEulerAngles().z);
    originType = pipeType ? pipeType->type : 0;
    source_ = PieceSoundSource(object());
}

void PipeInfo::SetAngle(float degrees) {
    eng::Vec3 e = transform().LocalEulerAngles();
    transform().SetLocalEulerAngles({e.x, e.y, degrees});
}

void PipeInfo::ClickPipe() {
    // IsTurning covers this pipe alone; a turn on another pipe is held off by the input switch
    // below.
    if (!coffin || coffin->IsInert() || IsTurning()) return;
    coffin->SetPipeInput(false);
    turn_ = StartRoutine(PipeRotate());
}

eng::Routine PipeInfo::PipeRotate() {
    float turned = 0;
    // The turn runs past the quarter: steps of exactly 5 degrees would stop at -95, and SetAngle
    // below puts the pipe back on its exact angle.
    while (turned >= -kQuarter) {
        const float step = TurnSpeed() * world().time().deltaTime;
        transform().Rotate({0, 0, step});
        turned += step;
        co_await eng::NextFrame();
    }
    angle -= kQuarter;
    // From 0 the step gives -90, kept as 270; the angles stay on quarters for a pipe authored on a
    // multiple of 90.
    if (angle < 0) angle = 270;
    SetAngle(angle);
    PipeSoundOn();
    if (pipeType) {
        if (pipeType->type == kPipeVertical) pipeType->type = kPipeHorizontal;
        else if (pipeType->type == kPipeHorizontal) pipeType->type = kPipeVertical;
    }
    co_await eng::Seconds(kSettle);
    if (routine) routine->StartLightCheck();
}

void PipeInfo::PipeSoundOn() { PlayPieceSound(pipeSound, source_); }

void PipeInfo::ResetValue() {
    // A turn left running would end a quarter turn off the restored angle, its type swapped.
    if (turn_.Running()) StopRoutine(turn_);
    angle = originAngle;
    SetAngle(originAngle);
    if (pipeType) pipeType->type = originType;
}

void PipeNumBlock::Init() {
    nowCount = tempCount = 0;
    dis = 0;
    tiles = PartsBelow<TileTypeInfo>(tileObj.get());
    soundCheck = false;
    source_ = PieceSoundSource(object());
}

void PipeNumBlock::Show(bool lit) {
    ShowIfSet(lightOn, lit);
    ShowIfSet(lightOff, !lit);
}

void PipeNumBlock::PipeOnCheck() {
    nowCount = tempCount = 0;
    std::vector<PipeTileAt> at;
    at.reserve(tiles.size());
    for (auto& t : tiles)
        if (t) at.push_back({t->transform().localPosition, t->type});
    PipeBounds bounds;
    if (routine) bounds = {routine->maxTop, routine->maxLeft, routine->maxBottom, routine->maxRight};
    const std::optional<int> count = CountPipes(transform().localPosition, at, bounds);
    nowCount = count.value_or(0);
    // The test is on the optional, not on nowCount: without a count the block stays dark even when
    // clearCount is 0.
    if (count && *count == clearCount) {
        Show(true);
        // Sounds on the change to lit; a block that stays lit over later checks is silent until
        // one fails.
        if (!soundCheck) {
            soundCheck = true;
            LightSoundOn();
        }
        return;
    }
    Show(false);
    soundCheck = false;
}

void PipeNumBlock::LightSoundOn() { PlayPieceSound(lightSound, source_); }

void PipeNumBlock::ResetValue() {
    nowCount = tempCount = 0;
    dis = 0;
    soundCheck = false;
    // Returns to the authored light with soundCheck down, so the next check that lights the block
    // plays the sound again, even if it starts lit.
    Show(lightOnCheck);
}

void PipeRoutine::Init() { blocks = PartsBelow<PipeNumBlock>(blockObj.get()); }

void PipeRoutine::StartLightCheck() { check_ = StartRoutine(PipeLightRoutine()); }

eng::Routine PipeRoutine::PipeLightRoutine() {
    for (auto& b : blocks) {
        if (b) b->PipeOnCheck();
        co_await eng::NextFrame();
    }
    co_await eng::NextFrame();
    if (coffin) coffin->SetPipeInput(true);
}

void PipeRoutine::ResetValue() {
    if (check_.Running()) StopRoutine(check_);
}

void Mini_Coffin1::Init() {
    pipes = PartsBelow<PipeInfo>(pipeObj.get());
    // CheckGameClear reads this list, while the light check walks the one PipeRoutine builds from
    // its own blockObj; a block in this list alone would not be relit after a turn.
    blocks = PartsBelow<PipeNumBlock>(blockObj.get());
    BoardCheck check(*this);
    check.Require(static_cast<bool>(routine), "routine is not set").AtLeast("number blocks", blocks.size(), 1);
    if (routine) {
        if (!routine->coffin) routine->coffin = eng::Ref<Mini_Coffin1>(this);
        routine->Init();
    }
    for (auto& b : blocks) b->Init();
    for (auto& p : pipes) {
        if (!p->coffin) p->coffin = eng::Ref<Mini_Coffin1>(this);
        if (!p->routine) p->routine = routine;
        p->Init();
        // A turn whose speed is not below 0 never reaches its quarter and leaves input off for good.
        check.Require(p->TurnSpeed() < 0, "pipe " + p->object().name + " turns at a speed not below 0");
    }
    check.Done();
    FinishInit();
}

void Mini_Coffin1::SetPipeInput(bool on) {
    if (minigameCamera) minigameCamera->SetMiniGameInput(on && !IsInert());
}

void Mini_Coffin1::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    bool cycleRunning = routine && routine->IsChecking();
    // Noted first, as the resets below stop the very routines it asks about.
    for (auto& p : pipes) cycleRunning |= p && p->IsTurning();
    if (routine) routine->ResetValue();
    for (auto& b : blocks)
        if (b) b->ResetValue();
    for (auto& p : pipes)
        if (p) p->ResetValue();
    // The stopped cycle's light check would have turned input back on.
    if (cycleRunning) SetPipeInput(true);
    GameClear = false;
}

void Mini_Coffin1::CheckGameClear() {
    if (IsInert()) return;
    // A missing block fails the check, while an empty list would pass it, so Init asks for at
    // least one.
    bool all = true;
    for (auto& b : blocks) all &= b && b->IsLit();
    FinishCheck(all);
}
