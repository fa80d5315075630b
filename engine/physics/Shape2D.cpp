/*
 * Assembles outlines into Box2D primitives and runs distance, containment and ray queries over
 * them. Build passes each posed outline to AddPolygon, which cleans it, fixes its winding and
 * sends it whole or as triangles to AddConvex; FitBounds comes last because it measures the
 * finished pieces. Vertices are already in world units, so the queries give Box2D an identity
 * transform. A query over the whole shape combines the results of its separate pieces.
 */
#include "engine/physics/Shape2D.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <limits>

namespace eng {

namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Positive for counter-clockwise order. The unit square (0,0), (1,0), (1,1), (0,1) sums to 0 + 1 +
// 1 + 0 = 2, giving area 1; reversed it gives -1.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
    return a / 2;
}

// Expects counter-clockwise points, where a right turn marks a dent. Corners on a straight line
// give 0 and pass.
bool IsConvex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if (Cross(b - a, c - b) < 0) return false;
    }
    return true;
}

// Points on the border count as inside, so a corner that merely touches a candidate ear also
// blocks it. The triangle must be counter-clockwise.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<std::vector<Vec2>> Triangulate(std::vector<Vec2> p) {
    std::vector<std::vector<Vec2>> out;
    // Each round clips one ear and removes one corner: a six-cornered outline needs three clips,
    // and the triangle left over makes four pieces.
    for (int guard = 0; p.size() > 3 && guard < 1000; ++guard) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            size_t ia = (i + p.size() - 1) % p.size(), ic = (i + 1) % p.size();
            Vec2 a = p[ia], b = p[i], c = p[ic];
            // A dent or a straight corner cannot be an ear.
            if (Cross(b - a, c - b) <= 0) continue;
            bool empty = true;
            for (size_t k = 0; k < p.size() && empty; ++k)
                if (k != ia && k != i && k != ic && InTriangle(p[k], a, b, c)) empty = false;
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple: keep what was clipped
    }
    if (p.size() == 3) out.push_back(p);
    return out;
}

const b2Transform& Identity() {
    static b2Transform xf = [] { b2Transform t; t.SetIdentity(); return t; }();
    return xf;
}

template <class F> void ForEachChild(const Shape2D& s, F&& f) {
    for (auto& p : s.Polygons()) f(static_cast<const b2Shape&>(p));
    for (auto& c : s.Circles()) f(static_cast<const b2Shape&>(c));
    for (auto& e : s.Edges()) f(static_cast<const b2Shape&>(e));
}

}  // namespace

void Shape2D::AddConvex(const std::vector<Vec2>& pts) {
    // Box2D asserts on degenerate input, so slivers and specks are dropped here.
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return;
    if (std::fabs(SignedArea(pts)) < 1e-6f) return;
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t j = i + 1; j < pts.size(); ++j)
            if ((pts[i] - pts[j]).Length() < b2_linearSlop) return;
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < pts.size(); ++i) v[i].Set(pts[i].x, pts[i].y);
    b2PolygonShape s;
    s.Set(v, static_cast<int32>(pts.size()));
    s.m_radius = 0;  // exact outlines: no rounding skin
    polys_.push_back(s);
}

void Shape2D::AddPolygon(std::vector<Vec2> pts) {
    // Drops neighbours closer than 1e-6 units, as the limit is on the squared length. unique does
    // not compare the last point with the first, so the loop below handles an outline that repeats
    // its start.
    pts.erase(std::unique(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return (a - b).SqrLength() < 1e-12f; }), pts.end());
    while (pts.size() > 1 && (pts.front() - pts.back()).SqrLength() < 1e-12f) pts.pop_back();
    if (pts.size() < 3) return;
    // IsConvex and Triangulate both read a left turn as a convex corner, so the winding has to be
    // settled before either runs.
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    // An outline with more corners than Box2D allows is split into triangles even when it is
    // convex.
    if (pts.size() <= b2_maxPolygonVertices && IsConvex(pts)) {
        AddConvex(pts);
        return;
    }
    for (auto& tri : Triangulate(std::move(pts))) AddConvex(tri);
}

