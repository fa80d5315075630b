// A booted game with the HUD, and small rooms built from JSON: a stage with
// views, trigger objects with box colliders and a fixed orthographic camera.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "core/CoreFixture.h"
#include "core/InputManager.h"
#include "core/ResourceManager.h"
#include "room/Stage.h"
#include "room/TriggerManager.h"
#include "ui/GameUI.h"
#include "ui/GlobalUI.h"

namespace qmhtest {

using nlohmann::json;

inline json React(const std::string& type, json extra = json::object()) {
    json r{{"reactionType", type}};
    r.update(extra);
    return r;
}
inline json Cond(const std::string& type, json extra = json::object()) {
    json c{{"conditionType", type}};
    c.update(extra);
    return c;
}
inline json Inter(const std::string& key, json reactions, json conditions = json::array(), bool disposable = true) {
    return {{"key", key}, {"IsDisposable", disposable}, {"ConditionList", conditions}, {"ReactionList", reactions}};
}
// A tappable box at (x, y) in the room's plane; the trigger component gets id `id` + 1.
inline json Trigger(int id, const std::string& name, float x, float y, json interactions, bool active = true) {
    return {{"id", id},
            {"name", name},
            {"active", active},
            {"position", {x, y, 0}},
            {"components",
             {{{"type", "TriggerObject"}, {"id", id + 1}, {"key", name}, {"InteractionList", interactions}},
              {{"type", "BoxCollider3D"}, {"size", {1, 1, 1}}}}}};
}
// A view with a fixed orthographic camera (size 5 at z -10) and its objects.
inline json View(int id, const std::string& key, bool first, json children, json interactions = json::array(),
                 bool exitButton = false) {
    if (!children.is_array()) children = json::array({children});  // a braced single object
    json pivot{{"id", id + 10},
               {"name", key + "Pivot"},
               {"components", {{{"type", "StageCamera"}, {"cameraType", "Fixed"}, {"gameCamera", id + 12}}}},
               {"children",
                {{{"id", id + 11},
                  {"name", key + "Camera"},
                  {"position", {0, 0, -10}},
                  {"components", {{{"type", "Camera"}, {"id", id + 12}, {"orthographicSize", 5}}}}}}}};
    children.push_back(pivot);
    return {{"id", id},
            {"name", key},
            {"components",
             {{{"type", "StageScene"},
               {"id", id + 1},
               {"key", key},
               {"IsFirst", first},
               {"OnExitButton", exitButton},
               {"InteractionList", interactions},
               {"sceneCamera", id + 12},
               {"objCameraPivot", id + 10}}}},
            {"children", children}};
}
inline json RoomScene(const std::string& stageKey, json views) {
    if (!views.is_array()) views = json::array({views});
    json ids = json::array();
    for (auto& v : views) ids.push_back(v["id"].get<int>() + 1);
    json objects = views;
    objects.push_back({{"id", 1}, {"name", "Stage"}, {"components", {{{"type", "Stage"}, {"key", stageKey}, {"sceneList", ids}}}}});
    return {{"objects", objects}};
}

struct RoomGame : Booted {
    // A fresh start, as the stage selection's "new" leaves it.
    RoomGame() {
        ToTitle();
        state().SetStageUnLoad();
    }
    // Builds the room and runs its first frame (the stage's start).
    Stage* Play(const json& scene) {
        tw.Load("TestRoom", scene.dump());
        tw.Frames(1);
        return stage();
    }
    Stage* stage() { return tw.world().FindComponent<Stage>(eng::FindScope::ActiveScene, true); }
    TriggerManager& tm() { return *QMCore::Get<TriggerManager>(); }
    GameInput& input() { return *QMCore::INPUT()->input(); }
    GameUI& hud() { return *GameUI::instance; }
    void AddItem(const std::string& key) {
        InvenItem item;
        item.key = key;
        item.names = {{"English", key + " name"}};
        item.descriptions = {{"English", key + " text"}};
        QMCore::RESOURCE()->localData.itemText[key] = item;
    }
    // Screen pixels of a world point for the fixed test camera at 1280x720 (bottom-left origin).
    static eng::Vec2 Screen(float x, float y) { return {640 + x * 72, 360 + y * 72}; }
    void TapWorld(float x, float y) {
        eng::Vec2 p = Screen(x, y);
        tw.Tap(p.x, p.y);
    }
    std::vector<std::string> Saved() { return state().GetSavedStageData().clearedInteraction; }
    TriggerObject* Obj(const std::string& name) {
        eng::Object* o = tw.Find(name);
        return o ? o->GetComponent<TriggerObject>() : nullptr;
    }
};

}  // namespace qmhtest
