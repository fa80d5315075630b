// Sprite effects: an outline, a colour-inverting (negative) filter and a
// lightning bolt, switched on and off per sprite renderer or UI image by
// enabling the component on its object. The renderer calls
// ApplySpriteEffects on what such an object draws; the bolt draws itself.
#pragma once
#include <random>

#include "engine/core/Component.h"
#include "engine/core/Draw.h"

namespace eng {

class SpriteOutline : public Component {
    ENG_COMPONENT(SpriteOutline)
public:
    Color color = Color::White();
    float size = 1;  // outline thickness in picture pixels
    void Fields(FieldVisitor& v) override {
        v("color", color);
        v("size", size);
    }
};

class SpriteNegative : public Component {
    ENG_COMPONENT(SpriteNegative)
public:
    float strength = 1;  // 0 leaves the colours, 1 inverts them fully
    void Fields(FieldVisitor& v) override { v("strength", strength); }
};

// A jagged bolt between two points of the object's space, drawn over its
// sprite and re-drawn with new kinks every `refresh` seconds.
class SpriteLightning : public Component, public Drawable {
    ENG_COMPONENT(SpriteLightning)
public:
    Vec3 from{-0.5f, 0, 0};
    Vec3 to{0.5f, 0, 0};
    int segments = 8;
    float jitter = 0.15f;  // the kinks' largest sideways offset
    float width = 0.04f;
    float refresh = 0.05f;
    Color color{0.7f, 0.85f, 1, 1};
    int sortingLayer = 0;
    int sortingOrder = 10;
    void Fields(FieldVisitor& v) override {
        v("from", from);
        v("to", to);
        v("segments", segments);
        v("jitter", jitter);
        v("width", width);
        v("refresh", refresh);
        v("color", color);
        v("sortingLayer", sortingLayer);
        v("sortingOrder", sortingOrder);
    }
    // The bolt's points in world units, as last drawn.
    const std::vector<Vec3>& Bolt() const { return bolt_; }
    void OnEnable() override;
    void OnFrame() override;
    void CollectDraw(DrawList& list) override;

private:
    void Kink();
    std::vector<Vec3> bolt_;
    std::mt19937 rng_{7};
    float sinceKink_ = 0;
};

// Sets the outline and negative flags of `item` from the enabled effects on `o`.
void ApplySpriteEffects(const Object& o, DrawItem& item);

}  // namespace eng
