// The world: scenes, clocks, input, the routine scheduler and the frame.
// One world exists at a time; game code reaches it through eng::World::Current().
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace eng {

class Assets;
class Settings;
class Platform;
namespace detail { class Scheduler; }

// Engine modules (physics, tweens, UI, rendering) hook into the frame
// through systems; each phase hook is optional.
class System {
public:
    virtual ~System() = default;
    virtual void AfterPhysicsStep(World&) {}   // after components' OnPhysicsStep
    virtual void AfterRoutines(World&) {}      // tweens advance here
    virtual void BeforeLateFrame(World&) {}
    virtual void Render(World&) {}
    virtual void OnObjectDestroyed(Object&) {}
    virtual void OnSceneUnloaded(Scene&) {}
};

enum class FindScope { ActiveScene, LoadedScenes };

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Assets& assets() { return *assets_; }
    Settings& settings() { return *settings_; }
    Platform& platform() { return *platform_; }
    detail::Scheduler& scheduler() { return *scheduler_; }

    // One frame of `dt` unscaled seconds.
    void Frame(float dt);
    void StepFrames(int n, float dt = 1.0f / 60);
    // Frames of 1/60 s until `seconds` have passed.
    void StepSeconds(double seconds, float dt = 1.0f / 60);
    bool QuitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    // Scenes.
    // Replaces (Single) or adds (Additive) at the end of the current frame.
    void LoadScene(const std::string& name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name, LoadMode mode = LoadMode::Single);
    void UnloadScene(const std::string& name);
    // Builds a scene from JSON at once (tests, and scenes run alone).
    Scene* LoadSceneNow(const std::string& name, const nlohmann::json& spec, LoadMode mode = LoadMode::Single);
    Scene* LoadSceneNow(const std::string& name, const JsonValue& spec, LoadMode mode = LoadMode::Single);
    // Inline scene sources consulted before the assets folder.
    void RegisterSceneSource(const std::string& name, nlohmann::json spec);
    bool SceneExists(const std::string& name) const;
    Scene* ActiveScene() const { return active_; }
    void SetActiveScene(Scene* s);
    Scene* FindScene(const std::string& name) const;
    // Loaded scenes in load order, the persistent scene last.
    std::vector<Scene*> Scenes() const;
    Scene& PersistentScene() { return *persistent_; }

    // Finding, in one fixed order: roots in scene order, then depth-first.
    Object* FindObject(std::string_view name, FindScope scope = FindScope::ActiveScene, bool includeInactive = false) const;
    Object* FindWithTag(std::string_view tag, FindScope scope = FindScope::ActiveScene) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag, FindScope scope = FindScope::ActiveScene) const;
    template <class T> T* FindComponent(FindScope scope = FindScope::ActiveScene, bool includeInactive = false) const {
        T* found = nullptr;
        Walk(scope, includeInactive, [&](const Object& o) { found = o.GetComponent<T>(); return !found; });
        return found;
    }
    template <class T> std::vector<T*> FindComponents(FindScope scope = FindScope::ActiveScene, bool includeInactive = false) const {
        std::vector<T*> out;
        Walk(scope, includeInactive, [&](const Object& o) { for (T* t : o.GetComponents<T>()) out.push_back(t); return true; });
        return out;
    }
    // Depth-first walk in the finding order; `fn` returns false to stop.
    void Walk(FindScope scope, bool includeInactive, const std::function<bool(const Object&)>& fn) const;

    // Systems.
    template <class T> T& GetSystem() {
        auto it = systems_.find(std::type_index(typeid(T)));
        if (it == systems_.end()) {
            auto s = std::make_unique<T>();
            T& ref = *s;
            systemOrder_.push_back(s.get());
            systems_.emplace(std::type_index(typeid(T)), std::move(s));
            return ref;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T> T* FindSystem() {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // All component hooks go through here so the order lives in one place.
    void ForEachLiveComponent(const std::function<void(Component&)>& fn);

    // Object lifecycle (used by Object, Component and the free functions).
    void ActivateTree(Object& o);
    void DeactivateTree(Object& o);
    void OnComponentAdded(Component& c);
    void QueueDestroy(Object& o);
    void QueueDestroy(Component& c);
    void MakeLive(Object& o);
    // OnEnable has just run for `c`: a parked component may start next frame.
    void NoteShown(const Component& c) {
        if (c.parked_) ++shownParked_;
    }

private:
    struct Pending;
    void Register(Component& c);
    void RunFirstFrames();
    void RunDestroys();
    void RunSceneSwaps();
    void DestroyNow(Object& o);
    void DestroyComponentNow(Component& c);
    void UnloadNow(Scene& s);
    void ActivateScene(Scene& s);
    bool BuildScene(const std::string& name, LoadMode mode);
    std::unique_ptr<Scene> MakeScene(const std::string& name, const JsonValue& spec);
    const JsonValue* SceneSpec(const std::string& name, JsonDoc& storage) const;

    Time time_;
    Input input_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<detail::Scheduler> scheduler_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<Component*> components_;  // creation order; null where destroyed
    size_t deadComponents_ = 0;
    std::vector<Ref<Component>> pendingFirstFrame_;
    // Components hidden before their first frame, in queue order, and how
    // many of them were shown since the last pass.
    std::vector<Ref<Component>> parked_;
    size_t shownParked_ = 0;
    std::vector<Ref<Object>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    std::vector<std::pair<std::string, LoadMode>> swaps_;
    std::vector<std::string> unloads_;
    std::unordered_map<std::string, JsonDoc> sceneSources_;
    std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
    std::vector<System*> systemOrder_;
    bool quit_ = false;
    bool inEndOfFrame_ = false;
    World* previous_ = nullptr;
    friend class Object;
};

}  // namespace eng
