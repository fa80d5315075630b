/*
 * Lets the player drag one slider and two rotary levers, carries each movement over to a driven
 * object, and judges the driven objects rather than the levers. While a drag lasts, each lever's
 * OnFrame turns the pointer position into its own pose and that of its object; the first frame
 * after release plays the click. The board's Init sets up the levers and records the poses that a
 * reset returns to. CheckGameClear has every lever refresh its gameClear flag and passes on the
 * combined result.
 */
#include "minigames/placement/ringlocks/DeerCircle.h"

#include <cmath>

#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/framework/RotateObject.h"

ENG_REGISTER_COMPONENT(RotateLever, eng::Component);
ENG_REGISTER_COMPONENT(ScrollLever, eng::Component);
ENG_REGISTER_COMPONENT(Mini_DeerCircle, MiniGame);

namespace {
// The scale of a scaling lever's driven object at set-up: the pose of the lever at a stop.
constexpr eng::Vec3 kStopScale{1.38f, 1.38f, 1};
}  // namespace

// The authored angle of a turned object is read before RestDriven adds 180 to it, so a second Init
// would take the already turned pose as its origin.
void RotateLever::Init() {
    drag = eng::Ref<DragObject>(GetComponent<DragObject>());
    if (!drag) eng::log::Warn("RotateLever {}: no DragObject; the lever never turns", object().name);
    gameClear = soundCheck = false;
    originRotate = transform().LocalEulerAngles();
    if (eng::Object* op = operationObj.get()) {
        if (operationType == kTurns) originOperVector = op->transform().LocalEulerAngles();
        else if (operationType == kScales) originOperVector = kStopScale;
        RestDriven();
    }
    if (!source_) source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
}

// This matches what Drive gives at a stop, where fromStop is 45: 45 * 4 = 180 degrees, or 0.45 +
// 0.93 = 1.38 in scale on the minAngle side.
void RotateLever::RestDriven() {
    eng::Object* op = operationObj.get();
    if (!op) return;
    if (operationType == kTurns) op->transform().SetLocalEulerAngles({0, 0, originOperVector.z + 180});
    else if (operationType == kScales) op->transform().localScale = originOperVector;
}

void RotateLever::OnFrame() {
    DragObject* d = drag.get();
    if (!d) return;
    if (!d->GetDragging()) {
        // soundCheck is set by every dragged frame and cleared here, so the click sounds once per
        // drag, on release.
        if (soundCheck) {
            SoundOn();
            soundCheck = false;
        }
        return;
    }
    soundCheck = true;
    eng::Vec3 v = d->inputWorldPos - offsetPos;
    v.z = 0;
    eng::Quat q;
    // A finger right on the pivot keeps the last pose.
    if (!RotateObject::PlanarTurn(axisLine, v, q)) return;
    float e = q.EulerAngles().z;
    // The lever cannot stand between the two angles and goes to the nearer one. With minAngle 45
    // and maxAngle 315, 100 goes to 45 and 200 goes to 315.
    if (e >= minAngle && e < maxAngle) {
        // Halfway goes to minAngle; the margin keeps float noise of the read-back angle from deciding.
        constexpr float kHalfway = 1e-3f;
        q = eng::Quat::AngleAxis(e - minAngle <= maxAngle - e + kHalfway ? minAngle : maxAngle, {0, 0, 1});
    }
    transform().localRotation = q;
    Drive(q.EulerAngles().z);
}

// From minAngle up to maxAngle the driven object keeps its last pose, so only travel outside that
// range moves it.
void RotateLever::Drive(float e) {
    eng::Object* op = operationObj.get();
    if (!op) return;
    const bool above = e > maxAngle, below = e < minAngle;
    if (!above && !below) return;
    // How far the lever stands from its stop, 45 at rest.
    const float fromStop = above ? 45 - (e - maxAngle) : 45 - (minAngle - e);
    if (operationType == kTurns) {
        const float z = above ? originOperVector.z - fromStop * 4 : fromStop * 4 + originOperVector.z;
        op->transform().SetLocalEulerAngles({0, 0, z});
    } else if (operationType == kScales) {
        const float s = above ? 0.93f - fromStop * 0.01f : fromStop * 0.01f + 0.93f;
        op->transform().localScale = {s, s, 1};
    }
}

void RotateLever::SoundOn() { PlayPieceSound(clickSound, source_.get()); }

// An operationType that is neither kTurns nor kScales leaves gameClear as it was, which is false
// after Init or a reset.
void RotateLever::ClearCheck() {
    eng::Object* op = operationObj.get();
    if (!op) return;
    if (operationType == kTurns) {
        // The band crosses 0 degrees.
        const float z = op->transform().LocalEulerAngles().z;
        // The test accepts what lies outside the two bounds: with 10 and 350, both 5 and 355 pass
        // and 180 fails.
        gameClear = z <= clearMinFloat || z > clearMaxFloat;
    } else if (operationType == kScales) {
        const float x = op->transform().localScale.x;
        gameClear = x >= clearMinFloat && x < clearMaxFloat;
    }
}

void RotateLever::ResetValue() {
    gameClear = soundCheck = false;
    transform().SetLocalEulerAngles(originRotate);
    RestDriven();
}

