/*
 * Turns point lists into polylines for the draw list: one component draws points set by its users,
 * the other records its own path as the object moves. The trail ages and extends its points in the
 * late frame, after the frame's movement in OnFrame and routines, and CollectDraw then fades them
 * by age. Fewer than two points draw nothing.
 */
#include "engine/fx/Lines.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace eng {

ENG_REGISTER_COMPONENT(LineRenderer, Component);
ENG_REGISTER_COMPONENT(TrailRenderer, Component);

void LineRenderer::SetPosition(int i, Vec3 p) {
    ENG_QUIET_RETURN_IF(i < 0 || i >= PositionCount(), , "LineRenderer on \"{}\": no point {}", object().name, i);
    positions[static_cast<size_t>(i)] = p;
}

Vec3 LineRenderer::GetPosition(int i) const {
    ENG_QUIET_RETURN_IF(i < 0 || i >= PositionCount(), Vec3{}, "LineRenderer on \"{}\": no point {}", object().name, i);
    return positions[static_cast<size_t>(i)];
}

void LineRenderer::CollectDraw(DrawList& list) {
    if (positions.size() < 2) return;
    // A copy, so that converting local points to world space leaves the stored ones untouched for
    // the next draw.
    std::vector<Vec3> pts = positions;
    if (!useWorldSpace)
        for (Vec3& p : pts) p = transform().TransformPoint(p);
    DrawItem& item = list.Polyline(pts, width, color, loop);
    item.texture = texture;
    item.objectLayer = object().layer;
    item.sortingLayer = sortingLayer;
    item.order = sortingOrder;
}

// Starting empty keeps a re-enabled trail from being joined to where it was last shown.
void TrailRenderer::OnEnable() { points_.clear(); }

void TrailRenderer::OnLateFrame() {
    double now = world().time().time;
    // Expiry comes before the emitting check, so a trail that stops emitting still fades away
    // instead of freezing.
    std::erase_if(points_, [&](const Point& p) { return now - p.laid > time; });
    if (!emitting) return;
    Vec3 here = transform().Position();
    // Spacing is measured from the last point laid, not from last frame's position, so slow
    // movement still adds up to a new point.
    if (points_.empty() || Vec3::Distance(points_.back().position, here) >= minVertexDistance) points_.push_back({here, now});
}

void TrailRenderer::CollectDraw(DrawList& list) {
    if (points_.size() < 2) return;
    std::vector<Vec3> pts;
    pts.reserve(points_.size());
    for (auto& p : points_) pts.push_back(p.position);
    DrawItem& item = list.Polyline(pts, width, color);
    // Older points are fainter: each quad's tail end takes its point's age.
    double now = World::TryCurrent() ? World::Current().time().time : 0;
    for (size_t q = 0; q + 1 < points_.size(); ++q) {
        // With time = 2, a point laid 0.5 s ago gets alpha 1 - 0.5 / 2 = 0.75. A time of zero or
        // less skips the division.
        float a0 = time > 0 ? Clamp01(1 - static_cast<float>(now - points_[q].laid) / time) : 1;
        float a1 = time > 0 ? Clamp01(1 - static_cast<float>(now - points_[q + 1].laid) / time) : 1;
        // Polyline's quad corners: a-side, a+side, b+side, b-side as 0,1,2,0,2,3.
        const float alpha[6] = {a0, a0, a1, a0, a1, a1};
        for (int k = 0; k < 6; ++k) {
            // Relies on Polyline emitting six vertices per segment in point order.
            auto& v = item.triangles[q * 6 + static_cast<size_t>(k)];
            v.color = color.WithAlpha(color.a * alpha[k]);
        }
    }
    item.objectLayer = object().layer;
    item.sortingLayer = sortingLayer;
    item.order = sortingOrder;
}

}  // namespace eng
