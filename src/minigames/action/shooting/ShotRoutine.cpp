/*
 * Runs a duel of two gauges whose counts are lowered by taps and raised again by a timer. The
 * first valid tap starts two loops: CycleRoutine pours units between the gauges and swaps the
 * faced side after random waits, and CycleGage refills both at a fixed interval. directionCheck
 * picks the faced side, true for left. Once the sum is low, countDownCheck makes a tap on either
 * side lower both gauges. After a count changes, the gauge's RePosCheck has to come before
 * MarkFaced, which reads the marker position that RePosCheck moves.
 */
#include "minigames/action/shooting/ShotRoutine.h"

#include <algorithm>

#include "engine/fx/ParticleSystem.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/placement/switchlocks/LockPieces.h"

ENG_REGISTER_COMPONENT(ShotGageInfo, eng::Component);
ENG_REGISTER_COMPONENT(GunPoseInfo, eng::Component).Method("SoundOn", &GunPoseInfo::SoundOn);
ENG_REGISTER_COMPONENT(ShotRoutine, eng::Component)
    .Method("ClickCheck", &ShotRoutine::ClickCheck)
    .Method("CountDownClick", &ShotRoutine::CountDownClick)
    .Method("SoundOn", &ShotRoutine::SoundOn);

namespace {
constexpr float kHintX = 4.0f, kHandX = 3.894f;

// No routine counts as 0 units, which PerUnit turns into steps of 0, so such a gauge stays at its
// start.
int MaxOf(const eng::Ref<ShotRoutine>& r) { return r ? r->MaxCount : 0; }
// Per-unit steps over a full gauge; nothing moves on a gauge of no units.
float PerUnit(float span, int max) { return max >= 1 ? span / float(max) : 0.0f; }

void SetLocalX(const eng::Ref<eng::Object>& o, float x) {
    if (!o) return;
    eng::Vec3 p = o->transform().localPosition;
    p.x = x;
    o->transform().localPosition = p;
}
}  // namespace

// ---- a gauge ---------------------------------------------------------------------

void ShotGageInfo::Init() {
    // Both starts are world positions for a full gauge. RePosCheck and ResetValue work from them,
    // so Init must run before either is called.
    if (TargetPos) originsTargetPos = TargetPos->transform().Position();
    originPos = transform().Position();
    const int max = MaxOf(routine);
    offset = PerUnit(4, max);
    targetOffset = PerUnit(5, max);
    count = max;
}

// The place is worked out afresh from the start and the missing units, so repeated calls add no
// drift. With MaxCount 20 and count 15, diff is 5 and offset 0.2: a left gauge stands at +1 in x
// from its start, a right one at -1, and the marker is shifted by 1.25 the same way.
void ShotGageInfo::RePosCheck() {
    const float diff = float(MaxOf(routine) - count);
    const float sense = useLeft ? 1.0f : -1.0f;
    eng::Vec3 p = originPos;
    p.x += sense * offset * diff;
    transform().SetPosition(p);
    if (TargetPos) {
        eng::Vec3 t = originsTargetPos;
        t.x += sense * targetOffset * diff;
        TargetPos->transform().SetPosition(t);
    }
}

void ShotGageInfo::ResetValue() {
    transform().SetPosition(originPos);
    if (TargetPos) TargetPos->transform().SetPosition(originsTargetPos);
    count = MaxOf(routine);
}

// ---- a pose piece ----------------------------------------------------------------

void GunPoseInfo::Init() {
    originPos = transform().Position();
    originScale = transform().localScale;
    const int max = MaxOf(routine);
    offset = PerUnit(useLeft ? 1.45f : 1.655f, max);
    scaleOffset = PerUnit(0.5f, max);
    source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
}

// With MaxCount 20 and count 15 the x scale is 1 - 0.025 * 5 = 0.875, and a left pose moves by
// 0.0725 * 5 = 0.3625 in x. At count 0 the scale is down to 0.5.
void GunPoseInfo::RePosCheck(int count) {
    SoundOn();
    const float diff = float(MaxOf(routine) - count);
    transform().localScale = {1 - scaleOffset * diff, 1, 1};
    eng::Vec3 p = originPos;
    p.x += (useLeft ? 1.0f : -1.0f) * offset * diff;
    transform().SetPosition(p);
}

