/*
 * Runs tweens as a small state machine over a position in seconds. Each frame TweenSystem calls
 * Update, which uses up the delay, moves the position and calls ApplyAt; LoopTime turns the
 * position into eased progress for the apply hook. The Do methods change the same flags from
 * outside. A SequenceCore overrides ApplyAt to drive its children from its own clock, so the
 * system skips those children. User callbacks can kill or pause a tween, so the flags are read
 * again after they run.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng::tween::detail {

// With duration 2, three Yoyo loops and pos 3.5, the loop is floor(1.75) = 1 and the local time
// 1.5, so t is 0.75; loop 1 is odd, which flips it to 0.25 before easing.
float TweenCore::LoopTime(float pos, bool atEnd, int* loopOut) const {
    // A zero-length tween has no progress to divide out, so atEnd alone picks one end or the
    // other.
    if (duration <= 0) {
        if (loopOut) *loopOut = 0;
        return atEnd ? 1.0f : 0.0f;
    }
    int loop;
    float local;
    // The end belongs to the last loop. Otherwise, with duration 2 and three loops, pos 6 would
    // count as the start of a fourth loop and Restart would jump back to progress 0.
    if (loops >= 0 && pos >= Total()) {
        loop = std::max(1, loops) - 1;
        local = duration;
    } else {
        loop = int(std::floor(pos / duration));
        local = pos - float(loop) * duration;
    }
    float t = local / duration;
    if (loopType == ELoopType::Yoyo && (loop & 1)) t = 1 - t;
    if (loopOut) *loopOut = loop;
    return Evaluate(ease, t);
}

void TweenCore::ApplyAt(float pos, bool atEnd) {
    if (apply && Alive()) apply(LoopTime(pos, atEnd, nullptr));
}

void TweenCore::Start() {
    if (started) return;
    started = true;
    // The start value is read at the first start, not at creation. DoRewind leaves `started` set,
    // so a replay reuses that value.
    if (capture && Alive()) capture();
    if (onStart && !eachPlay) onStart();
}

void TweenCore::OpenPlay() {
    if (!eachPlay || playOpen) return;
    // Set before the callback runs, so that a play call made inside onStart does not open the same
    // play twice.
    playOpen = true;
    if (onStart) {
        auto fn = onStart;
        fn();
    }
}

void TweenCore::EndBackwards() {
    playing = false;
    if (!eachPlay || !playOpen) return;
    playOpen = false;
    if (onComplete) {
        auto fn = onComplete;
        fn();
    }
}

void TweenCore::Finish() {
    // The flags change before the callback, so a restart made from onComplete is not overwritten
    // when it returns.
    completed = true;
    playing = false;
    playOpen = false;
    if (onComplete) {
        auto fn = onComplete;  // the callback may replace itself
        fn();
    }
}

void TweenCore::Update(float dt) {
    if (killed) return;
    if (!Alive()) {
        killed = true;  // the target is gone: end quietly
        playing = false;
        return;
    }
    if (!playing) return;
    if (!backwards && delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < delay - 1e-6) return;
        // Time left over from the delay goes into the motion: with delay 0.5, 0.48 already waited
        // and a frame of 0.05, the tween moves by 0.03.
        dt = float(delayElapsed - delay);
    }
    Start();
    if (killed || !playing) return;
    OpenPlay();
    if (killed || !playing) return;
    position += backwards ? -dt : dt;
    // Keeps an endless tween's position small so it does not lose precision. It wraps by two
    // durations, not one, because Yoyo needs to know odd loops from even: 2.25 durations become
    // 0.25, still an even loop.
    if (loops < 0 && duration > 0 && position > duration * 2) position = std::fmod(position, double(duration) * 2);
    // A few microseconds short of the end is the end: frame times are floats.
    if (!backwards && position >= double(Total()) - 1e-5) {
        // Landing exactly on the total makes LoopTime take its end branch.
        position = Total();
        ApplyAt(float(position), true);
        Finish();
    } else if (backwards && position <= 0) {
        position = 0;
        ApplyAt(0, false);
        EndBackwards();
    } else {
        ApplyAt(float(position), false);
    }
}

void TweenCore::DoPlay() {
    if (killed || (completed && !backwards)) return;
    // At rest at the start with nothing to go back over: no play, no events.
    if (eachPlay && backwards && position <= 0 && !playOpen) return;
    playing = true;
    // With a delay, even a zero-length tween must wait for Update to count it down.
    if (duration <= 0 && delay <= 0 && !backwards && !IsSequence()) {
        Start();
        OpenPlay();
        ApplyAt(0, true);
        Finish();
    }
}

void TweenCore::DoPlayForward() {
    if (killed) return;
    backwards = false;
    if (completed) return;
    DoPlay();
}

void TweenCore::DoPlayBackwards() {
    if (killed) return;
    backwards = true;
    bool wasDone = completed;
    completed = false;
    if (!started) return;
    if (duration <= 0 && !IsSequence()) {
        // A zero-length tween stays at position 0 even when finished, so the old completed flag is
        // what tells that there is something to undo.
        bool moves = position > 0 || wasDone;
        position = 0;
        ApplyAt(0, false);
        if (moves) OpenPlay();
        EndBackwards();
        return;
    }
    playing = position > 0;
}

void TweenCore::DoRewind() {
    if (killed) return;
    backwards = true;  // children go back latest first, and no callback fires
    // Before the first start no start value has been captured, so there is nothing to write back.
    if (started) ApplyAt(0, false);
    position = 0;
    delayElapsed = 0;
    playing = false;
    completed = false;
    backwards = false;
    playOpen = false;  // a rewind drops the play under way silently
    ResetMarks();
}

void TweenCore::DoRestart() {
    if (killed) return;
    DoRewind();
    DoPlay();
}

void TweenCore::DoComplete() {
    if (killed || completed) return;
    // Start must come first, as it captures the start value that the apply hook may need.
    Start();
    if (killed) return;
    OpenPlay();
    if (killed) return;
    backwards = false;
    // Total is infinite for endless loops, so one duration serves as a finite position.
    position = loops < 0 ? duration : Total();
    ApplyAt(float(position), true);
    Finish();
}

void TweenCore::DoKill(bool complete) {
    if (killed) return;
    if (complete) DoComplete();
    // Set last, because DoComplete does nothing on a killed tween. The core stays in the system's
    // list until its next pass removes it.
    killed = true;
    playing = false;
}

void TweenCore::Release() {
    onStart = nullptr;
    onComplete = nullptr;
    capture = nullptr;
    apply = nullptr;
}

// ---- sequences -------------------------------------------------------------------

void SequenceCore::Add(float at, std::shared_ptr<TweenCore> child) {
    // The sequence owns the child now: it plays on the sequence's clock.
    child->inSequence = true;
    // The child may already have run, as a zero-length one does inside Make. Clearing its state
    // lets it start and capture again when the sequence reaches it.
    child->playing = false;
    child->completed = false;
    child->killed = false;
    child->started = false;
    child->position = 0;
    // The sequence lasts until its latest child ends: at length 2, a child added at 1.5 with a
    // span of 1 stretches it to 2.5.
    duration = std::max(duration, at + child->Span());
    items.push_back({at, std::move(child), nullptr, false});
}

void SequenceCore::ResetMarks() {
    for (Item& i : items) i.fired = false;
}

void SequenceCore::ApplyAt(float pos, bool atEnd) {
    int loop = 0;
    float t = LoopTime(pos, atEnd, &loop);
    // A new loop clears the fired marks, so callbacks can fire again in it.
    if (loop != lastLoop_) {
        lastLoop_ = loop;
        ResetMarks();
    }
    // A zero-length sequence uses -1 before its end, which keeps items at time 0 from firing
    // early.
    float lt = duration > 0 ? t * duration : (atEnd ? 0.0f : -1.0f);
    bool forward = !backwards;
    // Forwards in time order; backwards latest first, so earlier children write their start values last.
    for (size_t n = 0; n < items.size(); ++n) {
        Item& it = items[forward ? n : items.size() - 1 - n];
        if (it.callback) {
            if (forward && !it.fired && lt >= it.at) {
                it.fired = true;
                auto fn = it.callback;
                fn();
                if (killed) return;
            }
            continue;
        }
        TweenCore& c = *it.tween;
        if (!c.Alive()) continue;
        // At sequence time 3, a child placed at 1 with delay 0.5 is at local time 1.5.
        float local = lt - it.at - c.delay;
        // A child whose turn has not come is left unstarted, so it captures its start value after
        // earlier children have written theirs.
        if (local < 0 && !c.started) continue;
        if (!c.started) c.Start();
        float span = c.Total();
        bool end = local >= span;
        c.ApplyAt(std::clamp(local, 0.0f, span), end);
        if (end && forward && !it.fired) {
            it.fired = true;
            if (c.onComplete) {
                auto fn = c.onComplete;
                fn();
                if (killed) return;
            }
        } else if (!end) {
            it.fired = false;
        }
    }
}

void SequenceCore::Release() {
    TweenCore::Release();
    for (Item& i : items)
        if (i.tween) i.tween->Release();
    items.clear();
}

// ---- the system ------------------------------------------------------------------

TweenSystem::~TweenSystem() {
    for (auto& t : tweens_) t->Release();
}

void TweenSystem::Add(const std::shared_ptr<TweenCore>& t) {
    if (t->key) {
        for (auto& o : tweens_) {
            if (o->killed || o->inSequence || o->key != t->key || o->property != t->property) continue;
            // A punch or shake cut off midway is first put at its resting value, so the new tween
            // does not capture a displaced start.
            if (o->restsAtEnd && o->started && o->Alive()) o->ApplyAt(o->Total(), true);
            o->killed = true;
            o->playing = false;
        }
    }
    tweens_.push_back(t);
}

void TweenSystem::AfterRoutines(World& w) {
    long long frame = w.time().frameCount;
    // Callbacks run by Update may create tweens and so grow tweens_, which would break a loop over
    // it; the copy also keeps each core alive for the pass.
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
        if (t->killed || t->inSequence || t->createdFrame == frame) continue;
        if (t->completed && t->autoKill) {
            t->killed = true;
            continue;
        }
        t->Update(t->unscaled ? w.time().unscaledDeltaTime : w.time().deltaTime);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) {
        if (!t->killed && !t->inSequence) return false;
        // A child that moved into a sequence leaves the list with its hooks intact, since the
        // sequence still needs them.
        if (t->killed) t->Release();
        return true;
    });
}

int TweenSystem::ActiveCount() const {
    return int(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->killed && !t->inSequence; }));
}

void TweenSystem::KillAll() {
    for (auto& t : tweens_) t->DoKill(false);
}

Tween Make(float duration, const std::shared_ptr<LifeToken>& target, const void* key, int property,
           std::function<void()> capture, std::function<void(float)> apply, EEase ease, bool restsAtEnd) {
    auto c = std::make_shared<TweenCore>();
    c->duration = std::max(0.0f, duration);
    c->target = target;
    c->key = key;
    c->property = property;
    c->capture = std::move(capture);
    c->apply = std::move(apply);
    c->ease = ease;
    c->restsAtEnd = restsAtEnd;
    World* w = World::TryCurrent();
    if (!w) {
        log::Warn("tween made without a world; it will not run");
        return Tween(c);
    }
    c->createdFrame = w->time().frameCount;
    // Registered before the zero-length case below runs, so an older tween on the same property is
    // stopped before this one reads its start value.
    w->GetSystem<TweenSystem>().Add(c);
    if (c->duration <= 0) {
        c->Start();
        c->ApplyAt(0, true);
        c->Finish();
    }
    return Tween(c);
}

}  // namespace eng::tween::detail
