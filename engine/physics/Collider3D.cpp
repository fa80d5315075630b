/*
 * Builds the world shapes of the 3D colliders and registers them, and the 3D bodies, with
 * Physics3D. Pose rebuilds the shape every time, with no check for changes as in 2D. Spheres and
 * capsules share one form, a segment with a radius.
 */
#include "engine/physics/Collider3D.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Body3D.h"
#include "engine/physics/Physics3D.h"

namespace eng {

ENG_REGISTER_COMPONENT(Collider3D, Component);
ENG_REGISTER_COMPONENT(BoxCollider3D, Collider3D);
ENG_REGISTER_COMPONENT(SphereCollider3D, Collider3D);
ENG_REGISTER_COMPONENT(CapsuleCollider3D, Collider3D);
ENG_REGISTER_COMPONENT(Body3D, Component);

Collider3D::Collider3D() : creation_(NextColliderNumber()) {}

int Collider3D::Layer() const { return object().layer; }

Body3D* Collider3D::AttachedBody() const { return object().GetComponentInParent<Body3D>(); }

void Collider3D::Pose(bool bodiesExist) {
    posedBody_ = bodiesExist ? AttachedBody() : nullptr;
    shape_ = Posed();
}

void Collider3D::OnEnable() {
    // Posed first, so Physics3D receives a collider whose shape and body are already set.
    Pose();
    world().GetSystem<Physics3D>().Add(*this);
}

void Collider3D::OnDisable() {
    bool ownSideHears = object().ActiveInHierarchy() && !object().IsDestroying() && !IsDestroying();
    world().GetSystem<Physics3D>().Remove(*this, ownSideHears);
}

namespace {
Vec3 AbsScale(const Transform& t) {
    Vec3 s = t.LossyScale();
    // Mirrored objects have negative scales, which would otherwise turn half sizes and radii
    // negative.
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
}  // namespace

Shape3D BoxCollider3D::Posed() const {
    const Transform& t = transform();
    return Shape3D::Box(t.TransformPoint(offset), t.Rotation(), Vec3::Scale(size * 0.5f, AbsScale(t)));
}

Shape3D SphereCollider3D::Posed() const {
    const Transform& t = transform();
    Vec3 s = AbsScale(t);
    Vec3 c = t.TransformPoint(offset);
    // Both ends coincide, which leaves a sphere. It stays round under uneven scale by taking the
    // largest: radius 0.5 at scale (1, 3, 2) becomes 1.5.
    return Shape3D::Capsule(c, c, radius * std::max({s.x, s.y, s.z}));
}

Shape3D CapsuleCollider3D::Posed() const {
    const Transform& t = transform();
    Vec3 s = AbsScale(t);
    int axis = std::clamp(direction, 0, 2);
    float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
    float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    float r = radius * across;
    // Height includes the caps, so the radius comes off the half height: height 2 and radius 0.5
    // at scale 1 give h = 0.5. A capsule shorter than its own diameter gets 0 and becomes a
    // sphere.
    float h = std::max(height * along / 2 - r, 0.0f);
    Vec3 local = axis == 0 ? Vec3{1, 0, 0} : axis == 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
    Vec3 c = t.TransformPoint(offset), u = t.Rotation() * local;
    return Shape3D::Capsule(c - u * h, c + u * h, r);
}

void Body3D::OnEnable() { world().GetSystem<Physics3D>().Add(*this); }
void Body3D::OnDisable() { world().GetSystem<Physics3D>().Remove(*this); }

}  // namespace eng
