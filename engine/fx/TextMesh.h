// 3D text: a text run placed in the world at its object, sized in world units.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Draw.h"

namespace eng {

class TextMesh : public Component, public Drawable {
    ENG_COMPONENT(TextMesh)
public:
    std::string text;
    float fontSize = 0.5f;  // line height in world units
    Color color = Color::Black();
    TextAlign anchor = TextAlign::MiddleCenter;
    Vec2 boxSize{4, 1};  // the box the text is laid out in, centred on the object
    int sortingLayer = 0;
    int sortingOrder = 0;
    void Fields(FieldVisitor& v) override {
        v("text", text);
        v("fontSize", fontSize);
        v("color", color);
        v("boxSize", boxSize);
        v("sortingLayer", sortingLayer);
        v("sortingOrder", sortingOrder);
    }
    void CollectDraw(DrawList& list) override;
};

}  // namespace eng
