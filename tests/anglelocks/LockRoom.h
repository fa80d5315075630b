// An angle lock inside a room: the opener at the origin enters it, the core
// and the HUD are live.
#pragma once
#include <string>

#include "room/RoomFixture.h"

namespace qmhtest {

// `game` is the lock component (given id 501) on the root object `name` (id 500);
// a mini-game camera joins `children`.
inline json LockRoomScene(const std::string& name, json game, json children) {
    json opener = json::array({Inter("Open", json::array({React("MiniGame", {{"targetMiniGame", 501}})}), json::array(), false)});
    json scene = RoomScene("Chapter1_Stage2", View(10, "A", true, Trigger(100, "Opener", 0, 0, opener)));
    game["id"] = 501;
    children.push_back({{"id", 502}, {"name", "Cam"}, {"components", {{{"type", "MiniGameCamera"}}}}});
    scene["objects"].push_back({{"id", 500}, {"name", name}, {"components", {game}}, {"children", children}});
    return scene;
}

}  // namespace qmhtest
