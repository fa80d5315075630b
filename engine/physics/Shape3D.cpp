/*
 * Measures the separation of boxes and capsules and casts rays at them. Separation picks a routine
 * by the two kinds: a pair of boxes is tested on separating axes, while a pair with a capsule
 * becomes a search along the capsule's segment, with the radii subtracted at the end. RayCast
 * clips a ray against a box in the box's own frame and treats a capsule as two spheres and a
 * cylinder side. Ray directions must have unit length, because the ray parameter is returned as a
 * distance.
 */
#include "engine/physics/Shape3D.h"

#include <cmath>
#include <limits>

namespace eng {

namespace {

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// In the box's frame only the excess over each half extent counts: half extents of 1 and a local
// point (4, 5, 0) leave (3, 4, 0), so 5. A point inside gives 0, not a depth.
float PointBoxDistance(Vec3 p, const Shape3D& box) {
    Vec3 l = box.rotation.Inverse() * (p - box.center);
    Vec3 d{std::max(std::fabs(l.x) - box.half.x, 0.0f), std::max(std::fabs(l.y) - box.half.y, 0.0f),
           std::max(std::fabs(l.z) - box.half.z, 0.0f)};
    return d.Length();
}

float PointSegmentDistance(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a;
    float len2 = ab.SqrLength();
    // Clamping keeps the nearest point between the ends; a segment of zero length, as in a sphere,
    // falls back to its first end.
    float t = len2 > 0 ? Clamp01(Vec3::Dot(p - a, ab) / len2) : 0;
    return (p - (a + ab * t)).Length();
}

// The distance from a point on a segment to a convex set is convex along the
// segment, so a ternary search finds its minimum.
template <class F> float MinAlongSegment(Vec3 a, Vec3 b, F&& dist) {
    if ((b - a).SqrLength() < 1e-12f) return dist(a);
    float lo = 0, hi = 1;
    // Each round keeps two thirds of the range, so 40 rounds leave about 1e-7 of the segment. On a
    // convex function the larger of two samples shows which outer third can be dropped.
    for (int i = 0; i < 40; ++i) {
        float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (dist(Vec3::LerpUnclamped(a, b, m1)) <= dist(Vec3::LerpUnclamped(a, b, m2))) hi = m2;
        else lo = m1;
    }
    return dist(Vec3::LerpUnclamped(a, b, (lo + hi) / 2));
}

// Projects both boxes on up to 15 axes (three faces each, nine edge pairs) and keeps the widest
// gap; a negative result means they overlap on all of them. Half extents of 1 and centres 3 apart
// along x give 3 - 1 - 1 = 1. With centres (3, 3, 0) apart the result is still 1, below the true
// 1.41, which costs Advance extra steps but does not let it overshoot.
float BoxBoxSeparation(const Shape3D& A, const Shape3D& B) {
    Vec3 ax[3] = {A.rotation * Vec3{1, 0, 0}, A.rotation * Vec3{0, 1, 0}, A.rotation * Vec3{0, 0, 1}};
    Vec3 bx[3] = {B.rotation * Vec3{1, 0, 0}, B.rotation * Vec3{0, 1, 0}, B.rotation * Vec3{0, 0, 1}};
    float ha[3] = {A.half.x, A.half.y, A.half.z}, hb[3] = {B.half.x, B.half.y, B.half.z};
    Vec3 d = B.center - A.center;
    float best = -std::numeric_limits<float>::max();
    auto test = [&](Vec3 L) {
        float len = L.Length();
        // Parallel edges have a cross product near zero, which gives no direction to normalise.
        if (len < 1e-6f) return;
        L = L / len;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += ha[i] * std::fabs(Vec3::Dot(ax[i], L));
            rb += hb[i] * std::fabs(Vec3::Dot(bx[i], L));
        }
        best = std::max(best, std::fabs(Vec3::Dot(d, L)) - ra - rb);
    };
    for (int i = 0; i < 3; ++i) test(ax[i]);
    for (int i = 0; i < 3; ++i) test(bx[i]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) test(Vec3::Cross(ax[i], bx[j]));
    return best;
}

std::optional<float> RaySphere(Vec3 o, Vec3 d, Vec3 c, float r) {
    Vec3 m = o - c;
    float b = Vec3::Dot(m, d), cc = m.SqrLength() - r * r;
    // Starting outside and heading away from the centre is a miss. Otherwise the nearer root is
    // taken: 5 from the centre, radius 1, heading straight in gives b = -5, cc = 24, disc = 1 and
    // a hit at 4. From inside, that root is negative and becomes 0.
    if (cc > 0 && b > 0) return std::nullopt;
    float disc = b * b - cc;
    if (disc < 0) return std::nullopt;
    return std::max(0.0f, -b - std::sqrt(disc));
}

}  // namespace

Shape3D Shape3D::Box(Vec3 center, Quat rotation, Vec3 half) {
    Shape3D s;
    s.kind = Kind::Box;
    s.center = center;
    s.rotation = rotation;
    // Made positive, since a negative extent would turn the slabs and the projections inside out.
    s.half = Abs(half);
    return s;
}

Shape3D Shape3D::Capsule(Vec3 a, Vec3 b, float radius) {
    Shape3D s;
    s.kind = Kind::Capsule;
    s.a = a;
    s.b = b;
    s.center = (a + b) * 0.5f;
    s.radius = std::fabs(radius);
    return s;
}

