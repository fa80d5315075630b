/*
 * Exercises the scene loader and the object tree through scenes written inline as JSON. Each test
 * makes its own TestWorld, fills it by loading such a scene or by creating objects in code, and
 * then reads back objects, components and log lines. Tracer shows which hooks ran, and Holder
 * receives references and event calls, so loading and copying can be judged from their effects.
 * Where a load is requested through LoadScene or LoadSceneAsync, the tests run frames before they
 * read the outcome.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/TestComponents.h"

using namespace qmhtest;
using eng::Object;

namespace {
// Objects and components share one id space: 1 and 3 are objects, 2 and 4 are components. The
// field "tracer" is given object id 1 and must still end up at the Tracer on that object. The
// event calls Bump and Say through the component id 4 but Add through the object id 3, so both
// ways of naming a receiver are covered.
const char* kRefScene = R"({"objects":[
  {"id":1,"name":"Target","components":[{"type":"Tracer","id":2,"label":"target"}]},
  {"id":3,"name":"User","components":[{"type":"Holder","id":4,
      "target":1, "tracer":1, "many":[1, 3],
      "onUse":[{"target":4,"method":"Bump"},{"target":4,"method":"Say","arg":"hello"},{"target":3,"method":"Add","arg":5}]}]}]})";
}

TEST(Scenes, ReferencesResolveToObjectsAndComponentsAfterTheWholeSceneIsBuilt) {
    TestWorld tw;
    tw.Load("S", kRefScene);
    auto* h = tw.Find("User")->GetComponent<Holder>();
    EXPECT_EQ(h->target.get(), tw.Find("Target"));
    EXPECT_EQ(h->tracer.get(), tw.Find("Target")->GetComponent<Tracer>());
    ASSERT_EQ(h->many.size(), 2u);
    EXPECT_EQ(h->many[1].get(), tw.Find("User"));
    h->onUse.Invoke();
    // Bump takes the count from 0 to 1 and Add brings it to 6.
    EXPECT_EQ(h->count, 6);
    EXPECT_EQ(h->lastArg, "hello");
}

TEST(Scenes, UnknownTypesFieldsAndDanglingReferencesAreLoggedAndSkipped) {
    TestWorld tw;
    tw.Load("Broken", R"({"objects":[
      {"name":"A","components":[{"type":"NoSuchThing"},{"type":"Holder","target":99,"colour":"red"},{"type":"Tracer","label":"ok"}]},
      {"name":"B","wobble":1}]})");
    EXPECT_TRUE(tw.Logged("scene Broken, object \"A\": unknown component type \"NoSuchThing\" skipped"));
    EXPECT_TRUE(tw.Logged("dangling reference to id 99"));
    EXPECT_TRUE(tw.Logged("unknown field \"colour\""));
    EXPECT_TRUE(tw.Logged("unknown key \"wobble\""));
    ASSERT_NE(tw.Find("A"), nullptr);
    // A reference to a missing id stays null, and the component that holds it is still built.
    EXPECT_EQ(tw.Find("A")->GetComponent<Holder>()->target, nullptr);
    EXPECT_EQ(tw.Find("A")->GetComponent<Tracer>()->label, "ok");
}

TEST(Scenes, MissingOrMalformedSceneFilesFailQuietly) {
    TestWorld tw;
    tw.world().LoadScene("NoSuchScene");
    tw.Frames(1);
    EXPECT_TRUE(tw.Logged("scene \"NoSuchScene\" not found"));
    tw.world().LoadScene("../etc/passwd");
    tw.Frames(1);
    EXPECT_TRUE(tw.Logged("refused"));
}

TEST(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    TestWorld tw;
    tw.world().RegisterSceneSource("Next", nlohmann::json::parse(R"({"objects":[{"name":"N"}]})"));
    auto load = tw.world().LoadSceneAsync("Next");
    // Set before the first frame runs, so the load cannot activate the scene in between.
    load->allowActivation = false;
    tw.Frames(5);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(tw.Find("N"), nullptr);
    load->allowActivation = true;
    tw.Frames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(tw.world().ActiveScene()->Name(), "Next");
}

TEST(Scenes, FindingFollowsSceneOrderThenDepthFirst) {
    TestWorld tw;
    // Depth-first order is R1, its inactive X ("first"), Kid, the X under Kid ("deep"), then the
    // root X ("root2"). The three tags tell which X a search returned.
    tw.Load("S", R"({"objects":[
      {"name":"R1","children":[{"name":"X","tag":"first","active":false},{"name":"Kid","children":[{"name":"X","tag":"deep"}]}]},
      {"name":"X","tag":"root2"}]})");
    EXPECT_EQ(tw.world().FindObject("X")->tag, "deep");  // the inactive one is skipped
    EXPECT_EQ(tw.world().FindObject("X", eng::FindScope::ActiveScene, true)->tag, "first");
    EXPECT_EQ(tw.world().FindAllWithTag("root2").size(), 1u);
    EXPECT_EQ(tw.Find("R1")->transform().Find("Kid/X")->tag, "deep");
}

TEST(Scenes, InstantiatedCopyRunsItsHooksAtOnceAndPointsInsideAtItself) {
    TestWorld tw;
    tw.Load("S", R"({"objects":[
      {"id":1,"name":"Outside"},
      {"id":2,"name":"Template","active":true,"components":[{"type":"Holder","id":3,"target":4,"many":[1]}],
       "children":[{"id":4,"name":"Part","components":[{"type":"Tracer","label":"part"}]}]}]})");
    // Loading has already run the template's own hooks, so the trace is emptied to leave just
    // those of the copy.
    Trace().clear();
    Object* copy = eng::Instantiate(*tw.Find("Template"));
    // No frame has run since Instantiate, so both hooks ran inside the call, and OnFirstFrame is
    // not among them.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"part.OnCreate", "part.OnEnable"}));
    auto* h = copy->GetComponent<Holder>();
    EXPECT_EQ(h->target.get(), copy->transform().Find("Part"));  // the copy's own part
    EXPECT_EQ(h->many[0].get(), tw.Find("Outside"));            // outside stays outside
}

TEST(Scenes, EveryObjectAndEveryCopyHasItsOwnIdForItsWholeLife) {
    TestWorld tw;
    tw.Load("S", R"({"objects":[{"id":1,"name":"A","children":[{"id":2,"name":"Child"}]},{"id":3,"name":"B"}]})");
    Object* a = tw.Find("A");
    Object* b = tw.Find("B");
    const uint64_t idA = a->InstanceId(), idB = b->InstanceId(), idChild = tw.Find("Child")->InstanceId();
    Object* copy = eng::Instantiate(*a);
    // A set drops equal values, so a size of five proves that the three originals and the two
    // copied objects all differ.
    const std::set<uint64_t> ids{idA, idB, idChild, copy->InstanceId(), copy->transform().Find("Child")->InstanceId()};
    EXPECT_EQ(ids.size(), 5u);
    a->SetActive(false);
    b->transform().SetParent(a, false);
    a->SetActive(true);
    tw.Frames(2);
    EXPECT_EQ(a->InstanceId(), idA);
    EXPECT_EQ(b->InstanceId(), idB);
}

TEST(Scenes, ReparentingKeepsOrResetsWorldPlacement) {
    TestWorld tw;
    Object* a = eng::CreateObject("A");
    a->transform().localPosition = {10, 0, 0};
    a->transform().localScale = {2, 2, 2};
    Object* b = eng::CreateObject("B");
    b->transform().localPosition = {12, 0, 0};
    b->transform().SetParent(a, true);
    // The parent sits at 10 with scale 2, so staying at world 12 needs a local x of (12 - 10) / 2
    // = 1.
    EXPECT_NEAR(b->transform().localPosition.x, 1.0f, 1e-5);
    EXPECT_NEAR(b->transform().Position().x, 12.0f, 1e-5);
    Object* c = eng::CreateObject("C");
    c->transform().localPosition = {1, 0, 0};
    c->transform().SetParent(a, false);
    // Without keeping the world place, local 1 is reread under the new parent: 10 + 2 * 1 = 12.
    EXPECT_NEAR(c->transform().Position().x, 12.0f, 1e-5);
    EXPECT_EQ(a->transform().ChildCount(), 2u);
}

namespace {
// A side base that is not a component, and a small family of components.
class Greeter {
public:
    virtual ~Greeter() = default;
    virtual std::string Greet() const = 0;
};
class Animal : public eng::Component {
    ENG_COMPONENT(Animal)
};
// The Greeter part of a Dog lies at another address than its Animal part, so a remembered look-up
// must repeat the cast's pointer shift, not just the fact that the type matches.
class Dog : public Animal, public Greeter {
    ENG_COMPONENT(Dog)
public:
    std::string Greet() const override { return "woof from " + object().name; }
};
ENG_REGISTER_COMPONENT(Animal, eng::Component);
ENG_REGISTER_COMPONENT(Dog, Animal);
}  // namespace

// Look-ups by type answer from a table after the first cast: every later
// answer, for the same and for other objects, must match the cast's.
TEST(Scenes, LookUpsByTypeFindSubclassesAndSideBasesTheSameOnEveryAsk) {
    TestWorld tw;
    tw.Load("S", R"({"objects":[
        {"name":"Rex","components":[{"type":"Tracer"},{"type":"Dog"}]},
        {"name":"Cat","components":[{"type":"Animal"}]},
        {"name":"Fido","components":[{"type":"Dog"},{"type":"Tracer"}]}]})");
    // The second round asks again for types that have already been looked up on these objects.
    for (int round = 0; round < 2; ++round) {
        for (const char* name : {"Rex", "Cat", "Fido"}) {
            Object* o = tw.Find(name);
            auto* dog = o->GetComponent<Dog>();
            ASSERT_NE(o->GetComponent<Animal>(), nullptr) << name;
            if (dog) EXPECT_EQ(o->GetComponent<Animal>(), static_cast<Animal*>(dog)) << name;
            EXPECT_EQ(dog != nullptr, std::string(name) != "Cat") << name;
            Greeter* g = o->GetComponent<Greeter>();
            EXPECT_EQ(g, dog ? static_cast<Greeter*>(dog) : nullptr) << name;
            if (g) EXPECT_EQ(g->Greet(), std::string("woof from ") + name);
            EXPECT_EQ(o->GetComponents<eng::Component>().size(), std::string(name) == "Cat" ? 1u : 2u) << name;
        }
    }
    // Two dogs and the plain Animal; the Greeter search below finds the two dogs alone.
    EXPECT_EQ(tw.world().FindComponents<Animal>().size(), 3u);
    EXPECT_EQ(tw.world().FindComponents<Greeter>().size(), 2u);
}
