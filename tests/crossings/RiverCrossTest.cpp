// The river crossing: the sail rule, boarding from the wrong bank, the arrow
// after a crossing, the clear 0.5 s after the last landing, crossings both
// ways with their start and end events, and resets during a crossing.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "minigames/action/crossings/Mini_RiverCross.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;

namespace {
// One passenger as a test describes it. The name also serves to find its object later. onlyOne
// marks a passenger that must have its half of the boat to itself.
struct Rider {
    std::string name;
    int mass = 1;
    bool onlyOne = false;
};

// The boat at (2, 0) with its top half at y 1 and its bottom half at y -1
// (each 2 x 1.4), crossing to (-2, 0) in 1 s. Passengers wait at x 6 on the
// Right bank and land at x -6 on the Left, one row each. A fixed rider sits in the top half.
json RiverChildren(const std::vector<Rider>& riders, int fixedMass) {
    json objs = json::array();
    json bank = Node(150, "Bank");
    int id = 400;
    float y = 3;
    for (const Rider& r : riders) {
        // Ten ids per rider: the first has object 410, start spot 411 and goal spot 412.
        id += 10;
        objs.push_back(Node(id + 1, r.name + "Start", json::array(), json::array(), {6, y, 0}));
        objs.push_back(Node(id + 2, r.name + "Goal", json::array(), json::array(), {-6, y, 0}));
        bank["children"].push_back(Node(id, r.name,
                                        json::array({{{"type", "BoxCollider2D"}, {"size", {0.6, 0.6}}, {"isTrigger", true}},
                                                     {{"type", "MassMoveObject"}, {"mass", r.mass}, {"IsOnlyOne", r.onlyOne},
                                                      {"originTr", id + 1}, {"targetTr", id + 2}, {"parentObject", id},
                                                      {"placeObject", 150}}}),
                                        json::array(), {6, y, 0}));
        // Rows are 1.5 apart and the boxes 0.6 high, so waiting riders do not touch each other.
        y -= 1.5f;
    }
    // Added only after the loop, because push_back stores a copy of the JSON. Riders put into bank
    // after that would not reach the scene.
    objs.push_back(bank);
    json half = [](int hid, const std::string& name, float hy) {
        return Node(hid, name, json::array({{{"type", "BoxCollider2D"}, {"size", {2, 1.4}}, {"isTrigger", true}},
                                           {{"type", "BoatHalf"}, {"id", hid + 1}}}),
                    json::array(), {0, hy, 0});
    }(210, "Top", 1);
    json boatChildren = json::array({half, Node(220, "Down",
                                                 json::array({{{"type", "BoxCollider2D"}, {"size", {2, 1.4}}, {"isTrigger", true}},
                                                              {{"type", "BoatHalf"}, {"id", 221}}}),
                                                 json::array(), {0, -1, 0})});
    // The fixed rider is a child of the boat and travels with it, so it gets no start or goal
    // spot. With mass 0 there is none at all.
    if (fixedMass > 0)
        boatChildren.push_back(Node(230, "Ferryman",
                                    json::array({{{"type", "BoxCollider2D"}, {"size", {0.6, 0.6}}, {"isTrigger", true}},
                                                 {{"type", "MassMoveObject"}, {"mass", fixedMass}, {"IsFixed", true}}}),
                                    json::array(), {0, 1, 0}));
    // The crossing does not start by itself. Its start and end call ActionOn and ActionOff on the
    // boat by name, so renaming those methods would cut the link without a compile error.
    json tween{{"type", "TweenAnimation"}, {"kind", "LocalMove"}, {"endValue", {-2, 0, 0}}, {"duration", 1}, {"ease", "Linear"},
               {"autoPlay", false}, {"onStart", json::array({{{"target", 201}, {"method", "ActionOn"}}})},
               {"onComplete", json::array({{{"target", 201}, {"method", "ActionOff"}}})}};
    objs.push_back(Node(200, "Boat",
                        json::array({tween, {{"type", "BoatObject"}, {"id", 201}, {"TopBoat", 211}, {"DownBoat", 221}, {"riverBase", 101}}}),
                        boatChildren, {2, 0, 0}));
    // The authored colour has a brightness of 0.9, which is neither the lit 1 nor the dimmed 0.5.
    // An arrow that nobody updated therefore fails both expectations.
    objs.push_back(Node(300, "Arrow",
                        json::array({{{"type", "SpriteRenderer"}, {"color", {0.9, 0.5, 0.2, 1}}},
                                     {{"type", "TweenAnimation"}, {"kind", "Scale"}, {"endValue", {1.2, 1.2, 1}}, {"loops", -1},
                                      {"loopType", "Yoyo"}, {"autoPlay", false}}}),
                        json::array(), {0, 4, 0}));
    return objs;
}

struct River : LockBoard {
    explicit River(const std::vector<Rider>& riders, int fixedMass = 0)
        : LockBoard("Mini_RiverCross", {{"key", "Mini_RiverCross"}, {"objArrow", 300}, {"boatObject", 201}},
                    RiverChildren(riders, fixedMass)) {
        Enter();
        tw.Seconds(0.1);
    }
    BoatObject& boat() { return Get<BoatObject>("Boat"); }
    MassMoveObject& rider(const std::string& n) { return Get<MassMoveObject>(n); }
    // Dropped on a half (y 1 top, -1 bottom) and let go there.
    void Drop(const std::string& n, float y) {
        // Placed relative to the boat, so a drop works on either bank.
        tw.Find(n)->transform().SetPosition(Pos("Boat") + eng::Vec3{0, y, 0});
        // Lets the halves notice the overlap before the release is judged. CheckOnBorad then
        // decides whether the boat can sail.
        tw.Seconds(0.05);
        boat().CheckOnBorad(tw.Find(n));
    }
    // The third HSV part is the brightness: 1 when the boat can sail, 0.5 when it cannot.
    float ArrowValue() { return eng::RGBToHSV(Get<eng::SpriteRenderer>("Arrow").color).z; }
    void Sail() {
        boat().BoatMove();
        // The crossing takes 1 second, so the boat has landed by then, but the clear test 0.5
        // seconds after the landing is still to come.
        tw.Seconds(1.2);
    }
};
}  // namespace

