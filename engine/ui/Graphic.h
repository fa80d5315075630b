// The base of every drawn UI element: a colour, the "catches touches"
// flag, and the drawing context the UI system works out for it (group
// alpha, clipping by masks, drawing order). Masks clip their children.
#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Draw.h"
#include "engine/ui/PointerRoles.h"

namespace eng {

class RectTransform;

class Graphic : public Component, public Drawable, public PointerRoles {
    ENG_COMPONENT(Graphic)
public:
    Color color = Color::White();
    bool catchTouches = true;

    void Fields(FieldVisitor& v) override;

    RectTransform* rectTransform() const;
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    void CollectDraw(DrawList& list) final;

    // Set by buttons (pressed, disabled looks); multiplies the colour when drawn.
    Color tint = Color::White();
    // Filled by the UI system's layout pass.
    int drawOrder = 0;
    int sortingOrder = 0;

protected:
    struct DrawContext {
        DrawSpace space = DrawSpace::Screen;
        Color color;   // colour x tint x group alpha
        std::optional<Rect> clip;
        float scale = 1;  // canvas units to the draw space's units
    };
    virtual void Populate(DrawList& list, const DrawContext& ctx) = 0;
    // Space, order, layer and clip of an item this graphic emits.
    void Stamp(DrawItem& item, const DrawContext& ctx) const;
};

class Mask : public Component, public PointerRoles {
    ENG_COMPONENT(Mask)
public:
    bool showMaskGraphic = true;
    void Fields(FieldVisitor& v) override { v("showMaskGraphic", showMaskGraphic); }
};

// The screen box that the masks above `o` leave open; empty when none clips.
std::optional<Rect> ClipOf(const Object& o);
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b);

}  // namespace eng
