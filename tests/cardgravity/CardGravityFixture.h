// Boards of the card, key, gravity and sliding-block games run alone: JSON
// helpers for their pieces, and entering a board as the stage would.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "minigames/BoardFixture.h"
#include "minigames/framework/MiniGame.h"

namespace qmhtest {

inline json Comp(const std::string& type, json fields = json::object()) {
    fields["type"] = type;
    return fields;
}
// A single braced component or child reads as an object, not a list of one: both are taken.
inline json List(json j) { return j.is_object() ? json::array({j}) : j; }
inline json Obj(int id, const std::string& name, eng::Vec3 p, json comps, json children = json::array()) {
    children = List(children);
    json o{{"id", id}, {"name", name}, {"position", {p.x, p.y, p.z}}, {"components", List(comps)}};
    if (!children.empty()) o["children"] = children;
    return o;
}

// The board hides itself in its first frame; this shows it with its HUD settings.
inline void Enter(Board& b, MiniGame& g) {
    b.tw.Frames(1);
    g.ManualSetting();
    g.object().SetActive(true);
    b.tw.Frames(1);
}

}  // namespace qmhtest
