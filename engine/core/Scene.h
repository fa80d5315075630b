// Scenes: ordered root objects built from JSON files
// "assets/Scenes/<name>.scene.json", and the loader that swaps them.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/JsonDoc.h"
#include "engine/core/Object.h"

namespace eng {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    const std::vector<std::unique_ptr<Object>>& Roots() const { return roots_; }
    bool IsLoaded() const { return loaded_; }
    // The persistent scene that objects kept across loads live in.
    bool IsPersistent() const { return persistent_; }

private:
    friend class World;
    friend class Object;
    friend class Transform;
    friend class SceneBuilder;
    friend Object* CreateObject(std::string, Object*);
    friend void DontDestroyOnLoad(Object*);
    friend Object* Instantiate(const Object&, Object*, bool);
    friend Object* Instantiate(const Prefab&, Object*);
    std::string name_;
    std::vector<std::unique_ptr<Object>> roots_;
    bool loaded_ = false;
    bool persistent_ = false;
};

enum class LoadMode { Single, Additive };

// An asynchronous load: progress climbs to 0.9 and holds there until
// activation is allowed; the scene is swapped in at the end of that frame.
struct SceneLoad {
    std::string name;
    LoadMode mode = LoadMode::Single;
    float progress = 0;
    bool allowActivation = true;
    bool isDone = false;
    bool failed = false;
};

// Builds objects from authored JSON: the scene format and object templates.
//   {"objects": [{"id": 1, "name": "A", "tag": "T", "layer": 0, "active": true,
//                 "position": [x,y,z], "rotation": [ex,ey,ez], "scale": [1,1,1],
//                 "components": [{"type": "Name", "id": 2, "enabled": true, <fields>}],
//                 "children": [...]}]}
// A "template" key in an object spec instantiates "Resources/<path>.json".
class SceneBuilder {
public:
    explicit SceneBuilder(std::string context) : context_(std::move(context)) {}
    // Builds (without hooks) the objects of `spec`; appends roots to `out`.
    void BuildObjects(const JsonValue& objects, Object* parent, std::vector<std::unique_ptr<Object>>& out);
    // The same for one object spec.
    void BuildOne(const JsonValue& spec, Object* parent, std::vector<std::unique_ptr<Object>>& out);
    // Resolves references once every object exists.
    void ResolveReferences();
    // Extra ids for references that point outside what is being built.
    std::map<int, Object*> externalObjects;
    std::map<int, Component*> externalComponents;

private:
    std::unique_ptr<Object> BuildObject(const JsonValue& spec, Object* parent, int depth);
    friend class SceneJsonReader;
    std::string context_;
    std::map<int, Object*> objects_;
    std::map<int, Component*> components_;
    struct PendingRef {
        std::shared_ptr<LifeToken> holder;  // the component holding the field
        std::function<bool(Object*, Component*)> assign;
        int id;
        std::string where;
    };
    std::vector<PendingRef> pending_;
    struct PendingEvent {
        std::shared_ptr<LifeToken> holder;
        EventCall* call;
        int targetId;
        int argObjectId;
        std::string where;
    };
    std::vector<PendingEvent> pendingEvents_;
};

}  // namespace eng
