// The base of every component: its object, an enabled flag, the lifecycle
// hooks the world calls (order in World.cpp), authored fields, and the
// timed routines it owns.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "engine/core/Hooks.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// Names a component type; pair it with ENG_REGISTER_COMPONENT in the .cpp.
#define ENG_COMPONENT(Type)                                             \
public:                                                                 \
    static constexpr std::string_view kTypeName = #Type;                \
    std::string_view TypeName() const override { return kTypeName; }   \
                                                                        \
private:

namespace eng {

class Object;
class Transform;
class World;
namespace detail { class Scheduler; struct Task; }

class Component {
public:
    static constexpr std::string_view kTypeName = "Component";
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual std::string_view TypeName() const { return kTypeName; }
    // Authored fields, in declared order.
    virtual void Fields(FieldVisitor&) {}

    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }
    template <class T> T* GetComponent() const;

    // Starts `r` owned by this component; it runs at once up to its first
    // wait. On an inactive object it only logs and returns an empty handle.
    RoutineHandle StartRoutine(Routine r);
    void StopRoutine(const RoutineHandle& h);
    void StopAllRoutines();
    // Calls the method registered under `method` after `seconds` of scaled time.
    void Invoke(std::string_view method, float seconds);
    void CancelInvoke(std::string_view method = {});
    bool IsInvoking(std::string_view method = {}) const;

    const std::shared_ptr<LifeToken>& LifeTokenPtr() const { return life_; }

    // Hooks.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnContactEnter2D(const Contact2D&) {}
    virtual void OnContactStay2D(const Contact2D&) {}
    virtual void OnContactExit2D(const Contact2D&) {}
    virtual void OnContactEnter3D(const Contact3D&) {}
    virtual void OnContactStay3D(const Contact3D&) {}
    virtual void OnContactExit3D(const Contact3D&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

private:
    friend class Object;
    friend class World;
    friend class SceneBuilder;
    friend class detail::Scheduler;

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;     // OnCreate has run
    bool enabledState_ = false;  // OnEnable has run without a matching OnDisable
    bool started_ = false;     // OnFirstFrame has run
    bool destroying_ = false;
    bool registered_ = false;  // in the world's component list
    size_t slot_ = 0;          // index in the world's component list
    std::vector<std::shared_ptr<detail::Task>> routines_;
    struct PendingInvoke { std::string method; RoutineHandle handle; };
    std::vector<PendingInvoke> invokes_;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace eng

// Component::GetComponent is defined in Object.h, where Object is complete.
