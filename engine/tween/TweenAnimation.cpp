/*
 * Builds a tween from the component's saved settings and passes playback calls on to it.
 * CreateTween picks the tween function by kind, configures the result while it is paused and
 * leaves the handle in tween_, which the other methods share. OnFirstFrame builds and perhaps
 * plays it. Play, PlayForward, PlayBackwards and Restart first go through Ensure, which builds a
 * tween if none is active, while Pause, Rewind, Complete and Kill act on the handle as it stands.
 */
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenCore.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENG_REGISTER_COMPONENT(TweenAnimation, Component)
    .Method("CreateTween", &TweenAnimation::CreateTween)
    .Method("Play", &TweenAnimation::Play)
    .Method("Pause", &TweenAnimation::Pause)
    .Method("PlayForward", &TweenAnimation::PlayForward)
    .Method("PlayBackwards", &TweenAnimation::PlayBackwards)
    .Method("Restart", &TweenAnimation::Restart)
    .Method("Rewind", &TweenAnimation::Rewind)
    .Method("Complete", &TweenAnimation::Complete)
    .Method("Kill", &TweenAnimation::Kill);

void TweenAnimation::Fields(FieldVisitor& v) {
    v("kind", kind);
    v("endValue", endValue);
    v("endAlpha", endAlpha);
    v("endColor", endColor);
    v("relative", relative);
    v("duration", duration);
    v("delay", delay);
    v("ease", ease);
    v("loops", loops);
    v("loopType", loopType);
    v("autoPlay", autoPlay);
    v("unscaledTime", unscaledTime);
    v("vibrato", vibrato);
    v("randomness", randomness);
    v("elasticity", elasticity);
    v("fadeOut", fadeOut);
    v("seed", seed);
    v("onStart", onStart);
    v("onComplete", onComplete);
}

void TweenAnimation::OnFirstFrame() {
    // Code may have built the tween before the first frame. It is then left as it is, and autoPlay
    // is not applied to it.
    if (tween_.IsActive()) return;
    CreateTween();
    if (autoPlay) tween_.Play();
}

void TweenAnimation::CreateTween() {
    tween_.Kill();
    Transform& t = transform();
    Vec3 to = endValue;
    namespace tw = tween;
    // A zero-length tween would land at once; build it paused so Play decides.
    float d = duration;
    bool instant = d <= 0;
    // detail::Make finishes a tween of zero duration while creating it, so a tiny positive length
    // gets past that check.
    if (instant) d = 1e-6f;
    switch (kind) {
        // A relative target is fixed here, once. From position (1,0,0) with endValue (2,0,0) the
        // tween always ends at (3,0,0), however often it is replayed; only a new CreateTween
        // measures from the current position again.
        case ETweenKind::Move: tween_ = tw::Move(t, relative ? t.Position() + to : to, d); break;
        case ETweenKind::LocalMove: tween_ = tw::LocalMove(t, relative ? t.localPosition + to : to, d); break;
        case ETweenKind::AnchorPos:
            if (auto* rt = GetComponent<RectTransform>()) {
                rt->Sync();
                tween_ = tw::AnchorPos(*rt, relative ? rt->anchoredPosition + to.xy() : to.xy(), d);
            } else {
                log::Warn("TweenAnimation on \"{}\": AnchorPos needs a RectTransform", object().name);
            }
            break;
        case ETweenKind::Rotate: tween_ = tw::Rotate(t, relative ? t.EulerAngles() + to : to, d); break;
        case ETweenKind::LocalRotate: tween_ = tw::LocalRotate(t, relative ? t.LocalEulerAngles() + to : to, d); break;
        case ETweenKind::Scale: tween_ = tw::Scale(t, relative ? t.localScale + to : to, d); break;
        // For punches and shakes endValue is passed as a strength, so `relative` has no effect on
        // them.
        case ETweenKind::PunchScale: tween_ = tw::PunchScale(t, to, d, vibrato, elasticity); break;
        case ETweenKind::ShakePosition:
            tween_ = tw::ShakePosition(t, d, to, vibrato, randomness, fadeOut, std::uint32_t(seed));
            break;
        case ETweenKind::ShakeRotation:
            tween_ = tw::ShakeRotation(t, d, to, vibrato, randomness, fadeOut, std::uint32_t(seed));
            break;
        case ETweenKind::Fade:
            // The first component found wins: graphic, then canvas group, then sprite. The end
            // alpha is absolute even when `relative` is set.
            if (auto* g = GetComponent<Graphic>()) tween_ = tw::Fade(*g, endAlpha, d);
            else if (auto* cg = GetComponent<CanvasGroup>()) tween_ = tw::Fade(*cg, endAlpha, d);
            else if (auto* sr = GetComponent<SpriteRenderer>()) tween_ = tw::Fade(*sr, endAlpha, d);
            else log::Warn("TweenAnimation on \"{}\": Fade needs a graphic, a canvas group or a sprite", object().name);
            break;
        case ETweenKind::Color:
            if (auto* g = GetComponent<Graphic>()) tween_ = tw::ColorTo(*g, endColor, d);
            else if (auto* sr = GetComponent<SpriteRenderer>()) tween_ = tw::ColorTo(*sr, endColor, d);
            else log::Warn("TweenAnimation on \"{}\": Color needs a graphic or a sprite", object().name);
            break;
    }
    if (!tween_.Valid()) return;
    // Put the true zero back now that creation is over, so that TweenCore::DoPlay can take its
    // zero-length branch and land at once.
    if (instant) tween_.core()->duration = 0;
    tween_.core()->eachPlay = true;
    // A core is born with playing set, so without this it would start to move even when autoPlay
    // is off.
    tween_.Pause();
    // With auto-kill on, the tween system would discard the tween on the pass after it completes,
    // and it could not be replayed.
    tween_.SetDelay(delay).SetEase(ease).SetLoops(loops, loopType).SetUnscaledTime(unscaledTime).SetAutoKill(false);
    // The callbacks hold a Ref and test it on each call, because the tween system shares ownership
    // of the core and may keep it apart from this component.
    Ref<Component> self(this);
    tween_.OnStart([self] {
        if (auto* a = static_cast<TweenAnimation*>(self.get())) a->onStart.Invoke();
    });
    tween_.OnComplete([self] {
        if (auto* a = static_cast<TweenAnimation*>(self.get())) a->onComplete.Invoke();
    });
}

// An active tween is reused, so later edits to fields such as duration or endValue take effect
// only after another CreateTween.
void TweenAnimation::Ensure() {
    if (!tween_.IsActive()) CreateTween();
}

void TweenAnimation::Play() {
    Ensure();
    tween_.Play();
}
void TweenAnimation::Pause() { tween_.Pause(); }
void TweenAnimation::PlayForward() {
    Ensure();
    tween_.PlayForward();
}
void TweenAnimation::PlayBackwards() {
    Ensure();
    tween_.PlayBackwards();
}
void TweenAnimation::Restart() {
    Ensure();
    tween_.Restart();
}
void TweenAnimation::Rewind() { tween_.Rewind(); }
void TweenAnimation::Complete() { tween_.Complete(); }
void TweenAnimation::Kill() { tween_.Kill(); }

}  // namespace eng
