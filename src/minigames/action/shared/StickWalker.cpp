/*
 * Turns the stick's direction and push into physics moves of a 3D body. The body is looked up in
 * TakeBody; without it the figure still turns its sprite but does not walk. Stopping takes two
 * acts, clearing the velocity and dropping the pending moveTarget, since either could carry the
 * body on.
 */
#include "minigames/action/shared/StickWalker.h"

ENG_REGISTER_COMPONENT(StickWalker, eng::Component).Method("SetGamePause", &StickWalker::SetGamePause);

void StickWalker::TakeBody() {
    rd = eng::Ref<eng::Body3D>(GetComponent<eng::Body3D>());
    if (!rd) eng::log::Warn("{} {}: no 3D body; the figure does not walk", TypeName(), object().name);
}

eng::SpriteRenderer* StickWalker::Look() {
    if (auto* s = GetComponent<eng::SpriteRenderer>()) return s;
    return object().GetComponentInChildren<eng::SpriteRenderer>(true);
}

void StickWalker::OnPhysicsStep() {
    if (GamePause) return;
    UIController* stick = controller.get();
    const eng::Vec3 dir = stick ? stick->GetDir() : eng::Vec3{};
    // A push with no sideways part keeps the last facing.
    if (dir.x != 0)
        if (eng::SpriteRenderer* look = Look()) look->flipX = dir.x < 0;
    const float force = stick ? stick->GetMoveForce() : 0;
    eng::Body3D* body = rd.get();
    if (!body) return;
    if (force > 0) {
        // At moveSpeed 5, half a push (0.5) and a 0.02 s step, a direction of length 1 gives 0.05
        // units.
        body->MovePosition(transform().Position() + dir * (moveSpeed * force * world().time().fixedDeltaTime));
    } else {
        body->velocity = {};
        body->moveTarget.reset();
    }
}

void StickWalker::SetGamePause(bool pause) {
    GamePause = pause;
    if (!pause) return;
    if (eng::Body3D* body = rd.get()) {
        body->velocity = {};
        body->moveTarget.reset();
    }
}

void StickWalker::PlaceOnGround(eng::Vec3 p) {
    const eng::Vec3 own = transform().Position();
    transform().SetPosition({p.x, own.y, p.z});
    // A target left from before would draw the figure away from its new place.
    if (eng::Body3D* body = rd.get()) body->moveTarget.reset();
}

void StickWalker::ResetPlayer() {
    transform().SetPosition(originPos);
    if (eng::Body3D* body = rd.get()) {
        body->velocity = {};
        body->moveTarget.reset();
    }
}
