/*
 * Keeps the enabled 2D colliders and bodies, runs the physics step over them and answers ray and
 * point queries. A step moves kinematic bodies, poses the colliders, lets Box2D move the dynamic
 * bodies, poses again, then narrows the broad-phase candidates to the touching pairs it hands to
 * the contact tracker. Queries pose the colliders first, so they see transforms changed since the
 * last step. The creation order of colliders_ decides ties in queries and the pair order that
 * contact delivery needs.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Box2DWorld.h"

namespace eng {

namespace {

template <class T> void InsertByCreation(std::vector<T*>& list, T& item, auto key) {
    // Adding an item twice changes nothing. The search below needs the list sorted already, and
    // puts a re-enabled collider back in its old place instead of at the end.
    if (std::find(list.begin(), list.end(), &item) != list.end()) return;
    auto it = std::lower_bound(list.begin(), list.end(), &item, [&](T* a, T* b) { return key(*a) < key(*b); });
    list.insert(it, &item);
}

}  // namespace

Component* Physics2D::BodyOf::operator()(const Collider2D& c) const { return c.PosedBody(); }

Physics2D::Physics2D()
    : broad_(std::make_unique<SweepBroadPhase>()),
      contacts_(&Component::OnContactEnter2D, &Component::OnContactStay2D, &Component::OnContactExit2D) {}

Physics2D::~Physics2D() = default;

void Physics2D::Add(Collider2D& c) {
    InsertByCreation(colliders_, c, [](const Collider2D& x) { return x.CreationNumber(); });
    c.Pose();
}

void Physics2D::Remove(Collider2D& c, bool ownSideHears) {
    std::erase(colliders_, &c);
    // This ends the collider's pairs now, but their exits wait for the next Deliver.
    contacts_.Leave(c, ownSideHears);
}

void Physics2D::Add(Body2D& b) {
    if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) bodies_.push_back(&b);
}

void Physics2D::Remove(Body2D& b) { std::erase(bodies_, &b); }

void Physics2D::PoseAll() {
    for (Collider2D* c : colliders_) c->Pose(!bodies_.empty());
}

bool Physics2D::Passes(const Collider2D& c, std::uint32_t mask, QueryTriggers t) const {
    return InMask(c.Layer(), mask) && !(t == QueryTriggers::Ignore && c.isTrigger);
}

void Physics2D::Step(float dt) {
    // Kinematic bodies go where they were put before anything is posed.
    bool anyDynamic = false;
    for (Body2D* b : bodies_) {
        if (!b->isKinematic) {
            anyDynamic = true;
            continue;
        }
        Transform& t = b->transform();
        Vec3 p = t.Position();
        // A move target wins over velocity. Without one, velocity 3 over a dt of 0.02 moves the
        // body by 0.06; z is kept either way.
        if (b->moveTarget) t.SetPosition({b->moveTarget->x, b->moveTarget->y, p.z});
        else if (b->velocity.SqrLength() > 0) t.SetPosition({p.x + b->velocity.x * dt, p.y + b->velocity.y * dt, p.z});
    }
    PoseAll();
    if (anyDynamic) {
        if (!box2d_) box2d_ = std::make_unique<Box2DWorld>(gravity);
        box2d_->Step(dt, gravity, bodies_, colliders_);
        // Box2D has written new transforms, so the shapes posed above are out of date for the
        // contact pass.
        PoseAll();
    } else {
        // With no dynamic body left the mirrored world is dropped, and the next dynamic body
        // starts a fresh one.
        box2d_.reset();
    }
    // Cleared only here because the loop above skips dynamic bodies, whose targets must still be
    // set when Box2D steps.
    for (Body2D* b : bodies_) b->moveTarget.reset();

    boxes_.clear();
    for (Collider2D* c : colliders_) {
        const Aabb2& a = c->WorldShape().Bounds();
        // The flat z range makes the broad phase's z test pass for every pair.
        boxes_.push_back({{a.min.x, a.min.y, 0}, {a.max.x, a.max.y, 0}});
    }
    broad_->FindPairs(boxes_, kContactOffset, pairs_);
    touching_.clear();
    // Indices follow creation order and i < j, so a is the older collider and the sorted pairs
    // come out as Deliver's merge expects. A replacement broad phase must keep both properties.
    for (auto [i, j] : pairs_) {
        Collider2D* a = colliders_[i];
        Collider2D* b = colliders_[j];
        if (&a->object() == &b->object()) continue;
        if (a->WorldShape().Empty() || b->WorldShape().Empty()) continue;
        if (!layers.Collide(a->Layer(), b->Layer())) continue;
        Body2D* ba = a->PosedBody();
        if (ba && ba == b->PosedBody()) continue;
        // Boxes can overlap while shapes do not: circles of radius 0.5 at (0, 0) and (0.9, 0.9)
        // are still about 0.27 apart.
        if (Shape2D::Distance(a->WorldShape(), b->WorldShape()) <= kContactOffset) touching_.emplace_back(a, b);
    }
    contacts_.Deliver(touching_);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask, QueryTriggers t) {
    std::vector<RaycastHit2D> hits;
    Vec2 d = direction.Normalized();
    if (d.SqrLength() == 0 || distance < 0) return hits;
    // The default distance is infinite, and infinity times a zero component of d would make the
    // end point NaN.
    float len = std::min(distance, 1e5f);
    Vec2 end = origin + d * len;
    PoseAll();
    for (Collider2D* c : colliders_) {
        if (!Passes(*c, mask, t)) continue;
        if (auto h = c->WorldShape().RayCast(origin, end)) {
            // The fraction is of the capped length: 0.25 of a 10 unit ray is 2.5.
            float dist = h->fraction * len;
            hits.push_back({c, origin + d * dist, h->normal, dist});
        }
    }
    // Colliders are held in creation order, so a stable sort keeps ties that way.
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask, QueryTriggers t) {
    auto all = RaycastAll(origin, direction, distance, mask, t);
    if (all.empty()) return std::nullopt;
    return all.front();
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance, std::uint32_t mask, QueryTriggers t) {
    std::vector<RaycastHit2D> hits;
    Vec3 d = ray.direction.Normalized();
    // A ray parallel to the colliders' planes never crosses them, and the division below would
    // blow up.
    if (std::fabs(d.z) < 1e-9f) return hits;
    PoseAll();
    for (Collider2D* c : colliders_) {
        if (!Passes(*c, mask, t)) continue;
        // Distance along the ray to the collider's plane: from z = -10 to z = 0 with d.z = 0.5 it
        // is 20. A negative result lies behind the origin.
        float along = (c->transform().Position().z - ray.origin.z) / d.z;
        if (along < 0 || along > distance) continue;
        Vec3 p = ray.origin + d * along;
        if (c->WorldShape().Contains(p.xy())) hits.push_back({c, p.xy(), {}, along});
    }
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit2D> Physics2D::GetRayIntersection(const Ray& ray, float distance, std::uint32_t mask, QueryTriggers t) {
    auto all = GetRayIntersectionAll(ray, distance, mask, t);
    if (all.empty()) return std::nullopt;
    return all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 p, std::uint32_t mask, QueryTriggers t) {
    std::vector<Collider2D*> out;
    PoseAll();
    for (Collider2D* c : colliders_)
        if (Passes(*c, mask, t) && c->OverlapPoint(p)) out.push_back(c);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 p, std::uint32_t mask, QueryTriggers t) {
    auto all = OverlapPointAll(p, mask, t);
    // The list is in creation order, so the oldest collider wins, not the nearest to a camera.
    return all.empty() ? nullptr : all.front();
}

}  // namespace eng
