/*
 * Moves held pieces, latches pieces put down near their place, and runs two timed sprite effects
 * as coroutines. The state between calls belongs to the caller: SteerStep rewrites the caller's
 * inputPos while the piece is held, and DropCheck answers true once until the caller clears its
 * flag. The coroutines test their Refs again after a wait, because the object can go away
 * meanwhile.
 */
#include "minigames/action/shared/CutMechanics.h"

#include <algorithm>


namespace cuts {

namespace {
constexpr float kDropDistance = 1;
}  // namespace

bool SteerStep(DragObject* drag, eng::Body3D* body, const MiniGameCamera* camera, eng::Vec3& inputPos, float speed,
               bool sideways) {
    if (!drag || !body) return false;
    if (!drag->GetDragging()) {
        body->isKinematic = true;
        return false;
    }
    body->isKinematic = false;
    inputPos = camera ? camera->InputDelta() : eng::Vec3{};
    if (sideways) inputPos.y = 0;
    const eng::Vec3 dir = eng::Vec3{inputPos.x, inputPos.y, 0}.Normalized();
    const float dt = body->world().time().fixedDeltaTime;
    // The delta is subtracted, so the piece moves against its sign. Its length does not count:
    // speed 5 and a 0.02 s step give 0.1 units for a long or a short swipe.
    body->MovePosition(body->transform().Position() - dir * (dt * speed));
    return true;
}

bool DropCheck(bool& flag, const DragObject* drag, const eng::Transform& piece, const eng::Object* place) {
    if (flag || !place || (drag && drag->GetDragging())) return false;
    // Exactly 1 unit away is still too far.
    if (eng::Vec3::Distance(place->transform().Position(), piece.Position()) >= kDropDistance) return false;
    flag = true;
    return true;
}

eng::Routine SpriteFade(eng::Ref<eng::SpriteRenderer> sprite, bool fadeIn, float rate) {
    if (!sprite) co_return;
    float t = 0;
    sprite->color.a = fadeIn ? 0.0f : 1.0f;
    while (sprite) {
        co_await eng::NextFrame();
        if (!sprite) co_return;
        t += sprite->world().time().deltaTime * rate;
        const float a = std::clamp(fadeIn ? t : 1 - t, 0.0f, 1.0f);
        sprite->color.a = a;
        if (fadeIn ? a >= 1 : a <= 0) co_return;
    }
}

eng::Routine BlockOut(eng::Ref<eng::Object> cover, float pause, std::function<void()> done) {
    if (cover) {
        cover->SetActive(true);
        co_await eng::Seconds(0.5);
        if (auto* sr = cover ? cover->GetComponent<eng::SpriteRenderer>() : nullptr) {
            eng::Ref<eng::SpriteRenderer> s(sr);
            float t = 0;
            s->color.a = 0;
            while (s && s->color.a < 1) {
                co_await eng::NextFrame();
                if (!s) break;
                t += s->world().time().deltaTime * 0.5f;
                s->color.a = std::clamp(t, 0.0f, 1.0f);
            }
        }
    }
    // Reached without a cover too, so `done` is called either way; a negative pause waits 0 s.
    co_await eng::Seconds(std::max(pause, 0.0f));
    if (done) done();
}

}  // namespace cuts
