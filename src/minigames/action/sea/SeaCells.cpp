/*
 * Does the grid arithmetic and the one-cell glide that the ship, waves, floes and enemy ships
 * share. Up is +y. A direction outside 0 to 3 gives no step and counts as beyond the bounds, so it
 * cannot pass for a legal move.
 */
#include "minigames/action/sea/SeaCells.h"

#include "engine/render/SpriteRenderer.h"

eng::Vec3 SeaStep(int dir) {
    switch (dir) {
        case 0: return {0, 1, 0};
        case 1: return {0, -1, 0};
        case 2: return {-1, 0, 0};
        case 3: return {1, 0, 0};
        default: return {};
    }
}

int SeaOpposite(int dir) {
    switch (dir) {
        case 0: return 1;
        case 1: return 0;
        case 2: return 3;
        case 3: return 2;
        default: return dir;
    }
}

// Standing on the bound is allowed: with maxTop 4, a step up from y 3 reaches 4 and passes, while
// one from y 4 reaches 5 and is beyond.
bool SeaBounds::Beyond(eng::Vec3 from, int dir) const {
    switch (dir) {
        case 0: return from.y + 1 > maxTop;
        case 1: return from.y - 1 < maxBottom;
        case 2: return from.x - 1 < maxLeft;
        case 3: return from.x + 1 > maxRight;
        default: return true;
    }
}

float SeaSpeed(float moveTime) { return moveTime > 0 && std::isfinite(moveTime) ? 1.0f / moveTime : 0.0f; }

eng::Routine SeaGlide(eng::Component& piece, int dir, float moveTime, float moveSpeed, bool* moving) {
    eng::Transform& t = piece.transform();
    const eng::Vec3 start = t.Position();
    const eng::Vec3 step = SeaStep(dir);
    float elapsed = 0;
    // With moveTime 0.25 and frames of 0.1 s the loop runs three times and overshoots to 1.2
    // units, which the snap below corrects.
    while (elapsed < moveTime && moveSpeed > 0) {
        const float dt = piece.world().time().deltaTime;
        elapsed += dt;
        t.Translate(step * (moveSpeed * dt));
        co_await eng::NextFrame();
    }
    // The glide's drift is discarded.
    t.SetPosition(start + step);
    // Lowered only after the snap, so whoever waits on the flag reads the final cell.
    if (moving) *moving = false;
}

void FaceSideways(eng::Object& piece, int dir) {
    if (dir != 2 && dir != 3) return;
    for (auto* s : piece.GetComponentsInChildren<eng::SpriteRenderer>(true)) s->flipX = dir == 2;
}

void WarnOffCell(const eng::Component& piece) {
    const eng::Vec3 p = piece.transform().Position();
    // The negated test also catches NaN, for which the comparison is false.
    const auto off = [](float v) { return !(std::fabs(v - std::round(v)) < 0.01f); };
    if (off(p.x) || off(p.y))
        eng::log::Warn("sea escape: {} stands off a whole-unit cell at ({}, {})", piece.object().name, p.x, p.y);
}
