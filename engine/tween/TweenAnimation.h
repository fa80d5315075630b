// A tween authored on a scene object: kind, target value, duration,
// delay, ease, loops, auto-play and start and end events. Code replays it,
// with a new duration if it likes (set `duration`, then Rewind, Kill,
// CreateTween, Play), or plays it forward and backwards. It is kept after
// it ends, so it can be replayed. Every play from rest, either way, fires
// onStart as it begins and onComplete at its end in that direction.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

namespace eng {

ENG_ENUM(ETweenKind, Move, LocalMove, AnchorPos, Rotate, LocalRotate, Scale, PunchScale, ShakePosition, ShakeRotation,
         Fade, Color);

class TweenAnimation : public Component {
    ENG_COMPONENT(TweenAnimation)
public:
    ETweenKind kind = ETweenKind::LocalMove;
    Vec3 endValue;             // position, euler angles, scale, punch, or the shake strength
    float endAlpha = 0;        // Fade: of the object's graphic, else its canvas group
    Color endColor = Color::White();
    bool relative = false;     // endValue is added to the value at creation
    float duration = 1;
    float delay = 0;
    tween::EEase ease = tween::kDefaultEase;
    int loops = 1;             // -1 for ever
    tween::ELoopType loopType = tween::ELoopType::Restart;
    bool autoPlay = true;
    bool unscaledTime = false;
    int vibrato = 10;          // punches and shakes
    float randomness = 90;
    float elasticity = 1;
    bool fadeOut = true;
    int seed = 0;              // 0: from the world's random numbers
    AuthoredEvent onStart;
    AuthoredEvent onComplete;

    void Fields(FieldVisitor& v) override;
    void OnFirstFrame() override;
    void OnDestroy() override { tween_.Kill(); }

    // Builds the tween from the fields, paused; an earlier one is killed.
    void CreateTween();
    void Play();
    void Pause();
    void PlayForward();
    void PlayBackwards();
    void Restart();
    void Rewind();
    void Complete();
    void Kill();
    bool IsPlaying() const { return tween_.IsPlaying(); }
    tween::Tween& GetTween() { return tween_; }

private:
    void Ensure();
    tween::Tween tween_;
};

}  // namespace eng
