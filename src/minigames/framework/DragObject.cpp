#include "minigames/framework/DragObject.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "minigames/framework/SnapObject.h"

ENG_REGISTER_COMPONENT(DragObject, eng::Component).Method("BackToOriginPos", &DragObject::BackToOriginPos);

void DragObject::OnCreate() { originPos = transform().Position(); }

void DragObject::OnDisable() { IsDragging = false; }

void DragObject::Press(eng::Vec3 worldPoint) {
    if (IsLinkedSnap)
        if (auto* s = GetComponent<SnapObject>()) s->MoveStartAction();
    offsetPos = transform().Position() - worldPoint;
    // Levers and sliders read the finger before its first move.
    inputWorldPos = worldPoint;
    IsDragging = true;
}

void DragObject::Move(eng::Vec3 worldPoint) {
    inputWorldPos = worldPoint;
    if (!UseOnlyPressCheck) transform().SetPosition(worldPoint + offsetPos);
}

void DragObject::Release() {
    if (!IsDragging) return;
    IsDragging = false;
    if (IsLinkedSnap) {
        if (auto* s = GetComponent<SnapObject>()) s->MoveEndAction();
        return;
    }
    if (IsBackToOrigin) BackToOriginPos();
}

void DragObject::BackToOriginPos() { transform().SetPosition(originPos); }

namespace {
// The screen box of the piece's pictures (its own and its children's); a piece
// without one counts as a point.
bool PictureOnScreen(eng::Object& piece, const eng::Camera& camera, eng::Vec2& lo, eng::Vec2& hi) {
    bool any = false;
    for (eng::SpriteRenderer* r : piece.GetComponentsInChildren<eng::SpriteRenderer>()) {
        eng::Vec3 corners[4];
        r->WorldCorners(corners);
        for (const eng::Vec3& c : corners) {
            const eng::Vec3 s = camera.WorldToScreenPoint(c);
            if (!any) lo = hi = {s.x, s.y}, any = true;
            lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
            hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
        }
    }
    return any;
}

// The shift that brings [lo, hi] inside [0, size]; a box wider than the screen is centred.
float Shift(float lo, float hi, float size) {
    if (hi - lo >= size) return size * 0.5f - (lo + hi) * 0.5f;
    if (lo < 0) return -lo;
    if (hi > size) return size - hi;
    return 0;
}
}  // namespace

void DragObject::KeepInView(const eng::Camera& camera) {
    if (UseOnlyPressCheck) return;  // it never moves, so it never leaves
    const eng::Vec3 here = camera.WorldToScreenPoint(transform().Position());
    if (here.z <= 0) return;  // behind the camera: nothing sensible to keep
    eng::Vec2 lo{here.x, here.y}, hi = lo;
    PictureOnScreen(object(), camera, lo, hi);
    const eng::Input& in = world().input();
    const float dx = Shift(lo.x, hi.x, static_cast<float>(in.screenWidth));
    const float dy = Shift(lo.y, hi.y, static_cast<float>(in.screenHeight));
    if (dx == 0 && dy == 0) return;
    transform().SetPosition(camera.ScreenToWorldPoint({here.x + dx, here.y + dy, here.z}));
}
