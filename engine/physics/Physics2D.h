// The 2D physics world: its colliders and bodies, the step (bodies move,
// Box2D runs the dynamic ones, contacts are delivered as Contacts.h says),
// and the queries. It never sees the 3D world.
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Contacts.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Ray.h"

namespace eng {

class Body2D;
class Box2DWorld;

// Pointers stay valid until the end of the frame.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    Object* object() const { return collider ? &collider->object() : nullptr; }
};

class Physics2D : public System {
public:
    Physics2D();
    ~Physics2D() override;

    Vec2 gravity{0, -9.81f};
    LayerMatrix layers;

    // The first collider crossed by the segment from `origin` along `direction`.
    std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                        std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider crossed, nearest first; equal distances in creation order.
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                         std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    // A 3D ray (a camera's) against the 2D colliders, each lying in the plane
    // z = its object's world z; distances along the ray.
    std::optional<RaycastHit2D> GetRayIntersection(const Ray& ray, float distance = kInfinity,
                                                   std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray, float distance = kInfinity,
                                                    std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders containing the point, in creation order (edges contain nothing).
    Collider2D* OverlapPoint(Vec2 p, std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<Collider2D*> OverlapPointAll(Vec2 p, std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);

    // The enabled colliders on active objects, in creation order.
    const std::vector<Collider2D*>& Colliders() const { return colliders_; }
    void SetBroadPhase(std::unique_ptr<BroadPhase> b) { broad_ = std::move(b); }

    // One step of `dt` seconds: bodies, Box2D, contacts. The world calls it.
    void Step(float dt);
    void AfterPhysicsStep(World& w) override { Step(w.time().fixedDeltaTime); }

    // Registration, from the components' enable and disable hooks.
    void Add(Collider2D& c);
    void Remove(Collider2D& c, bool ownSideHears);
    void Add(Body2D& b);
    void Remove(Body2D& b);
    const std::vector<Body2D*>& Bodies() const { return bodies_; }

private:
    struct BodyOf {
        Component* operator()(const Collider2D& c) const;
    };
    void PoseAll();
    bool Passes(const Collider2D& c, std::uint32_t mask, QueryTriggers t) const;

    std::vector<Collider2D*> colliders_;
    std::vector<Body2D*> bodies_;
    std::unique_ptr<BroadPhase> broad_;
    std::unique_ptr<Box2DWorld> box2d_;
    ContactTracker<Collider2D, Contact2D, BodyOf> contacts_;
    std::vector<BroadBox> boxes_;
    std::vector<std::pair<int, int>> pairs_;
    std::vector<std::pair<Collider2D*, Collider2D*>> touching_;
};

}  // namespace eng
