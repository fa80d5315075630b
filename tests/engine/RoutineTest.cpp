/*
 * Checks coroutines that advance with the world's frames. StartRoutine runs a body at once up to
 * its first wait, and each later frame resumes those that are due in the order they were started.
 * The returned handle tells whether a routine runs and how it ended, and other routines can await
 * it. A routine belongs to the component it was started on and ends when that component's object
 * is deactivated. Most tests record steps in the fixture's log or in counters captured by
 * reference, so those must outlive the routine.
 */
#include <gtest/gtest.h>

#include "engine/TestComponents.h"

using namespace qmhtest;
using eng::Ended;
using eng::Routine;
using eng::RoutineHandle;

namespace {
// Members initialise in the order written, and that order matters: the world comes first, then the
// object made in it, then the component on that object.
struct Fixture {
    TestWorld tw;
    eng::Object* obj = eng::CreateObject("Owner");
    Tracer* owner = obj->AddComponent<Tracer>();
    std::vector<std::string> log;
    // One frame passes so that the owner is already started before a test begins to count frames.
    Fixture() { tw.Frames(1); }
};

// Logs one entry before any wait and one after each, so waits = 2 gives .0, .1, .2 over two frames
// and waits = 0 ends without suspending. The name is taken by value because the coroutine outlives
// the call; the log is a reference.
Routine Steps(std::vector<std::string>& log, std::string name, int waits) {
    log.push_back(name + ".0");
    for (int i = 1; i <= waits; ++i) {
        co_await eng::NextFrame();
        log.push_back(name + "." + std::to_string(i));
    }
}

// Sets a flag when its frame is destroyed.
struct Guard {
    bool* flag;
    ~Guard() { *flag = true; }
};
}  // namespace

TEST(Routines, StartedRoutineRunsAtOnceUpToItsFirstWait) {
    Fixture f;
    f.owner->StartRoutine(Steps(f.log, "a", 2));
    EXPECT_EQ(f.log, (std::vector<std::string>{"a.0"}));
    f.tw.Frames(1);
    EXPECT_EQ(f.log.back(), "a.1");
}

TEST(Routines, StepsThatDoNotWaitRunInTheSameFrame) {
    Fixture f;
    // Awaiting a routine that never waits costs no frame, so the whole chain is over before
    // StartRoutine returns.
    auto nested = [&]() -> Routine {
        co_await Steps(f.log, "inner", 0);
        co_await Steps(f.log, "inner2", 0);
        f.log.push_back("outer.done");
    };
    auto h = f.owner->StartRoutine(nested());
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(f.log, (std::vector<std::string>{"inner.0", "inner2.0", "outer.done"}));
}

TEST(Routines, WaitingRoutinesResumeInStartOrderAndNewOnesWaitForTheNextFrame) {
    Fixture f;
    auto spawner = [&]() -> Routine {
        co_await eng::NextFrame();
        f.log.push_back("spawner.1");
        f.owner->StartRoutine(Steps(f.log, "late", 1));
    };
    f.owner->StartRoutine(Steps(f.log, "a", 2));
    f.owner->StartRoutine(spawner());
    f.owner->StartRoutine(Steps(f.log, "b", 2));
    f.log.clear();
    f.tw.Frames(1);
    // A routine started during a pass runs its first part on the spot, hence late.0 before b.1,
    // but it is not resumed again in that pass.
    EXPECT_EQ(f.log, (std::vector<std::string>{"a.1", "spawner.1", "late.0", "b.1"}));
    f.log.clear();
    f.tw.Frames(1);
    // The newcomer stands behind those that were already waiting, so late.1 comes after b.2.
    EXPECT_EQ(f.log, (std::vector<std::string>{"a.2", "b.2", "late.1"}));
}

TEST(Routines, WaiterResumesInThePassItsRoutineEndsAndLearnsHow) {
    Fixture f;
    std::vector<Ended> results;
    RoutineHandle work = f.owner->StartRoutine(Steps(f.log, "work", 1));
    auto waiter = [&](RoutineHandle h) -> Routine {
        results.push_back(co_await h);
        f.log.push_back("waiter.after");
    };
    // Started before the work finishes but resumes right after it, in the same pass.
    auto* other = eng::CreateObject("Other")->AddComponent<Tracer>();
    // The handle is passed by value, so the waiter keeps its own copy in its frame.
    other->StartRoutine(waiter(work));
    f.tw.Frames(1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"work.0", "work.1", "waiter.after"}));
    EXPECT_EQ(results, (std::vector<Ended>{Ended::Finished}));
}