void GunPoseInfo::SoundOn() { PlayPieceSound(poseChangeSound, source_.get()); }

void GunPoseInfo::ResetVaule() {
    transform().SetPosition(originPos);
    transform().localScale = originScale;
}

// ---- the duel --------------------------------------------------------------------

void ShotRoutine::Init() {
    effectRoutineCheck = startGameCheck = directionCheck = countDownCheck = false;
    effectCount = 0;
    if (leftInfo) leftInfo->Init();
    if (rightInfo) rightInfo->Init();
    ShowIfSet(poseLeft, false);
    if (hand) handStart_ = hand->transform().localPosition;
    // -1 is the sign effectRoutine uses for the right side, which is faced at the start because
    // directionCheck is false.
    PlaceHint(-1);
    source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
    if (leftGage) leftGage->Init();
    if (rightGage) rightGage->Init();
}

void ShotRoutine::ResetValue() {
    // The loops stop first, or they could change the counts after the reset. With startGameCheck
    // lowered, the next tap starts them anew.
    if (cycle_.Valid()) StopRoutine(cycle_);
    if (refill_.Valid()) StopRoutine(refill_);
    cycle_ = refill_ = {};
    startGameCheck = false;
    effectCount = 0;
    effectRoutineCheck = directionCheck = countDownCheck = false;
    if (leftInfo) leftInfo->ResetVaule();
    if (rightInfo) rightInfo->ResetVaule();
    ShowIfSet(poseLeft, false);
    ShowIfSet(poseRight, true);
    // The marker goes back over the full right gauge with the rest.
    if (hand) hand->transform().localPosition = handStart_;
    PlaceHint(-1);
    if (leftGage) leftGage->ResetValue();
    if (rightGage) rightGage->ResetValue();
}

// `side` is 1 or -1 and only sets the sign of the local x; y and z stay as placed.
void ShotRoutine::PlaceHint(float side) {
    ShowIfSet(clickEffect, true);
    ShowIfSet(handEffect, true);
    SetLocalX(clickEffect, side * kHintX);
    SetLocalX(handEffect, side * kHandX);
    if (clickEffect)
        if (auto* fx = clickEffect->GetComponent<eng::ParticleSystem>()) fx->Play();
}

void ShotRoutine::ClickCheck(int num) {
    if (BoardIsInert(object()) || !leftGage || !rightGage) return;
    if (num != 1 && num != 2) {
        eng::log::Warn("duel: button {} is neither 1 (right) nor 2 (left); ignored", num);
        return;
    }
    // The tap that starts the loops also counts as a shot below.
    if (!startGameCheck) {
        startGameCheck = true;
        cycle_ = StartRoutine(CycleRoutine());
        refill_ = StartRoutine(CycleGage());
    }
    if (countDownCheck) {
        CountDownClick();
        return;
    }
    // Button 2 with directionCheck true, or 1 with it false, meets the faced side and takes one
    // unit off it. The wrong button gives one unit to both gauges, up to MaxCount.
    const bool facedSide = (num == 2) == directionCheck;
    if (facedSide) {
        ShotGageInfo* g = Faced();
        g->count = std::max(0, g->count - 1);
        g->RePosCheck();
    } else {
        for (ShotGageInfo* g : {leftGage.get(), rightGage.get()}) {
            g->count = std::min(MaxCount, g->count + 1);
            g->RePosCheck();
        }
    }
    MarkFaced();
    if (num == 1) SoundOn();
}

void ShotRoutine::CountDownClick() {
    if (!leftGage || !rightGage) return;
    for (ShotGageInfo* g : {leftGage.get(), rightGage.get()}) {
        // Counts stop at 0. From 6 and 4, with no refill in between, four taps leave 2 and 0, and
        // two more empty both.
        g->count = std::max(0, g->count - 1);
        g->RePosCheck();
    }
    MarkFaced();
    SoundOn();
}

void ShotRoutine::MarkFaced() {
    ShotGageInfo* g = Faced();
    if (hand && g && g->TargetPos) {
        eng::Vec3 p = hand->transform().Position();
        // Only x follows the marker, so the hand keeps its own y and z.
        p.x = g->TargetPos->transform().Position().x;
        hand->transform().SetPosition(p);
    }
    GunPoseInfo* pose = (directionCheck ? leftInfo : rightInfo).get();
    if (pose && g) pose->RePosCheck(g->count);
}

