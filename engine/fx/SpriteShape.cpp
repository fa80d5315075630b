/*
 * Edits a list of control points and turns it into a strip. Curve works in the object's space and
 * returns either the straight outline or a sampled spline; CollectDraw moves that result into the
 * world and submits it, so point edits show at the next draw.
 */
#include "engine/fx/SpriteShape.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"

namespace eng {

ENG_REGISTER_COMPONENT(SpriteShape, Component);

Vec3 SpriteShape::GetPosition(int i) const {
    ENG_QUIET_RETURN_IF(i < 0 || i >= GetPointCount(), Vec3{}, "SpriteShape on \"{}\": no point {}", object().name, i);
    return points[static_cast<size_t>(i)];
}

void SpriteShape::SetPosition(int i, Vec3 p) {
    ENG_QUIET_RETURN_IF(i < 0 || i >= GetPointCount(), , "SpriteShape on \"{}\": no point {}", object().name, i);
    points[static_cast<size_t>(i)] = p;
}

void SpriteShape::InsertPointAt(int i, Vec3 p) {
    ENG_QUIET_RETURN_IF(i < 0 || i > GetPointCount(), , "SpriteShape on \"{}\": cannot insert at {}", object().name, i);
    points.insert(points.begin() + i, p);
}

void SpriteShape::RemovePointAt(int i) {
    ENG_QUIET_RETURN_IF(i < 0 || i >= GetPointCount(), , "SpriteShape on \"{}\": no point {}", object().name, i);
    points.erase(points.begin() + i);
}

std::vector<Vec3> SpriteShape::Curve() const {
    size_t n = points.size();
    if (!smooth || n < 3) {
        std::vector<Vec3> out = points;
        // Repeating the first point closes the outline; two points are left as a single line.
        if (closed && n > 2) out.push_back(points.front());
        return out;
    }
    // Neighbours past the ends wrap on a closed shape and repeat the end point on an open one.
    // With 4 points, index -1 gives 3 when closed and 0 when open; adding n covers the negative
    // remainder.
    auto at = [&](long i) {
        if (closed) return points[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))];
        return points[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
    };
    int steps = std::max(stepsPerSegment, 1);
    long segs = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    std::vector<Vec3> out;
    for (long s = 0; s < segs; ++s) {
        Vec3 p0 = at(s - 1), p1 = at(s), p2 = at(s + 1), p3 = at(s + 2);
        // Stops short of t = 1, because that point is the next segment's t = 0 and would appear
        // twice. The last point is added after the loops: 4 open points at 8 steps give 3 * 8 + 1
        // = 25.
        for (int k = 0; k < steps; ++k) {
            float t = static_cast<float>(k) / steps, t2 = t * t, t3 = t2 * t;
            out.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f);
        }
    }
    out.push_back(closed ? points.front() : points.back());
    return out;
}

void SpriteShape::CollectDraw(DrawList& list) {
    std::vector<Vec3> pts = Curve();
    if (pts.size() < 2) return;
    for (Vec3& p : pts) p = transform().TransformPoint(p);
    DrawItem& item = list.Polyline(pts, width, color);
    item.texture = texture;
    item.objectLayer = object().layer;
    item.sortingLayer = sortingLayer;
    item.order = sortingOrder;
}

}  // namespace eng
