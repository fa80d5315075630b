/*
 * Turns anchors, pivot and offsets into a size and a local position, and maps between screen
 * points and the rect. Size is worked out afresh through the chain of parent rects, so a change
 * higher up shows at once, while the local position waits for Apply. Apply remembers what it
 * wrote, and Sync compares the transform with that to find moves made by other code.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace eng {

ENG_REGISTER_COMPONENT(RectTransform, Component);

void RectTransform::Fields(FieldVisitor& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("sizeDelta", sizeDelta);
    v("anchoredPosition", anchoredPosition);
}

// Looks at the direct parent alone: a plain object in between makes this a root rect.
RectTransform* RectTransform::ParentRect() const {
    Object* p = transform().Parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const { return object().GetComponentInParent<Canvas>(); }

Vec2 RectTransform::Size() const {
    Vec2 parent;
    if (RectTransform* p = ParentRect()) {
        parent = p->Size();
    } else if (World* w = World::TryCurrent()) {
        parent = {float(w->input().screenWidth), float(w->input().screenHeight)};
    }
    // The anchors' span of the parent plus sizeDelta: anchors 0 to 1 in a parent 800 wide with
    // sizeDelta -20 give 780. With equal anchors sizeDelta is the size itself.
    return {parent.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, parent.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::GetRect() const {
    Vec2 s = Size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSize(int axis, float size) {
    Vec2 parent = ParentRect() ? ParentRect()->Size() : Vec2{};
    if (axis == 0) sizeDelta.x = size - parent.x * (anchorMax.x - anchorMin.x);
    else sizeDelta.y = size - parent.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::Sync() {
    const Vec3& lp = transform().localPosition;
    // Before the first Apply there is nothing to compare with. Written at x = 10 and found at 15,
    // the offset grows by 5; updating applied_ keeps a second call from adding it again.
    if (hasApplied_ && (lp.x != applied_.x || lp.y != applied_.y)) {
        anchoredPosition += Vec2{lp.x - applied_.x, lp.y - applied_.y};
        applied_ = lp;
    }
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    // Without this, the Sync inside Apply would add an earlier move by code to the new position.
    Sync();
    anchoredPosition = p;
    Apply();
}

void RectTransform::Apply() {
    Sync();
    if (Canvas* c = GetComponent<Canvas>(); c && c->IsRoot()) return;  // the canvas places itself
    RectTransform* parent = ParentRect();
    if (!parent) {
        // A rect without a parent rect keeps its local position, and forgetting the old one stops
        // later moves from counting as offsets.
        hasApplied_ = false;
        return;
    }
    Vec2 ps = parent->Size();
    Rect pr = parent->GetRect();
    // The point between the anchors that the pivot is measured from. With a centred parent 800
    // wide, both anchors at 1 and an offset of -20, x = -400 + 800 - 20 = 380.
    Vec2 ref{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    Vec3& lp = transform().localPosition;
    lp.x = pr.x + ps.x * ref.x + anchoredPosition.x;
    lp.y = pr.y + ps.y * ref.y + anchoredPosition.y;
    applied_ = lp;
    hasApplied_ = true;
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    Rect r = GetRect();
    const Vec3 local[4] = {{r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
    for (int i = 0; i < 4; ++i) out[i] = transform().TransformPoint(local[i]);
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
    Canvas* c = GetCanvas();
    if (!c || !c->IsWorldSpace()) {
        // Outside world-space canvases, world x and y are screen pixels, so undoing the transform
        // is enough.
        Vec3 l = transform().InverseTransformPoint({screen.x, screen.y, transform().Position().z});
        local = l.xy();
        return true;
    }
    Camera* cam = Camera::Main();
    if (!cam) return false;
    Ray ray = cam->ScreenPointToRay(screen);
    Vec3 n = transform().Forward();
    // Intersects the ray with the rect's plane. A ray nearly parallel to it, or a plane behind the
    // ray's origin, gives false and leaves local unwritten.
    float denom = Vec3::Dot(ray.direction, n);
    if (std::fabs(denom) < 1e-6f) return false;
    float t = Vec3::Dot(transform().Position() - ray.origin, n) / denom;
    if (t < 0) return false;
    local = transform().InverseTransformPoint(ray.origin + ray.direction * t).xy();
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenPointToLocalPoint(screen, local) && GetRect().Contains(local);
}

Rect RectTransform::ScreenRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    Canvas* canvas = GetCanvas();
    // Without a camera the corners are used as they are. The result is an upright box, so a
    // rotated rect gets the box that encloses it.
    Camera* cam = canvas && canvas->IsWorldSpace() ? Camera::Main() : nullptr;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec3 p : c) {
        if (cam) p = cam->WorldToScreenPoint(p);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
