// The layout of a UI element: anchors and pivot (0..1 of the parent's
// rect), size and anchored position in canvas units. The UI system turns
// them into the object's local position (the pivot's place in the parent's
// rect), so the plain transform still places the element; a local position
// moved by code is taken back into the anchored position.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerRoles.h"

namespace eng {

class Canvas;

class RectTransform : public Component, public PointerRoles {
    ENG_COMPONENT(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition;

    void Fields(FieldVisitor& v) override;

    // The rect in the element's own space: the pivot at the origin.
    Rect GetRect() const;
    Vec2 Size() const;
    void SetAnchoredPosition(Vec2 p);
    // Sets the size along one axis (0 x, 1 y) whatever the anchors.
    void SetSize(int axis, float size);
    // World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 out[4]) const;
    // Screen pixels (bottom-left origin) to the rect's own space; false
    // when the point cannot be projected (a world canvas without a camera).
    bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // The screen-pixel box around the rect.
    Rect ScreenRect() const;

    RectTransform* ParentRect() const;
    Canvas* GetCanvas() const;
    // Writes the local position; the UI system calls it parents first.
    void Apply();
    // Takes a local position moved by code back into the anchored position.
    void Sync();

private:
    Vec3 applied_;
    bool hasApplied_ = false;
};

}  // namespace eng
