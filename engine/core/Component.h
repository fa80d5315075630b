// The base of every component: its object, an enabled flag, the lifecycle
// hooks the world calls (order in World.cpp), authored fields, and the
// timed routines it owns.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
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
    bool parked_ = false;      // hidden before its first frame: kept aside until shown
    size_t slot_ = 0;          // index in the world's component list
    std::uint32_t typeSlot_ = UINT32_MAX;  // its dynamic type's number, once on an object
    template <class T> friend T* ComponentCast(Component* c);
    std::vector<std::shared_ptr<detail::Task>> routines_;
    struct PendingInvoke { std::string method; RoutineHandle handle; };
    std::vector<PendingInvoke> invokes_;
    std::shared_ptr<LifeToken> life_;
};

namespace detail {
// A dense number per dynamic component type, handed out on first sight.
std::uint32_t TypeSlotOf(const std::type_info& t);
inline constexpr std::ptrdiff_t kCastUnknown = PTRDIFF_MIN, kCastNone = PTRDIFF_MAX;
// For the asked type T: per type slot, the offset from the Component base
// to T, or kCastNone. No component type inherits virtually, so the offset
// is fixed per dynamic type and one cast fills the entry.
template <class T> std::vector<std::ptrdiff_t>& CastTable() {
    static std::vector<std::ptrdiff_t> table;
    return table;
}
}  // namespace detail

// dynamic_cast<T*>(c) for a component on an object, answered from a table
// after the first cast per (dynamic type, T): look-ups by type run every frame.
template <class T> T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        const std::uint32_t slot = c->typeSlot_;
        if (slot == UINT32_MAX) return dynamic_cast<T*>(c);
        auto& table = detail::CastTable<T>();
        if (slot >= table.size()) table.resize(slot + 1, detail::kCastUnknown);
        std::ptrdiff_t& off = table[slot];
        if (off == detail::kCastUnknown) {
            T* t = dynamic_cast<T*>(c);
            off = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : detail::kCastNone;
            return t;
        }
        return off == detail::kCastNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + off);
    }
}

}  // namespace eng

// Component::GetComponent is defined in Object.h, where Object is complete.
