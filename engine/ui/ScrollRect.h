// A scroll view: a content rect dragged inside a viewport (usually masked),
// clamped to the content's edges, with a normalised position settable from
// code (vertical 1 is the top, horizontal 0 the left edge).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerRoles.h"

namespace eng {

class RectTransform;

class ScrollRect : public Component, public PointerRoles {
    ENG_COMPONENT(ScrollRect)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // defaults to the scroll view's own rect
    bool horizontal = false;
    bool vertical = true;
    AuthoredEvent onValueChanged;

    void Fields(FieldVisitor& v) override;
    unsigned Roles() const override { return kPointerDrag; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float h);

private:
    RectTransform* View() const;
    // Content and viewport edges in the viewport's space.
    bool Bounds(Rect& view, Rect& content);
    void Clamp();
};

}  // namespace eng
