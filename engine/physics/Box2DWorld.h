// The bridge to Box2D for the 2D bodies that fall, turn and collide. Each
// step it mirrors our bodies and the solid colliders around them into a
// b2World, steps it, and writes the dynamic bodies back to their transforms.
// Contacts are not read from Box2D: our own contact pass sees the result.
#pragma once
#include <box2d/b2_world.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider2D.h"

namespace eng {

class Box2DWorld {
public:
    explicit Box2DWorld(Vec2 gravity);
    ~Box2DWorld();
    void Step(float dt, Vec2 gravity, const std::vector<Body2D*>& bodies, const std::vector<Collider2D*>& colliders);

private:
    struct Rig {
        Ref<Body2D> owner;
        b2Body* body = nullptr;
        b2Vec2 writtenPos;
        float writtenAngle = 0;
        bool written = false;
        bool moved = false;  // MovePosition this step
        b2Vec2 keepVelocity;
        bool seen = false;
    };
    struct Mirror {
        Ref<Collider2D> owner;
        b2Body* host = nullptr;
        bool ownHost = false;  // a kinematic body of its own (scenery)
        std::vector<b2Fixture*> fixtures;
        std::vector<float> signature;
        bool seen = false;
    };
    void SyncRig(Rig& r, Body2D& b, float dt);
    void SyncMirror(Mirror& m, Collider2D& c, float dt);
    void DropMirror(Mirror& m);

    std::unique_ptr<b2World> world_;
    std::map<const Body2D*, Rig> rigs_;
    std::map<std::uint64_t, Mirror> mirrors_;  // by collider creation number
};

}  // namespace eng
