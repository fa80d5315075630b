// Sprite-shape splines: control points in the object's space (code edits,
// inserts and removes them at run time), drawn as a strip along a smooth
// curve through them, or a closed filled-outline strip.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Draw.h"

namespace eng {

class SpriteShape : public Component, public Drawable {
    ENG_COMPONENT(SpriteShape)
public:
    std::vector<Vec3> points;
    bool closed = false;
    bool smooth = true;       // a Catmull-Rom curve through the points; else straight segments
    int stepsPerSegment = 8;
    float width = 0.2f;
    Color color = Color::White();
    std::string texture;
    int sortingLayer = 0;
    int sortingOrder = 0;

    void Fields(FieldVisitor& v) override {
        v("points", points);
        v("closed", closed);
        v("smooth", smooth);
        v("stepsPerSegment", stepsPerSegment);
        v("width", width);
        v("color", color);
        v("texture", texture);
        v("sortingLayer", sortingLayer);
        v("sortingOrder", sortingOrder);
    }

    // Out-of-range indices are logged and ignored.
    int GetPointCount() const { return static_cast<int>(points.size()); }
    Vec3 GetPosition(int i) const;
    void SetPosition(int i, Vec3 p);
    // `i` may be the count, to append.
    void InsertPointAt(int i, Vec3 p);
    void RemovePointAt(int i);
    void Clear() { points.clear(); }
    // The drawn curve in the object's space.
    std::vector<Vec3> Curve() const;
    void CollectDraw(DrawList& list) override;
};

}  // namespace eng
