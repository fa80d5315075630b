/*
 * Builds small worlds, runs them frame by frame and checks the order in which components hear
 * their lifecycle calls. Tracer components append "label.Hook" entries to one shared trace, which
 * the tests clear between phases so that a comparison covers a single step. Creating and enabling
 * happen inside the call that adds or shows a component, while OnFirstFrame waits for the next
 * frame. Destruction and scene swaps wait for the end of the frame, so raw pointers stay usable
 * until then and Ref handles tell what is left afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/TestComponents.h"
#include "engine/physics/Collider3D.h"
#include "engine/physics/Physics3D.h"

using namespace qmhtest;
using eng::Object;
using eng::Ref;

namespace {
// Read-only view of the live trace, not a copy: entries added later show up in it. Clearing goes
// through Trace().
const std::vector<std::string>& T() { return Trace(); }

// Finds another object in OnCreate and reads what it set up.
class Peer : public eng::Component {
    ENG_COMPONENT(Peer)
public:
    std::string other;
    bool ready = false;
    // One flag per moment, because finding the other object and finding it set up become true at
    // different times.
    bool sawOtherInCreate = false, otherReadyInCreate = false, otherReadyInFirstFrame = false;
    void Fields(eng::FieldVisitor& v) override { v("other", other); }
    // Sets its own flag before looking, so of two peers naming each other the one created second
    // finds the first ready, but not the reverse. The named object must carry a Peer, as the
    // result of GetComponent is used unchecked.
    void OnCreate() override {
        ready = true;
        if (Object* o = world().FindObject(other)) {
            sawOtherInCreate = true;
            otherReadyInCreate = o->GetComponent<Peer>()->ready;
        }
    }
    void OnFirstFrame() override {
        if (Object* o = world().FindObject(other)) otherReadyInFirstFrame = o->GetComponent<Peer>()->ready;
    }
};
ENG_REGISTER_COMPONENT(Peer, eng::Component);

// Destroys its own object inside its own call and keeps going.
class SelfDestroyer : public eng::Component {
    ENG_COMPONENT(SelfDestroyer)
public:
    bool wentOn = false;
    // Destroy only marks the object, so reading its name on the next line still touches live
    // memory. Were it freed at once, this would be a read after free.
    void OnFrame() override {
        eng::Destroy(&object());
        wentOn = !object().name.empty();
    }
};
ENG_REGISTER_COMPONENT(SelfDestroyer, eng::Component);

// Replaces its own scene from a start-up routine.
class SceneSwapper : public eng::Component {
    ENG_COMPONENT(SceneSwapper)
public:
    std::string next;
    void Fields(eng::FieldVisitor& v) override { v("next", next); }
    void OnFirstFrame() override { StartRoutine(Go()); }
    // StartRoutine runs this up to its first wait, still inside OnFirstFrame. LoadScene merely
    // queues the swap, so the line after it is traced while the old scene is alive.
    eng::Routine Go() {
        world().LoadScene(next);
        Trace().push_back("swapper.after-load-call");
        co_await eng::NextFrame();
        Trace().push_back("swapper.resumed");  // never: its scene is gone
    }
};
ENG_REGISTER_COMPONENT(SceneSwapper, eng::Component);

// Hides its `target` when its own object is hidden, as a board resets itself.
class HideOnDisable : public eng::Component {
    ENG_COMPONENT(HideOnDisable)
public:
    Object* target = nullptr;
    // Runs in the middle of the parent's own deactivation, so the SetActive call on a child is
    // nested in a walk that is already hiding that child.
    void OnDisable() override {
        if (target) target->SetActive(false);
    }
};
ENG_REGISTER_COMPONENT(HideOnDisable, eng::Component);
}  // namespace

TEST(Lifecycle, AddingComponentToActiveObjectCreatesAndEnablesInsideTheCall) {
    TestWorld tw;
    Object* o = eng::CreateObject("A");
    auto* t = o->AddComponent<Tracer>();
    t->label = "x";  // the label is set after the hooks ran: they used the default
    EXPECT_EQ(T(), (std::vector<std::string>{"t.OnCreate", "t.OnEnable"}));
    tw.Frames(1);
    // OnFirstFrame is the first hook to run after the label was set, hence "x" here and the
    // default "t" above.
    EXPECT_EQ(T().back(), "x.OnFirstFrame");
}

TEST(Lifecycle, ComponentOnInactiveObjectIsCreatedOnFirstActivation) {
    TestWorld tw;
    tw.Load("S", R"({"objects":[{"name":"Off","active":false,"components":[{"type":"Tracer","label":"off"}]}]})");
    // Several frames pass to show that an object loaded inactive gets no hook at all, not even
    // OnCreate.
    tw.Frames(3);
    EXPECT_TRUE(T().empty());
    tw.Find("Off")->SetActive(true);
    EXPECT_EQ(T(), (std::vector<std::string>{"off.OnCreate", "off.OnEnable"}));
    tw.Frames(1);
    EXPECT_EQ(T().back(), "off.OnFirstFrame");
    // Creation happens once in a component's life; a second hide and show repeats the enable hook
    // without another OnCreate.
    tw.Find("Off")->SetActive(false);
    tw.Find("Off")->SetActive(true);
    EXPECT_EQ(std::count(T().begin(), T().end(), "off.OnCreate"), 1);
    EXPECT_EQ(T().back(), "off.OnEnable");
}

TEST(Lifecycle, SceneLoadCreatesEverythingBeforeAnyFirstFrameAndFirstFrameComesBeforeOnFrame) {
    TestWorld tw;
    tw.Load("S", R"({"objects":[
        {"name":"A","components":[{"type":"Tracer","label":"a","traceFrames":true}],
         "children":[{"name":"A1","components":[{"type":"Tracer","label":"a1","traceFrames":true}]}]},
        {"name":"B","components":[{"type":"Tracer","label":"b","traceFrames":true}]}]})");
    // Hooks run depth first, parent before child before next sibling. Each component is created
    // and enabled as a pair, not in two passes over the scene.
    EXPECT_EQ(T(), (std::vector<std::string>{"a.OnCreate", "a.OnEnable", "a1.OnCreate", "a1.OnEnable", "b.OnCreate",
                                             "b.OnEnable"}));
    Trace().clear();
    tw.Frames(1);
    // Here there are two passes: the whole scene gets OnFirstFrame before the first OnFrame, so an
    // OnFrame may rely on what others prepared.
    EXPECT_EQ(T(), (std::vector<std::string>{"a.OnFirstFrame", "a1.OnFirstFrame", "b.OnFirstFrame", "a.OnFrame",
                                             "a1.OnFrame", "b.OnFrame"}));
}

TEST(Lifecycle, ObjectsFindEachOtherInCreateButSeeThemSetUpOnlyInFirstFrame) {
    TestWorld tw;
    // The two objects name each other, so whichever is created first has to find one whose hooks
    // have not run. That works because the objects of a scene exist before the first OnCreate.
    tw.Load("S", R"({"objects":[{"name":"First","components":[{"type":"Peer","other":"Second"}]},
                                {"name":"Second","components":[{"type":"Peer","other":"First"}]}]})");
    auto* first = tw.Find("First")->GetComponent<Peer>();
    EXPECT_TRUE(first->sawOtherInCreate);
    EXPECT_FALSE(first->otherReadyInCreate);  // Second's OnCreate had not run yet
    tw.Frames(1);
    EXPECT_TRUE(first->otherReadyInFirstFrame);
}

TEST(Lifecycle, DeactivationCallsDisableAndEndsOwnedRoutinesForGood) {
    TestWorld tw;
    Object* parent = eng::CreateObject("P");
    Object* child = eng::CreateObject("C", parent);
    auto* t = child->AddComponent<Tracer>();
    int ticks = 0;
    // A lambda coroutine keeps its captures in the lambda object, not in its frame, so `loop` has
    // to stay alive as long as the routine can resume.
    auto loop = [&ticks]() -> eng::Routine {
        for (;;) {
            ++ticks;
            co_await eng::NextFrame();
        }
    };
    auto h = t->StartRoutine(loop());
    tw.Frames(2);
    // One tick inside StartRoutine and one in each of the two frames make three.
    EXPECT_EQ(ticks, 3);
    parent->SetActive(false);  // an ancestor
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(T().back(), "t.OnDisable");
    // Showing the parent again enables the component but does not revive the routine: ticks stay
    // at 3 over three more frames.
    parent->SetActive(true);
    tw.Frames(3);
    EXPECT_EQ(ticks, 3);
}

TEST(Lifecycle, AChildHiddenWhileItsAncestorIsBeingHiddenHearsItsDisableAndALaterDestroyFindsItClean) {
    TestWorld tw;
    Object* root = eng::CreateObject("Root");
    Object* child = eng::CreateObject("Child", root);
    auto* hider = root->AddComponent<HideOnDisable>();
    child->AddComponent<Tracer>()->label = "child";
    auto* collider = child->AddComponent<eng::BoxCollider3D>();
    hider->target = child;
    tw.Frames(1);
    // A reference to the physics system's own list, so the counts below see colliders enter and
    // leave it.
    auto& colliders = tw.world().GetSystem<eng::Physics3D>().Colliders();
    ASSERT_EQ(std::count(colliders.begin(), colliders.end(), collider), 1);
    Trace().clear();
    // Hiding the root reaches the child twice, once through the hider's OnDisable and once through
    // the root's own walk. The child must hear exactly one OnDisable; a missed one would leave its
    // collider registered.
    root->SetActive(false);
    EXPECT_EQ(T(), std::vector<std::string>{"child.OnDisable"});
    EXPECT_EQ(std::count(colliders.begin(), colliders.end(), collider), 0) << "left the physics world";
    eng::Destroy(root);
    tw.Frames(2);  // a stale collider would be posed here after its free
    root = eng::CreateObject("Again");
    child = eng::CreateObject("Child", root);
    child->AddComponent<Tracer>()->label = "child";
    // Hidden on its own before the root is, so its disable is already spent and is cleared from
    // the trace.
    child->SetActive(false);
    Trace().clear();
    root->SetActive(false);
    EXPECT_TRUE(T().empty()) << "an already hidden child hears nothing";
}

TEST(Lifecycle, PhysicsStepNeverRunsBeforeFirstFrame) {
    TestWorld tw;
    tw.Frames(1);
    auto* t = eng::CreateObject("A")->AddComponent<Tracer>();
    tw.world().Frame(0.1f);  // a long frame owes five steps; the component is not started yet
    EXPECT_EQ(std::count(T().begin(), T().end(), "t.PhysicsBeforeFirstFrame"), 0);
    EXPECT_EQ(t->physicsSteps, 0);
    tw.world().Frame(0.1f);
    // Five steps for 0.1 s means a step of 0.02 s. The five owed in the frame before the component
    // started are not made up later, or this would read 10.
    EXPECT_EQ(t->physicsSteps, 5);
}

TEST(Lifecycle, KeptObjectsSurviveSingleLoadsAndAdditiveLoadsKeepTheActiveScene) {
    TestWorld tw;
    // Scenes are registered by name before LoadScene asks for them by that name.
    tw.world().RegisterSceneSource("Next", nlohmann::json::parse(R"({"objects":[{"name":"N"}]})"));
    tw.world().RegisterSceneSource("Hud", nlohmann::json::parse(R"({"objects":[{"name":"H"}]})"));
    tw.Load("First", R"({"objects":[{"name":"Core"},{"name":"Gone"}]})");
    eng::DontDestroyOnLoad(tw.Find("Core"));
    tw.world().LoadScene("Hud", eng::LoadMode::Additive);
    tw.Frames(1);
    EXPECT_EQ(tw.world().ActiveScene()->Name(), "First");
    tw.world().LoadScene("Next");
    EXPECT_NE(tw.Find("Gone"), nullptr);  // the swap lands at the end of the frame
    tw.Frames(1);
    EXPECT_EQ(tw.world().ActiveScene()->Name(), "Next");
    EXPECT_EQ(tw.Find("Gone"), nullptr);
    // A single load also clears scenes added beside the active one, so the additive scene's object
    // goes along with "Gone". Only the kept object stays.
    EXPECT_EQ(tw.Find("H"), nullptr);
    EXPECT_NE(tw.Find("Core"), nullptr);
}

TEST(Lifecycle, StartUpRoutineMayReplaceItsOwnScene) {
    TestWorld tw;
    tw.world().RegisterSceneSource("B", nlohmann::json::parse(R"({"objects":[{"name":"InB","components":[{"type":"Tracer","label":"b"}]}]})"));
    tw.Load("A", R"({"objects":[{"name":"Boot","components":[{"type":"SceneSwapper","next":"B"},{"type":"Tracer","label":"a"}]}]})");
    Trace().clear();
    tw.Frames(1);
    // The frame is finished before the swap: the second component still gets its OnFirstFrame,
    // then the old scene is torn down and the new one created. The new scene's first frame waits
    // for the next Frames call.
    EXPECT_EQ(T(), (std::vector<std::string>{"swapper.after-load-call", "a.OnFirstFrame", "a.OnDisable", "a.OnDestroy",
                                             "b.OnCreate", "b.OnEnable"}));
    tw.Frames(1);
    EXPECT_EQ(T().back(), "b.OnFirstFrame");
}

TEST(Lifecycle, DestroyIsDeferredAndHandlesReadEmptyAfterIt) {
    TestWorld tw;
    Object* o = eng::CreateObject("A");
    auto* t = o->AddComponent<Tracer>();
    auto* s = o->AddComponent<SelfDestroyer>();
    // The handles are taken before the frame because the raw pointers dangle after it; from then
    // on the handles are what may be asked.
    Ref<Object> ro(o);
    Ref<Tracer> rt(t);
    tw.Frames(1);  // SelfDestroyer destroys its own object in OnFrame and reads it after
    EXPECT_TRUE(ro == nullptr);
    EXPECT_FALSE(rt);
    (void)s;
    EXPECT_EQ(T().back(), "t.OnDestroy");
}

TEST(Lifecycle, DestroyedObjectIsGoneOnlyAtTheEndOfTheFrame) {
    TestWorld tw;
    Object* o = eng::CreateObject("A");
    Ref<Object> r(o);
    eng::Destroy(o);
    // A handle stays valid while destruction is pending, although a search by name already skips
    // the object.
    EXPECT_TRUE(r);
    EXPECT_EQ(tw.world().FindObject("A"), nullptr);  // finding skips it at once
    tw.Frames(1);
    EXPECT_FALSE(r);
}

TEST(Lifecycle, ComponentsHiddenBeforeTheirFirstFrameStartOnceWhenShownAndInTheirQueueOrder) {
    TestWorld tw;
    tw.Load("S", R"({"objects":[
        {"name":"A","components":[{"type":"Tracer","label":"a","enabled":false}]},
        {"name":"B","components":[{"type":"Tracer","label":"b","enabled":false}]},
        {"name":"C","components":[{"type":"Tracer","label":"c"}]},
        {"name":"D","components":[{"type":"Tracer","label":"d"}]}]})");
    tw.Find("D")->SetActive(false);  // created, then hidden before its first frame
    Trace().clear();
    tw.Frames(4);
    // After four frames C alone has started. The others keep waiting in the queue and are neither
    // started while hidden nor dropped.
    EXPECT_EQ(T(), (std::vector<std::string>{"c.OnFirstFrame"}));
    Trace().clear();
    // Shown in the other order within one frame: they start in the order they were queued.
    tw.Find("B")->GetComponent<Tracer>()->SetEnabled(true);
    tw.Find("A")->GetComponent<Tracer>()->SetEnabled(true);
    tw.Frames(1);
    // OnEnable follows the order of the calls, b then a. OnFirstFrame follows the load order, a
    // then b, because waiting did not cost A its place.
    EXPECT_EQ(T(), (std::vector<std::string>{"b.OnEnable", "a.OnEnable", "a.OnFirstFrame", "b.OnFirstFrame"}));
    Trace().clear();
    tw.Find("D")->SetActive(true);
    tw.Find("D")->SetActive(false);  // shown and hidden again before the frame: still waits
    tw.Frames(2);
    EXPECT_EQ(T(), (std::vector<std::string>{"d.OnEnable", "d.OnDisable"}));
    Trace().clear();
    tw.Find("D")->SetActive(true);
    tw.Frames(3);
    // One start over three frames: being shown and hidden earlier neither used it up nor queued it
    // twice.
    EXPECT_EQ(T(), (std::vector<std::string>{"d.OnEnable", "d.OnFirstFrame"}));
}
