/*
 * Runs the tween library in a test world whose clock the tests step with Frames, so that
 * positions, colours and text can be checked at chosen moments. One frame is a sixtieth of a
 * second: 30 frames bring a one-second linear move to 10 as far as 5. A test usually starts a
 * tween on the fixture's object, steps the clock and reads the object and the tween's handle. The
 * TweenAnimation tests load JSON scenes instead, where the same motions are authored as components
 * and send their events to methods registered by name.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Text.h"
#include "harness/TestWorld.h"

using namespace qmhtest;
namespace tw = eng::tween;
using eng::Vec3;

namespace {
// Members are initialised in this order: the world has to exist before CreateObject runs, and the
// object before its transform can be bound. Inside the struct, tw is the world and hides the
// namespace alias.
struct Fixture {
    TestWorld tw;
    eng::Object* obj = eng::CreateObject("Target");
    eng::Transform& t = obj->transform();
    Fixture() { tw.Frames(1); }
};

// Keeps a log with one line before the wait and one after it, so a test can tell in which frames
// the routine was suspended.
class Waiter : public eng::Component {
public:
    std::vector<std::string> log;
    eng::Routine MoveAndWait(eng::Transform& t) {
        log.push_back("start");
        auto move = tw::LocalMove(t, {4, 0, 0}, 0.5f).SetEase(tw::EEase::Linear);
        auto done = move.WaitForCompletion();
        co_await done;
        // The cast to int cuts off the fraction, so a position of 3.99 would log "moved 3". The
        // expected "moved 4" needs the end value to be in place when the routine resumes.
        log.push_back("moved " + std::to_string(int(t.localPosition.x)));
    }
};

// Counts the start and end events an authored tween sends.
class PlayEvents : public eng::Component {
    ENG_COMPONENT(PlayEvents)
public:
    int starts = 0, ends = 0;
    void Began() { ++starts; }
    void Ended() { ++ends; }
};
}  // namespace
// Authored onStart and onComplete entries name their method as a string, so these strings must
// match the JSON in the tests below.
ENG_REGISTER_COMPONENT(PlayEvents, eng::Component).Method("Began", &PlayEvents::Began).Method("Ended", &PlayEvents::Ended);

TEST(Tweens, ReachTheirEndAfterTheirDurationOnTheVirtualClock) {
    Fixture f;
    auto h = tw::LocalMove(f.t, {10, 0, 0}, 1).SetEase(tw::EEase::Linear);
    f.tw.Frames(30);
    EXPECT_NEAR(f.t.localPosition.x, 5, 0.01);
    EXPECT_TRUE(h.IsPlaying());
    f.tw.Frames(30);
    EXPECT_FLOAT_EQ(f.t.localPosition.x, 10);
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsComplete());
}

// No frame runs after the tweens are created: the end value must be set inside the call itself.
// OnComplete is attached when the move is already over and still has to run at once, or callers
// with a zero duration would wait for ever.
TEST(Tweens, ZeroDurationAppliesTheEndValueWhenCreated) {
    Fixture f;
    auto move = tw::LocalMove(f.t, {3, 4, 0}, 0);
    EXPECT_EQ(f.t.localPosition, (Vec3{3, 4, 0}));
    EXPECT_FALSE(move.IsPlaying());
    auto* text = f.obj->AddComponent<eng::Text>();
    auto reveal = tw::TextReveal(*text, "<b>Hello</b>", 0);
    EXPECT_EQ(text->text, "<b>Hello</b>");
    EXPECT_FALSE(reveal.IsPlaying());
    bool done = false;
    move.OnComplete([&] { done = true; });
    EXPECT_TRUE(done);
}

// The first move is at 5 when the second starts from there towards 0. Were it still running, x
// would be pulled back towards 10. Being killed does not count as completing, so its callback
// stays silent.
TEST(Tweens, ANewTweenOnTheSamePropertyKillsTheRunningOne) {
    Fixture f;
    auto first = tw::LocalMove(f.t, {10, 0, 0}, 1).SetEase(tw::EEase::Linear);
    bool firstDone = false;
    first.OnComplete([&] { firstDone = true; });
    f.tw.Frames(30);
    auto second = tw::LocalMove(f.t, {0, 0, 0}, 0.5f).SetEase(tw::EEase::Linear);
    EXPECT_FALSE(first.IsActive());
    auto other = tw::Scale(f.t, 2, 0.5f);  // another property runs on
    f.tw.Frames(31);
    EXPECT_NEAR(f.t.localPosition.x, 0, 1e-4);
    EXPECT_FALSE(firstDone);
    EXPECT_FLOAT_EQ(f.t.localScale.x, 2);
}

TEST(Tweens, PlayBackwardsReturnsToTheStartAndStops) {
    Fixture f;
    // Without SetAutoKill(false) the tween would not be kept after its end, and there would be
    // nothing left to play backwards.
    auto h = tw::LocalMove(f.t, {6, 0, 0}, 1).SetEase(tw::EEase::Linear).SetAutoKill(false);
    f.tw.Frames(60);
    ASSERT_FLOAT_EQ(f.t.localPosition.x, 6);
    h.PlayBackwards();
    EXPECT_TRUE(h.IsPlaying());
    f.tw.Frames(30);
    EXPECT_NEAR(f.t.localPosition.x, 3, 0.01);
    // The way back takes 30 frames in all; the 31st is a spare, so that rounding in the summed
    // frame times cannot leave the tween just short.
    f.tw.Frames(31);
    EXPECT_FLOAT_EQ(f.t.localPosition.x, 0);
    EXPECT_FALSE(h.IsPlaying());
    h.PlayForward();
    f.tw.Frames(61);
    EXPECT_FLOAT_EQ(f.t.localPosition.x, 6);
}

// The timeline is: first callback and both tweens at 0, move done at 0.5 s, interval until 0.75 s,
// second callback there, then the vertical move until 1.25 s. The joined scale runs beside the
// move and, being shorter, adds nothing to the length. The checks at 20, 40, 50 and 80 frames fall
// at about 0.33, 0.67, 0.83 and 1.33 s, each between two of these moments.
TEST(Tweens, SequenceRunsStepsAndCallbacksInOrder) {
    Fixture f;
    std::vector<std::string> log;
    auto seq = tw::Sequence();
    seq.AppendCallback([&] { log.push_back("begin@" + std::to_string(int(f.t.localPosition.x))); })
        .Append(tw::LocalMoveX(f.t, 2, 0.5f).SetEase(tw::EEase::Linear).OnComplete([&] { log.push_back("moved"); }))
        .Join(tw::Scale(f.t, 3, 0.25f))
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("after interval@" + std::to_string(int(f.t.localPosition.x))); })
        .Append(tw::LocalMoveY(f.t, 5, 0.5f))
        .OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    f.tw.Frames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"begin@0"}));
    EXPECT_FLOAT_EQ(f.t.localScale.x, 3);
    f.tw.Frames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"begin@0", "moved"}));
    EXPECT_FLOAT_EQ(f.t.localPosition.y, 0) << "the last step waits for its turn";
    f.tw.Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"begin@0", "moved", "after interval@2"}));
    EXPECT_GT(f.t.localPosition.y, 0);
    f.tw.Frames(30);
    EXPECT_EQ(log.back(), "done");
    EXPECT_FLOAT_EQ(f.t.localPosition.y, 5);
}

// Both steps scale the same transform, yet inside a sequence the second does not kill the first.
// Restart must bring back 1.0, the scale before any step, and not 1.1, where the second step
// began; it does so without a frame being run.
TEST(Tweens, RestartedSequenceStartsFromItsFirstValues) {
    Fixture f;
    auto seq = tw::Sequence().SetAutoKill(false);
    seq.Append(tw::Scale(f.t, 1.1f, 0.1f)).Append(tw::Scale(f.t, 0.8f, 0.4f));
    f.tw.Frames(40);
    ASSERT_FLOAT_EQ(f.t.localScale.x, 0.8f);
    seq.Restart();
    EXPECT_FLOAT_EQ(f.t.localScale.x, 1.0f);
    EXPECT_TRUE(seq.IsPlaying());
}

// The delay takes 30 frames, the way out 30 and the way back 30. It counts once and not per loop:
// with a second delay, x would still be 4 at frame 90 and the tween would be playing.
TEST(Tweens, DelayLoopsAndYoyo) {
    Fixture f;
    auto h = tw::LocalMoveX(f.t, 4, 0.5f).SetEase(tw::EEase::Linear).SetDelay(0.5f).SetLoops(2, tw::ELoopType::Yoyo);
    f.tw.Frames(30);
    EXPECT_NEAR(f.t.localPosition.x, 0, 1e-3);
    f.tw.Frames(30);
    EXPECT_NEAR(f.t.localPosition.x, 4, 1e-3);
    f.tw.Frames(30);
    EXPECT_NEAR(f.t.localPosition.x, 0, 1e-3);
    EXPECT_FALSE(h.IsPlaying());
}

// With a time scale of 0 the ordinary tween gets no time at all, while the unscaled one finishes
// its half second within the 31 frames.
TEST(Tweens, UnscaledTweensIgnoreTheTimeScale) {
    Fixture f;
    f.tw.world().time().timeScale = 0;
    auto scaled = tw::LocalMoveX(f.t, 1, 0.5f);
    auto* other = eng::CreateObject("Other");
    auto unscaled = tw::LocalMoveX(other->transform(), 1, 0.5f).SetUnscaledTime();
    f.tw.Frames(31);
    EXPECT_FLOAT_EQ(f.t.localPosition.x, 0);
    EXPECT_FLOAT_EQ(other->transform().localPosition.x, 1);
}

// The 70 frames go past the tween's full second, so a completion callback that was still alive
// would have fired by then. ActiveCount shows that the tween is gone as well, and not merely idle.
TEST(Tweens, DestroyedTargetEndsTheTweenQuietly) {
    Fixture f;
    bool called = false;
    auto h = tw::LocalMoveX(f.t, 1, 1).OnComplete([&] { called = true; });
    eng::Destroy(f.obj);
    f.tw.Frames(70);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(called);
    EXPECT_EQ(tw::ActiveCount(), 0);
}

// The returned handle is dropped at once, so this also shows that a tween does not need its handle
// to keep running.
TEST(Tweens, KeepRunningWhileTheTargetIsHidden) {
    Fixture f;
    tw::LocalMoveX(f.t, 2, 0.5f);
    f.obj->SetActive(false);
    f.tw.Frames(31);
    EXPECT_FLOAT_EQ(f.t.localPosition.x, 2);
}

// Pause holds x at 2, a quarter of the way to 8. Complete and Rewind then set the position
// straight away, without a frame in between, and Rewind leaves the tween stopped.
TEST(Tweens, PauseKillCompleteAndRewind) {
    Fixture f;
    auto h = tw::LocalMoveX(f.t, 8, 1).SetEase(tw::EEase::Linear).SetAutoKill(false);
    f.tw.Frames(15);
    h.Pause();
    float x = f.t.localPosition.x;
    f.tw.Frames(15);
    EXPECT_FLOAT_EQ(f.t.localPosition.x, x);
    h.Complete();
    EXPECT_FLOAT_EQ(f.t.localPosition.x, 8);
    h.Rewind();
    EXPECT_FLOAT_EQ(f.t.localPosition.x, 0);
    EXPECT_FALSE(h.IsPlaying());
    h.Kill();
    // Play on a killed handle must do nothing. If the tween were revived, ten frames would move x
    // to about 1.3.
    h.Play();
    f.tw.Frames(10);
    EXPECT_FLOAT_EQ(f.t.localPosition.x, 0);
}

TEST(Tweens, RoutineAwaitsATween) {
    Fixture f;
    auto* w = f.obj->AddComponent<Waiter>();
    w->StartRoutine(w->MoveAndWait(f.t));
    f.tw.Frames(30);
    // The move lasts 30 frames, and after exactly 30 the routine has not gone on yet; it resumes
    // in one of the next two.
    EXPECT_EQ(w->log, (std::vector<std::string>{"start"}));
    f.tw.Frames(2);
    EXPECT_EQ(w->log, (std::vector<std::string>{"start", "moved 4"}));
}

TEST(Tweens, PunchesAndShakesComeBackToRestAndRepeatWithTheirSeed) {
    Fixture f;
    f.t.localPosition = {1, 1, 0};
    auto punch = tw::PunchScale(f.t, {0.25f, 0.25f, 0.25f}, 0.2f, 1, 1);
    f.tw.Frames(3);
    EXPECT_GT(f.t.localScale.x, 1.0f);
    // Records x for each frame of one shake. The position is put back to rest first, so that runs
    // differ by their seed alone, and the 31 frames outlast the 0.5 s shake, so no run disturbs
    // the next one.
    auto trace = [&](std::uint32_t seed) {
        f.t.localPosition = {1, 1, 0};
        tw::ShakePosition(f.t, 0.5f, {1, 1, 0}, 10, 90, true, seed);
        std::vector<float> xs;
        for (int i = 0; i < 31; ++i) {
            f.tw.Frames(1);
            xs.push_back(f.t.localPosition.x);
        }
        return xs;
    };
    auto a = trace(7), b = trace(7), c = trace(8);
    // The floats are compared exactly: the same seed must give the same path bit for bit.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_FLOAT_EQ(a.back(), 1);
    EXPECT_FLOAT_EQ(f.t.localScale.x, 1);
}

// After five frames the scale is away from 1. If the second punch took that value as its rest, it
// would settle there and the scale would not come back to 1.
TEST(Tweens, ANewPunchPutsTheOldOneBackToRestFirst) {
    Fixture f;
    tw::PunchScale(f.t, {0.5f, 0.5f, 0.5f}, 0.4f, 1, 1);
    f.tw.Frames(5);
    tw::PunchScale(f.t, {0.5f, 0.5f, 0.5f}, 0.4f, 1, 1);
    f.tw.Frames(30);
    EXPECT_FLOAT_EQ(f.t.localScale.x, 1);
}

// Five visible characters in 0.5 s make six frames for each. Tags take no time: an opening or
// closing tag appears whole, together with the character before it.
TEST(TextReveal, NeverShowsATagHalfWritten) {
    Fixture f;
    auto* text = f.obj->AddComponent<eng::Text>();
    const std::string full = "ab<color=#FF0000>cd</color>e";
    auto h = tw::TextReveal(*text, full, 5 * 0.1f);
    std::vector<std::string> seen;
    for (int i = 0; i < 31; ++i) {
        f.tw.Frames(1);
        // Stores a text only when it differs from the last one, so the list holds the steps of the
        // reveal and not one entry per frame.
        if (seen.empty() || seen.back() != text->text) seen.push_back(text->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "a", "ab<color=#FF0000>", "ab<color=#FF0000>c",
                                             "ab<color=#FF0000>cd</color>", full}));
}

// Each Korean syllable takes three bytes in UTF-8. Counting bytes, 7 frames would show two of them
// and cut the first syllable apart; counting characters, 7/60 s times 11 is 1.28, so one is shown.
TEST(TextReveal, CompleteShowsTheWholeTextAndCountsCharactersNotBytes) {
    Fixture f;
    auto* text = f.obj->AddComponent<eng::Text>();
    auto h = tw::TextReveal(*text, "안녕하세요 <i>world</i>", 1);
    f.tw.Frames(7);  // 0.1 s of 11 characters: one shown
    EXPECT_EQ(text->text, "안");
    h.Complete();
    EXPECT_EQ(text->text, "안녕하세요 <i>world</i>");
    EXPECT_FALSE(h.IsPlaying());
}

TEST(TweenAnimation, ReplaysWithANewDurationAndPlaysBothWays) {
    TestWorld tw;
    tw.Load("S", R"({"objects": [{"name": "Shaker", "components": [
        {"type": "TweenAnimation", "kind": "LocalMove", "endValue": [2, 0, 0], "duration": 1, "ease": "Linear",
         "autoPlay": false}]}]})");
    tw.Frames(1);
    auto* anim = tw.Find("Shaker")->GetComponent<eng::TweenAnimation>();
    eng::Transform& t = anim->transform();
    tw.Frames(10);
    EXPECT_FLOAT_EQ(t.localPosition.x, 0) << "not auto-played";
    // The new duration counts for the tween that CreateTween builds, hence the Kill and rebuild.
    // With the old duration of 1 s, x would be near 1 after 31 frames and not 2.
    anim->duration = 0.5f;
    anim->Rewind();
    anim->Kill();
    anim->CreateTween();
    anim->Play();
    tw.Frames(31);
    EXPECT_FLOAT_EQ(t.localPosition.x, 2);
    anim->PlayBackwards();
    tw.Frames(31);
    EXPECT_FLOAT_EQ(t.localPosition.x, 0);
    anim->PlayForward();
    tw.Frames(15);
    // A quarter second of the half-second way gives 1. The tolerance is smaller than one frame's
    // step of about 0.067, so being a frame off would fail.
    EXPECT_NEAR(t.localPosition.x, 1, 0.02);
}

TEST(Eases, StartAtZeroEndAtOneAndTheDefaultIsOutQuad) {
    // Goes through the enum's own table, so an ease added there is checked without a change here.
    for (auto& e : EnumTableOf(tw::EEase{}).Entries()) {
        auto ease = static_cast<tw::EEase>(e.value);
        EXPECT_FLOAT_EQ(tw::Evaluate(ease, 0), 0) << e.name;
        EXPECT_FLOAT_EQ(tw::Evaluate(ease, 1), 1) << e.name;
    }
    EXPECT_EQ(tw::kDefaultEase, tw::EEase::OutQuad);
    // OutQuad is 1 - (1 - t)², which gives 1 - 0.25 at the middle.
    EXPECT_FLOAT_EQ(tw::Evaluate(tw::EEase::OutQuad, 0.5f), 0.75f);
    EXPECT_LT(tw::Evaluate(tw::EEase::InBack, 0.2f), 0) << "back eases overshoot";
}

// Twelve frames are exactly 0.2 s, and the end colour must be reached without a spare frame.
TEST(Tweens, ASpriteReachesItsColourAndAKilledTweenStopsWhereItWas) {
    Fixture f;
    auto* sprite = f.obj->AddComponent<eng::SpriteRenderer>();
    sprite->color = {1, 1, 1, 0};
    const eng::Color to{0.4f, 0.75f, 0.46f, 1};
    tw::ColorTo(*sprite, to, 0.2f).SetEase(tw::EEase::Linear);
    f.tw.Frames(12);
    EXPECT_FLOAT_EQ(sprite->color.r, to.r);
    EXPECT_FLOAT_EQ(sprite->color.g, to.g);
    EXPECT_FLOAT_EQ(sprite->color.a, 1);

    auto fade = tw::Fade(*sprite, 0, 0.2f).SetEase(tw::EEase::Linear);
    f.tw.Frames(6);
    fade.Kill();
    const float midway = sprite->color.a;
    // Six of twelve frames put the alpha near 0.5. The wide bounds only make sure that the kill
    // came in the middle of the fade, so that the later check means something.
    EXPECT_GT(midway, 0.1f);
    EXPECT_LT(midway, 0.9f);
    f.tw.Frames(12);
    EXPECT_FLOAT_EQ(sprite->color.a, midway);
    EXPECT_FLOAT_EQ(sprite->color.g, to.g) << "a fade keeps the colour";
}

// Neither animation sets autoPlay, so both must start by themselves. The objects have a
// SpriteRenderer and no other drawable component, and no "needs a" message may be logged for that.
TEST(TweenAnimation, FadeAndColourFallBackToTheSprite) {
    TestWorld tw;
    tw.Load("S", R"({"objects": [
        {"name": "Rail", "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 1]},
            {"type": "TweenAnimation", "kind": "Fade", "endAlpha": 0.25, "duration": 0.2, "ease": "Linear"}]},
        {"name": "Glow", "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 1]},
            {"type": "TweenAnimation", "kind": "Color", "endColor": [0, 0.5, 1, 1], "duration": 0.2, "ease": "Linear"}]}]})");
    tw.Frames(14);
    EXPECT_FLOAT_EQ(tw.Find("Rail")->GetComponent<eng::SpriteRenderer>()->color.a, 0.25f);
    EXPECT_FLOAT_EQ(tw.Find("Glow")->GetComponent<eng::SpriteRenderer>()->color.g, 0.5f);
    EXPECT_FALSE(tw.Logged("needs a"));
}


TEST(TweenAnimation, EveryPlayFromRestSendsOneStartAndOneEndInItsDirection) {
    for (float duration : {0.5f, 0.0f}) {
        SCOPED_TRACE(duration);
        // A fresh world for each duration makes the event counts start at 0 again. A duration of 0
        // must send the same events as one of 0.5 s.
        TestWorld tw;
        tw.Load("S", R"({"objects": [{"name": "Boat", "components": [{"type": "PlayEvents", "id": 2},
            {"type": "TweenAnimation", "kind": "LocalMove", "endValue": [2, 0, 0], "duration": )" +
                         std::to_string(duration) + R"(, "ease": "Linear", "autoPlay": false,
             "onStart": [{"target": 2, "method": "Began"}], "onComplete": [{"target": 2, "method": "Ended"}]}]}]})");
        tw.Frames(1);
        auto* anim = tw.Find("Boat")->GetComponent<eng::TweenAnimation>();
        auto* events = tw.Find("Boat")->GetComponent<PlayEvents>();
        eng::Transform& t = anim->transform();
        // One call and what must hold 40 frames later. The steps build on each other, and the
        // counts are running totals: playing forward when already at the end leaves them at 1 and
        // 1.
        struct Step {
            const char* what;
            void (eng::TweenAnimation::*play)();
            float x;
            int starts, ends;
        };
        const Step steps[] = {
            {"forward", &eng::TweenAnimation::PlayForward, 2, 1, 1},
            {"forward again at the end", &eng::TweenAnimation::PlayForward, 2, 1, 1},
            {"backwards", &eng::TweenAnimation::PlayBackwards, 0, 2, 2},
            {"backwards again at the start", &eng::TweenAnimation::PlayBackwards, 0, 2, 2},
            {"forward a second time", &eng::TweenAnimation::PlayForward, 2, 3, 3},
            {"restart", &eng::TweenAnimation::Restart, 2, 4, 4},
            {"backwards after the restart", &eng::TweenAnimation::PlayBackwards, 0, 5, 5},
        };
        for (const Step& s : steps) {
            (anim->*s.play)();
            tw.Frames(40);
            EXPECT_FLOAT_EQ(t.localPosition.x, s.x) << s.what;
            EXPECT_EQ(events->starts, s.starts) << s.what;
            EXPECT_EQ(events->ends, s.ends) << s.what;
        }
        // The target already rests at 0 here. Rewinding must not count as a play, but it must
        // leave the animation ready to send both events on the next Play.
        anim->Rewind();
        tw.Frames(2);
        EXPECT_EQ(events->starts, 5) << "a rewind sends nothing";
        EXPECT_EQ(events->ends, 5);
        anim->Play();
        tw.Frames(40);
        EXPECT_EQ(events->starts, 6) << "a play after a rewind";
        EXPECT_EQ(events->ends, 6);
    }
}
