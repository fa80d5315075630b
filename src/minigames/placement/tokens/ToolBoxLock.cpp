/*
 * Moves balls through a maze and works out which ball rests on which point. Each physics step a
 * held ball rolls against the input delta, and the first step after release puts it on a point of
 * its set. The points measure their distance to the balls in their own physics step and turn the
 * resting ball's number into clearCheck, which the board's clear check reads. Balls and points
 * share dragCheck: it tells a point whether a ball within reach is resting or just passing. Init
 * has to run first, since both stay idle until their link is bound.
 */
#include "minigames/placement/tokens/ToolBoxLock.h"

#include "minigames/placement/shared/ColliderMarkers.h"

ENG_REGISTER_COMPONENT(DragMoveBall, eng::Component)
    .Method("Init", &DragMoveBall::Init)
    .Method("SoundOn", &DragMoveBall::SoundOn)
    .Method("ResetValue", &DragMoveBall::ResetValue);
ENG_REGISTER_COMPONENT(SnapPoint, eng::Component)
    .Method("Init", &SnapPoint::Init)
    .Method("ResetValue", &SnapPoint::ResetValue);
ENG_REGISTER_COMPONENT(Mini_ToolBoxLock, MiniGame);

void DragMoveBall::Init() {
    rd = eng::Ref<eng::Body3D>(GetComponent<eng::Body3D>());
    drag = eng::Ref<DragObject>(GetComponent<DragObject>());
    snapPoint = GatherUnder<SnapPoint>(pointSet.get());
    if (drag) originPos = drag->GetOriginPos();
    nowPos = originPos;
    PutAt(originPos);
    inputPos = {};
    dragCheck = soundCheck = false;
    if (!source_) source_ = OwnSource(object());
}

// Drops the body's move target before placing the ball, so that no target left over from rolling
// outlives the new position.
void DragMoveBall::PutAt(eng::Vec3 p) {
    if (rd) rd->moveTarget.reset();
    transform().SetPosition(p);
}

void DragMoveBall::OnPhysicsStep() {
    if (!link.Live()) return;
    if (Held(drag)) Roll();
    else Rest();
}

// Uses the body and toolBoxBase without a null check: Init requires both, and the Live test in
// OnPhysicsStep keeps a board that failed its checks from getting here.
void DragMoveBall::Roll() {
    rd->isKinematic = false;
    // One sound per drag: armed as the drag begins, spent at the first wall or point touched or at the rest.
    if (!dragCheck) soundCheck = true;
    dragCheck = true;
    inputPos = toolBoxBase->minigameCamera ? toolBoxBase->minigameCamera->InputDelta() : eng::Vec3{};
    // The delta is previous minus current, so the ball goes against it: where the finger went.
    const float dt = world().time().fixedDeltaTime;
    // Normalising makes the speed independent of how fast the finger moves: with a step of 0.02 s
    // the ball advances 3 * 0.02 = 0.06 units.
    rd->MovePosition(transform().Position() - inputPos.Normalized() * (dt * kSpeed));
}

void DragMoveBall::Rest() {
    rd->isKinematic = true;
    // True only on the first step after a release, so the ball is placed once and then left alone.
    if (dragCheck) {
        const eng::Vec3 here = transform().Position();
        // The fallback when no point is within reach. front() needs a non-empty set, which is why
        // Init demands at least one point per ball.
        SnapPoint* chosen = snapPoint.front().get();
        // The last point in list order within 0.7 wins, not the nearest: with points at 0.3 and
        // then 0.6, the second is taken.
        for (auto& p : snapPoint)
            if (p && eng::Vec3::Distance(p->transform().Position(), here) < kRestReach) chosen = p.get();
        if (chosen) {
            nowPos = chosen->transform().Position();
            PutAt(nowPos);
        }
        // Still armed here means the drag touched no wall or point on its way, so the rest itself
        // makes the sound.
        if (soundCheck) {
            SoundOn();
            soundCheck = false;
        }
    }
    dragCheck = false;
}

void DragMoveBall::OnContactEnter3D(const eng::Contact3D& c) {
    if (!c.otherCollider || !soundCheck) return;
    const ToolWallCheck* marker = c.otherCollider->GetComponent<ToolWallCheck>();
    if (!marker || (marker->eColType != EColType::Wall && marker->eColType != EColType::Snap)) return;
    SoundOn();
    soundCheck = false;
}

void DragMoveBall::SoundOn() { PlayPieceSound(ballSound, source_.get()); }

// Clearing dragCheck matters as much as the position: left set, the next Rest would treat the
// reset as a release and move the ball from its start to a point.
void DragMoveBall::ResetValue() {
    nowPos = originPos;
    PutAt(originPos);
    inputPos = {};
    dragCheck = soundCheck = false;
}

// Counts the balls out of reach to tell an empty point from one being crossed. With three balls,
// one resting at 0.2 gives count 2 and its number is read; the same ball while dragged also gives
// 2 but leaves nowNum alone; with all three at 0.4 or more, count is 3 and the point returns to
// originNum.
void SnapPoint::OnPhysicsStep() {
    if (!link.Live()) return;
    count = 0;
    const eng::Vec3 here = transform().Position();
    for (auto& b : dragBall) {
        DragMoveBall* ball = b.get();
        if (!ball) continue;
        if (eng::Vec3::Distance(ball->transform().Position(), here) < kCatchReach) {
            // A ball rolling across keeps the point as it was.
            if (!ball->dragCheck) nowNum = ball->ballNumber;
        } else {
            ++count;
        }
    }
    if (count == static_cast<int>(dragBall.size())) nowNum = originNum;
    clearCheck = nowNum == clearNum;
}

void Mini_ToolBoxLock::Init() {
    snapPoints = GatherUnder<SnapPoint>(snap.get());
    dragBalls = GatherUnder<DragMoveBall>(ball.get());
    BoardCheck check(*this);
    check.Require(bool(snap), "snap (the parent of the points) is not set");
    check.Require(bool(ball), "ball (the parent of the balls) is not set");
    check.AtLeast("points", snapPoints.size(), 1);
    check.AtLeast("balls", dragBalls.size(), 1);
    CheckDragPieces(check, "balls", dragBalls);
    for (size_t i = 0; i < dragBalls.size(); ++i) {
        const DragMoveBall& b = *dragBalls[i];
        const std::string what = "ball " + std::to_string(i);
        check.Require(b.GetComponent<eng::Body3D>() != nullptr, what + " has no Body3D");
        check.Require(bool(b.toolBoxBase), what + " has no toolBoxBase");
        // A ball let go far from every point rests on the first of its set.
        check.AtLeast(what + " points of its set", GatherUnder<SnapPoint>(b.pointSet.get()).size(), 1);
    }
    for (size_t i = 0; i < snapPoints.size(); ++i) check.AllSet("point " + std::to_string(i) + " ball", snapPoints[i]->dragBall);
    check.Done();
    for (auto& p : snapPoints) {
        p->Init();
        p->link.Bind(*this);
    }
    for (auto& b : dragBalls) {
        b->Init();
        b->link.Bind(*this);
    }
    GameClear = GameSaved = false;
    FinishInit();
}

void Mini_ToolBoxLock::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    ForEachSet(dragBalls, [](DragMoveBall& b) { b.ResetValue(); });
    ForEachSet(snapPoints, [](SnapPoint& p) { p.ResetValue(); });
    GameClear = false;
}

// Measures nothing itself: it relies on the clearCheck each point set in its latest physics step.
void Mini_ToolBoxLock::CheckGameClear() {
    CheckAllPlaces(*this, snapPoints, [](const SnapPoint& p) { return p.clearCheck; });
}
