// The order of everything the world calls, in one place.
//
// Lifecycle of a component:
//  - OnCreate runs once, when its object is first active in a live scene:
//    at once for a component added to an active object (inside AddComponent),
//    on first activation for an inactive one. A scene load builds every
//    object first, resolves references, then runs OnCreate and OnEnable
//    object by object in scene order (roots in order, then depth-first), so
//    in OnCreate every object of the scene can be found but may not be set up.
//  - OnEnable follows OnCreate, and runs again whenever the component is
//    enabled and its object active; OnDisable mirrors it.
//  - OnFirstFrame runs in the first frame after creation, before the first
//    OnFrame; OnPhysicsStep never runs before it.
//  - Deactivating an object (or an ancestor) ends every routine its
//    components own, then calls OnDisable; showing it again revives none.
//  - Destroy is deferred to the end of the frame: OnDisable (if enabled),
//    OnDestroy, then the handles read empty.
//
// One frame:
//   1. clocks advance; input is sampled
//   2. as many physics steps as the fixed clock owes: OnPhysicsStep, the
//      physics systems (contacts), then routines waiting for a step
//   3. OnFirstFrame for components created since the last frame
//   4. OnFrame
//   5. routines resume (Routine.cpp has the rules)
//   6. systems' AfterRoutines (tweens)
//   7. OnLateFrame
//   8. end-of-frame waits
//   9. deferred destroys, then scene swaps (single loads replace the scenes
//      here; the new scene's OnCreate runs now, its OnFirstFrame next frame)
//  10. render
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Settings.h"

namespace eng {

namespace {
World* gCurrent = nullptr;
}

World::World()
    : assets_(std::make_unique<Assets>()),
      settings_(std::make_unique<Settings>()),
      platform_(std::make_unique<Platform>()),
      scheduler_(std::make_unique<detail::Scheduler>()),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    previous_ = gCurrent;
    gCurrent = this;
    persistent_->persistent_ = true;
    persistent_->loaded_ = true;
    // An empty untitled scene, so objects can be created before any load.
    auto s = std::make_unique<Scene>("Untitled");
    s->loaded_ = true;
    active_ = s.get();
    scenes_.push_back(std::move(s));
}

World::~World() {
    for (auto& s : scenes_) UnloadNow(*s);
    UnloadNow(*persistent_);
    systems_.clear();
    gCurrent = previous_;
}

World& World::Current() {
    if (!gCurrent) {
        log::Error("no world exists");
        std::abort();
    }
    return *gCurrent;
}

World* World::TryCurrent() { return gCurrent; }

// ---- lifecycle -----------------------------------------------------------------

void World::MakeLive(Object& o) {
    o.VisitTree(true, [&](const Object& x) {
        const_cast<Object&>(x).live_ = true;
        for (auto& c : x.components_) Register(*c);
        return true;
    });
    if (o.ActiveInHierarchy()) ActivateTree(o);
}

void World::Register(Component& c) {
    if (c.registered_) return;
    c.registered_ = true;
    c.slot_ = components_.size();
    components_.push_back(&c);
    pendingFirstFrame_.push_back(Ref<Component>(&c));
}

void World::OnComponentAdded(Component& c) {
    Register(c);
    Object& o = c.object();
    if (!o.ActiveInHierarchy() || o.destroying_) return;
    c.created_ = true;
    c.OnCreate();
    if (c.enabled_ && !c.enabledState_ && o.ActiveInHierarchy() && !c.destroying_) {
        c.enabledState_ = true;
        c.OnEnable();
        NoteShown(c);
    }
}

void World::ActivateTree(Object& o) {
    if (!o.activeSelf_ || o.destroying_) return;
    Ref<Object> self(&o);
    // Components added by a hook are handled by AddComponent itself.
    size_t count = o.components_.size();
    for (size_t i = 0; i < count && i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (!self || !o.ActiveInHierarchy()) return;
        if (c->destroying_) continue;
        if (!c->created_) {
            c->created_ = true;
            c->OnCreate();
        }
        if (self && o.ActiveInHierarchy() && c->enabled_ && !c->enabledState_ && !c->destroying_) {
            c->enabledState_ = true;
            c->OnEnable();
            NoteShown(*c);
        }
    }
    // Children added during the walk are activated by their own creation.
    std::vector<Ref<Object>> kids;
    for (auto& ch : o.children_) kids.emplace_back(ch.get());
    for (auto& k : kids) {
        if (!self || !o.ActiveInHierarchy()) return;
        if (Object* ch = k.get(); ch && ch->parent_ == &o && ch->activeSelf_) ActivateTree(*ch);
    }
}

