/*
 * Mirrors the engine's 2D bodies and non-trigger colliders into a Box2D world, steps it and copies
 * the results back. Each Step syncs bodies first, then colliders, since a collider looks up its
 * owner's Box2D body, then removes what was not seen, simulates, and writes dynamic poses and
 * velocities to the components. Kinematic bodies flow one way, from transform to Box2D. Rigs
 * remember the pose last written, which is how a later step tells a move made by code from its own
 * output.
 */
#include "engine/physics/Box2DWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cmath>

#include "engine/core/Object.h"

namespace eng {

namespace {

struct Pose2 {
    b2Vec2 p;
    float angle;  // radians
};

Pose2 PoseOf(const Transform& t) {
    Vec3 p = t.Position();
    return {b2Vec2(p.x, p.y), t.EulerAngles().z * kDeg2Rad};
}

// Gives the shortest signed turn in radians, so crossing the wrap does not spin a body the long
// way: in degrees, 350 to 10 is -340, which becomes +20.
float AngleDelta(float from, float to) {
    float d = std::fmod(to - from, 2 * kPi);
    if (d > kPi) d -= 2 * kPi;
    if (d < -kPi) d += 2 * kPi;
    return d;
}

// Puts a kinematic Box2D body on its way to `target`, so that dynamic bodies
// in its path are pushed rather than overlapped; far jumps are jumps.
void Drive(b2Body* body, Pose2 target, float dt) {
    b2Vec2 d = target.p - body->GetPosition();
    float da = AngleDelta(body->GetAngle(), target.angle);
    if (d.Length() > 1.0f || std::fabs(da) > 1.0f || dt <= 0) {
        body->SetTransform(target.p, target.angle);
        body->SetLinearVelocity(b2Vec2_zero);
        body->SetAngularVelocity(0);
        return;
    }
    // The speed that covers the gap in exactly one step: 0.5 units with dt 0.02 is 25 units per
    // second.
    body->SetLinearVelocity((1.0f / dt) * d);
    body->SetAngularVelocity(da / dt);
}

b2Vec2 ToLocal(const Pose2& f, const b2Vec2& w) {
    b2Transform xf(f.p, b2Rot(f.angle));
    return b2MulT(xf, w);
}

}  // namespace

Box2DWorld::Box2DWorld(Vec2 gravity) : world_(std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y))) {}

Box2DWorld::~Box2DWorld() = default;

void Box2DWorld::SyncRig(Rig& r, Body2D& b, float dt) {
    b2BodyType type = b.isKinematic ? b2_kinematicBody : b2_dynamicBody;
    Pose2 tp = PoseOf(b.transform());
    if (!r.body) {
        b2BodyDef def;
        def.type = type;
        def.position = tp.p;
        def.angle = tp.angle;
        r.body = world_->CreateBody(&def);
        r.written = false;
    }
    if (r.body->GetType() != type) r.body->SetType(type);
    if (r.body->IsFixedRotation() != b.freezeRotation) r.body->SetFixedRotation(b.freezeRotation);
    r.body->SetGravityScale(b.gravityScale);
    r.moved = false;
    if (type == b2_kinematicBody) {
        Drive(r.body, tp, dt);
        return;
    }
    // Compares with the pose read back after the last step, so only outside changes count.
    // Otherwise Box2D keeps its own position and the body is not teleported each step.
    bool movedByCode = !r.written || (tp.p - r.writtenPos).Length() > 1e-5f || std::fabs(AngleDelta(r.writtenAngle, tp.angle)) > 1e-5f;
    if (movedByCode) r.body->SetTransform(tp.p, tp.angle);
    b2Vec2 v(b.velocity.x, b.velocity.y);
    if (b.moveTarget && dt > 0) {
        r.moved = true;
        // The travel velocity serves this step alone; the body's own velocity is saved here and
        // handed back after the step.
        r.keepVelocity = v;
        v = (1.0f / dt) * (b2Vec2(b.moveTarget->x, b.moveTarget->y) - tp.p);
    }
    // Setting an unchanged velocity would wake a sleeping body.
    if ((r.body->GetLinearVelocity() - v).Length() > 1e-6f) r.body->SetLinearVelocity(v);
    float w = b.angularVelocity * kDeg2Rad;
    if (std::fabs(r.body->GetAngularVelocity() - w) > 1e-6f) r.body->SetAngularVelocity(w);
}

void Box2DWorld::DropMirror(Mirror& m) {
    // Destroying a body also destroys its fixtures. A borrowed host belongs to a rig, so there
    // only this collider's fixtures are removed.
    if (m.ownHost) {
        if (m.host) world_->DestroyBody(m.host);
    } else if (m.host) {
        for (b2Fixture* f : m.fixtures) m.host->DestroyFixture(f);
    }
    m.fixtures.clear();
    m.signature.clear();
    m.host = nullptr;
    m.ownHost = false;
}

