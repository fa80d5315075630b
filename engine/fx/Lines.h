// Line and trail renderers: strips of a width and colour along points,
// handed to the renderer as draw items.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Draw.h"

namespace eng {

class LineRenderer : public Component, public Drawable {
    ENG_COMPONENT(LineRenderer)
public:
    std::vector<Vec3> positions;
    float width = 0.1f;
    Color color = Color::White();
    bool useWorldSpace = true;  // otherwise the points are in the object's space
    bool loop = false;
    std::string texture;
    int sortingLayer = 0;
    int sortingOrder = 0;

    void Fields(FieldVisitor& v) override {
        v("positions", positions);
        v("width", width);
        v("color", color);
        v("useWorldSpace", useWorldSpace);
        v("loop", loop);
        v("texture", texture);
        v("sortingLayer", sortingLayer);
        v("sortingOrder", sortingOrder);
    }
    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(n, 0))); }
    // Out-of-range indices are logged and ignored.
    void SetPosition(int i, Vec3 p);
    Vec3 GetPosition(int i) const;
    void CollectDraw(DrawList& list) override;
};

// Leaves a strip behind its object: a point every `minVertexDistance` while
// emitting, each fading out of the trail `time` seconds after it was laid.
class TrailRenderer : public Component, public Drawable {
    ENG_COMPONENT(TrailRenderer)
public:
    float time = 1;
    float width = 0.1f;
    Color color = Color::White();
    float minVertexDistance = 0.1f;
    bool emitting = true;
    int sortingLayer = 0;
    int sortingOrder = 0;

    void Fields(FieldVisitor& v) override {
        v("time", time);
        v("width", width);
        v("color", color);
        v("minVertexDistance", minVertexDistance);
        v("emitting", emitting);
        v("sortingLayer", sortingLayer);
        v("sortingOrder", sortingOrder);
    }
    void Clear() { points_.clear(); }
    int PositionCount() const { return static_cast<int>(points_.size()); }
    void OnEnable() override;
    void OnLateFrame() override;
    void CollectDraw(DrawList& list) override;

private:
    struct Point { Vec3 position; double laid; };
    std::vector<Point> points_;
};

}  // namespace eng
