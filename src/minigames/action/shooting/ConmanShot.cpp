/*
 * Runs a shooting board from per-frame steps and one coroutine. ConmanShot swings the arrow and
 * tests the current wave, while an EnemyMoveDie walks only when its stage equals stageCheck. A tap
 * raises clickCheck, which holds the arrow still until the shot has cast its ray and, on a hit,
 * called DieCheck. The enemies report back through two flags, dieCheck and resetCheck, which
 * WaveTest reads to go on to wave two, set gameClear or start the fail.
 */
#include "minigames/action/shooting/ConmanShot.h"

#include <cmath>

#include "engine/physics/Collider3D.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/action/shooting/Mini_GS6Shooting.h"
#include "minigames/framework/PieceSound.h"
#include "minigames/placement/switchlocks/LockPieces.h"

ENG_REGISTER_COMPONENT(ShotArrowDirection, eng::Component);
ENG_REGISTER_COMPONENT(EnemyMoveDie, eng::Component);
ENG_REGISTER_COMPONENT(ConmanShot, eng::Component)
    .Method("ClickCheck", &ConmanShot::ClickCheck)
    .Method("SoundOn", &ConmanShot::SoundOn);

namespace {
const eng::Vec3 kArrowRest{-15, -90, 0};

void SetAlpha(eng::Object& o, float a) {
    if (auto* sr = o.GetComponent<eng::SpriteRenderer>()) sr->color.a = a;
}
void SetCollider(eng::Object& o, bool on) {
    if (auto* c = o.GetComponent<eng::Collider3D>()) c->SetEnabled(on);
}
}  // namespace

// ---- an enemy --------------------------------------------------------------------

void EnemyMoveDie::Init() {
    dieCheck = resetCheck = false;
    rd = eng::Ref<eng::Body3D>(GetComponent<eng::Body3D>());
    // ResetValue brings the enemy back to this spot, so Init has to run before it walks.
    originPos = transform().localPosition;
    tempPos = 0;
}

void EnemyMoveDie::OnFrame() {
    if (!routine || routine->gameFail || routine->stageCheck != stage || dieCheck || resetCheck) return;
    if (BoardIsInert(object())) return;
    // Tested before the step, so the end is noticed a frame later: with maxXPos 10 and steps of 3
    // the enemy walks to 12 and is through on the next frame.
    if (tempPos > maxXPos) {
        resetCheck = true;
        return;
    }
    const float step = moveSpeed * world().time().deltaTime;
    const eng::Vec3 p = transform().localPosition;
    // The parent sits at the world origin, so the local target is the world one.
    if (rd) rd->MovePosition({p.x + step, p.y, p.z});
    else transform().localPosition = {p.x + step, p.y, p.z};
    tempPos += step;
}

void EnemyMoveDie::DieCheck() {
    dieCheck = true;
    // The object itself stays active; its collider goes so that later rays pass it, and ResetValue
    // turns it on again.
    SetCollider(object(), false);
    SetAlpha(object(), 0);
    ShowIfSet(die, true);
}

void EnemyMoveDie::ResetValue() {
    ShowIfSet(die, false);
    ShowIfSet(effect, false);
    // A move asked for in this frame would carry the enemy off its start again.
    if (rd) rd->moveTarget.reset();
    transform().localPosition = originPos;
    dieCheck = resetCheck = false;
    SetCollider(object(), true);
    SetAlpha(object(), 1);
    tempPos = 0;
}

// ---- the arrow and the shot ------------------------------------------------------

void ConmanShot::Init() {
    clickCheck = gameClear = gameFail = false;
    tempAngle = 0;
    stageCheck = 1;
    source_ = eng::Ref<eng::AudioSource>(PieceSoundSource(object()));
}

