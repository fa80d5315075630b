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

    // `touching`: this step's pairs, each with the lower creation number
    // first, in order of (lower, higher).
    void Deliver(const std::vector<std::pair<C*, C*>>& touching) {
        delivering_ = true;
        auto pending = std::move(pending_);
        pending_.clear();
        for (auto& p : pending) Send(exit_, p.a, p.b, p.aHears, p.bHears);

        // Merge the sorted lists of the last step and this one.
        std::vector<Live> next;
        next.reserve(touching.size());
        std::vector<size_t> enters, stays;
        std::vector<Live> exits;
        size_t old = 0;
        for (auto [a, b] : touching) {
            Key k{a->CreationNumber(), b->CreationNumber()};
            while (old < live_.size() && live_[old].key < k) {
                if (live_[old].entered) exits.push_back(live_[old]);
                ++old;
            }
            bool going = old < live_.size() && live_[old].key == k && live_[old].entered;
            if (old < live_.size() && live_[old].key == k) ++old;
            (going ? stays : enters).push_back(next.size());
            next.push_back(Live{k, Ref<C>(a), Ref<C>(b), going});
        }
        for (; old < live_.size(); ++old)
            if (live_[old].entered) exits.push_back(live_[old]);
        live_ = std::move(next);

        for (auto& l : exits) Send(exit_, l.a, l.b, true, true);
        for (size_t i : enters) {
            if (!live_[i].alive) continue;  // a hook ended it
            live_[i].entered = true;
            Live l = live_[i];
            Send(enter_, l.a, l.b, true, true);
        }
        for (size_t i : stays) {
            if (!live_[i].alive) continue;
            Live l = live_[i];
            Send(stay_, l.a, l.b, true, true);
        }
        std::erase_if(live_, [](const Live& l) { return !l.alive; });
        delivering_ = false;
    }

    // `c` leaves the simulation; its side hears the exits only when `ownSideHears`.
    void Leave(C& c, bool ownSideHears) {
        auto n = c.CreationNumber();
        for (Live& l : live_) {
            if (!l.alive || (l.key.first != n && l.key.second != n)) continue;
            if (l.entered) {
                bool aIsC = l.key.first == n;
                pending_.push_back({l.a, l.b, aIsC ? ownSideHears : true, aIsC ? true : ownSideHears});
            }
            l.alive = false;  // dropped after the delivery, so indices stay put
        }
        if (!delivering_) std::erase_if(live_, [](const Live& l) { return !l.alive; });
    }

    size_t LiveCount() const { return live_.size(); }

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Live {
        Key key;
        Ref<C> a, b;
        bool entered = false;
        bool alive = true;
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
        // Destroys wait for the end of the frame, so these stay valid through the hooks.
        std::vector<Component*>& to = scratch_;
        to.clear();
        for (auto& comp : s->object().Components()) to.push_back(comp.get());
        if (Component* body = BodyOf{}(*s); body && &body->object() != &s->object())
            for (auto& comp : body->object().Components()) to.push_back(comp.get());
        for (Component* c : to) {
            if (c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
            C* o = other.get();
            Payload p;
            p.other = Ref<Object>(o ? &o->object() : nullptr);
            p.self = s;
            p.otherCollider = o;
            (c->*hook)(p);
        }
    }

    Hook enter_, stay_, exit_;
    std::vector<Live> live_;  // sorted by key
    bool delivering_ = false;
    std::vector<Pending> pending_;
    std::vector<Component*> scratch_;
};

}  // namespace eng