Aabb3 Shape3D::Bounds() const {
    if (kind == Kind::Capsule) {
        Vec3 r{radius, radius, radius};
        Vec3 lo{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
        Vec3 hi{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
        return {lo - r, hi + r};
    }
    // Sums the reach of the three rotated half axes on each world axis: a cube of half extent 1
    // turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 along x.
    Vec3 ex = Abs(rotation * Vec3{half.x, 0, 0}) + Abs(rotation * Vec3{0, half.y, 0}) + Abs(rotation * Vec3{0, 0, half.z});
    return {center - ex, center + ex};
}

// Moves the fields of both kinds, so it need not ask which one this is.
Shape3D Shape3D::Translated(Vec3 d) const {
    Shape3D s = *this;
    s.center += d;
    s.a += d;
    s.b += d;
    return s;
}

float Shape3D::Separation(const Shape3D& x, const Shape3D& y) {
    if (x.kind == Kind::Box && y.kind == Kind::Box) return BoxBoxSeparation(x, y);
    // Swaps the pair so that the capsule comes first. Two boxes have already returned above, so
    // this recurses once at most.
    if (x.kind == Kind::Box) return Separation(y, x);
    // The distance to a box bottoms out at 0, so the deepest overlap reported here is minus the
    // radius.
    if (y.kind == Kind::Box)
        return MinAlongSegment(x.a, x.b, [&](Vec3 p) { return PointBoxDistance(p, y); }) - x.radius;
    return MinAlongSegment(x.a, x.b, [&](Vec3 p) { return PointSegmentDistance(p, y.a, y.b); }) - x.radius - y.radius;
}

std::optional<RayHit3D> Shape3D::RayCast(Vec3 o, Vec3 d, float maxDistance) const {
    std::optional<RayHit3D> hit;
    if (kind == Kind::Box) {
        Quat inv = rotation.Inverse();
        // Rotation keeps lengths, so distances found in the box's frame hold in the world too.
        Vec3 lo = inv * (o - center), ld = inv * d;
        float tmin = 0, tmax = maxDistance;
        int axis = -1;
        float sign = 1;
        const float o3[3] = {lo.x, lo.y, lo.z}, d3[3] = {ld.x, ld.y, ld.z}, h3[3] = {half.x, half.y, half.z};
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to a pair of faces is either between them all the way or misses the
            // box; dividing by its tiny component is avoided.
            if (std::fabs(d3[i]) < 1e-9f) {
                if (o3[i] < -h3[i] || o3[i] > h3[i]) return std::nullopt;
                continue;
            }
            float t1 = (-h3[i] - o3[i]) / d3[i], t2 = (h3[i] - o3[i]) / d3[i];
            float s = -1;
            // Travelling towards negative, the ray enters by the positive face, so the times swap
            // and the normal's sign flips.
            if (t1 > t2) {
                std::swap(t1, t2);
                s = 1;
            }
            // The last face plane crossed on the way in is the one hit. With half extent 1, a
            // start at x = -3 and direction +x, t1 is 2 and t2 is 4: a hit at 2 with normal -x.
            // From inside no entry beats 0, axis stays -1 and the normal is the reversed ray.
            if (t1 > tmin) {
                tmin = t1;
                axis = i;
                sign = s;
            }
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return std::nullopt;
        }
        Vec3 n = -d;
        if (axis >= 0) {
            Vec3 ln{0, 0, 0};
            (axis == 0 ? ln.x : axis == 1 ? ln.y : ln.z) = sign;
            n = rotation * ln;
        }
        return RayHit3D{tmin, n};
    }
    // Capsule: its two end spheres and the side of the cylinder between them.
    float best = std::numeric_limits<float>::max();
    for (Vec3 c : {a, b})
        if (auto t = RaySphere(o, d, c, radius); t && *t < best) best = *t;
    Vec3 axis = b - a;
    float len = axis.Length();
    if (len > 1e-6f) {
        Vec3 u = axis / len;
        Vec3 m = o - a;
        // Removing the part along the axis leaves a ray against a circle in the plane across the
        // capsule.
        Vec3 dp = d - u * Vec3::Dot(d, u), mp = m - u * Vec3::Dot(m, u);
        float A = dp.SqrLength(), B = Vec3::Dot(mp, dp), C = mp.SqrLength() - radius * radius;
        // A ray parallel to the axis cannot enter through the side; the end spheres cover it.
        if (A > 1e-12f) {
            float disc = B * B - A * C;
            if (disc >= 0) {
                float t = (-B - std::sqrt(disc)) / A;
                // C at or below 0 means the start is within the endless cylinder; the check on
                // along then decides whether it also lies between the ends.
                if (C <= 0) t = 0;
                float along = Vec3::Dot(m + d * t, u);
                if (t >= 0 && along >= 0 && along <= len && t < best) best = t;
            }
        }
    }
    if (best > maxDistance) return std::nullopt;
    Vec3 p = o + d * best;
    Vec3 ab = b - a;
    float l2 = ab.SqrLength();
    // The normal points from the nearest point of the segment to the hit, which suits the side and
    // both round ends alike.
    Vec3 q = a + ab * (l2 > 0 ? Clamp01(Vec3::Dot(p - a, ab) / l2) : 0.0f);
    Vec3 n = (p - q).Normalized();
    if (best == 0) n = -d;
    hit = RayHit3D{best, n};
    return hit;
}

}  // namespace eng