void ScrollLever::Init() {
    if (scrollObj) originPos = nowScrollPos = scrollObj->transform().localPosition;
    if (operationObj) originOpPos = nowOpObj = operationObj->transform().localPosition;
    drag = eng::Ref<DragObject>(GetComponent<DragObject>());
    if (!drag) eng::log::Warn("ScrollLever {}: no DragObject; the slider never moves", object().name);
    soundCheck = gameClear = firstCheck = false;
    offset = 0;
    if (!source_) source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
}

void ScrollLever::OnFrame() {
    DragObject* d = drag.get();
    if (!d || !scrollObj || !operationObj) return;
    if (d->GetDragging()) {
        Held(d->inputWorldPos.x);
        return;
    }
    // Clearing firstCheck makes the next drag take its own starting point.
    firstCheck = false;
    if (soundCheck) {
        SoundOn();
        soundCheck = false;
        // The next drag goes on from where this one ended.
        nowOpObj = operationObj->transform().localPosition;
        nowScrollPos = scrollObj->transform().localPosition;
    }
}

// Movement is measured from where the drag began and added to the bases saved at the last release.
// A drag from x 3 to x 1 gives offset 2 and sense -1, so the driven object moves by -2 and the
// knob by -1.
void ScrollLever::Held(float x) {
    soundCheck = true;
    if (!firstCheck) {
        firstCheck = true;
        tempPos = {x, 0, 0};
    }
    offset = std::fabs(x - tempPos.x);
    const float sense = x < tempPos.x ? -1.0f : 1.0f;
    eng::Transform& op = operationObj->transform();
    eng::Transform& knob = scrollObj->transform();
    op.localPosition = {nowOpObj.x + sense * offset, nowOpObj.y, nowOpObj.z};
    knob.localPosition = {nowScrollPos.x + sense * 0.5f * offset, nowScrollPos.y, nowScrollPos.z};
    // At a limit the bases themselves move there; the driven object travels twice the knob's way.
    float limit = 0;
    // The limits are given in knob positions. With minPosX -1.5, a driven x of -3.4 is put back to
    // -3 and the knob to -1.5.
    if (op.localPosition.x <= 2 * minPosX) limit = minPosX;
    else if (op.localPosition.x >= 2 * maxPosX) limit = maxPosX;
    else return;
    nowOpObj.x = 2 * limit;
    nowScrollPos.x = limit;
    op.localPosition = nowOpObj;
    knob.localPosition = nowScrollPos;
}

void ScrollLever::SoundOn() { PlayPieceSound(clickSound, source_.get()); }

void ScrollLever::ClearCheck() {
    if (!operationObj) return;
    const float x = operationObj->transform().localPosition.x;
    gameClear = x > clearMinFloat && x < clearMaxFloat;
}

void ScrollLever::ResetValue() {
    soundCheck = gameClear = false;
    if (scrollObj) scrollObj->transform().localPosition = originPos;
    if (operationObj) operationObj->transform().localPosition = originOpPos;
    nowScrollPos = originPos;
    nowOpObj = originOpPos;
}

void Mini_DeerCircle::Init() {
    BoardCheck check(*this);
    check.Require(static_cast<bool>(scrollLever), "the slider is not set")
        .AtLeast("rotary levers", rotateLevers.size(), kLevers);
    // Each lever's Init has to come before the check of its drag, because Init is what looks the
    // DragObject up.
    if (ScrollLever* s = scrollLever.get()) {
        s->Init();
        check.Require(s->scrollObj && s->operationObj, "the slider's knob and driven object must be set")
            .Require(static_cast<bool>(s->drag), "the slider has no drag piece");
    }
    for (size_t i = 0; i < kLevers && i < rotateLevers.size(); ++i) {
        RotateLever* lever = rotateLevers[i].get();
        check.Require(lever != nullptr, "rotary lever " + std::to_string(i) + " is not set");
        if (!lever) continue;
        lever->Init();
        check.Require(static_cast<bool>(lever->operationObj), "rotary lever " + std::to_string(i) + " drives nothing")
            .Require(static_cast<bool>(lever->drag), "rotary lever " + std::to_string(i) + " has no drag piece");
    }
    check.Done();
    FinishInit();
}

void Mini_DeerCircle::CheckGameClear() {
    // Both levers are tested by index because the loop below uses them unchecked; a larger kLevers
    // needs more tests here.
    if (IsInert() || !scrollLever || rotateLevers.size() < kLevers || !rotateLevers[0] || !rotateLevers[1]) return;
    scrollLever->ClearCheck();
    bool met = scrollLever->gameClear;
    for (size_t i = 0; i < kLevers; ++i) {
        // ClearCheck runs for every lever even after one has failed, so no gameClear flag is left
        // stale.
        rotateLevers[i]->ClearCheck();
        met = met && rotateLevers[i]->gameClear;
    }
    FinishCheck(met);
}

void Mini_DeerCircle::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    if (scrollLever) scrollLever->ResetValue();
    for (size_t i = 0; i < kLevers && i < rotateLevers.size(); ++i)
        if (rotateLevers[i]) rotateLevers[i]->ResetValue();
    GameClear = false;
}
