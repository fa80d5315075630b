/*
 * Keeps a component's enabled state in step with its hooks and runs its timed work through the
 * scheduler of its object's world. Invoke wraps a call by name in a routine, so a delayed call is
 * owned and stopped like any other, while invokes_ ties method names to handles. Most calls here
 * go through object_, so the component must be on an object first.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace eng {

std::uint32_t detail::TypeSlotOf(const std::type_info& t) {
    static std::unordered_map<std::type_index, std::uint32_t> slots;
    // The size is read before the insertion, so new types get 0, 1, 2 and so on; a known type
    // keeps its number.
    auto [it, fresh] = slots.try_emplace(std::type_index(t), static_cast<std::uint32_t>(slots.size()));
    return it->second;
}

Component::Component() : life_(std::make_shared<LifeToken>()) { life_->component = this; }

Component::~Component() {
    // Others may still share the token, so its pointers are cleared to show that the component is
    // gone.
    life_->component = nullptr;
    life_->object = nullptr;
}

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && object_ && object_->ActiveInHierarchy(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already stored, so a change made before creation is kept without firing hooks.
    if (!object_ || !object_->live_ || !created_ || destroying_) return;
    if (on && object_->ActiveInHierarchy() && !enabledState_) {
        // Set before the hook, so a SetEnabled(false) inside OnEnable finds the state on and runs
        // OnDisable.
        enabledState_ = true;
        OnEnable();
        object_->world().NoteShown(*this);
    } else if (!on && enabledState_) {
        enabledState_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine r) { return world().scheduler().Start(*this, std::move(r)); }

void Component::StopRoutine(const RoutineHandle& h) {
    if (h.task() && h.task()->owner == this) world().scheduler().Stop(*h.task());
    else if (h.task()) log::Warn("StopRoutine on \"{}\": the routine belongs to another component", object_->name);
}

void Component::StopAllRoutines() { world().scheduler().StopAllOf(*this); }

namespace {
// Takes the name by value: the coroutine keeps its own copy across the wait, when the caller's
// view may be gone.
Routine InvokeAfter(Component& self, std::string method, float seconds) {
    co_await Seconds(seconds);
    if (!Registry::Call(self, method)) log::Warn("Invoke: no method \"{}\" on {}", method, self.TypeName());
}
}  // namespace

void Component::Invoke(std::string_view method, float seconds) {
    std::erase_if(invokes_, [](auto& p) { return !p.handle.Running(); });
    RoutineHandle h = StartRoutine(InvokeAfter(*this, std::string(method), seconds));
    if (h.Running()) invokes_.push_back({std::string(method), h});
}

void Component::CancelInvoke(std::string_view method) {
    // Walks a copy, so the loop stays valid should stopping a routine alter invokes_.
    auto list = invokes_;
    for (auto& p : list)
        if (method.empty() || p.method == method) StopRoutine(p.handle);
    std::erase_if(invokes_, [](auto& p) { return !p.handle.Running(); });
}

bool Component::IsInvoking(std::string_view method) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](auto& p) { return p.handle.Running() && (method.empty() || p.method == method); });
}

}  // namespace eng
