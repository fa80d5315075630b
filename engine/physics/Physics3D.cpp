/*
 * Moves bodies through the colliders, reports which colliders touch, and casts rays at the same
 * collider list. A step poses the colliders, moves the bodies one after another, then boxes the
 * new poses for the broad phase, narrows its pairs by shape separation and hands what is left to
 * the contact tracker. Poses must be fresh before they are read, so both the step and the ray
 * casts begin with PoseAll. The order of colliders_ matters throughout: broad-phase indices point
 * into it and ray ties are settled by it.
 */
#include "engine/physics/Physics3D.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/Body3D.h"

namespace eng {

Component* Physics3D::BodyOf::operator()(const Collider3D& c) const { return c.PosedBody(); }

Physics3D::Physics3D()
    : broad_(std::make_unique<SweepBroadPhase>()),
      contacts_(&Component::OnContactEnter3D, &Component::OnContactStay3D, &Component::OnContactExit3D) {}

Physics3D::~Physics3D() = default;

void Physics3D::Add(Collider3D& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) != colliders_.end()) return;
    // Inserting by creation number keeps the list sorted however late a collider joins, so results
    // do not depend on the order of Add calls.
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), &c,
                               [](Collider3D* a, Collider3D* b) { return a->CreationNumber() < b->CreationNumber(); });
    colliders_.insert(it, &c);
}

void Physics3D::Remove(Collider3D& c, bool ownSideHears) {
    std::erase(colliders_, &c);
    contacts_.Leave(c, ownSideHears);
}

void Physics3D::Add(Body3D& b) {
    if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) bodies_.push_back(&b);
}

void Physics3D::Remove(Body3D& b) { std::erase(bodies_, &b); }

void Physics3D::PoseAll() {
    for (Collider3D* c : colliders_) c->Pose(!bodies_.empty());
}

namespace {

// Conservative advancement: the gap shrinks at most as fast as the shape
// moves, so stepping by the gap never passes through the other shape.
float Advance(const Shape3D& s, Vec3 delta, float len, const Shape3D& w, float stop) {
    float s0 = Shape3D::Separation(s, w);
    if (s0 <= stop + 1e-4f) {
        // Already against it: held only when the move goes further in.
        float probe = std::min(1.0f, 1e-3f / len);
        // Tries about 0.001 units of the move, or all of it when shorter. If that narrows the gap
        // the move is blocked; sliding along or backing off gets the full move.
        return Shape3D::Separation(s.Translated(delta * probe), w) < s0 - 1e-6f ? 0.0f : 1.0f;
    }
    float t = 0;
    for (int i = 0; i < 64; ++i) {
        float gap = Shape3D::Separation(s.Translated(delta * t), w);
        if (gap <= stop + 1e-5f) return t;
        // The gap is a distance and t a fraction of the move, hence the division: gap 1, stop 0.1
        // and len 3 advance t by 0.3, which ends a head-on approach in one step. Slanted
        // approaches take more.
        t += (gap - stop) / len;
        if (t >= 1) return 1;
    }
    return t;
}

Aabb3 Union(const Aabb3& a, const Aabb3& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
}

}  // namespace

float Physics3D::Sweep(const std::vector<Collider3D*>& own, const Body3D& b, Vec3 delta) const {
    float len = delta.Length();
    // Also keeps Advance from dividing by a length of zero.
    if (len < 1e-9f) return 1;
    float best = 1;
    for (Collider3D* s : own) {
        if (s->isTrigger) continue;
        const Shape3D& S = s->WorldShape();
        // The move is a straight translation, so the box around its start and end holds every
        // position between them.
        Aabb3 swept = Union(S.Bounds(), S.Translated(delta).Bounds());
        for (Collider3D* w : colliders_) {
            if (w->isTrigger || w->PosedBody() == &b || &w->object() == &s->object()) continue;
            if (!layers.Collide(s->Layer(), w->Layer())) continue;
            if (!swept.Overlaps(w->WorldShape().Bounds(), kStopGap)) continue;
            best = std::min(best, Advance(S, delta, len, w->WorldShape(), kStopGap));
            if (best == 0) return 0;
        }
    }
    return best;
}

