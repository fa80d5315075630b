// The routine scheduler. One rule set for the whole project:
//  1. A started routine runs at once, in the caller's frame, up to its
//     first wait. Steps that do not wait run on in the same frame.
//  2. Waiting routines resume once a frame, after every OnFrame, in the
//     order in which they were started; a routine that waits during a frame
//     resumes from the next frame's pass on (end-of-frame waits: in this
//     frame's end-of-frame phase; physics waits: after the next step).
//  3. A routine that waits for another resumes in the same pass in which
//     that one ends, whether it finished or was stopped; the wait returns
//     which. A waiter is never stranded; stopping a waiter never stops what
//     it waits for.
//  4. Seconds(0) and Until of a condition already true resume in the next
//     pass, never in the same instant. Seconds count scaled time.
//  5. Stopping a routine destroys its frame; it never resumes. A routine
//     stopped while it runs (it stopped itself, or its owner) is destroyed
//     at its next wait.
//  6. Starting a routine on a component whose object is inactive logs and
//     does nothing.
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
    h_.promise().continuation = parent;
    return h_;
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::Error("routine threw: {}", e.what());
    } catch (...) {
        log::Error("routine threw an unknown exception");
    }
}

namespace detail {

Scheduler& CurrentScheduler() { return World::Current().scheduler(); }

void Scheduler::SetWait(std::coroutine_handle<> h, WaitKind kind) {
    Task* t = current_;
    if (!t) {
        log::Error("a routine wait was awaited outside a running routine");
        return;
    }
    World& w = World::Current();
    t->leaf = h;
    t->wait = kind;
    t->waitFrame = w.time().frameCount;
    t->waitStep = w.time().physicsStepCount;
    t->waitSetInEndOfFrame = inEndOfFrame_;
    t->pred = nullptr;
}

RoutineHandle Scheduler::Start(Component& owner, Routine r) {
    if (!owner.object().ActiveInHierarchy() || owner.IsDestroying()) {
        log::Warn("routine not started: object \"{}\" is inactive", owner.object().name);
        return {};
    }
    if (!r.handle()) return {};
    auto task = std::make_shared<Task>();
    task->root = std::move(r);
    task->owner = &owner;
    task->ownerLife = owner.LifeTokenPtr();
    task->leaf = task->root.handle();
    task->order = nextOrder_++;
    tasks_.push_back(task);
    owner.routines_.push_back(task);
    Resume(*task);
    return RoutineHandle(task);
}

void Scheduler::Resume(Task& t) {
    auto keep = t.shared_from_this();
    Task* prev = current_;
    current_ = &t;
    t.wait = WaitKind::Running;
    ++t.runDepth;
    t.leaf.resume();
    --t.runDepth;
    current_ = prev;
    if (t.root.handle().done()) {
        Finish(t, t.stopRequested ? Ended::Stopped : Ended::Finished);
    } else if (t.stopRequested && t.runDepth == 0) {
        Finish(t, Ended::Stopped);
    }
    DrainWakes();
}

void Scheduler::Finish(Task& t, Ended how) {
    if (t.state != TaskState::Live) return;
    t.state = how == Ended::Finished ? TaskState::Finished : TaskState::Stopped;
    t.wait = WaitKind::None;
    // Destroying the frame runs the destructors of its locals; keep the task alive meanwhile.
    auto keep = t.shared_from_this();
    Routine dead = std::move(t.root);
    t.pred = nullptr;
    t.awaited.reset();
    if (Component* o = t.ownerLife ? t.ownerLife->component : nullptr) {
        auto& list = o->routines_;
        list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &t; }), list.end());
    }
    dead = Routine();
    for (auto& w : t.waiters) wakes_.push_back(w);
    t.waiters.clear();
    ++finishedSinceCompact_;
}

void Scheduler::Stop(Task& t) {
    if (t.state != TaskState::Live) return;
    if (t.runDepth > 0) {
        // It is on the stack: it is destroyed as soon as it next waits.
        t.stopRequested = true;
        return;
    }
    Finish(t, Ended::Stopped);
    DrainWakes();
}

void Scheduler::StopAllOf(Component& c) {
    auto list = c.routines_;
    for (auto& t : list) Stop(*t);
}

void Scheduler::AddWaiter(Task& awaited, std::coroutine_handle<> h) {
    SetWait(h, WaitKind::Task);
    if (current_) {
        current_->awaited = awaited.shared_from_this();
        awaited.waiters.push_back(current_->weak_from_this());
    }
}

