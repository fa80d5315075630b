/*
 * Scrolls a content rect within a viewport by moving its anchored position. Bounds expresses both
 * rects in the viewport's space after bringing the layout up to date, and reading, setting and
 * clamping the position all start from it. A drag moves the content first, then clamps it, then
 * reports the vertical position.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace eng {

ENG_REGISTER_COMPONENT(ScrollRect, Component)
    .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
    .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);

void ScrollRect::Fields(FieldVisitor& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("onValueChanged", onValueChanged);
}

RectTransform* ScrollRect::View() const { return viewport ? viewport.get() : GetComponent<RectTransform>(); }

bool ScrollRect::Bounds(Rect& view, Rect& c) {
    RectTransform* vp = View();
    RectTransform* ct = content.get();
    // On false neither output is written, so callers have to stop there.
    if (!vp || !ct) return false;
    // A list that just grew is measured after its layout.
    world().GetSystem<UISystem>().UpdateLayout(world());
    view = vp->GetRect();
    Vec3 corners[4];
    // Going through world corners takes the content's own scale and rotation into account; a
    // rotated content is measured by its enclosing box.
    ct->GetWorldCorners(corners);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec3 p : corners) {
        Vec3 l = vp->transform().InverseTransformPoint(p);
        x0 = std::min(x0, l.x);
        y0 = std::min(y0, l.y);
        x1 = std::max(x1, l.x);
        y1 = std::max(y1, l.y);
    }
    c = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

Vec2 ScrollRect::NormalizedPosition() {
    Rect v, c;
    if (!Bounds(v, c)) return {0, 1};
    // The length hidden outside the view. A view from -100 to 100 over content 500 high hides 300:
    // at the top c.y is -400, giving 300 / 300 = 1, and at the bottom c.y is -100, giving 0.
    // Content that fits reports left and top.
    float hx = c.width - v.width, hy = c.height - v.height;
    float nx = hx > 0 ? (v.x - c.x) / hx : 0;
    float ny = hy > 0 ? (v.y - c.y) / hy : 1;
    return {Clamp01(nx), Clamp01(ny)};
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    Rect v, c;
    if (!Bounds(v, c)) return;
    RectTransform* ct = content.get();
    Vec2 move;
    float hx = std::max(0.0f, c.width - v.width), hy = c.height - v.height;
    // The reverse of NormalizedPosition: the wanted edge minus the present one. In a view starting
    // at -100 with 300 hidden, 0.5 puts the content's lower edge at -250.
    move.x = (v.x - Clamp01(n.x) * hx) - c.x;
    // Content shorter than the view sits at the top.
    move.y = hy > 0 ? (v.y - Clamp01(n.y) * hy) - c.y : (v.y + v.height) - (c.y + c.height);
    ct->SetAnchoredPosition(ct->anchoredPosition + move);
    InvokeWithValue(onValueChanged, n.y);
}

// The other axis is read back first so that setting one leaves it in place.
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }

void ScrollRect::Clamp() {
    Rect v, c;
    if (!Bounds(v, c)) return;
    RectTransform* ct = content.get();
    Vec2 move;
    if (c.width <= v.width) move.x = v.x - c.x;
    else move.x = std::clamp(c.x, v.x + v.width - c.width, v.x) - c.x;
    if (c.height <= v.height) move.y = (v.y + v.height) - (c.y + c.height);
    else move.y = std::clamp(c.y, v.y + v.height - c.height, v.y) - c.y;
    if (move.x != 0 || move.y != 0) ct->SetAnchoredPosition(ct->anchoredPosition + move);
}

// Nothing to remember at the start, as OnDrag works from the delta in the event.
void ScrollRect::OnBeginDrag(const PointerEvent&) {}

void ScrollRect::OnDrag(const PointerEvent& e) {
    RectTransform* ct = content.get();
    RectTransform* vp = View();
    if (!ct || !vp) return;
    // Screen delta into the viewport's units.
    Vec3 a = vp->transform().InverseTransformPoint({e.position.x - e.delta.x, e.position.y - e.delta.y, 0});
    Vec3 b = vp->transform().InverseTransformPoint({e.position.x, e.position.y, 0});
    Vec2 d{horizontal ? b.x - a.x : 0, vertical ? b.y - a.y : 0};
    ct->SetAnchoredPosition(ct->anchoredPosition + d);
    // SetAnchoredPosition has already moved the transform, so this measures the new place and
    // pulls back any overshoot.
    Clamp();
    InvokeWithValue(onValueChanged, NormalizedPosition().y);
}

}  // namespace eng