void ShotRoutine::ShowPoses() {
    ShowIfSet(poseLeft, directionCheck);
    ShowIfSet(poseRight, !directionCheck);
}

// Pours the faced gauge into the other and keeps the sum. With MaxCount 20, faced 12 and other 15
// there is room for 5, so they end at 7 and 20; faced 3 and other 10 end at 0 and 13.
void ShotRoutine::GageCountCal() {
    ShotGageInfo* faced = Faced();
    ShotGageInfo* other = (directionCheck ? rightGage : leftGage).get();
    if (!faced || !other) return;
    const int room = MaxCount - other->count;
    if (faced->count < room) {
        other->count += faced->count;
        faced->count = 0;
    } else {
        other->count = MaxCount;
        faced->count -= room;
    }
    faced->RePosCheck();
    other->RePosCheck();
}

bool ShotRoutine::SumIsLow() const {
    // 6 and 4 are low, 6 and 5 are not; with a gauge missing the answer is false.
    return leftGage && rightGage && leftGage->count + rightGage->count <= 10;
}

eng::Routine ShotRoutine::CycleRoutine() {
    for (;;) {
        co_await eng::Seconds(world().platform().RandomRange(minTime, maxTime));
        // The pour goes by the old side, so it has to come before the flip; poses and marker then
        // go by the new one.
        GageCountCal();
        directionCheck = !directionCheck;
        ShowPoses();
        MarkFaced();
        if (!effectRoutineCheck) effectRoutine();
        co_await eng::NextFrame();
        if (SumIsLow()) {
            // A later refill that lifts the sum above 10 does not lower this flag again.
            countDownCheck = true;
            co_return;
        }
    }
}

eng::Routine ShotRoutine::CycleGage() {
    for (;;) {
        co_await eng::Seconds(gageTime);
        for (ShotGageInfo* g : {leftGage.get(), rightGage.get()}) {
            if (!g) continue;
            // A refill is cut at the top: count 18 and gageUpNum 3 give 20 when MaxCount is 20.
            if (g->count < MaxCount) g->count = std::min(MaxCount, g->count + gageUpNum);
            g->RePosCheck();
        }
        ShotGageInfo* faced = Faced();
        if (hand && faced && faced->TargetPos) {
            eng::Vec3 p = hand->transform().Position();
            p.x = faced->TargetPos->transform().Position().x;
            hand->transform().SetPosition(p);
        }
        GunPoseInfo* pose = (directionCheck ? rightInfo : leftInfo).get();
        ShotGageInfo* side = (directionCheck ? rightGage : leftGage).get();
        if (pose && side) pose->RePosCheck(side->count);
        if (SumIsLow()) {
            countDownCheck = true;
            co_return;
        }
    }
}

void ShotRoutine::effectRoutine() {
    ++effectCount;
    // The first two swaps move the hint to the newly faced side; the third takes it away until a
    // reset.
    if (effectCount < 3) {
        PlaceHint(directionCheck ? 1.0f : -1.0f);
        return;
    }
    if (clickEffect)
        if (auto* fx = clickEffect->GetComponent<eng::ParticleSystem>()) fx->Stop();
    ShowIfSet(clickEffect, false);
    ShowIfSet(handEffect, false);
    effectRoutineCheck = true;
}

void ShotRoutine::StartHandEffect() {
    // A second blink would switch the same object on and off out of step with the first.
    if (blink_.Running() || !handEffect) return;
    blink_ = StartRoutine(handEffectRoutine());
}

void ShotRoutine::StopHandEffect() {
    if (blink_.Valid()) StopRoutine(blink_);
    blink_ = {};
}

eng::Routine ShotRoutine::handEffectRoutine() {
    for (;;) {
        ShowIfSet(handEffect, false);
        co_await eng::Seconds(0.2);
        ShowIfSet(handEffect, true);
        co_await eng::Seconds(0.5);
        if (effectCount > 2) {
            // The third swap may fall in the 0.2 s while the hand is hidden; the blink then shows
            // it once more, so it is hidden here again.
            ShowIfSet(handEffect, false);
            co_return;
        }
    }
}

void ShotRoutine::SoundOn() { PlayPieceSound(clickSound, source_.get()); }
