// Scene objects: a name, a tag, a layer, an active flag, a transform with
// ordered children, and components. Objects are owned by their parent, or
// by their scene when they are roots.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Scene;
class World;
struct Prefab;

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1, 1, 1};

    Object& object() const { return owner_; }
    Object* Parent() const;
    // Keeps the world placement when `worldPositionStays`, else keeps the local one.
    void SetParent(Object* parent, bool worldPositionStays = true);
    size_t ChildCount() const;
    Object* Child(size_t i) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A descendant by a "a/b/c" path of names; nullptr when absent.
    Object* Find(std::string_view path) const;

    Vec3 Position() const;
    void SetPosition(Vec3 p);
    Quat Rotation() const;
    void SetRotation(Quat q);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    Vec3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { localRotation = Quat::Euler(e); }
    Vec3 LossyScale() const;
    Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }
    Vec3 Up() const { return Rotation() * Vec3{0, 1, 0}; }
    Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 d) const { return Rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const { return Rotation().Inverse() * d; }
    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
    // Turns about the local axes by Euler degrees.
    void Rotate(Vec3 euler) { localRotation = localRotation * Quat::Euler(euler); }
    bool IsChildOf(const Object& ancestor) const;

private:
    Object& owner_;
};

class Object {
public:
    explicit Object(std::string name = "Object");
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // A per-run number given at creation, never reused; a copy gets its own.
    uint64_t InstanceId() const { return instanceId_; }
    Scene* GetScene() const;
    // Destroy has been called; the object goes away at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    template <class T, class... A> T* AddComponent(A&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first in child order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const Object& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const Object& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // Depth-first pre-order walk of this object and its descendants; `fn`
    // returns false to stop. Inactive subtrees are skipped unless asked for.
    template <class F> bool VisitTree(bool includeInactive, F&& fn) const {
        if (!includeInactive && !ActiveInHierarchy()) return true;
        if (!fn(*this)) return false;
        for (auto& c : children_)
            if (!c->VisitTree(includeInactive, fn)) return false;
        return true;
    }

    const std::shared_ptr<LifeToken>& LifeTokenPtr() const { return life_; }
    World& world() const;

private:
    friend class Transform;
    friend class World;
    friend class Scene;
    friend class SceneBuilder;
    friend class Component;
    friend Object* CreateObject(std::string, Object*);
    friend void DontDestroyOnLoad(Object*);
    friend Object* Instantiate(const Object&, Object*, bool);
    friend Object* Instantiate(const Prefab&, Object*);

    Transform transform_;
    uint64_t instanceId_;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool live_ = false;  // part of a running scene: hooks fire
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> life_;
};

// Creates an object at the root of the active scene, or under `parent`.
Object* CreateObject(std::string name, Object* parent = nullptr);
// Deferred to the end of the frame; safe to call on oneself inside one's own hook.
void Destroy(Object* o);
void Destroy(Component* c);
// A copy of `source` and its subtree, under `parent` (or at the root of the
// active scene). References inside the copied subtree point at the copies.
// The copy's creation and enable hooks run at once.
Object* Instantiate(const Object& source, Object* parent = nullptr, bool worldPositionStays = false);
Object* Instantiate(const Prefab& prefab, Object* parent = nullptr);
// Keeps a root object in the scene that is never unloaded.
void DontDestroyOnLoad(Object* o);

template <class T> T* Component::GetComponent() const { return object_->GetComponent<T>(); }

template <class T>
class RefAccessOf final : public RefAccess {
public:
    explicit RefAccessOf(Ref<T>& r) : r_(r) {}
    RefKind Kind() const override { return std::is_same_v<T, Object> ? RefKind::Object : RefKind::Component; }
    RefBase& Slot() override { return r_; }
    bool SetFromObject(Object* o) override {
        if constexpr (std::is_same_v<T, Object>) {
            r_ = Ref<Object>(o);
        } else {
            r_ = Ref<T>(o ? o->GetComponent<T>() : nullptr);
        }
        return r_.get() != nullptr;
    }
    bool SetFromComponent(Component* c) override {
        if constexpr (std::is_same_v<T, Object>) {
            r_ = Ref<Object>(c ? &c->object() : nullptr);
            return c != nullptr;
        } else {
            if (T* t = ComponentCast<T>(c)) {
                r_ = Ref<T>(t);
                return true;
            }
            return c ? SetFromObject(&c->object()) : false;
        }
    }

    std::function<bool(Object*, Component*)> Deferred() override {
        return [slot = &r_](Object* o, Component* c) {
            RefAccessOf<T> a(*slot);
            return c ? a.SetFromComponent(c) : a.SetFromObject(o);
        };
    }

private:
    Ref<T>& r_;
};

}  // namespace eng