void ConmanShot::ResetValue() {
    // A shot under way would otherwise kill an enemy of the fresh board.
    if (shot_.Valid()) StopRoutine(shot_);
    shot_ = {};
    ShowIfSet(shotEffect, false);
    // A shot stopped in its 0.3 s wait does not get to hide the effect of the enemy it struck.
    for (auto* list : {&stage1Enemy, &stage2Enemy})
        for (auto& e : *list)
            if (e) ShowIfSet(e->effect, false);
    clickCheck = gameClear = gameFail = false;
    PutArrowBack();
    stageCheck = 1;
}

// tempAngle counts from the rest pose at the start, so pose, direction and sum go back together;
// otherwise the sweep would shift.
void ConmanShot::PutArrowBack() {
    if (shotDirection) shotDirection->transform().SetLocalEulerAngles(kArrowRest);
    baseDirection = 1;
    tempAngle = 0;
}

void ConmanShot::OnFrame() {
    if (gameFail || BoardIsInert(object())) return;
    if (!clickCheck) Swing(world().time().deltaTime);
    WaveTest();
}

void ConmanShot::Swing(float dt) {
    if (!shotDirection) return;
    const float turn = dt * angleSpeed * rotateSpeed;
    eng::Transform& t = shotDirection->transform();
    t.localRotation = t.localRotation * eng::Quat::AngleAxis(-(baseDirection * turn), shotDirection->direction);
    tempAngle += turn * std::fabs(baseDirection);
    // tempAngle sums the turn since the last reversal. With angleSpeed 30, rotateSpeed 1 and 0.1 s
    // frames it grows by 3, so 30 does not yet reverse the arrow and 33 does. The arrow thus
    // sweeps to one side of its rest pose and back.
    if (tempAngle > 30) {
        baseDirection = -baseDirection;
        tempAngle = 0;
    }
}

void ConmanShot::WaveTest() {
    // Null entries are skipped, so a wave with no enemies counts as dead at once.
    const auto& wave = stageCheck == 1 ? stage1Enemy : stage2Enemy;
    for (const auto& e : wave) {
        if (!e) continue;
        // Getting through is tested before death: an enemy walks on during the 0.3 s after a hit
        // and can still fail the board.
        if (e->resetCheck) {
            gameFail = true;
            if (gameBase) gameBase->StartFail();
            return;
        }
        if (!e->dieCheck) return;  // this one still walks: the wave goes on
    }
    if (stageCheck == 1) stageCheck = 2;
    else gameClear = true;
}

void ConmanShot::ClickCheck() {
    if (gameFail || clickCheck || BoardIsInert(object())) return;
    clickCheck = true;
    shot_ = StartRoutine(ShotConmanRoutine());
}

eng::Routine ConmanShot::ShotConmanRoutine() {
    ShowIfSet(shotEffect, true);
    SoundOn();
    co_await eng::Seconds(0.2);
    ShowIfSet(shotEffect, false);
    if (shotDirection) {
        const eng::Transform& t = shotDirection->transform();
        const eng::Ray ray{t.localPosition, t.Forward()};
        if (auto hit = world().GetSystem<eng::Physics3D>().Raycast(ray, rayDistance)) {
            auto* enemy = hit->object() ? hit->object()->GetComponent<EnemyMoveDie>() : nullptr;
            if (!enemy) {
                eng::log::Warn("shooting gallery: the shot met \"{}\", which is no enemy; a miss",
                               hit->object() ? hit->object()->name : std::string("?"));
            } else {
                eng::Ref<EnemyMoveDie> target(enemy);
                ShowIfSet(enemy->effect, true);
                co_await eng::Seconds(0.3);
                // The enemy could have been destroyed during the wait.
                if (target) {
                    ShowIfSet(target->effect, false);
                    target->DieCheck();
                }
            }
        }
    }
    // A miss gets here after 0.2 s, a hit after 0.5 s. The arrow is back at rest before clickCheck
    // lets it swing again.
    PutArrowBack();
    clickCheck = false;
    co_await eng::NextFrame();
}

void ConmanShot::SoundOn() { PlayPieceSound(clickSound, source_.get()); }
