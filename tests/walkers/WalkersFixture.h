// Walking boards run alone: their pieces in JSON (on the helpers of the
// card boards' fixture), and a stick pushed from code (the knob's own
// state, as a finger would leave it).
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "cardgravity/CardGravityFixture.h"
#include "minigames/framework/UIController.h"

namespace qmhtest {

// A figure on the ground: a body, a round collider and its walker component.
inline json Figure(int id, const std::string& name, eng::Vec3 p, json walker) {
    return Obj(id, name, p, {Comp("Body3D"), Comp("SphereCollider3D", {{"radius", 0.3}}), walker, Comp("SpriteRenderer")});
}
// A trigger box on the ground carrying `marker`.
inline json Sensor(int id, const std::string& name, eng::Vec3 p, const std::string& marker, bool active = true) {
    json o = Obj(id, name, p, {Comp("BoxCollider3D", {{"isTrigger", true}, {"size", {1, 1, 1}}}), Comp(marker)});
    if (!active) o["active"] = false;
    return o;
}
// The stick, as an object of its own; the tests push it from code.
inline json Stick(int id) { return Obj(id, "Stick", {}, Comp("UIController", {{"id", id + 1}, {"IsJoyStick", true}})); }
// A canvas holding one text, for labels and timers.
inline json Label(int id, const std::string& name) {
    return Obj(id, name + "Canvas", {}, Comp("Canvas"),
               Obj(id + 1, name, {}, {Comp("RectTransform", {{"sizeDelta", {300, 60}}}), Comp("Text", {{"id", id + 2}})}));
}

// Holds the stick at (x, y) of its radius (a force of their length, at most 1); (0, 0) lets go.
inline void Push(UIController& s, float x, float y) {
    if (x == 0 && y == 0) {
        s.IsPressed = false;
        s.inputPos = {};
        return;
    }
    s.IsPressed = true;
    s.inputPos = eng::Vec2{x, y} * s.round;
}

}  // namespace qmhtest