TEST(Routines, WaiterOnRoutineStoppedByItsOwnersDeactivationResumesWithStopped) {
    Fixture f;
    std::vector<Ended> results;
    // With 100 waits the work is still running when its owner is deactivated, so it can end only
    // by being stopped.
    RoutineHandle work = f.owner->StartRoutine(Steps(f.log, "work", 100));
    auto* other = eng::CreateObject("Other")->AddComponent<Tracer>();
    auto waiter = [&]() -> Routine { results.push_back(co_await work); };
    // Started on another object; on the same owner the waiter would be ended too and could never
    // report the result.
    other->StartRoutine(waiter());
    f.tw.Frames(1);
    f.obj->SetActive(false);
    f.tw.Frames(1);
    EXPECT_EQ(results, (std::vector<Ended>{Ended::Stopped}));
    EXPECT_EQ(f.log.back(), "work.1");
}

TEST(Routines, StoppingAWaiterLeavesWhatItWaitsFor) {
    Fixture f;
    RoutineHandle work = f.owner->StartRoutine(Steps(f.log, "work", 3));
    auto* other = eng::CreateObject("Other")->AddComponent<Tracer>();
    auto waiter = [&]() -> Routine { co_await work; };
    RoutineHandle w = other->StartRoutine(waiter());
    // Stopping goes one way: the awaited routine has its own owner and still makes its three
    // steps.
    other->StopRoutine(w);
    f.tw.Frames(3);
    EXPECT_EQ(f.log.back(), "work.3");
}

TEST(Routines, ZeroWaitsResumeInTheNextPassNeverTheSameInstant) {
    Fixture f;
    int after = 0;
    auto zero = [&]() -> Routine {
        co_await eng::Seconds(0);
        ++after;
        // A condition that is already true still costs a pass, as does a wait of zero seconds, so
        // two frames are needed for the two waits.
        co_await eng::Until([] { return true; });
        ++after;
    };
    f.owner->StartRoutine(zero());
    EXPECT_EQ(after, 0);
    f.tw.Frames(1);
    EXPECT_EQ(after, 1);
    f.tw.Frames(1);
    EXPECT_EQ(after, 2);
}

TEST(Routines, SecondsCountScaledTimeSoTimeScaleZeroHoldsThem) {
    Fixture f;
    bool done = false, realDone = false;
    auto timed = [&]() -> Routine {
        co_await eng::Seconds(0.5);
        done = true;
    };
    auto real = [&]() -> Routine {
        co_await eng::RealSeconds(0.5);
        realDone = true;
    };
    f.owner->StartRoutine(timed());
    f.owner->StartRoutine(real());
    // With a scale of zero the frames go on but scaled time stands still, so a full second
    // finishes the real wait alone.
    f.tw.world().time().timeScale = 0;
    f.tw.Seconds(1);
    EXPECT_FALSE(done);
    EXPECT_TRUE(realDone);
    f.tw.world().time().timeScale = 1;
    // None of the half second was used up while time was held. Frames of about a sixtieth of a
    // second make it 30 frames, and the checks at 29 and 31 leave one frame of room on either
    // side.
    f.tw.Frames(29);
    EXPECT_FALSE(done);
    f.tw.Frames(2);
    EXPECT_TRUE(done);
}

TEST(Routines, StoppingDestroysTheFrameAndItNeverResumes) {
    Fixture f;
    bool released = false;
    int steps = 0;
    auto holder = [&]() -> Routine {
        Guard g{&released};
        for (;;) {
            ++steps;
            co_await eng::NextFrame();
        }
    };
    auto h = f.owner->StartRoutine(holder());
    f.owner->StopRoutine(h);
    // The frame is destroyed inside StopRoutine, not at the next pass, so what its locals hold is
    // released at once.
    EXPECT_TRUE(released);
    f.tw.Frames(2);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(h.Result(), Ended::Stopped);
}