void Physics3D::MoveBody(Body3D& b, float dt) {
    Transform& t = b.transform();
    Vec3 pos = t.Position();
    // A target serves one step: it is cleared here, and the next step goes by velocity unless a
    // new one is set.
    auto target = b.moveTarget;
    b.moveTarget.reset();
    // Kinematic bodies are placed without a sweep, so colliders do not stop them.
    if (b.isKinematic) {
        if (target) t.SetPosition(*target);
        else if (b.velocity.SqrLength() > 0) t.SetPosition(pos + b.velocity * dt);
    } else {
        // Gravity goes in before the move is computed: from rest, with -9.81 and dt 0.02, velocity
        // becomes -0.1962 and the body falls 0.003924 in this same step.
        if (b.useGravity) b.velocity += gravity * dt;
        Vec3 delta = target ? *target - pos : b.velocity * dt;
        std::vector<Collider3D*> own;
        for (Collider3D* c : colliders_)
            if (c->PosedBody() == &b) own.push_back(c);
        float frac = Sweep(own, b, delta);
        // Any shortened move clears the whole velocity, sideways part included; the rest of the
        // move is dropped.
        if (frac < 1) b.velocity = {};
        if (frac > 0) t.SetPosition(pos + delta * frac);
    }
    // Posed again at once, so bodies moved later in this step and the contact pass see the new
    // place.
    for (Collider3D* c : colliders_)
        if (c->PosedBody() == &b) c->Pose();
}

void Physics3D::Step(float dt) {
    PoseAll();
    // Walks a copy and looks each body up in the live list first, so a change to bodies_ during
    // the loop neither breaks the iteration nor moves a removed body.
    auto bodies = bodies_;
    for (Body3D* b : bodies)
        if (std::find(bodies_.begin(), bodies_.end(), b) != bodies_.end()) MoveBody(*b, dt);

    boxes_.clear();
    // Box i belongs to collider i; the pairs are read back by these indices, so colliders_ must
    // not change before the pair loop ends.
    for (Collider3D* c : colliders_) {
        Aabb3 a = c->WorldShape().Bounds();
        boxes_.push_back({a.min, a.max});
    }
    broad_->FindPairs(boxes_, kContactOffset, pairs_);
    touching_.clear();
    for (auto [i, j] : pairs_) {
        Collider3D* a = colliders_[i];
        Collider3D* b = colliders_[j];
        if (&a->object() == &b->object()) continue;
        if (!layers.Collide(a->Layer(), b->Layer())) continue;
        Body3D* ba = a->PosedBody();
        if (ba && ba == b->PosedBody()) continue;
        // A swept body halts at kStopGap, half of kContactOffset, so one resting against a
        // collider still counts as touching. Triggers are not filtered out here, unlike in the
        // sweep.
        if (Shape3D::Separation(a->WorldShape(), b->WorldShape()) <= kContactOffset) touching_.emplace_back(a, b);
    }
    contacts_.Deliver(touching_);
}

std::vector<RaycastHit3D> Physics3D::RaycastAll(const Ray& ray, float distance, std::uint32_t mask, QueryTriggers t) {
    std::vector<RaycastHit3D> hits;
    // With a unit direction the distances returned by the shapes are world units, whatever length
    // the caller's direction had.
    Vec3 d = ray.direction.Normalized();
    if (d.SqrLength() == 0 || distance < 0) return hits;
    PoseAll();
    for (Collider3D* c : colliders_) {
        if (!InMask(c->Layer(), mask) || (t == QueryTriggers::Ignore && c->isTrigger)) continue;
        if (auto h = c->WorldShape().RayCast(ray.origin, d, distance))
            hits.push_back({c, ray.origin + d * h->distance, h->normal, h->distance});
    }
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit3D> Physics3D::Raycast(const Ray& ray, float distance, std::uint32_t mask, QueryTriggers t) {
    // Takes the front of the sorted list, so a tie goes to the collider created first.
    auto all = RaycastAll(ray, distance, mask, t);
    if (all.empty()) return std::nullopt;
    return all.front();
}

}  // namespace eng
