/*
 * Drives values over time through a light handle: Tween shares ownership of a core, and its
 * settings and playback calls go to that core or do nothing when the handle is empty. Copies of a
 * handle act on the same core. The sequence calls place children and callbacks at times on a
 * sequence core's timeline. Most builders allocate a cell for the start value and give Make two
 * lambdas, one that fills the cell and one that writes the target from the cell and the eased
 * progress, so the first has to run before the second. Number and TextReveal need no start value.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenCore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng::tween {

using detail::Make;
using detail::SequenceCore;
using detail::TweenCore;

// ---- the handle ------------------------------------------------------------------

Tween& Tween::SetEase(EEase e) {
    if (core_) core_->ease = e;
    return *this;
}
Tween& Tween::SetDelay(float s) {
    if (core_) core_->delay = std::max(0.0f, s);
    return *this;
}
Tween& Tween::SetLoops(int loops, ELoopType type) {
    if (core_) {
        // Zero loops count as one; negative values pass through unchanged, as they mean endless
        // repetition.
        core_->loops = loops == 0 ? 1 : loops;
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUnscaledTime(bool on) {
    if (core_) core_->unscaled = on;
    return *this;
}
Tween& Tween::SetAutoKill(bool on) {
    if (core_) core_->autoKill = on;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (core_) core_->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (!core_) return *this;
    // A callback added after completion would otherwise miss its moment. The call comes before the
    // move, which empties fn, and the callback stays stored on the core afterwards. A killed tween
    // does not trigger it here.
    if (core_->completed && !core_->killed && fn) fn();
    core_->onComplete = std::move(fn);
    return *this;
}

namespace {
// Checks the kind before the static_cast, which would be undefined on a plain tween's core. An
// empty handle also gets the warning, and the null result makes the calling step a no-op.
SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& c) {
    if (!c || !c->IsSequence()) {
        log::Warn("tween: sequence step on a tween that is not a sequence");
        return nullptr;
    }
    return static_cast<SequenceCore*>(c.get());
}
}  // namespace

Tween& Tween::Append(Tween child) {
    if (auto* s = AsSequence(core_); s && child.core_) {
        // Recorded before Add, which receives the same time, so a later Join starts together with
        // this child. If the duration is 1 here, both start at 1, whatever the child does to the
        // length.
        s->lastAppendAt = s->duration;
        s->Add(s->duration, child.core_);
    }
    return *this;
}
Tween& Tween::Join(Tween child) {
    if (auto* s = AsSequence(core_); s && child.core_) s->Add(s->lastAppendAt, child.core_);
    return *this;
}
Tween& Tween::Insert(float at, Tween child) {
    if (auto* s = AsSequence(core_); s && child.core_) s->Add(std::max(0.0f, at), child.core_);
    return *this;
}
Tween& Tween::AppendInterval(float seconds) {
    // Only the end of the timeline moves, so the next Append starts after the gap, while a Join
    // still lines up with the last appended child.
    if (auto* s = AsSequence(core_)) s->duration += std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::AppendCallback(std::function<void()> fn) {
    // A callback is an item with no child, placed at the current end. It adds no length, so a
    // following Append starts at the same time.
    if (auto* s = AsSequence(core_)) s->items.push_back({s->duration, nullptr, std::move(fn), false});
    return *this;
}
Tween& Tween::InsertCallback(float at, std::function<void()> fn) {
    if (auto* s = AsSequence(core_)) {
        s->items.push_back({std::max(0.0f, at), nullptr, std::move(fn), false});
        // Stretches the timeline to reach a late callback: with a duration of 2 and `at` 3 it
        // becomes 3. A negative `at` leaves the length alone.
        s->duration = std::max(s->duration, at);
    }
    return *this;
}

void Tween::Play() { if (core_) core_->DoPlay(); }
void Tween::Pause() { if (core_) core_->DoPause(); }
void Tween::PlayForward() { if (core_) core_->DoPlayForward(); }
void Tween::PlayBackwards() { if (core_) core_->DoPlayBackwards(); }
void Tween::Restart() { if (core_) core_->DoRestart(); }
void Tween::Rewind() { if (core_) core_->DoRewind(); }
void Tween::Complete() { if (core_) core_->DoComplete(); }
void Tween::Kill(bool complete) { if (core_) core_->DoKill(complete); }
bool Tween::IsPlaying() const { return core_ && !core_->killed && core_->playing; }
bool Tween::IsActive() const { return core_ && !core_->killed; }
// Unlike IsPlaying and IsActive, this does not look at the killed flag, so a tween killed after
// completing still counts as complete.
bool Tween::IsComplete() const { return core_ && core_->completed; }
bool Tween::IsBackwards() const { return core_ && core_->backwards; }
float Tween::Duration() const { return core_ ? core_->duration : 0; }
float Tween::Elapsed() const { return core_ ? float(core_->position) : 0; }

Until Tween::WaitForCompletion() const {
    // The wait holds its own reference, so the core outlives the handle if need be. An empty
    // handle ends the wait at once, and a kill ends it too, since a killed tween might never
    // complete.
    std::shared_ptr<TweenCore> c = core_;
    return Until([c] { return !c || c->killed || c->completed; });
}

Tween Sequence() {
    auto c = std::make_shared<SequenceCore>();
    // A sequence is built without Make, so it is stamped with the frame and registered here. With
    // no current world the handle is still valid, but no TweenSystem receives it.
    if (World* w = World::TryCurrent()) {
        c->createdFrame = w->time().frameCount;
        w->GetSystem<detail::TweenSystem>().Add(c);
    }
    return Tween(c);
}

// Gives 0 when there is no world or it has no tween system yet.
int ActiveCount() {
    World* w = World::TryCurrent();
    auto* s = w ? w->FindSystem<detail::TweenSystem>() : nullptr;
    return s ? s->ActiveCount() : 0;
}

void KillAll() {
    if (World* w = World::TryCurrent())
        if (auto* s = w->FindSystem<detail::TweenSystem>()) s->KillAll();
}

// ---- builders --------------------------------------------------------------------

namespace {

// Keys that tell apart tweens on the same target. Single axes have their own keys, so an X and a Y
// tween can run side by side. Counting starts at 1, which leaves 0 for Number, a tween with no
// property.
enum Property { kPosition = 1, kLocalPosition, kLocalX, kLocalY, kAnchor, kAnchorX, kAnchorY, kRotation, kLocalRotation,
                kScale, kPunchScale, kShakePosition, kShakeRotation, kAlpha, kColor, kText };

const std::shared_ptr<LifeToken>& LifeOf(Transform& t) { return t.object().LifeTokenPtr(); }

// Adds a share of the signed shortest difference on each axis instead of blending the raw angles.
// From 350 to 10 the difference is +20, so halfway is 360 rather than 180.
Vec3 LerpEuler(Vec3 a, Vec3 b, float e) {
    return {a.x + DeltaAngle(a.x, b.x) * e, a.y + DeltaAngle(a.y, b.y) * e, a.z + DeltaAngle(a.z, b.z) * e};
}

// Lives behind a shared pointer because the two lambdas of a builder capture by value; with a
// plain captured value, the writer would never see what the reader stored.
template <class T> struct Start {
    T value{};
};

}  // namespace

Tween Move(Transform& t, Vec3 to, float d) {
    auto s = std::make_shared<Start<Vec3>>();
    Transform* tr = &t;
    // Each step is computed from the stored start, not from the current position, so errors do not
    // build up. The unclamped blend lets back and elastic eases overshoot the goal.
    return Make(d, LifeOf(t), tr, kPosition, [=] { s->value = tr->Position(); },
                [=](float e) { tr->SetPosition(Vec3::LerpUnclamped(s->value, to, e)); });
}

Tween LocalMove(Transform& t, Vec3 to, float d) {
    auto s = std::make_shared<Start<Vec3>>();
    Transform* tr = &t;
    return Make(d, LifeOf(t), tr, kLocalPosition, [=] { s->value = tr->localPosition; },
                [=](float e) { tr->localPosition = Vec3::LerpUnclamped(s->value, to, e); });
}

Tween LocalMoveX(Transform& t, float x, float d) {
    auto s = std::make_shared<Start<float>>();
    Transform* tr = &t;
    // Reads and writes x alone, leaving y and z free for other tweens or code to move meanwhile.
    return Make(d, LifeOf(t), tr, kLocalX, [=] { s->value = tr->localPosition.x; },
                [=](float e) { tr->localPosition.x = LerpUnclamped(s->value, x, e); });
}

Tween LocalMoveY(Transform& t, float y, float d) {
    auto s = std::make_shared<Start<float>>();
    Transform* tr = &t;
    return Make(d, LifeOf(t), tr, kLocalY, [=] { s->value = tr->localPosition.y; },
                [=](float e) { tr->localPosition.y = LerpUnclamped(s->value, y, e); });
}

Tween AnchorPos(RectTransform& rt, Vec2 to, float d) {
    auto s = std::make_shared<Start<Vec2>>();
    RectTransform* r = &rt;
    // Sync comes before the read of anchoredPosition, and the writes go through
    // SetAnchoredPosition instead of the field; the three anchor builders all keep to this.
    return Make(d, rt.LifeTokenPtr(), r, kAnchor, [=] { r->Sync(); s->value = r->anchoredPosition; },
                [=](float e) { r->SetAnchoredPosition(s->value + (to - s->value) * e); });
}

Tween AnchorPosX(RectTransform& rt, float x, float d) {
    auto s = std::make_shared<Start<float>>();
    RectTransform* r = &rt;
    // The setter takes both axes, so y is read afresh at each step; a stored y would undo what an
    // AnchorPosY tween does at the same time.
    return Make(d, rt.LifeTokenPtr(), r, kAnchorX, [=] { r->Sync(); s->value = r->anchoredPosition.x; },
                [=](float e) { r->SetAnchoredPosition({LerpUnclamped(s->value, x, e), r->anchoredPosition.y}); });
}

Tween AnchorPosY(RectTransform& rt, float y, float d) {
    auto s = std::make_shared<Start<float>>();
    RectTransform* r = &rt;
    return Make(d, rt.LifeTokenPtr(), r, kAnchorY, [=] { r->Sync(); s->value = r->anchoredPosition.y; },
                [=](float e) { r->SetAnchoredPosition({r->anchoredPosition.x, LerpUnclamped(s->value, y, e)}); });
}

Tween Rotate(Transform& t, Vec3 euler, float d) {
    auto s = std::make_shared<Start<Vec3>>();
    Transform* tr = &t;
    return Make(d, LifeOf(t), tr, kRotation, [=] { s->value = tr->EulerAngles(); },
                [=](float e) { tr->SetEulerAngles(LerpEuler(s->value, euler, e)); });
}

Tween LocalRotate(Transform& t, Vec3 euler, float d) {
    auto s = std::make_shared<Start<Vec3>>();
    Transform* tr = &t;
    return Make(d, LifeOf(t), tr, kLocalRotation, [=] { s->value = tr->LocalEulerAngles(); },
                [=](float e) { tr->SetLocalEulerAngles(LerpEuler(s->value, euler, e)); });
}

Tween Scale(Transform& t, Vec3 to, float d) {
    auto s = std::make_shared<Start<Vec3>>();
    Transform* tr = &t;
    return Make(d, LifeOf(t), tr, kScale, [=] { s->value = tr->localScale; },
                [=](float e) { tr->localScale = Vec3::LerpUnclamped(s->value, to, e); });
}

Tween Scale(Transform& t, float to, float d) { return Scale(t, Vec3{to, to, to}, d); }

Tween PunchScale(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
    auto s = std::make_shared<Start<Vec3>>();
    Transform* tr = &t;
    // Counts half waves of the sine; a whole number brings it back to zero at the end. At least
    // two are used, one out and one back. With vibrato 1 the factor is 0.75 at e = 0.25 and -0.25
    // times elasticity at e = 0.75.
    float swings = float(std::max(1, vibrato) + 1);
    elasticity = Clamp01(elasticity);
    // A decaying sine: out by `punch`, back past rest by `elasticity` of the swing, and still at the end.
    return Make(d, LifeOf(t), tr, kPunchScale, [=] { s->value = tr->localScale; },
                [=](float e) {
                    float w = std::sin(kPi * swings * e) * (1 - e);
                    if (w < 0) w *= elasticity;
                    // Writes the stored scale itself from 1 on, so an overshooting ease set later
                    // cannot swing it again through a negative decay.
                    tr->localScale = e >= 1 ? s->value : s->value + punch * w;
                },
                EEase::Linear, true);
}

namespace {

// Builds the path of a shake as offsets from rest. The first and last points stay zero, so the
// shake starts and ends at rest. The path is drawn once, when the tween is built, so replays
// repeat it.
std::vector<Vec3> ShakePoints(float d, Vec3 strength, int vibrato, float randomness, bool fadeOut, std::uint32_t seed) {
    if (seed == 0) {
        World* w = World::TryCurrent();
        // Without a world the seed is fixed at 1, which gives the same path for the same settings.
        seed = w ? std::uint32_t(w->platform().Rng()()) : 1u;
    }
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0, 1);
    // Segments follow from swings per second: vibrato 10 over 0.5 seconds gives 5 segments with 4
    // displaced points between them. The minimum of 2 keeps at least one displaced point, even for
    // very short shakes.
    int n = std::max(2, int(std::lround(std::max(1, vibrato) * d)));
    std::vector<Vec3> pts(size_t(n) + 1);
    float angle = unit(rng) * 360;
    randomness = Clamp(randomness, 0, 180);
    for (int i = 1; i < n; ++i) {
        float decay = fadeOut ? 1 - float(i) / float(n) : 1;
        // Turns roughly about-face each time so that successive points lie on opposite sides. A
        // randomness of 90 gives turns between 90 and 270 degrees; 0 swings along one line.
        angle += 180 + (unit(rng) * 2 - 1) * randomness;
        Vec3 dir{std::cos(angle * kDeg2Rad), std::sin(angle * kDeg2Rad), unit(rng) * 2 - 1};
        pts[size_t(i)] = Vec3::Scale(dir, strength) * decay;
    }
    return pts;
}

Vec3 ShakeAt(const std::vector<Vec3>& pts, float e) {
    float f = Clamp01(e) * float(pts.size() - 1);
    // Capped so that i + 1 stays in range at the end. With 6 points, e = 0.5 gives f = 2.5,
    // halfway between points 2 and 3, and e = 1 gives segment 4 with fraction 1, the last point.
    size_t i = std::min(size_t(f), pts.size() - 2);
    return Vec3::LerpUnclamped(pts[i], pts[i + 1], f - float(i));
}

}  // namespace

Tween ShakePosition(Transform& t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut, std::uint32_t seed) {
    auto s = std::make_shared<Start<Vec3>>();
    // Shared, so that copies of the lambda do not copy the points.
    auto pts = std::make_shared<std::vector<Vec3>>(ShakePoints(d, strength, vibrato, randomness, fadeOut, seed));
    Transform* tr = &t;
    return Make(d, LifeOf(t), tr, kShakePosition, [=] { s->value = tr->localPosition; },
                [=](float e) { tr->localPosition = s->value + ShakeAt(*pts, e); }, EEase::Linear, true);
}

Tween ShakeRotation(Transform& t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut, std::uint32_t seed) {
    auto s = std::make_shared<Start<Quat>>();
    auto pts = std::make_shared<std::vector<Vec3>>(ShakePoints(d, strength, vibrato, randomness, fadeOut, seed));
    Transform* tr = &t;
    // Keeps the whole quaternion as rest; the offsets are taken as Euler degrees and multiplied
    // onto it, so a zero offset gives back the rest rotation.
    return Make(d, LifeOf(t), tr, kShakeRotation, [=] { s->value = tr->localRotation; },
                [=](float e) { tr->localRotation = s->value * Quat::Euler(ShakeAt(*pts, e)); }, EEase::Linear, true);
}

Tween Fade(Graphic& g, float alpha, float d) {
    auto s = std::make_shared<Start<float>>();
    Graphic* gr = &g;
    // Touches only the alpha channel, so colour changes made elsewhere during the fade survive.
    return Make(d, g.LifeTokenPtr(), gr, kAlpha, [=] { s->value = gr->color.a; },
                [=](float e) { gr->color.a = LerpUnclamped(s->value, alpha, e); });
}

Tween Fade(CanvasGroup& g, float alpha, float d) {
    auto s = std::make_shared<Start<float>>();
    CanvasGroup* gr = &g;
    return Make(d, g.LifeTokenPtr(), gr, kAlpha, [=] { s->value = gr->alpha; },
                [=](float e) { gr->alpha = LerpUnclamped(s->value, alpha, e); });
}

namespace {
// A colour tween on any component with a `color` field.
template <class T> Tween ColorOf(T& target, Color to, float d) {
    auto s = std::make_shared<Start<Color>>();
    T* gr = &target;
    return Make(d, target.LifeTokenPtr(), gr, kColor, [=] { s->value = gr->color; },
                [=](float e) {
                    // All four channels start from the stored colour, so alpha is driven as well
                    // and `to` must carry the wanted alpha.
                    const Color& a = s->value;
                    gr->color = {LerpUnclamped(a.r, to.r, e), LerpUnclamped(a.g, to.g, e), LerpUnclamped(a.b, to.b, e),
                                 LerpUnclamped(a.a, to.a, e)};
                });
}
}  // namespace

Tween ColorTo(Graphic& g, Color to, float d) { return ColorOf(g, to, d); }

Tween ColorTo(SpriteRenderer& r, Color to, float d) { return ColorOf(r, to, d); }

Tween Fade(SpriteRenderer& r, float alpha, float d) {
    auto s = std::make_shared<Start<float>>();
    SpriteRenderer* sr = &r;
    return Make(d, r.LifeTokenPtr(), sr, kAlpha, [=] { s->value = sr->color.a; },
                [=](float e) { sr->color.a = LerpUnclamped(s->value, alpha, e); });
}

Tween Number(float from, float to, float d, std::function<void(float)> set, Component* owner) {
    // An empty token stands for having no owner. The owner serves only for lifetime: the target
    // passed to Make is null, with or without one.
    static const std::shared_ptr<LifeToken> none;
    return Make(d, owner ? owner->LifeTokenPtr() : none, nullptr, 0, nullptr,
                [=](float e) { if (set) set(LerpUnclamped(from, to, e)); });
}

Tween TextReveal(Text& t, std::string text, float d) {
    // Parsed once up front, so each step only picks a prefix. The total counts visible characters,
    // which keeps tags from taking up reveal time.
    auto tokens = std::make_shared<std::vector<RichToken>>(TokenizeRichText(text, t.richText));
    int total = VisibleLength(*tokens);
    // Starts at -1, a count that never occurs, so the first step writes the text even when nothing
    // is visible yet and so replaces the old content.
    auto shown = std::make_shared<int>(-1);
    Text* tx = &t;
    return Make(d, t.LifeTokenPtr(), tx, kText, nullptr,
                [=](float e) {
                    // The small addition keeps a product that rounding left just under a whole
                    // number from showing one character too few. The end takes the total directly,
                    // and the clamp covers eases that leave 0..1.
                    int n = e >= 1 ? total : std::clamp(int(std::floor(e * float(total) + 1e-4f)), 0, total);
                    // Skips steps that show the same count, which avoids rebuilding the string
                    // each frame; text set by other code stays until the count changes.
                    if (n == *shown) return;
                    *shown = n;
                    tx->text = RevealPrefix(*tokens, n);
                },
                EEase::Linear);
}

}  // namespace eng::tween