void World::DeactivateTree(Object& o) {
    Ref<Object> self(&o);
    std::vector<Ref<Component>> comps;
    for (auto& c : o.components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c) continue;
        scheduler_->StopAllOf(*c);
        if (c->enabledState_) {
            c->enabledState_ = false;
            c->OnDisable();
        }
    }
    if (!self) return;
    std::vector<Ref<Object>> kids;
    for (auto& ch : o.children_) kids.emplace_back(ch.get());
    // A child hidden by a hook above (a board resetting itself as it is
    // hidden) is still walked: its components had no OnDisable of their own.
    for (auto& k : kids)
        if (Object* ch = k.get()) DeactivateTree(*ch);
}

void World::ForEachLiveComponent(const std::function<void(Component&)>& fn) {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && !c->destroying_ && c->IsActiveAndEnabled()) fn(*c);
    }
}

void World::RunFirstFrames() {
    // The parked queue ahead of the fresh one, as if it had been queued
    // again every frame; it is only walked after one of them was shown.
    std::vector<Ref<Component>> due;
    if (shownParked_ > 0) {
        shownParked_ = 0;
        due.swap(parked_);
        due.insert(due.end(), pendingFirstFrame_.begin(), pendingFirstFrame_.end());
        pendingFirstFrame_.clear();
    } else {
        due.swap(pendingFirstFrame_);
    }
    std::vector<Ref<Component>> stillHidden;
    for (auto& r : due) {
        Component* c = r.get();
        if (!c || c->started_ || c->destroying_) continue;
        if (!c->created_ || !c->IsActiveAndEnabled()) {
            c->parked_ = true;
            stillHidden.push_back(r);  // waits until it is shown
            continue;
        }
        c->parked_ = false;
        c->started_ = true;
        c->OnFirstFrame();
    }
    if (!stillHidden.empty()) {
        if (parked_.empty()) parked_.swap(stillHidden);
        else parked_.insert(parked_.end(), stillHidden.begin(), stillHidden.end());
    }
}

// ---- the frame -----------------------------------------------------------------

void World::Frame(float dt) {
    if (dt < 0) dt = 0;
    time_.frameCount++;
    time_.unscaledDeltaTime = dt;
    float clamped = std::min(dt, time_.maximumDeltaTime);
    time_.deltaTime = clamped * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    input_.Sample();

    // Physics steps owed by the scaled clock.
    int steps = 0;
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9 && steps < 16) {
        ++steps;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.physicsStepCount++;
        time_.inPhysicsStep = true;
        ForEachLiveComponent([](Component& c) { c.OnPhysicsStep(); });
        for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->AfterPhysicsStep(*this);
        time_.inPhysicsStep = false;
        scheduler_->RunAfterPhysicsStep(*this);
    }
    if (steps == 16) time_.fixedTime = time_.time;  // a long stall does not snowball

    RunFirstFrames();
    ForEachLiveComponent([](Component& c) { c.OnFrame(); });
    scheduler_->RunPass(*this);
    // By index: a system may create another (an animation event starting the first tween).
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->AfterRoutines(*this);
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->BeforeLateFrame(*this);
    ForEachLiveComponent([](Component& c) { c.OnLateFrame(); });
    inEndOfFrame_ = true;
    scheduler_->RunEndOfFrame(*this);
    inEndOfFrame_ = false;
    RunDestroys();
    RunSceneSwaps();
    RunDestroys();
    // Drop the slots of destroyed components now and then.
    if (deadComponents_ > 256 && deadComponents_ * 2 > components_.size()) {
        std::vector<Component*> live;
        live.reserve(components_.size() - deadComponents_);
        for (Component* c : components_)
            if (c) {
                c->slot_ = live.size();
                live.push_back(c);
            }
        components_.swap(live);
        deadComponents_ = 0;
    }
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->Render(*this);
}

void World::StepFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) Frame(dt);
}

void World::StepSeconds(double seconds, float dt) {
    double target = time_.unscaledTime + seconds - 1e-9;
    while (time_.unscaledTime < target) Frame(dt);
}

