// A 2D collider's shape in world units, made of Box2D primitives (convex
// polygons of up to eight corners, circles, edges), with the queries the
// contact and ray code needs. Box2D does the geometry; we only assemble.
#pragma once
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct Aabb2 {
    Vec2 min, max;
    bool Overlaps(const Aabb2& o, float margin = 0) const {
        return min.x <= o.max.x + margin && o.min.x <= max.x + margin && min.y <= o.max.y + margin && o.min.y <= max.y + margin;
    }
};

// The outline of a collider in its object's local space, before posing.
struct LocalShape2D {
    std::vector<std::vector<Vec2>> polygons;  // any simple polygon; split into convex parts when posed
    struct Circle {
        Vec2 center;
        float radius;
        bool operator==(const Circle&) const = default;
    };
    std::vector<Circle> circles;
    std::vector<Vec2> chain;  // an open polyline of edges
    bool operator==(const LocalShape2D&) const = default;
};

struct RayHit2D {
    float fraction = 0;  // of the cast segment
    Vec2 normal;
};

class Shape2D {
public:
    // Maps local points to world xy and scales radii by `radiusScale`.
    template <class F> void Build(const LocalShape2D& local, F&& toWorld, float radiusScale);
    bool Empty() const { return polys_.empty() && circles_.empty() && edges_.empty(); }
    const Aabb2& Bounds() const { return bounds_; }

    // Distance between the shapes, 0 when they overlap.
    static float Distance(const Shape2D& a, const Shape2D& b);
    bool Contains(Vec2 p) const;
    // The first crossing of the segment from `a` to `b`; a start inside is a hit at 0.
    std::optional<RayHit2D> RayCast(Vec2 a, Vec2 b) const;
    Shape2D Translated(Vec2 d) const;

    const std::vector<b2PolygonShape>& Polygons() const { return polys_; }
    const std::vector<b2CircleShape>& Circles() const { return circles_; }
    const std::vector<b2EdgeShape>& Edges() const { return edges_; }

private:
    void AddConvex(const std::vector<Vec2>& pts);
    void AddPolygon(std::vector<Vec2> pts);
    void FitBounds();
    std::vector<b2PolygonShape> polys_;
    std::vector<b2CircleShape> circles_;
    std::vector<b2EdgeShape> edges_;
    Aabb2 bounds_;
};

template <class F> void Shape2D::Build(const LocalShape2D& local, F&& toWorld, float radiusScale) {
    polys_.clear();
    circles_.clear();
    edges_.clear();
    for (auto& poly : local.polygons) {
        std::vector<Vec2> w;
        w.reserve(poly.size());
        for (Vec2 p : poly) w.push_back(toWorld(p));
        AddPolygon(std::move(w));
    }
    for (auto& c : local.circles) {
        if (c.radius * radiusScale <= 0) continue;
        b2CircleShape s;
        Vec2 p = toWorld(c.center);
        s.m_p.Set(p.x, p.y);
        s.m_radius = c.radius * radiusScale;
        circles_.push_back(s);
    }
    for (size_t i = 0; i + 1 < local.chain.size(); ++i) {
        Vec2 a = toWorld(local.chain[i]), b = toWorld(local.chain[i + 1]);
        if ((b - a).SqrLength() < 1e-12f) continue;
        b2EdgeShape e;
        e.SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
        edges_.push_back(e);
    }
    FitBounds();
}

}  // namespace eng
