// The 3D physics world: its colliders and bodies, the step (bodies move and
// sweep, then contacts are delivered as Contacts.h says), and ray casts.
// It never sees the 2D world.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Collider3D.h"
#include "engine/physics/Contacts.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Ray.h"

namespace eng {

class Body3D;

// Pointers stay valid until the end of the frame.
struct RaycastHit3D {
    Collider3D* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Object* object() const { return collider ? &collider->object() : nullptr; }
};

class Physics3D : public System {
public:
    Physics3D();
    ~Physics3D() override;

    Vec3 gravity{0, -9.81f, 0};
    LayerMatrix layers;
    // Swept bodies stop this far short of what they meet (inside kContactOffset).
    static constexpr float kStopGap = kContactOffset / 2;

    // A ray that starts inside a collider hits it at distance 0.
    std::optional<RaycastHit3D> Raycast(const Ray& ray, float distance = kInfinity, std::uint32_t layerMask = kAllLayers,
                                        QueryTriggers triggers = QueryTriggers::Collide);
    // Nearest first; equal distances in creation order.
    std::vector<RaycastHit3D> RaycastAll(const Ray& ray, float distance = kInfinity, std::uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);

    const std::vector<Collider3D*>& Colliders() const { return colliders_; }
    void SetBroadPhase(std::unique_ptr<BroadPhase> b) { broad_ = std::move(b); }

    void Step(float dt);
    void AfterPhysicsStep(World& w) override { Step(w.time().fixedDeltaTime); }

    void Add(Collider3D& c);
    void Remove(Collider3D& c, bool ownSideHears);
    void Add(Body3D& b);
    void Remove(Body3D& b);

private:
    struct BodyOf {
        Component* operator()(const Collider3D& c) const;
    };
    void PoseAll();
    void MoveBody(Body3D& b, float dt);
    // How far along `delta` (0 to 1) the body's colliders get before a solid collider stops them.
    float Sweep(const std::vector<Collider3D*>& own, const Body3D& b, Vec3 delta) const;

    std::vector<Collider3D*> colliders_;
    std::vector<Body3D*> bodies_;
    std::unique_ptr<BroadPhase> broad_;
    ContactTracker<Collider3D, Contact3D, BodyOf> contacts_;
    std::vector<BroadBox> boxes_;
    std::vector<std::pair<int, int>> pairs_;
    std::vector<std::pair<Collider3D*, Collider3D*>> touching_;
};

}  // namespace eng
