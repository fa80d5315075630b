/*
 * Runs state machines whose clips are only lengths of time with events on them. The system keeps
 * the enabled animators and advances each once a frame: time moves first, then the events passed
 * on the way fire, then at most one transition is taken. Game code steers this by setting
 * parameters by name; their live values sit in values_, index for index with parameters, and
 * transitions read them there. Every change of state goes through Enter, and Reset has to run
 * before the first update to fill the values and choose the starting state.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"

namespace eng {

ENG_REGISTER_COMPONENT(Animator, Component);

namespace {
// The state getters return references, so the answer for "no state" must outlive the call.
const std::string kEmpty;
}

void Animator::OnCreate() { Reset(); }

// Gives each parameter its default and enters the starting state. An unknown defaultState falls
// back to the first state with a warning; with no states at all current_ is -1, which the other
// methods check for.
void Animator::Reset() {
    values_.assign(parameters.size(), Value{});
    for (size_t i = 0; i < parameters.size(); ++i) {
        values_[i].f = parameters[i].defaultFloat;
        values_[i].i = parameters[i].defaultInt;
        values_[i].b = parameters[i].defaultBool;
    }
    int start = states.empty() ? -1 : 0;
    if (!defaultState.empty()) {
        auto it = std::find_if(states.begin(), states.end(), [&](auto& s) { return s.name == defaultState; });
        if (it != states.end()) start = static_cast<int>(it - states.begin());
        else log::Warn("Animator on \"{}\": no default state \"{}\"", object().name, defaultState);
    }
    Enter(start, 0);
}

// The system holds plain pointers, so an animator must leave its list when disabled.
void Animator::OnEnable() { world().GetSystem<AnimatorSystem>().Add(*this); }
void Animator::OnDisable() { world().GetSystem<AnimatorSystem>().Remove(*this); }

AnimatorParameter* Animator::Find(const std::string& name, EAnimatorParameterType type) {
    return const_cast<AnimatorParameter*>(std::as_const(*this).Find(name, type));
}

// Name and type must both match: SetBool on a trigger's name warns and changes nothing.
const AnimatorParameter* Animator::Find(const std::string& name, EAnimatorParameterType type) const {
    for (auto& p : parameters)
        if (p.name == name && p.type == type) return &p;
    log::Warn("Animator on \"{}\": no {} parameter \"{}\"", object().name, EnumName(type), name);
    return nullptr;
}

// Finds the slot from the parameter's address, so p must be an element of parameters itself, never
// a copy. If parameters has grown since Reset, the added slots start at zero or false, not at
// their defaults.
Animator::Value& Animator::ValueOf(const AnimatorParameter& p) {
    size_t i = static_cast<size_t>(&p - parameters.data());
    if (values_.size() != parameters.size()) values_.resize(parameters.size());
    return values_[i];
}

void Animator::SetTrigger(const std::string& n) {
    if (auto* p = Find(n, EAnimatorParameterType::Trigger)) ValueOf(*p).b = true;
}
void Animator::ResetTrigger(const std::string& n) {
    if (auto* p = Find(n, EAnimatorParameterType::Trigger)) ValueOf(*p).b = false;
}
void Animator::SetBool(const std::string& n, bool v) {
    if (auto* p = Find(n, EAnimatorParameterType::Bool)) ValueOf(*p).b = v;
}
bool Animator::GetBool(const std::string& n) const {
    auto* p = Find(n, EAnimatorParameterType::Bool);
    // The cast is needed because ValueOf may resize values_, even for a read.
    return p ? const_cast<Animator*>(this)->ValueOf(*p).b : false;
}
void Animator::SetInteger(const std::string& n, int v) {
    if (auto* p = Find(n, EAnimatorParameterType::Int)) ValueOf(*p).i = v;
}
int Animator::GetInteger(const std::string& n) const {
    auto* p = Find(n, EAnimatorParameterType::Int);
    return p ? const_cast<Animator*>(this)->ValueOf(*p).i : 0;
}
void Animator::SetFloat(const std::string& n, float v) {
    if (auto* p = Find(n, EAnimatorParameterType::Float)) ValueOf(*p).f = v;
}
float Animator::GetFloat(const std::string& n) const {
    auto* p = Find(n, EAnimatorParameterType::Float);
    return p ? const_cast<Animator*>(this)->ValueOf(*p).f : 0;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    auto it = std::find_if(states.begin(), states.end(), [&](auto& s) { return s.name == state; });
    if (it == states.end()) {
        log::Warn("Animator on \"{}\": no state \"{}\"", object().name, state);
        return;
    }
    // Half of a 2 second clip starts at 1 second: an event at 1 still fires, one at 0.5 doesn't.
    // Playing the current state again restarts it.
    Enter(static_cast<int>(it - states.begin()), normalizedTime * it->duration);
}

const std::string& Animator::CurrentStateName() const { return current_ >= 0 ? states[current_].name : kEmpty; }
const std::string& Animator::CurrentStateTag() const { return current_ >= 0 ? states[current_].tag : kEmpty; }

float Animator::NormalizedTime() const {
    if (current_ < 0) return 0;
    float d = states[current_].duration;
    // A clip without length counts as finished, so an exit time of 1 passes at once.
    return d > 0 ? time_ / d : 1;
}

void Animator::Enter(int state, float time) {
    current_ = state;
    time_ = time;
    fresh_ = true;
}

// All conditions must hold. With none and no exit time, the transition passes on the first update.
// Since time isn't wrapped, a looping state that has reached its exit time stays past it on later
// laps.
bool Animator::Passes(const AnimatorTransition& t) {
    if (t.hasExitTime && NormalizedTime() < t.exitTime) return false;
    for (auto& c : t.conditions) {
        const AnimatorParameter* p = nullptr;
        for (auto& q : parameters)
            if (q.name == c.parameter) p = &q;
        if (!p) return false;
        Value& v = ValueOf(*p);
        float x = p->type == EAnimatorParameterType::Float ? v.f : static_cast<float>(v.i);
        bool ok = false;
        switch (c.mode) {
            case EAnimatorConditionMode::If: ok = v.b; break;
            case EAnimatorConditionMode::IfNot: ok = !v.b; break;
            case EAnimatorConditionMode::Greater: ok = x > c.threshold; break;
            case EAnimatorConditionMode::Less: ok = x < c.threshold; break;
            case EAnimatorConditionMode::Equals: ok = x == c.threshold; break;
            case EAnimatorConditionMode::NotEqual: ok = x != c.threshold; break;
        }
        // Leaves before any trigger is cleared, so a transition that fails halfway uses up
        // nothing.
        if (!ok) return false;
    }
    // A transition taken uses up the triggers it tested.
    for (auto& c : t.conditions)
        for (auto& q : parameters)
            if (q.name == c.parameter && q.type == EAnimatorParameterType::Trigger) ValueOf(q).b = false;
    return true;
}

// Fires the events after `from` up to and including `to`; `includeFrom` adds those exactly at
// `from`. Successive updates thus share a border without firing its event twice. Time running
// backwards fires nothing.
void Animator::FireEvents(const AnimatorState& s, float from, float to, bool includeFrom) {
    if (s.events.empty() || to < from) return;
    // A handler may destroy this animator, so the loop below needs a reference that can tell.
    Ref<Animator> self(this);
    auto fire = [&](const AnimationEvent& e) {
        bool heard = false;
        // Copied first, as a handler may add or remove components during the walk; those gone or
        // being destroyed are skipped.
        std::vector<Ref<Component>> comps;
        for (auto& c : object().Components()) comps.emplace_back(c.get());
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c || c->IsDestroying()) continue;
            const MethodFn* fn = Registry::FindMethod(c->TypeName(), e.function);
            if (!fn) continue;
            heard = true;
            (*fn)(*c, e.stringParameter.empty() ? EventArg{} : EventArg{e.stringParameter});
        }
        if (!heard) log::Warn("animation event \"{}\" on \"{}\" has no receiver", e.function, object().name);
    };
    float d = s.duration;
    // Looping clips pass each event once per lap.
    long lapFrom = s.loop && d > 0 ? static_cast<long>(std::floor(from / d)) : 0;
    // With a 2 second loop, going from 1.5 to 4.5 covers laps 0 to 2. An event at 0.5 falls at
    // 0.5, 2.5 and 4.5, and the last two fire.
    long lapTo = s.loop && d > 0 ? static_cast<long>(std::floor(to / d)) : 0;
    // The limit of 1000 laps bounds the work when a long step meets a very short clip.
    for (long lap = lapFrom; lap <= lapTo && lap - lapFrom < 1000; ++lap)
        for (auto& e : s.events) {
            float at = e.time + lap * d;
            bool after = includeFrom ? at >= from : at > from;
            if (after && at <= to) {
                fire(e);
                if (!self || current_ < 0 || &states[current_] != &s) return;  // the handler moved the animator on
            }
        }
}

void Animator::Advance(float dt) {
    if (current_ < 0) return;
    const AnimatorState& s = states[current_];
    float from = time_;
    float to = time_ + dt * speed * s.speed;
    // A clip that doesn't loop stops at its end. Taking the larger of duration and `from` keeps a
    // state entered beyond its end from being pulled back.
    if (!s.loop) to = std::min(to, std::max(s.duration, from));
    bool includeFrom = fresh_;
    // The flag and the time are stored before events fire: a handler may call Play, and writing
    // them afterwards would undo what Enter set.
    fresh_ = false;
    time_ = to;
    int before = current_;
    FireEvents(s, from, to, includeFrom);
    // When a handler has switched states, the new state's transitions wait for the next update.
    if (current_ != before) return;
    for (auto* list : {&anyStateTransitions, &states[current_].transitions})
        for (auto& t : *list) {
            // Without this, an any-state transition whose conditions stay true would restart its
            // own target every frame.
            if (list == &anyStateTransitions && t.to == states[current_].name) continue;
            if (!Passes(t)) continue;
            auto it = std::find_if(states.begin(), states.end(), [&](auto& x) { return x.name == t.to; });
            if (it == states.end()) {
                log::Warn("Animator on \"{}\": no state \"{}\"", object().name, t.to);
                continue;
            }
            Enter(static_cast<int>(it - states.begin()), 0);
            // One transition per update, so a chain of states takes a frame for each step.
            return;
        }
}

void AnimatorSystem::Add(Animator& a) {
    // An animator listed twice would advance twice a frame.
    if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}

void AnimatorSystem::Remove(Animator& a) { std::erase(animators_, &a); }

void AnimatorSystem::BeforeLateFrame(World& w) {
    float dt = w.time().deltaTime;
    // Event handlers can enable, disable or destroy animators, so the walk uses a copy of
    // references and checks each again at its turn. One added meanwhile starts next frame.
    std::vector<Ref<Animator>> list(animators_.begin(), animators_.end());
    for (auto& r : list)
        if (Animator* a = r.get(); a && a->IsActiveAndEnabled()) a->Advance(dt);
}

}  // namespace eng