TEST(RiverCross, TheSailRule) {
    struct Case {
        const char* what;
        std::vector<Rider> riders;
        std::vector<float> drops;  // per rider: the half's y, 0 for staying ashore
        int fixedMass;
        bool sails;
    };
    // The boat sails when both halves weigh the same and no lone rider shares its half. In the two
    // refused lone-rider rows the masses do balance, 2 against 2, so it is the company that holds
    // the boat. Two empty halves balance as 0 against 0.
    const Case cases[] = {
        {"2 against 1 + 1", {{"A", 2}, {"B"}, {"C"}}, {1, -1, -1}, 0, true},
        {"2 against 1", {{"A", 2}, {"B"}}, {1, -1}, 0, false},
        {"a lone rider alone", {{"K", 1, true}}, {-1}, 1, true},
        {"a lone rider with company", {{"K", 1, true}, {"B"}}, {-1, -1}, 2, false},
        {"a lone rider beside the fixed one", {{"K", 1, true}, {"B"}}, {1, -1}, 0, true},
        {"a lone rider in the fixed one's half", {{"K", 1, true}, {"B", 2}}, {1, -1}, 1, false},
        {"both halves empty", {{"A"}}, {0}, 0, true},
    };
    for (const Case& c : cases) {
        River r(c.riders, c.fixedMass);
        for (size_t i = 0; i < c.riders.size(); ++i)
            if (c.drops[i] != 0) r.Drop(c.riders[i].name, c.drops[i]);
        // With nobody dropped, no release has been judged yet. Releasing A ashore makes the boat
        // weigh its empty halves.
        if (c.drops == std::vector<float>{0}) r.boat().CheckOnBorad(r.tw.Find("A"));
        EXPECT_EQ(r.boat().IsCanMove, c.sails) << c.what;
        EXPECT_FLOAT_EQ(r.ArrowValue(), c.sails ? 1.0f : 0.5f) << c.what;
    }
}

TEST(RiverCross, APassengerInBothHalvesHoldsTheBoat) {
    River r({{"A"}, {"B"}});
    r.Drop("A", 1);
    // B's box reaches from -0.3 to 0.3. The top half starts at 1 - 0.7 = 0.3 and the bottom half
    // ends at -0.3, so it meets both.
    r.Drop("B", 0);  // on the line between the halves: in both lists
    EXPECT_FALSE(r.boat().IsCanMove);
}

TEST(RiverCross, APassengerFromTheOtherBankIsPutBackAtOnce) {
    River r({{"A"}, {"B"}});
    // Moves B to the Left bank in its own record only, while the boat still lies at the Right one.
    r.rider("B").SetRiverSide(ERiverSide::Left);
    r.Drop("B", -1);
    // No time passes between the release and this check, so B must jump back without an animation.
    EXPECT_FLOAT_EQ(r.Pos("B").x, -6) << "back on its own (Left) spot";
    EXPECT_TRUE(r.Get<BoatHalf>("Down").StayObjectList.empty());
}

