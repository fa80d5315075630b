// The core: the one object that lives for the whole run. It owns the six
// managers, reports when all are ready, and applies the device language on
// its first frame. GameEngine sets the frame rate; InitScene starts the game.
#pragma once
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/ManagerBase.h"

class StateManager;
class SoundManager;
class InputManager;
namespace Halv::Resource { class ResourceManager; }

class QMCore : public eng::Component {
    ENG_COMPONENT(QMCore)
public:
    static eng::Ref<QMCore> instance;
    // The saved-game routines' trail of short words ("SComplete ", "LFail2 ", "savePlay ");
    // nothing shows or saves it.
    static inline std::string errMsg;

    bool IsReady = false;
    float sceneFadeInTime = 0.5f;
    float sceneFadeOutTime = 0.5f;
    bool EnableAutoSave = false;

    void Fields(eng::FieldVisitor& v) override {
        v("sceneFadeInTime", sceneFadeInTime);
        v("sceneFadeOutTime", sceneFadeOutTime);
        v("EnableAutoSave", EnableAutoSave);
    }

    // The registered manager of type T, or null (logged once per type).
    template <class T> static T* Get() {
        QMCore* core = instance.get();
        if (core)
            for (auto& [type, m] : core->managers_)
                if (type == std::type_index(typeid(T))) return static_cast<T*>(m.get());
        LogMissing(T::kTypeName);
        return nullptr;
    }
    static StateManager* STATE();
    static SoundManager* SOUND();
    static InputManager* INPUT();
    static Halv::Resource::ResourceManager* RESOURCE();
    static bool IsCoreReady() { return instance && instance->IsReady; }

    // Registers T on a new child object named after the type; a type already registered is left alone.
    template <class T> T* AddManager(eng::Object* parent) {
        if (Registered<T>()) return Get<T>();
        eng::Object* o = eng::CreateObject(std::string(T::kTypeName), parent);
        T* m = o->AddComponent<T>();
        managers_.emplace_back(std::type_index(typeid(T)), eng::Ref<ManagerBase>(m));
        eng::log::Info("manager {} registered", T::kTypeName);
        return m;
    }
    // Registers the T on the active object called `name`, moved under `parent`.
    template <class T> T* AddManager(const std::string& name, eng::Object* parent) {
        if (Registered<T>()) return Get<T>();
        eng::Object* o = world().FindObject(name, eng::FindScope::LoadedScenes);
        T* m = o ? o->GetComponent<T>() : nullptr;
        if (!m) {
            eng::log::Error("manager object \"{}\" with {} is missing; nothing registered for it", name, T::kTypeName);
            return nullptr;
        }
        o->transform().SetParent(parent, true);
        managers_.emplace_back(std::type_index(typeid(T)), eng::Ref<ManagerBase>(m));
        eng::log::Info("manager {} registered", T::kTypeName);
        return m;
    }
    template <class T> bool Registered() const {
        for (auto& [type, m] : managers_)
            if (type == std::type_index(typeid(T))) return true;
        return false;
    }
    size_t ManagerCount() const { return managers_.size(); }

    void CoreInit();
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    static void LogMissing(std::string_view type);
    eng::Routine WaitForManagers();
    std::vector<std::pair<std::type_index, eng::Ref<ManagerBase>>> managers_;
};

// Sets the target frame rate.
class GameEngine : public eng::Component {
    ENG_COMPONENT(GameEngine)
public:
    int gameFramerate = 60;
    void Fields(eng::FieldVisitor& v) override { v("gameFramerate", gameFramerate); }
    void Init();
    void OnCreate() override { Init(); }
};

// The start scene's script: waits for the core, starts the services, loads the title.
class InitScene : public eng::Component {
    ENG_COMPONENT(InitScene)
public:
    std::string titleSceneName = "Title";
    void Fields(eng::FieldVisitor& v) override { v("titleSceneName", titleSceneName); }
    void OnFirstFrame() override { StartRoutine(Run()); }

private:
    eng::Routine Run();
};