void Scheduler::DrainWakes() {
    if (draining_) return;
    draining_ = true;
    while (!wakes_.empty()) {
        auto w = wakes_.front().lock();
        wakes_.pop_front();
        if (!w || w->state != TaskState::Live || w->wait != WaitKind::Task) continue;
        w->awaited.reset();
        Resume(*w);
    }
    draining_ = false;
}

bool Scheduler::Ready(const Task& t, const World& w) const {
    const Time& time = w.time();
    if (t.waitFrame >= time.frameCount) return false;
    switch (t.wait) {
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return time.time + 1e-9 >= t.until;
        case WaitKind::RealSeconds: return time.unscaledTime + 1e-9 >= t.until;
        case WaitKind::Until: return !t.pred || t.pred();
        default: return false;
    }
}

template <class Pick>
void Scheduler::ResumeEach(Pick&& pick) {
    DrainWakes();
    // Routines started during this pass are not in the snapshot: they resume next frame.
    std::vector<std::weak_ptr<Task>> snapshot;
    snapshot.reserve(tasks_.size());
    for (auto& t : tasks_)
        if (t->state == TaskState::Live) snapshot.push_back(t);
    for (auto& weak : snapshot) {
        auto t = weak.lock();
        if (!t || t->state != TaskState::Live || t->runDepth > 0) continue;
        if (pick(*t)) Resume(*t);
    }
    Compact();
}

void Scheduler::RunPass(World& w) {
    ResumeEach([&](Task& t) { return Ready(t, w); });
}

void Scheduler::RunEndOfFrame(World& w) {
    inEndOfFrame_ = true;
    const auto frame = w.time().frameCount;
    ResumeEach([&](Task& t) {
        return t.wait == WaitKind::EndOfFrame && (t.waitFrame < frame || !t.waitSetInEndOfFrame);
    });
    inEndOfFrame_ = false;
}

void Scheduler::RunAfterPhysicsStep(World& w) {
    const auto step = w.time().physicsStepCount;
    ResumeEach([&](Task& t) { return t.wait == WaitKind::PhysicsStep && t.waitStep < step; });
}

void Scheduler::Compact() {
    if (finishedSinceCompact_ < 64 && finishedSinceCompact_ * 4 < tasks_.size()) return;
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](auto& t) { return t->state != TaskState::Live; }),
                 tasks_.end());
    finishedSinceCompact_ = 0;
}

size_t Scheduler::LiveCount() const {
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return t->state == TaskState::Live; }));
}

}  // namespace detail

bool RoutineHandle::Running() const { return task_ && task_->state == detail::TaskState::Live; }

Ended RoutineHandle::Result() const {
    return task_ && task_->state == detail::TaskState::Finished ? Ended::Finished : Ended::Stopped;
}

bool RoutineHandle::await_ready() const noexcept { return !Running(); }

void RoutineHandle::await_suspend(std::coroutine_handle<> h) noexcept {
    detail::CurrentScheduler().AddWaiter(*task_, h);
}

void NextFrame::await_suspend(std::coroutine_handle<> h) noexcept {
    detail::CurrentScheduler().SetWait(h, detail::WaitKind::NextFrame);
}

void Seconds::await_suspend(std::coroutine_handle<> h) noexcept {
    auto& s = detail::CurrentScheduler();
    s.SetWait(h, detail::WaitKind::Seconds);
    if (auto* t = s.Current()) t->until = World::Current().time().time + seconds;
}

void RealSeconds::await_suspend(std::coroutine_handle<> h) noexcept {
    auto& s = detail::CurrentScheduler();
    s.SetWait(h, detail::WaitKind::RealSeconds);
    if (auto* t = s.Current()) t->until = World::Current().time().unscaledTime + seconds;
}

void Until::await_suspend(std::coroutine_handle<> h) noexcept {
    auto& s = detail::CurrentScheduler();
    s.SetWait(h, detail::WaitKind::Until);
    if (auto* t = s.Current()) t->pred = std::move(pred);
}

void PhysicsStep::await_suspend(std::coroutine_handle<> h) noexcept {
    detail::CurrentScheduler().SetWait(h, detail::WaitKind::PhysicsStep);
}

void EndOfFrame::await_suspend(std::coroutine_handle<> h) noexcept {
    detail::CurrentScheduler().SetWait(h, detail::WaitKind::EndOfFrame);
}

}  // namespace eng
