// Timed routines: C++20 coroutines owned by a component, resumed by the
// world's scheduler. The scheduling rules are written at the top of
// Routine.cpp and pinned by tests/engine/RoutineTest.cpp.
#pragma once
#include <coroutine>
#include <functional>
#include <memory>

namespace eng {

class Component;
namespace detail { struct Task; }

// How a routine that was waited for ended.
enum class Ended { Finished, Stopped };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // co_await on a routine runs it as part of the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() const noexcept {}

    Handle handle() const { return h_; }
    Handle Release() { auto h = h_; h_ = nullptr; return h; }

private:
    Handle h_;
};

struct Routine::promise_type {
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto c = h.promise().continuation;
            return c ? c : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

// A started routine. Awaiting it waits until it ends and tells how.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::Task> t) : task_(std::move(t)) {}
    bool Running() const;
    bool Valid() const { return task_ != nullptr; }
    // Ended::Stopped for an empty handle (the routine never started).
    Ended Result() const;
    bool operator==(const RoutineHandle& o) const { return task_ == o.task_; }

    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> h) noexcept;
    Ended await_resume() const noexcept { return Result(); }

    const std::shared_ptr<detail::Task>& task() const { return task_; }

private:
    std::shared_ptr<detail::Task> task_;
};

// Waits. Each resumes in a later pass than the one it was awaited in.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) noexcept;
    void await_resume() const noexcept {}
};
// Scaled time: a time scale of 0 holds it.
struct Seconds {
    explicit Seconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) noexcept;
    void await_resume() const noexcept {}
};
struct RealSeconds {
    explicit RealSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) noexcept;
    void await_resume() const noexcept {}
};
// Checked once a pass, from the next pass on.
struct Until {
    explicit Until(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) noexcept;
    void await_resume() const noexcept {}
};
inline Until While(std::function<bool()> p) { return Until([p = std::move(p)] { return !p(); }); }
// Resumes right after the next physics step.
struct PhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) noexcept;
    void await_resume() const noexcept {}
};
// Resumes in the end-of-frame phase of this frame (of the next one when
// awaited during that phase).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace eng
