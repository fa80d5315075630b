/*
 * Builds quads and polylines as triangle lists and appends them to the draw list. The returned
 * reference lets the caller set further properties, but points into the vector, so use it before
 * adding another item.
 */
#include "engine/core/Draw.h"

namespace eng {

DrawItem& DrawList::Quad(const Vec3 c[4], Color color, std::string texture, DrawSpace space) {
    DrawItem item;
    item.space = space;
    item.texture = std::move(texture);
    const Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i : {0, 1, 2, 0, 2, 3}) item.triangles.push_back({c[i], uv[i], color});
    items_.push_back(std::move(item));
    return items_.back();
}

DrawItem& DrawList::Polyline(const std::vector<Vec3>& pts, float width, Color color, bool loop) {
    DrawItem item;
    size_t n = pts.size();
    // Four points make three segments, or four when looped; the zero check stops n - 1 from
    // wrapping.
    size_t segs = loop ? n : (n > 0 ? n - 1 : 0);
    for (size_t i = 0; i < segs && n >= 2; ++i) {
        Vec3 a = pts[i], b = pts[(i + 1) % n];
        Vec3 d = (b - a).Normalized();
        // Perpendicular to the segment in the xy plane: width 2 along +x gives (0, 1).
        Vec3 side = Vec3{-d.y, d.x, 0} * (width / 2);
        Vec3 q[4] = {a - side, a + side, b + side, b - side};
        for (int k : {0, 1, 2, 0, 2, 3}) item.triangles.push_back({q[k], {}, color});
    }
    items_.push_back(std::move(item));
    return items_.back();
}

}  // namespace eng
