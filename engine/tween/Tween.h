// Tweens: values driven over time on the world's clock. A tween starts
// when created, advances from the next frame on (after routines resume,
// before OnLateFrame), and keeps running while its target is hidden.
//
//   tween::LocalMove(door.transform(), {0, 2, 0}, 0.5f).SetEase(EEase::OutBack);
//   auto fade = tween::Fade(image, 0, 0.3f).WaitForCompletion();
//   co_await fade;   // a named awaiter: GCC 12 mishandles temporaries in co_await
//
// Rules: a zero-duration tween (the text reveal included) applies its end
// value when created and reports not playing; a new tween on the same
// target and property kills the running one (a punch or shake is first
// put back to rest); a tween whose target is destroyed ends quietly,
// without callbacks; a finished tween is discarded at the next frame
// unless SetAutoKill(false) keeps it for replays.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

namespace eng {
class Transform;
class Component;
class Graphic;
class CanvasGroup;
class SpriteRenderer;
class RectTransform;
class Text;
}  // namespace eng

namespace eng::tween {

ENG_ENUM(ELoopType, Restart, Yoyo);

namespace detail { class TweenCore; }

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    bool Valid() const { return core_ != nullptr; }

    // Settings; each returns the tween for chaining.
    Tween& SetEase(EEase ease);
    Tween& SetDelay(float seconds);
    // loops < 0 repeats for ever; Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, ELoopType type = ELoopType::Restart);
    Tween& SetUnscaledTime(bool on = true);
    Tween& SetAutoKill(bool on);
    Tween& OnStart(std::function<void()> fn);
    // Runs at once when the tween has already completed.
    Tween& OnComplete(std::function<void()> fn);

    // Sequences (a tween made with Sequence()): children play on its clock.
    Tween& Append(Tween child);
    Tween& Join(Tween child);  // alongside the last appended child
    Tween& Insert(float at, Tween child);
    Tween& AppendInterval(float seconds);
    Tween& AppendCallback(std::function<void()> fn);
    Tween& InsertCallback(float at, std::function<void()> fn);

    void Play();
    void Pause();
    void PlayForward();
    void PlayBackwards();
    // Back to the start and playing again.
    void Restart();
    // Back to the start values, paused.
    void Rewind();
    // Jumps to the end values and runs the completion callback.
    void Complete();
    void Kill(bool complete = false);

    bool IsPlaying() const;
    bool IsActive() const;  // not killed
    bool IsComplete() const;
    bool IsBackwards() const;
    float Duration() const;  // one loop, without the delay
    float Elapsed() const;
    // A wait for routines: ends when the tween completes or is killed.
    Until WaitForCompletion() const;

    detail::TweenCore* core() const { return core_.get(); }

private:
    std::shared_ptr<detail::TweenCore> core_;
};

Tween Sequence();

Tween Move(Transform& t, Vec3 to, float duration);
Tween LocalMove(Transform& t, Vec3 to, float duration);
Tween LocalMoveX(Transform& t, float x, float duration);
Tween LocalMoveY(Transform& t, float y, float duration);
Tween AnchorPos(RectTransform& rt, Vec2 to, float duration);
Tween AnchorPosX(RectTransform& rt, float x, float duration);
Tween AnchorPosY(RectTransform& rt, float y, float duration);
// Euler degrees, each axis the short way round.
Tween Rotate(Transform& t, Vec3 euler, float duration);
Tween LocalRotate(Transform& t, Vec3 euler, float duration);
Tween Scale(Transform& t, Vec3 to, float duration);
Tween Scale(Transform& t, float to, float duration);
// Swells by `punch` and springs back to rest, `vibrato` swings, `elasticity` (0..1) how far past rest.
Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Shakes about the rest value and ends there. `vibrato` swings a second,
// `randomness` degrees of spread between swings, `fadeOut` dies down;
// seed 0 draws one from the world's random numbers.
Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true, std::uint32_t seed = 0);
Tween ShakeRotation(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true, std::uint32_t seed = 0);
Tween Fade(Graphic& g, float alpha, float duration);
Tween Fade(CanvasGroup& g, float alpha, float duration);
Tween ColorTo(Graphic& g, Color to, float duration);
Tween Fade(SpriteRenderer& r, float alpha, float duration);
Tween ColorTo(SpriteRenderer& r, Color to, float duration);
// A number; `owner` (optional) ends the tween when it is destroyed.
Tween Number(float from, float to, float duration, std::function<void(float)> set, Component* owner = nullptr);
// Reveals `text` character by character (linear); rich-text tags appear
// whole, never half-written. Complete() shows the whole text.
Tween TextReveal(Text& t, std::string text, float duration);

// Tweens still alive (playing, paused or kept), sequence children not counted.
int ActiveCount();
void KillAll();

}  // namespace eng::tween
