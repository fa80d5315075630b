// Authored events: calls bound in a scene (a button's click, a piece's tap)
// to a target component and a method registered by name, with an optional
// argument.
#pragma once
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

// None, int, float, string or object.
using EventArg = std::variant<std::monostate, int, float, std::string, Ref<Object>>;

struct EventCall {
    Ref<Component> target;
    std::string method;
    EventArg arg;
};

struct AuthoredEvent {
    std::vector<EventCall> calls;

    // Calls each bound method in order; a missing target or method is logged and skipped.
    void Invoke() const;
    bool Empty() const { return calls.empty(); }
};

}  // namespace eng
