// Contacts: which overlaps are reported, when, in what order, to whom.
// The same rules serve the 2D and the 3D world; their hooks stay apart.
//
// What touches:
//  - Two enabled colliders on active objects touch when their shapes are at
//    most kContactOffset apart (0.01 units; overlapping shapes are 0 apart).
//    Triggers and solid colliders alike, with or without bodies: a piece
//    moved by setting its position, or turned through its parent, touches
//    what it is moved onto.
//  - Never reported: two colliders on the same object, two colliders of the
//    same body, and pairs whose layers are set not to collide.
//
// When: right after each physics step (after every OnPhysicsStep and the
// bodies' moves), the world compares this step's touching pairs with the
// last step's and delivers, in this order:
//   1. exits of pairs that ended because a collider left (disabled, its
//      object hidden, or destroyed) since the last delivery, in the order
//      they left;
//   2. exits of pairs that stopped touching;
//   3. enters of pairs that began touching;
//   4. stays of pairs that go on touching (every step, a resting or sleeping
//      body included). The step that begins a pair sends only its enter.
// Within 2 to 4 pairs go in order of (lower creation number, higher one).
//
// To whom: each side of a pair in turn, the collider created first first.
// A side is the collider's object's components in their order, then, when
// the collider sits under a body on another object, that object's. Only
// components that are enabled on an active object at delivery hear it.
//  - A collider disabled on its own: both sides hear the exit.
//  - A hidden object's collider: only the partner hears the exit; the hidden
//    side, whose components have had OnDisable, never does, even when shown
//    again before the delivery. Showing it again sends enter for every
//    overlap at the next step.
//  - A destroyed collider: only the partner hears the exit; `other` may then
//    read empty and `otherCollider` is null.
// A hook that disables or hides a collider during a delivery ends its pairs
// at once: the enters and stays still due to them this step are dropped, and
// the exits (for pairs whose enter was delivered) come at the next step.
#pragma once
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

constexpr float kContactOffset = 0.01f;

template <class C, class Payload, class BodyOf>
class ContactTracker {
public:
    using Hook = void (Component::*)(const Payload&);
    ContactTracker(Hook enter, Hook stay, Hook exit) : enter_(enter), stay_(stay), exit_(exit) {}

    // `touching`: this step's pairs, each with the lower creation number first.
    void Deliver(const std::vector<std::pair<C*, C*>>& touching) {
        auto pending = std::move(pending_);
        pending_.clear();
        for (auto& p : pending) Send(exit_, p.a, p.b, p.aHears, p.bHears);

        std::map<Key, Live> next;
        std::vector<Key> enters, stays;
        for (auto [a, b] : touching) {
            Key k{a->CreationNumber(), b->CreationNumber()};
            auto it = live_.find(k);
            bool going = it != live_.end() && it->second.entered;
            next.emplace(k, Live{Ref<C>(a), Ref<C>(b), going});
            (going ? stays : enters).push_back(k);
        }
        std::vector<Live> exits;
        for (auto& [k, l] : live_)
            if (l.entered && !next.count(k)) exits.push_back(l);
        live_ = std::move(next);

        for (auto& l : exits) Send(exit_, l.a, l.b, true, true);
        for (const Key& k : enters) {
            auto it = live_.find(k);
            if (it == live_.end()) continue;  // a hook ended it
            it->second.entered = true;
            Live l = it->second;
            Send(enter_, l.a, l.b, true, true);
        }
        for (const Key& k : stays) {
            auto it = live_.find(k);
            if (it == live_.end()) continue;
            Live l = it->second;
            Send(stay_, l.a, l.b, true, true);
        }
    }

    // `c` leaves the simulation; its side hears the exits only when `ownSideHears`.
    void Leave(C& c, bool ownSideHears) {
        auto n = c.CreationNumber();
        for (auto it = live_.begin(); it != live_.end();) {
            if (it->first.first != n && it->first.second != n) {
                ++it;
                continue;
            }
            if (it->second.entered) {
                bool aIsC = it->first.first == n;
                pending_.push_back({it->second.a, it->second.b, aIsC ? ownSideHears : true, aIsC ? true : ownSideHears});
            }
            it = live_.erase(it);
        }
    }

    size_t LiveCount() const { return live_.size(); }

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Live {
        Ref<C> a, b;
        bool entered = false;
    };
    struct Pending {
        Ref<C> a, b;
        bool aHears, bHears;
    };

    void Send(Hook hook, const Ref<C>& a, const Ref<C>& b, bool aHears, bool bHears) {
        if (aHears) SendSide(hook, a, b);
        if (bHears) SendSide(hook, b, a);
    }

    void SendSide(Hook hook, const Ref<C>& self, const Ref<C>& other) {
        C* s = self.get();
        if (!s) return;
        std::vector<Ref<Component>> to;
        for (auto& comp : s->object().Components()) to.emplace_back(comp.get());
        if (Component* body = BodyOf{}(*s); body && &body->object() != &s->object())
            for (auto& comp : body->object().Components()) to.emplace_back(comp.get());
        for (auto& r : to) {
            Component* c = r.get();
            if (!c || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
            C* o = other.get();
            Payload p;
            p.other = Ref<Object>(o ? &o->object() : nullptr);
            p.self = s;
            p.otherCollider = o;
            (c->*hook)(p);
        }
    }

    Hook enter_, stay_, exit_;
    std::map<Key, Live> live_;
    std::vector<Pending> pending_;
};

}  // namespace eng
