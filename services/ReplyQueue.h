// Answers of the platform services, held until a later frame and delivered
// on the main thread, never from inside the call that asked for them.
// Stand-ins are scripted per operation with a Reply (when, and how it ends).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng { class World; }

namespace svc {

// How an asynchronous operation ends. Never: no answer ever comes.
enum class Outcome { Done, Faulted, Cancelled, Never };

// The script of one kind of operation in a stand-in.
struct Reply {
    int frames = 1;
    Outcome outcome = Outcome::Done;
};

template <class T> struct Result {
    Outcome outcome = Outcome::Done;
    T value{};
    std::string error;
    bool ok() const { return outcome == Outcome::Done; }
};
struct Nothing {};
using Status = Result<Nothing>;

class ReplyQueue {
public:
    explicit ReplyQueue(eng::World* world = nullptr) : world_(world) {}
    void Bind(eng::World* world) { world_ = world; }

    // Runs `fn` in the pump of the frame `frames` frames from now (0: this
    // frame's pump) once at least `realSeconds` of unscaled time have passed.
    void Post(std::function<void()> fn, int frames = 1, double realSeconds = 0);
    // Runs every answer that is due, in the order posted; answers posted
    // meanwhile wait for a later pump.
    void Pump();
    size_t Pending() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::int64_t dueFrame;
        double dueTime;
        std::function<void()> fn;
    };
    eng::World* world_;
    std::vector<Entry> entries_;
};

// For logs: an id, e-mail or token shown by its first characters only.
std::string Mask(std::string_view secret);

}  // namespace svc
