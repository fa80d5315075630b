// The scheduler behind Routine.h; the world owns one. Rules in Routine.cpp.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class World;
namespace detail {

enum class WaitKind { Running, None, NextFrame, Seconds, RealSeconds, Until, PhysicsStep, EndOfFrame, Task };
enum class TaskState { Live, Finished, Stopped };

// Deriving from enable_shared_from_this lets code that holds just a Task&, as Stop and AddWaiter
// do, get a shared or weak pointer to it. That works only for a task already owned by a
// shared_ptr.
struct Task : std::enable_shared_from_this<Task> {
    Routine root;
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerLife;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::Running;
    std::int64_t waitFrame = 0;
    std::int64_t waitStep = 0;
    bool waitSetInEndOfFrame = false;
    double until = 0;
    std::function<bool()> pred;
    std::shared_ptr<Task> awaited;
    // Weak on this side, strong in awaited: a waiting task keeps the one it waits for alive, but
    // not the reverse, so the two do not form an ownership cycle.
    std::vector<std::weak_ptr<Task>> waiters;
    TaskState state = TaskState::Live;
    int runDepth = 0;
    bool stopRequested = false;
    std::uint64_t order = 0;
};

class Scheduler {
public:
    RoutineHandle Start(Component& owner, Routine r);
    void Stop(Task& t);
    void StopAllOf(Component& c);
    void RunPass(World& w);
    void RunEndOfFrame(World& w);
    void RunAfterPhysicsStep(World& w);
    void DrainWakes();
    size_t LiveCount() const;

    // For the awaiters.
    Task* Current() const { return current_; }
    void SetWait(std::coroutine_handle<> h, WaitKind kind);
    void AddWaiter(Task& awaited, std::coroutine_handle<> h);

private:
    void Resume(Task& t);
    void Finish(Task& t, Ended how);
    bool Ready(const Task& t, const World& w) const;
    template <class Pick> void ResumeEach(Pick&& pick);
    void Compact();

    std::vector<std::shared_ptr<Task>> tasks_;  // start order
    // A queued wake does not keep its task alive, so an entry has to be locked before use, and the
    // lock comes back empty once the task is gone.
    std::deque<std::weak_ptr<Task>> wakes_;
    Task* current_ = nullptr;
    std::uint64_t nextOrder_ = 0;
    size_t finishedSinceCompact_ = 0;
    bool draining_ = false;
    bool inEndOfFrame_ = false;
};

Scheduler& CurrentScheduler();

}  // namespace detail
}  // namespace eng
