// A mini-game board run alone: an orthographic camera at z -10 (size 5, so
// 72 pixels a unit on the 1280 x 720 test screen, the origin at its centre)
// with a MiniGameCamera, pieces built from JSON, touch helpers in world units,
// and a recorder whose "Hit" method writes its argument to the trace.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "harness/TestWorld.h"
#include "minigames/framework/MiniGameCamera.h"

namespace qmhtest {

using nlohmann::json;

class HitRecorder : public eng::Component {
    ENG_COMPONENT(HitRecorder)
public:
    void Hit(std::string what) { Trace().push_back(std::move(what)); }
};

inline json Call(const std::string& what) { return json::array({{{"target", 9}, {"method", "Hit"}, {"arg", what}}}); }

// A touchable box; `extra` components go after its collider.
inline json Piece(int id, const std::string& name, float x, float y, json extra = json::array()) {
    json comps = json::array({{{"type", "BoxCollider3D"}, {"size", {1, 1, 1}}}});
    for (auto& c : extra) comps.push_back(c);
    return {{"id", id}, {"name", name}, {"position", {x, y, 0}}, {"components", comps}};
}
// A click target whose four events write "<name> press|over|release|click".
inline json Clicks(const std::string& name, json extra = json::object()) {
    json c{{"type", "ClickObject"},
           {"pressEvent", Call(name + " press")},
           {"overEvent", Call(name + " over")},
           {"releaseEvent", Call(name + " release")},
           {"clickEvent", Call(name + " click")}};
    c.update(extra);
    return c;
}

struct Board {
    TestWorld tw;
    explicit Board(json pieces, json camera = json::object()) {
        json cam{{"type", "MiniGameCamera"}, {"id", 2}, {"gameCamera", 3}};
        cam.update(camera);
        json objects = json::array({{{"id", 1},
                                     {"name", "Cam"},
                                     {"position", {0, 0, -10}},
                                     {"components", {{{"type", "Camera"}, {"id", 3}, {"orthographicSize", 5}}, cam}}},
                                    {{"id", 8}, {"name", "Log"}, {"components", {{{"type", "HitRecorder"}, {"id", 9}}}}}});
        for (auto& p : pieces) objects.push_back(p);
        tw.Load("Board", json{{"objects", objects}}.dump());
        tw.Frames(1);
    }
    static eng::Vec2 Screen(float x, float y) { return {640 + 72 * x, 360 + 72 * y}; }
    eng::Input& in() { return tw.world().input(); }
    void Down(float x, float y) { in().QueueTouchDown(0, Screen(x, y)), tw.Frames(1); }
    void MoveTo(float x, float y) { in().QueueTouchMove(0, Screen(x, y)), tw.Frames(1); }
    void MovePx(eng::Vec2 px) { in().QueueTouchMove(0, px), tw.Frames(1); }
    void Up(float x, float y) { in().QueueTouchUp(0, Screen(x, y)), tw.Frames(1); }
    void Cancel() { in().QueueTouchCancel(0), tw.Frames(1); }
    void Drag(float x0, float y0, float x1, float y1) { Down(x0, y0), MoveTo(x1, y1), Up(x1, y1); }
    MiniGameCamera& cam() { return *tw.Find("Cam")->GetComponent<MiniGameCamera>(); }
    eng::Vec3 Pos(const std::string& name) { return tw.Find(name)->transform().Position(); }
    template <class T> T& Get(const std::string& name) { return *tw.Find(name)->GetComponent<T>(); }
};

}  // namespace qmhtest