TEST(RiverCross, CrossingsThereBackAndThereAgainRunTheirEventsAndTheClearComesHalfASecondAfter) {
    River r({{"A"}, {"B"}});
    r.Drop("A", 1);
    r.Drop("B", -1);
    ASSERT_TRUE(r.boat().IsCanMove);
    r.boat().BoatMove();
    // Two frames let the crossing's start event arrive before it is checked.
    r.tw.Frames(2);
    EXPECT_TRUE(r.boat().IsAction) << "ActionOn at the start";
    // Just over the 1 second of the crossing, yet before the clear test, which comes at about 1.5
    // seconds.
    r.tw.Seconds(1.1);
    EXPECT_FALSE(r.boat().IsAction) << "ActionOff at the end";
    EXPECT_EQ(r.boat().riverSide, ERiverSide::Left);
    EXPECT_FALSE(r.boat().IsCanMove) << "dimmed after every crossing until a release";
    EXPECT_FLOAT_EQ(r.ArrowValue(), 0.5f);
    EXPECT_FALSE(r.game().GameClear) << "the clear test waits 0.5 s";
    r.tw.Seconds(0.6);
    EXPECT_TRUE(r.game().GameClear);
    EXPECT_FLOAT_EQ(r.Pos("A").x, -6);
    EXPECT_TRUE(r.tw.Logged("mini-game clear Mini_RiverCross"));

    // Back with both, then there again: each crossing starts and ends.
    r.Drop("A", 1);
    r.Drop("B", -1);
    // The same tween now has to run from Left to Right. If its end event came only on the way out,
    // riverSide would stay Left.
    r.Sail();
    EXPECT_EQ(r.boat().riverSide, ERiverSide::Right) << "the return trip ends too";
    EXPECT_FLOAT_EQ(r.Pos("Boat").x, 2);
    // Passes the moment of the clear test again. Both riders are back on the Right bank, so the
    // earlier clear must no longer stand.
    r.tw.Seconds(0.6);
    EXPECT_FALSE(r.game().GameClear);
    EXPECT_FLOAT_EQ(r.Pos("B").x, 6);
    r.Drop("A", 1);
    r.Drop("B", -1);
    r.boat().BoatMove();
    r.tw.Frames(2);
    EXPECT_TRUE(r.boat().IsAction) << "a second forward crossing starts as well";
    // Covers the crossing of 1 second and the 0.5 seconds before the clear test in one go.
    r.tw.Seconds(1.7);
    EXPECT_EQ(r.boat().riverSide, ERiverSide::Left);
    EXPECT_TRUE(r.game().GameClear);
}

TEST(RiverCross, AResetDuringACrossingOrTheLandingLeavesEveryoneOnTheRightBank) {
    // At 0.5 seconds the boat is halfway. At 1.2 it has landed, but the clear test due at about
    // 1.5 is still waiting. The reset has to stop both.
    for (float at : {0.5f, 1.2f}) {  // mid-river, then while the riders walk ashore
        SCOPED_TRACE(at);
        River r({{"A"}, {"B"}});
        r.Drop("A", 1);
        r.Drop("B", -1);
        r.boat().BoatMove();
        r.tw.Seconds(at);
        r.game().ResetMiniGame();
        // Long enough for a crossing, landing or clear test that survived the reset to finish and
        // show itself.
        r.tw.Seconds(1.5);
        EXPECT_EQ(r.boat().riverSide, ERiverSide::Right);
        EXPECT_FALSE(r.boat().IsAction);
        EXPECT_FLOAT_EQ(r.Pos("Boat").x, 2);
        for (const char* n : {"A", "B"}) {
            EXPECT_EQ(r.rider(n).riverSide, ERiverSide::Right) << n;
            EXPECT_FLOAT_EQ(r.Pos(n).x, 6) << n;
        }
        EXPECT_FALSE(r.game().GameClear) << "no clear test pending";
    }
}

TEST(RiverCross, AfterAResetTheFixedRidersMassCountsAtOnce) {
    // A and the fixed rider both weigh 2, so the boat can only sail if the fixed one is counted.
    River r({{"A", 2}}, 2);
    r.game().ResetMiniGame();
    r.tw.Seconds(0.1);
    // Checked before any drop: the fixed mass must be there without a release to trigger a new
    // count. Were it missing, the drop below would weigh 0 against 2 and hold the boat.
    EXPECT_EQ(r.Get<BoatHalf>("Top").totalMass, 2);
    r.Drop("A", -1);
    EXPECT_TRUE(r.boat().IsCanMove) << "2 against 2";
}
