/*
 * Implements the object tree: placement, reparenting, activation, component attachment and
 * destruction requests. Each object is owned by a unique_ptr in its parent's child list or, for a
 * root, in a scene's root list, so moving one means taking that pointer out of one list and
 * putting it in another. World values are computed by walking up the parents on each call, with
 * nothing cached. Changes to live objects are passed on to the current World, after the links have
 * been updated.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace eng {

// ---- Transform -------------------------------------------------------------

Object* Transform::Parent() const { return owner_.parent_; }

size_t Transform::ChildCount() const { return owner_.children_.size(); }

Object* Transform::Child(size_t i) const { return i < owner_.children_.size() ? owner_.children_[i].get() : nullptr; }


int Transform::SiblingIndex() const {
    // An object with neither parent nor scene falls back to its own child list, which can't
    // contain it, so the result is 0.
    auto& list = owner_.parent_ ? owner_.parent_->children_ : owner_.GetScene() ? owner_.GetScene()->roots_ : owner_.children_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &owner_) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    Scene* scene = owner_.GetScene();
    if (!owner_.parent_ && !scene) return;
    auto& list = owner_.parent_ ? owner_.parent_->children_ : scene->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &owner_; });
    if (it == list.end()) return;
    // Ownership has to leave the list before the erase, or erasing the entry would delete this
    // object.
    auto self = std::move(*it);
    list.erase(it);
    // The index counts positions after removal: moving A to 1 in [A, B, C] inserts into [B, C] and
    // gives [B, A, C]. Values out of range go to the nearest end.
    size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

// Relies on the clamp in SetSiblingIndex to turn a huge index into the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// An empty path returns this object. Each step takes the first child with a matching name and
// never backtracks, so a same-named later sibling is not searched.
Object* Transform::Find(std::string_view path) const {
    const Object* cur = &owner_;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == part) { next = c.get(); break; }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(cur);
}

Vec3 Transform::TransformPoint(Vec3 p) const {
    // Scale, then rotation, then translation; the result is in the parent's space and climbs on to
    // the root.
    Vec3 q = localRotation * Vec3::Scale(localScale, p) + localPosition;
    return owner_.parent_ ? owner_.parent_->transform_.TransformPoint(q) : q;
}

Vec3 Transform::InverseTransformPoint(Vec3 w) const {
    // Undoes TransformPoint in reverse: the ancestors' transforms come off first, then this one's
    // translation, rotation and scale.
    Vec3 q = owner_.parent_ ? owner_.parent_->transform_.InverseTransformPoint(w) : w;
    Vec3 r = localRotation.Inverse() * (q - localPosition);
    // A zero scale flattened that axis and can't be undone, so the coordinate becomes 0 instead of
    // infinity.
    auto inv = [](float s) { return s != 0 ? 1.0f / s : 0.0f; };
    return {r.x * inv(localScale.x), r.y * inv(localScale.y), r.z * inv(localScale.z)};
}

Vec3 Transform::Position() const {
    // localPosition is already in the parent's space, so this object's own rotation and scale play
    // no part.
    return owner_.parent_ ? owner_.parent_->transform_.TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 p) {
    localPosition = owner_.parent_ ? owner_.parent_->transform_.InverseTransformPoint(p) : p;
}

Quat Transform::Rotation() const {
    return owner_.parent_ ? owner_.parent_->transform_.Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat q) {
    localRotation = owner_.parent_ ? (owner_.parent_->transform_.Rotation().Inverse() * q).Normalized() : q;
}

// Multiplies scales per axis and ignores rotation, so it is only approximate when a rotated object
// sits under an unevenly scaled parent.
Vec3 Transform::LossyScale() const {
    return owner_.parent_ ? Vec3::Scale(owner_.parent_->transform_.LossyScale(), localScale) : localScale;
}

bool Transform::IsChildOf(const Object& ancestor) const {
    // Starts at the object itself, which therefore counts as its own child. SetParent depends on
    // this to refuse an object as its own parent.
    for (const Object* o = &owner_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void Transform::SetParent(Object* parent, bool worldPositionStays) {
    Object& self = owner_;
    if (parent == self.parent_) return;
    if (parent && parent->transform_.IsChildOf(self)) {
        log::Warn("SetParent: \"{}\" cannot become a child of its own descendant", self.name);
        return;
    }
    // Taken before the links change, because these values are all computed through the current
    // parent.
    Vec3 pos = Position();
    Quat rot = Rotation();
    Vec3 scale = LossyScale();
    bool wasActive = self.ActiveInHierarchy();
    Scene* scene = self.GetScene();

    std::unique_ptr<Object> holder;
    auto& from = self.parent_ ? self.parent_->children_ : scene ? scene->roots_ : self.children_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &self; });
    if (it == from.end()) {
        log::Error("SetParent: \"{}\" is not where it should be", self.name);
        return;
    }
    holder = std::move(*it);
    from.erase(it);

    self.parent_ = parent;
    if (parent) {
        // Only roots store a scene; GetScene finds it by climbing, so a child must not keep its
        // old one.
        self.scene_ = nullptr;
        parent->children_.push_back(std::move(holder));
    } else {
        Scene* target = scene ? scene : World::Current().ActiveScene();
        self.scene_ = target;
        target->roots_.push_back(std::move(holder));
    }
    if (worldPositionStays) {
        // Runs after relinking, so the saved world values are converted into the new parent's
        // space.
        SetPosition(pos);
        SetRotation(rot);
        Vec3 ps = parent ? parent->transform_.LossyScale() : Vec3::One();
        // World scale 2 under a parent scale of 4 gives local 0.5. A zero parent scale keeps the
        // world value to avoid dividing by zero.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }
    // Comes last so that activation code sees the final parent and placement, and runs only if the
    // effective state changed, as when moving under an inactive parent.
    if (self.live_) {
        bool nowActive = self.ActiveInHierarchy();
        if (nowActive && !wasActive) self.world().ActivateTree(self);
        else if (!nowActive && wasActive) self.world().DeactivateTree(self);
    }
}

// ---- Object ----------------------------------------------------------------

namespace {
// Atomic, so objects created on different threads still get distinct numbers.
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object(std::string n)
    : name(std::move(n)), transform_(*this), instanceId_(nextInstanceId++), life_(std::make_shared<LifeToken>()) {
    life_->object = this;
}

Object::~Object() {
    // Cleared first, so anyone holding the shared token already reads null while the children and
    // components are torn down.
    life_->object = nullptr;
    children_.clear();
    components_.clear();
}

World& Object::world() const { return World::Current(); }

bool Object::ActiveInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

Scene* Object::GetScene() const {
    const Object* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    // Objects that aren't live, or are being destroyed, only record the flag.
    if (!live_ || destroying_) return;
    // Compares effective states, not flags: switching on a child of an inactive parent changes the
    // flag but activates nothing.
    bool now = ActiveInHierarchy();
    if (now && !was) world().ActivateTree(*this);
    else if (!now && was) world().DeactivateTree(*this);
}

Component* Object::AddComponent(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    Component* raw = c.get();
    raw->object_ = this;
    raw->life_->object = this;
    // Dereferencing gives typeid the component's actual class, not the Component base.
    raw->typeSlot_ = detail::TypeSlotOf(typeid(*raw));
    components_.push_back(std::move(c));
    // Called after the owner, token and type slot are set and the component is in the list, so the
    // World gets a fully attached component.
    if (live_) world().OnComponentAdded(*raw);
    return raw;
}

// ---- free functions ----------------------------------------------------------

Object* CreateObject(std::string name, Object* parent) {
    World& w = World::Current();
    auto o = std::make_unique<Object>(std::move(name));
    Object* raw = o.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(o));
    } else {
        Scene* s = w.ActiveScene();
        raw->scene_ = s;
        s->roots_.push_back(std::move(o));
    }
    // Done after linking, so the object already has its parent or scene when it goes live.
    w.MakeLive(*raw);
    return raw;
}

void Destroy(Object* o) {
    // Null and repeated calls are ignored, so an object already marked as destroying is not queued
    // again.
    if (o && !o->IsDestroying()) World::Current().QueueDestroy(*o);
}

void Destroy(Component* c) {
    if (c && !c->IsDestroying()) World::Current().QueueDestroy(*c);
}

void DontDestroyOnLoad(Object* o) {
    if (!o) return;
    if (o->transform().Parent()) {
        log::Warn("DontDestroyOnLoad only keeps root objects; \"{}\" has a parent", o->name);
        return;
    }
    World& w = World::Current();
    Scene* from = o->GetScene();
    Scene& to = w.PersistentScene();
    if (!from || from == &to) return;
    auto& roots = from->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == o; });
    if (it == roots.end()) return;
    auto holder = std::move(*it);
    roots.erase(it);
    // Changing the root's scene moves the whole subtree, since descendants look their scene up
    // through it.
    o->scene_ = &to;
    to.roots_.push_back(std::move(holder));
}

}  // namespace eng