void Box2DWorld::SyncMirror(Mirror& m, Collider2D& c, float dt) {
    Body2D* owner = c.AttachedBody();
    auto rig = owner ? rigs_.find(owner) : rigs_.end();
    // Without a rig for its owner, the collider gets a kinematic body of its own that follows its
    // transform.
    b2Body* host = rig != rigs_.end() ? rig->second.body : nullptr;
    Pose2 frame = PoseOf(host ? owner->transform() : c.transform());
    // Fixtures cannot move between bodies, so a change of host drops them; the cleared signature
    // then forces a rebuild below.
    if (host ? (m.ownHost || m.host != host) : !m.ownHost) DropMirror(m);
    if (!host) {
        if (!m.host) {
            b2BodyDef def;
            def.type = b2_kinematicBody;
            def.position = frame.p;
            def.angle = frame.angle;
            m.host = world_->CreateBody(&def);
            m.ownHost = true;
        } else {
            Drive(m.host, frame, dt);
        }
    } else {
        m.host = host;
    }

    const Shape2D& s = c.WorldShape();
    // The signature lists the shapes in the host's frame, so moving or turning the host leaves it
    // unchanged while reshaping or shifting the collider alters it. Polygons lead with their
    // vertex count, circles with -1 and edges with -2, which keeps the kinds apart.
    std::vector<float> sig;
    for (auto& p : s.Polygons()) {
        sig.push_back(static_cast<float>(p.m_count));
        for (int i = 0; i < p.m_count; ++i) {
            b2Vec2 l = ToLocal(frame, p.m_vertices[i]);
            sig.insert(sig.end(), {l.x, l.y});
        }
    }
    for (auto& ci : s.Circles()) {
        b2Vec2 l = ToLocal(frame, ci.m_p);
        sig.insert(sig.end(), {-1.0f, l.x, l.y, ci.m_radius});
    }
    for (auto& e : s.Edges()) {
        b2Vec2 a = ToLocal(frame, e.m_vertex1), b = ToLocal(frame, e.m_vertex2);
        sig.insert(sig.end(), {-2.0f, a.x, a.y, b.x, b.y});
    }
    bool same = sig.size() == m.signature.size();
    // The tolerance absorbs rounding from the conversion to local space. Without it, fixtures
    // would be rebuilt needlessly, losing their contacts.
    for (size_t i = 0; same && i < sig.size(); ++i) same = std::fabs(sig[i] - m.signature[i]) < 1e-4f;
    if (same) return;

    for (b2Fixture* f : m.fixtures) m.host->DestroyFixture(f);
    m.fixtures.clear();
    m.signature = sig;
    b2FixtureDef def;
    def.density = 1;
    def.friction = 0.4f;
    auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        m.fixtures.push_back(m.host->CreateFixture(&def));
    };
    for (auto& p : s.Polygons()) {
        b2Vec2 v[b2_maxPolygonVertices];
        for (int i = 0; i < p.m_count; ++i) v[i] = ToLocal(frame, p.m_vertices[i]);
        b2PolygonShape local;
        local.Set(v, p.m_count);
        // Box2D gives polygons a thin skin by default; zero makes contact happen at the actual
        // outline.
        local.m_radius = 0;
        add(local);
    }
    for (auto& ci : s.Circles()) {
        b2CircleShape local;
        local.m_p = ToLocal(frame, ci.m_p);
        local.m_radius = ci.m_radius;
        add(local);
    }
    for (auto& e : s.Edges()) {
        b2EdgeShape local;
        local.SetTwoSided(ToLocal(frame, e.m_vertex1), ToLocal(frame, e.m_vertex2));
        add(local);
    }
}

void Box2DWorld::Step(float dt, Vec2 gravity, const std::vector<Body2D*>& bodies, const std::vector<Collider2D*>& colliders) {
    world_->SetGravity(b2Vec2(gravity.x, gravity.y));
    for (auto& [k, r] : rigs_) r.seen = false;
    for (Body2D* b : bodies) {
        Rig& r = rigs_[b];
        if (r.owner.get() != b) {  // a new body, or a stale entry at a reused address
            if (r.body) world_->DestroyBody(r.body);
            r = Rig{};
            r.owner = Ref<Body2D>(b);
        }
        r.seen = true;
        SyncRig(r, *b, dt);
    }
    for (auto& [k, m] : mirrors_) m.seen = false;
    for (Collider2D* c : colliders) {
        // Triggers get no fixture and so block nothing. A collider switched to a trigger is not
        // marked seen, and its old mirror is dropped below.
        if (c->isTrigger) continue;
        Mirror& m = mirrors_[c->CreationNumber()];
        m.owner = Ref<Collider2D>(c);
        m.seen = true;
        SyncMirror(m, *c, dt);
    }
    // Mirrors go before rigs, because dropping one may destroy fixtures on a rig's body, which
    // must still exist.
    for (auto it = mirrors_.begin(); it != mirrors_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        DropMirror(it->second);
        it = mirrors_.erase(it);
    }
    for (auto it = rigs_.begin(); it != rigs_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        if (it->second.body) world_->DestroyBody(it->second.body);
        it = rigs_.erase(it);
    }

    // Uses 8 velocity and 3 position iterations; more would stiffen stacks and joints at a higher
    // cost.
    world_->Step(dt, 8, 3);

    for (auto& [key, r] : rigs_) {
        Body2D* b = r.owner.get();
        if (!b || r.body->GetType() != b2_dynamicBody) continue;
        Transform& t = b->transform();
        b2Vec2 p = r.body->GetPosition();
        Vec3 old = t.Position();
        // Box2D knows only x and y, so the object keeps its own z.
        t.SetPosition({p.x, p.y, old.z});
        if (!b->freezeRotation) {
            Vec3 e = t.EulerAngles();
            t.SetRotation(Quat::Euler(e.x, e.y, r.body->GetAngle() * kRad2Deg));
        }
        // Read back through the transform rather than taken from Box2D, so rounding in the Euler
        // and quaternion conversions is not mistaken for a move next step.
        Pose2 back = PoseOf(t);
        r.writtenPos = back.p;
        r.writtenAngle = back.angle;
        r.written = true;
        // After a MovePosition step the saved velocity returns, so a 2 unit move at dt 0.02 does
        // not leave the body flying at 100 units per second.
        b2Vec2 v = r.moved ? r.keepVelocity : r.body->GetLinearVelocity();
        b->velocity = {v.x, v.y};
        b->angularVelocity = r.body->GetAngularVelocity() * kRad2Deg;
    }
}

}  // namespace eng
