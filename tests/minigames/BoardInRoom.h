// A board placed in a one-view room: a tap on the opener at the centre
// enters it; the board gets its own camera (drawn above the room's).
#pragma once
#include <string>

#include "room/RoomFixture.h"
#include "switchlocks/LockFixture.h"

namespace qmhtest {

// `game` is the board component (given type `type` and id 101); its root object is named "Mini".
inline Stage* PlayBoardInRoom(RoomGame& g, const std::string& type, json game, json children) {
    json opener = json::array({Inter("Open", json::array({React("MiniGame", {{"targetMiniGame", 101}})}), json::array(), false)});
    json scene = RoomScene("Chapter1_Stage2", View(10, "A", true, Trigger(90, "Opener", 0, 0, opener)));
    children.push_back({{"id", 102},
                        {"name", "Cam"},
                        {"position", {0, 0, -10}},
                        {"components", {{{"type", "Camera"}, {"id", 103}, {"orthographicSize", 5}, {"depth", 10}},
                                        {{"type", "MiniGameCamera"}, {"gameCamera", 103}}}}});
    game["type"] = type;
    game["id"] = 101;
    game["OnExitButton"] = true;
    scene["objects"].push_back(Node(100, "Mini", json::array({game}), children));
    Stage* stage = g.Play(scene);
    g.TapWorld(0, 0);
    g.tw.Seconds(2);
    return stage;
}

}  // namespace qmhtest
