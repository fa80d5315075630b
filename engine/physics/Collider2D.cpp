/*
 * Turns each collider's local outline into a world shape and ties its enabled life to Physics2D.
 * Pose compares the transform, the offset and the numbers from OutlineParams with those of the
 * last build, and rebuilds the shape only when one of them differs. A subclass therefore has to
 * report in OutlineParams whatever its Outline depends on, or a change to it goes unnoticed.
 */
#include "engine/physics/Collider2D.h"

#include <atomic>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Physics2D.h"

namespace eng {

ENG_REGISTER_COMPONENT(Collider2D, Component);
ENG_REGISTER_COMPONENT(BoxCollider2D, Collider2D);
ENG_REGISTER_COMPONENT(CircleCollider2D, Collider2D);
ENG_REGISTER_COMPONENT(PolygonCollider2D, Collider2D);
ENG_REGISTER_COMPONENT(EdgeCollider2D, Collider2D);

namespace {
std::atomic<std::uint64_t> gColliderCount{0};
}

std::uint64_t NextColliderNumber() { return ++gColliderCount; }

Collider2D::Collider2D() : creation_(NextColliderNumber()) {}

int Collider2D::Layer() const { return object().layer; }

Body2D* Collider2D::AttachedBody() const { return object().GetComponentInParent<Body2D>(); }

void Collider2D::Pose(bool bodiesExist) {
    // Looked up before the early return below, because a body can appear or vanish above the
    // object without changing anything in the key.
    posedBody_ = bodiesExist ? AttachedBody() : nullptr;
    const Transform& t = transform();
    Vec3 s = t.LossyScale();
    PoseKey key{t.Position(), t.Rotation(), s, offset};
    scratch_.clear();
    OutlineParams(scratch_);
    if (posed_ && key == poseKey_ && scratch_ == params_) return;
    posed_ = true;
    poseKey_ = key;
    params_.swap(scratch_);
    Vec2 off = offset;
    // The offset is added in local space, so it turns and scales with the object. The last
    // argument is the larger scale without its sign: a scale of (-2, 1) passes 2.
    shape_.Build(
        Outline(), [&](Vec2 p) { return t.TransformPoint(Vec3{p.x + off.x, p.y + off.y, 0}).xy(); },
        std::max(std::fabs(s.x), std::fabs(s.y)));
}

void Collider2D::OnEnable() { world().GetSystem<Physics2D>().Add(*this); }

void Collider2D::OnDisable() {
    // A collider switched off on its own still lets its object's other
    // components hear the exits; a hidden or dying object's do not.
    bool ownSideHears = object().ActiveInHierarchy() && !object().IsDestroying() && !IsDestroying();
    world().GetSystem<Physics2D>().Remove(*this, ownSideHears);
}

LocalShape2D BoxCollider2D::Outline() const {
    Vec2 h = size * 0.5f;
    LocalShape2D s;
    s.polygons.push_back({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
    return s;
}

LocalShape2D CircleCollider2D::Outline() const {
    LocalShape2D s;
    s.circles.push_back({{0, 0}, radius});
    return s;
}

LocalShape2D PolygonCollider2D::Outline() const {
    LocalShape2D s;
    s.polygons.push_back(points);
    return s;
}

LocalShape2D EdgeCollider2D::Outline() const {
    LocalShape2D s;
    s.chain = points;
    return s;
}

}  // namespace eng
