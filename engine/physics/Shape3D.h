// A 3D collider's shape in world units: an oriented box, or a capsule (a
// segment with a radius; a sphere is a capsule of zero length), with the
// separation and ray queries the contact and body code needs.
#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace eng {

struct Aabb3 {
    Vec3 min, max;
    bool Overlaps(const Aabb3& o, float margin = 0) const {
        return min.x <= o.max.x + margin && o.min.x <= max.x + margin && min.y <= o.max.y + margin &&
               o.min.y <= max.y + margin && min.z <= o.max.z + margin && o.min.z <= max.z + margin;
    }
};

struct RayHit3D {
    float distance = 0;
    Vec3 normal;
};

struct Shape3D {
    enum class Kind { Box, Capsule } kind = Kind::Box;
    // Box: centre, rotation, half extents. Capsule: segment a-b and radius.
    Vec3 center;
    Quat rotation;
    Vec3 half;
    Vec3 a, b;
    float radius = 0;

    static Shape3D Box(Vec3 center, Quat rotation, Vec3 half);
    static Shape3D Capsule(Vec3 a, Vec3 b, float radius);
    Aabb3 Bounds() const;
    Shape3D Translated(Vec3 d) const;

    // Gap between the surfaces; negative when they overlap. For two boxes it
    // is the widest gap over the separating axes, never more than the true one.
    static float Separation(const Shape3D& x, const Shape3D& y);
    // A ray starting inside is a hit at 0.
    std::optional<RayHit3D> RayCast(Vec3 origin, Vec3 dir, float maxDistance) const;
};

}  // namespace eng