void Shape2D::FitBounds() {
    float inf = std::numeric_limits<float>::max();
    // Starts inside out so that the first piece sets all four sides; a shape without pieces gets
    // the default box instead.
    Aabb2 b{{inf, inf}, {-inf, -inf}};
    bool any = false;
    ForEachChild(*this, [&](const b2Shape& s) {
        b2AABB box;
        s.ComputeAABB(&box, Identity(), 0);
        b.min.x = std::min(b.min.x, box.lowerBound.x);
        b.min.y = std::min(b.min.y, box.lowerBound.y);
        b.max.x = std::max(b.max.x, box.upperBound.x);
        b.max.y = std::max(b.max.y, box.upperBound.y);
        any = true;
    });
    bounds_ = any ? b : Aabb2{};
}

float Shape2D::Distance(const Shape2D& a, const Shape2D& b) {
    // If either shape is empty this value is returned unchanged, which reads as very far apart.
    float best = std::numeric_limits<float>::max();
    ForEachChild(a, [&](const b2Shape& sa) {
        // ForEachChild cannot be stopped early, so once the distance is 0 the remaining calls
        // return at once.
        if (best <= 0) return;
        ForEachChild(b, [&](const b2Shape& sb) {
            if (best <= 0) return;
            b2DistanceInput in;
            in.proxyA.Set(&sa, 0);
            in.proxyB.Set(&sb, 0);
            in.transformA = Identity();
            in.transformB = Identity();
            // Circles are measured from their rim: two of radius 1 with centres 3 apart are 1
            // apart.
            in.useRadii = true;
            b2SimplexCache cache;
            // A count of zero makes b2Distance start from scratch; the struct does not set it by
            // itself.
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            // The core distance says "touching" for overlapping rounded shapes; an
            // overlap of solids is zero either way.
            float d = out.distance;
            if (d <= 10 * b2_epsilon) d = 0;
            best = std::min(best, d);
        });
    });
    return best;
}

// Edges enclose no area, so a shape made of a chain alone contains nothing.
bool Shape2D::Contains(Vec2 p) const {
    b2Vec2 q(p.x, p.y);
    for (auto& s : polys_)
        if (s.TestPoint(Identity(), q)) return true;
    for (auto& s : circles_)
        if (s.TestPoint(Identity(), q)) return true;
    return false;
}

std::optional<RayHit2D> Shape2D::RayCast(Vec2 a, Vec2 b) const {
    // Box2D's polygon and circle casts report no hit from inside, so this case is answered first,
    // with a normal facing back along the segment.
    if (Contains(a)) return RayHit2D{0, (a - b).Normalized()};
    b2RayCastInput in;
    in.p1.Set(a.x, a.y);
    in.p2.Set(b.x, b.y);
    in.maxFraction = 1;
    std::optional<RayHit2D> best;
    ForEachChild(*this, [&](const b2Shape& s) {
        b2RayCastOutput out;
        if (s.RayCast(&out, in, Identity(), 0) && (!best || out.fraction < best->fraction))
            best = RayHit2D{out.fraction, {out.normal.x, out.normal.y}};
    });
    return best;
}

// Shifts the stored geometry of a copy instead of building it again. Polygon normals do not change
// under a translation, but the centroid, the edges' neighbour vertices and the bounds must move
// along with the corners.
Shape2D Shape2D::Translated(Vec2 d) const {
    Shape2D s = *this;
    b2Vec2 v(d.x, d.y);
    for (auto& p : s.polys_)
        for (int i = 0; i < p.m_count; ++i) p.m_vertices[i] += v;
    for (auto& p : s.polys_) p.m_centroid += v;
    for (auto& c : s.circles_) c.m_p += v;
    for (auto& e : s.edges_) {
        e.m_vertex1 += v;
        e.m_vertex2 += v;
        e.m_vertex0 += v;
        e.m_vertex3 += v;
    }
    s.bounds_.min += d;
    s.bounds_.max += d;
    return s;
}

}  // namespace eng