TEST(Routines, StopAllFromInsideOneOfTheStoppedRoutinesEndsThemAll) {
    Fixture f;
    bool selfReleased = false;
    int otherSteps = 0, selfSteps = 0;
    auto other = [&]() -> Routine {
        for (;;) {
            ++otherSteps;
            co_await eng::NextFrame();
        }
    };
    auto stopper = [&]() -> Routine {
        Guard g{&selfReleased};
        co_await eng::NextFrame();
        ++selfSteps;
        // The calling routine is itself among those stopped. Its frame cannot be destroyed while
        // its code is running, so that happens once it reaches its next wait.
        f.owner->StopAllRoutines();
        ++selfSteps;  // runs on to its next wait
        co_await eng::NextFrame();
        ++selfSteps;
    };
    f.owner->StartRoutine(other());
    auto s = f.owner->StartRoutine(stopper());
    f.tw.Frames(3);
    EXPECT_EQ(selfSteps, 2);
    EXPECT_TRUE(selfReleased);
    // One step at the start and one in the first frame, where this routine is resumed ahead of the
    // stopper because it was started earlier.
    EXPECT_EQ(otherSteps, 2);
    EXPECT_EQ(s.Result(), Ended::Stopped);
}

TEST(Routines, StartingOnAnInactiveObjectOnlyLogs) {
    Fixture f;
    f.obj->SetActive(false);
    auto h = f.owner->StartRoutine(Steps(f.log, "x", 1));
    // Calling Steps creates the coroutine without running it, so a refused start leaves no trace
    // in the log. The handle that comes back can still be asked.
    EXPECT_TRUE(f.log.empty());
    EXPECT_FALSE(h.Running());
    EXPECT_TRUE(f.tw.Logged("routine not started"));
}

TEST(Routines, OwnerIsTheComponentItWasStartedOnAndAwaitedRoutinesShareIt) {
    Fixture f;
    auto* other = eng::CreateObject("Other")->AddComponent<Tracer>();
    auto outer = [&]() -> Routine { co_await Steps(f.log, "inner", 5); };
    other->StartRoutine(outer());  // started from here, owned by `other`
    // The fixture's owner stays active throughout. The inner routine stops because it shares the
    // owner of the one awaiting it.
    other->object().SetActive(false);
    f.tw.Frames(2);
    EXPECT_EQ(f.log, (std::vector<std::string>{"inner.0"}));
}

TEST(Routines, EndOfFrameResumesAfterLateFrameInTheSameFrame) {
    Fixture f;
    int frameSeen = -1;
    auto eof = [&]() -> Routine {
        co_await eng::EndOfFrame();
        frameSeen = static_cast<int>(f.tw.world().time().frameCount);
    };
    f.owner->StartRoutine(eof());
    EXPECT_EQ(frameSeen, -1);
    f.tw.Frames(1);
    // Equal counts show that the routine resumed within the frame just run and did not slip into
    // the next.
    EXPECT_EQ(frameSeen, static_cast<int>(f.tw.world().time().frameCount));
}

TEST(Routines, InvokeCallsARegisteredMethodAfterItsDelayUnlessCancelled) {
    Fixture f;
    auto* h = eng::CreateObject("H")->AddComponent<Holder>();
    h->Invoke("Bump", 0.5f);
    // A second call with the same name adds another pending call and does not replace the first,
    // so the count reaches 2.
    h->Invoke("Bump", 0.5f);
    EXPECT_TRUE(h->IsInvoking("Bump"));
    f.tw.Seconds(0.6);
    EXPECT_EQ(h->count, 2);
    h->Invoke("Bump", 0.5f);
    h->CancelInvoke("Bump");
    h->Invoke("Bump", 0.5f);
    h->object().SetActive(false);  // ends it too
    // Showing the object again does not bring back the pending call, so a full second later the
    // count is still 2.
    h->object().SetActive(true);
    f.tw.Seconds(1);
    EXPECT_EQ(h->count, 2);
}

TEST(Routines, AnAwaitedConditionMayOwnWhatItCaptures) {
    Fixture f;
    auto owned = std::make_shared<int>(7);
    bool done = false;
    auto r = [&]() -> Routine {
        std::shared_ptr<int> mine = owned;
        co_await eng::Until([mine] { return *mine == 7; });
        done = true;
    };
    f.owner->StartRoutine(r());
    f.tw.Frames(2);
    EXPECT_TRUE(done);
    // The routine's local and the condition's capture each held a share. A count of 1 means both
    // were released exactly once when the routine finished.
    EXPECT_EQ(owned.use_count(), 1);
}
