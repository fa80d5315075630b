// The state machine behind a tween handle and the system that advances
// every live tween once a frame, after routines resume.
#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace eng::tween::detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    float duration = 0, delay = 0;
    EEase ease = kDefaultEase;
    int loops = 1;
    ELoopType loopType = ELoopType::Restart;
    bool unscaled = false, autoKill = true;
    std::function<void()> onStart, onComplete;

    // The target whose death ends the tween, and the property it drives.
    std::shared_ptr<LifeToken> target;
    const void* key = nullptr;
    int property = 0;
    bool restsAtEnd = false;  // punches and shakes end where they began

    std::function<void()> capture;          // reads the start value
    std::function<void(float)> apply;       // writes the value at eased progress

    double position = 0, delayElapsed = 0;
    bool started = false, playing = true, completed = false, killed = false, backwards = false;
    bool inSequence = false;
    // Authored tweens: every play from rest, either way, fires onStart as it
    // begins and onComplete at its end in that direction; `playOpen` marks one under way.
    bool eachPlay = false, playOpen = false;
    long long createdFrame = 0;

    bool Alive() const { return !target || target->object || target->component; }
    bool IsSequence() const { return sequence_; }
    float Total() const { return loops < 0 ? std::numeric_limits<float>::infinity() : duration * float(std::max(1, loops)); }
    // Delay plus every loop, one loop for endless ones; a child's span in a sequence.
    float Span() const { return delay + duration * float(loops < 0 ? 1 : std::max(1, loops)); }

    void Update(float dt);
    void Start();
    void Finish();
    // Per-play events: the start of a play, and the end of a backwards one.
    void OpenPlay();
    void EndBackwards();
    // Writes the values at `pos` (seconds into the loops); `atEnd` for a finished zero-length tween.
    virtual void ApplyAt(float pos, bool atEnd);
    virtual void ResetMarks() {}
    virtual void Release();  // drops callbacks so nothing keeps itself alive

    void DoPlay();
    void DoPause() { playing = false; }
    void DoPlayForward();
    void DoPlayBackwards();
    void DoRestart();
    void DoRewind();
    void DoComplete();
    void DoKill(bool complete);

protected:
    bool sequence_ = false;
    // Local time within the current loop, eased, and which loop it is.
    float LoopTime(float pos, bool atEnd, int* loop) const;
};

class SequenceCore final : public TweenCore {
public:
    SequenceCore() { sequence_ = true; ease = EEase::Linear; }
    struct Item {
        float at = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Item> items;
    float lastAppendAt = 0;

    void Add(float at, std::shared_ptr<TweenCore> child);
    void ApplyAt(float pos, bool atEnd) override;
    void ResetMarks() override;
    void Release() override;

private:
    int lastLoop_ = 0;
};

class TweenSystem final : public System {
public:
    ~TweenSystem() override;
    void AfterRoutines(World& w) override;
    // Registers a new tween, killing one already on the same target and property.
    void Add(const std::shared_ptr<TweenCore>& t);
    int ActiveCount() const;
    void KillAll();

private:
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

// A tweener with its target, property and value hooks, registered with the world.
Tween Make(float duration, const std::shared_ptr<LifeToken>& target, const void* key, int property,
           std::function<void()> capture, std::function<void(float)> apply, EEase ease = kDefaultEase,
           bool restsAtEnd = false);

}  // namespace eng::tween::detail