// ---- destroy -------------------------------------------------------------------

void World::QueueDestroy(Object& o) {
    o.destroying_ = true;
    destroyObjects_.emplace_back(&o);
}

void World::QueueDestroy(Component& c) {
    c.destroying_ = true;
    destroyComponents_.emplace_back(&c);
}

void World::RunDestroys() {
    // Hooks may destroy more; go on until nothing is left.
    for (int round = 0; round < 32 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) DestroyComponentNow(*c);
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& r : objs)
            if (Object* o = r.get()) DestroyNow(*o);
    }
}

void World::DestroyComponentNow(Component& c) {
    scheduler_->StopAllOf(c);
    if (c.enabledState_) {
        c.enabledState_ = false;
        c.OnDisable();
    }
    if (c.created_) c.OnDestroy();
    Object& o = c.object();
    if (c.slot_ < components_.size() && components_[c.slot_] == &c) {
        components_[c.slot_] = nullptr;
        ++deadComponents_;
    }
    auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](auto& p) { return p.get() == &c; });
    if (it != o.components_.end()) {
        auto holder = std::move(*it);
        o.components_.erase(it);
    }
}

void World::DestroyNow(Object& o) {
    Ref<Object> self(&o);
    o.destroying_ = true;
    if (o.live_ && o.ActiveInHierarchy()) DeactivateTree(o);
    if (!self) return;
    // OnDestroy for the whole subtree, children after their parent.
    std::vector<Ref<Component>> comps;
    o.VisitTree(true, [&](const Object& x) {
        const_cast<Object&>(x).destroying_ = true;
        for (auto& c : x.components_) comps.emplace_back(c.get());
        return true;
    });
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c) continue;
        scheduler_->StopAllOf(*c);
        c->destroying_ = true;
        if (c->created_) c->OnDestroy();
        if (c->slot_ < components_.size() && components_[c->slot_] == c) {
            components_[c->slot_] = nullptr;
            ++deadComponents_;
        }
    }
    if (!self) return;
    o.VisitTree(true, [&](const Object& x) {
        for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->OnObjectDestroyed(const_cast<Object&>(x));
        return true;
    });
    // Unlink; the unique_ptr going out of scope frees the subtree.
    std::unique_ptr<Object> holder;
    auto take = [&](std::vector<std::unique_ptr<Object>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &o; });
        if (it != list.end()) {
            holder = std::move(*it);
            list.erase(it);
        }
    };
    if (o.parent_) take(o.parent_->children_);
    else if (o.scene_) take(o.scene_->roots_);
}

// ---- finding -------------------------------------------------------------------

std::vector<Scene*> World::Scenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->loaded_) out.push_back(s.get());
    out.push_back(persistent_.get());
    return out;
}

Scene* World::FindScene(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->name_ == name && s->loaded_) return s.get();
    return persistent_->name_ == name ? persistent_.get() : nullptr;
}

void World::SetActiveScene(Scene* s) {
    if (s && s->loaded_ && !s->persistent_) active_ = s;
}

void World::Walk(FindScope scope, bool includeInactive, const std::function<bool(const Object&)>& fn) const {
    std::vector<Scene*> list;
    if (scope == FindScope::ActiveScene) {
        if (active_) list.push_back(active_);
    } else {
        list = Scenes();
    }
    for (Scene* s : list)
        for (auto& root : s->roots_) {
            if (root->destroying_) continue;
            bool go = root->VisitTree(includeInactive, [&](const Object& o) { return o.destroying_ || fn(o); });
            if (!go) return;
        }
}

Object* World::FindObject(std::string_view name, FindScope scope, bool includeInactive) const {
    const Object* found = nullptr;
    Walk(scope, includeInactive, [&](const Object& o) {
        if (o.name == name) found = &o;
        return !found;
    });
    return const_cast<Object*>(found);
}

Object* World::FindWithTag(std::string_view tag, FindScope scope) const {
    const Object* found = nullptr;
    Walk(scope, false, [&](const Object& o) {
        if (o.tag == tag) found = &o;
        return !found;
    });
    return const_cast<Object*>(found);
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag, FindScope scope) const {
    std::vector<Object*> out;
    Walk(scope, false, [&](const Object& o) {
        if (o.tag == tag) out.push_back(const_cast<Object*>(&o));
        return true;
    });
    return out;
}

}  // namespace eng
