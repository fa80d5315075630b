// The first montage's cut pieces, each on a small board on the virtual
// clock: the steered drag, the volleys, the people's entrances and drops,
// the sun gear's sum and the flowers; and the load check of the cut table.
#include <gtest/gtest.h>

#include "montages/MontageFixture.h"

using namespace qmhtest;

namespace {
// White with the given alpha. People and flowers that must fade in are built with alpha 0, so they
// start invisible.
json Sprite(float alpha = 1) { return {{"type", "SpriteRenderer"}, {"color", {1, 1, 1, alpha}}}; }
json Node(int id, const std::string& name, float x, float y, json comps, bool active = true) {
    return {{"id", id}, {"name", name}, {"position", {x, y, 0}}, {"components", comps}, {"active", active}};
}
// The piece's cambase 51 is the id of the component in LendingMontage, not of its object, which is
// 50. Keys in extra are merged last, so they replace type or cambase if they repeat them.
json Steered(const std::string& type, json extra = json::object()) {
    json piece{{"type", type}, {"cambase", 51}};
    piece.update(extra);
    return json::array({{{"type", "Body3D"}, {"isKinematic", true}},
                        {{"type", "BoxCollider3D"}, {"size", {1, 1, 1}}},
                        {{"type", "DragObject"}, {"UseOnlyPressCheck", true}},
                        piece});
}
}  // namespace

// Held, the piece glides at 3 units a second along the finger's last move,
// wherever the finger rests; let go, it stops at once.
TEST(SteeredDrag, GlidesAtAConstantSpeedAlongTheLastMoveWhileHeld) {
    PieceBoard b(json::array({LendingMontage(), Node(20, "Cloth", 0, 0, Steered("MoveCloth"))}));
    b.Down(0, 0);
    // The move (0.3, 0.4) is 0.5 long, so its direction is (0.6, 0.8). At 3 units a second, one
    // second must add 1.8 in x and 2.4 in y.
    b.MoveTo(0.3f, 0.4f);
    // Read after the move, so whatever the cloth travelled while the finger moved is not counted
    // in the measured second.
    const eng::Vec3 p0 = b.Pos("Cloth");
    b.tw.Seconds(1);
    const eng::Vec3 p1 = b.Pos("Cloth");
    EXPECT_NEAR(p1.x - p0.x, 3 * 0.6f, 0.08f);
    EXPECT_NEAR(p1.y - p0.y, 3 * 0.8f, 0.08f);
    EXPECT_FALSE(b.Get<eng::Body3D>("Cloth").isKinematic);
    b.in().QueueTouchUp(0, Board::Screen(0.3f, 0.4f));
    b.tw.Frames(2);
    // Taken two frames after the release is queued, once it has been handled. From here the
    // position must be exactly the same, not just near.
    const eng::Vec3 p2 = b.Pos("Cloth");
    b.tw.Seconds(0.5);
    EXPECT_EQ(b.Pos("Cloth"), p2);
    EXPECT_TRUE(b.Get<eng::Body3D>("Cloth").isKinematic);
}

TEST(SteeredDrag, TheMotherMovesOnlySideways) {
    // Only the sign of dx matters. The diagonal (0.4, 0.4) still gives the full 3 units, not 3 *
    // 0.707, and a purely vertical move gives none.
    struct Case { float dx, dy, wantX; } cases[] = {{0, 0.5f, 0}, {0.4f, 0.4f, 3}, {-0.2f, -0.6f, -3}};
    for (const Case& c : cases) {
        PieceBoard b(json::array({LendingMontage(), Node(20, "Mom", 0, 0, Steered("MoveMom"))}));
        b.Down(0, 0);
        b.MoveTo(c.dx, c.dy);
        const eng::Vec3 p0 = b.Pos("Mom");
        b.tw.Seconds(1);
        EXPECT_NEAR(b.Pos("Mom").x - p0.x, c.wantX, 0.08f) << c.dx << "," << c.dy;
        EXPECT_FLOAT_EQ(b.Pos("Mom").y, p0.y);
    }
}

TEST(GroupFight, TapsCountOnlyAfterTheWaitAndBetweenVolleys) {
    // The groups are bare objects at x 0 and 2, which the piece moves. A shotCount of 3 sets how
    // many volleys end the cut.
    PieceBoard b(json::array({LendingMontage(), Node(30, "Left", 0, 0, json::array()), Node(31, "Right", 2, 0, json::array()),
                         Node(40, "Fight", 0, 0, json::array({{{"type", "GroupFight"}, {"cambase", 51}, {"leftGroup", 30},
                                                                 {"rightGroup", 31}, {"shotCount", 3}}}))}));
    auto& f = b.Get<GroupFight>("Fight");
    // The inert montage brings in no cut, so the test starts both routines by hand. ClickWait
    // opens the taps after its delay.
    f.StartRoutine(f.EffectRoutine());
    f.StartRoutine(f.ClickWait());
    EXPECT_FLOAT_EQ(f.groupOffset, 0.6f);
    // {seconds to run first, tap?, volleys fired after, tap taken}
    struct Step { double wait; int volleys; bool running; } steps[] = {
        {1.0, 0, false},   // in the first 2.5 s
        {1.6, 0, true},    // taken at 2.6 s
        {0.5, 0, true},    // during the volley: ignored
        {1.3, 1, true},    // the volley has ended; this one is taken
        {1.8, 2, true},
        {1.8, 3, true},    // the third volley ends the cut; no tap is taken again
    };
    // The waits add up, so the taps fall at 1.0, 2.6, 3.1, 4.4, 6.2 and 8.0 s. The volley begun at
    // 2.6 is still running at 3.1 and over by 4.4, where nowCount is 1 and the new tap is taken.
    for (const Step& s : steps) {
        b.tw.Seconds(s.wait);
        f.ClickCheck();
        EXPECT_EQ(f.nowCount, s.volleys) << "after " << s.wait;
        // Read after the tap, so true means either that this tap was taken or that an earlier one
        // still blocks. After the third volley it stays true, which keeps further taps out.
        EXPECT_EQ(f.clickCheck, s.running) << "after " << s.wait;
    }
    EXPECT_TRUE(f.gameClear);
    // Time for the groups to come to rest. The right one started at 2 and ends three offsets of
    // 0.6, that is 1.8, further on.
    b.tw.Seconds(3);
    EXPECT_NEAR(b.Pos("Right").x, 2 + 1.8f, 1e-4f);
    EXPECT_NEAR(b.Pos("Left").x, 0.9f + 2, 1e-3f);
}

TEST(SkippingPeople, EachPersonComesInTurnAndCountsOnlyOnceItHasFadedIn) {
    // Ids go by tens: points from 60, waiting people from 70, their raised forms from 90. The
    // people's routine 81 is the id of the SkippingPeople component, while its object is 80.
    json people = json::array({LendingMontage()});
    for (int i = 0; i < 3; ++i) {
        people.push_back(Node(60 + i, "Point" + std::to_string(i), 3.0f * i, 3, json::array()));
        people.push_back(Node(70 + i, "Down" + std::to_string(i), -5, -2,
                              json::array({Sprite(0), {{"type", "BoxCollider3D"}, {"size", {1, 1, 1}}}, {{"type", "DragObject"}},
                                           {{"type", "MovePeople"}, {"routine", 81}, {"snapObj", 60 + i}}})));
        // Authored inactive, so finding one active later proves that the drop of its person
        // switched it on.
        people.push_back(Node(90 + i, "Up" + std::to_string(i), 3.0f * i, 3, json::array(), false));
    }
    people.push_back(Node(95, "Support1", 0, 0, json::array()));
    people.push_back(Node(96, "Support2", 0, 0, json::array()));
    people.push_back(Node(97, "Group", -6, 0, json::array(), false));
    people.push_back(Node(80, "Escape", 0, 0, json::array({{{"type", "SkippingPeople"}, {"id", 81}, {"cambase", 51},
        {"surport1", 95}, {"surport2", 96}, {"downPeople", {70, 71, 72}}, {"upPeople", {90, 91, 92}}, {"group", 97},
        {"enemyX", 2}, {"enemyTime", 1}}})));
    PieceBoard b(people);
    auto& s = b.Get<SkippingPeople>("Escape");
    auto armed = [&](int i) { return b.Get<MovePeople>("Down" + std::to_string(i)).routineCheck; };
    auto moved = [&](int i) { return b.Pos("Down" + std::to_string(i)).x > -5 + 0.01f; };
    // Called directly, since no cut change starts the piece here. Person 1 sets out after 1 s and
    // the other two after 2 s, which the checks at 1.2 and 2.2 s tell apart.
    s.AppearPeople();
    b.tw.Seconds(1.2);
    EXPECT_TRUE(moved(1));
    EXPECT_FALSE(moved(0) || moved(2));
    b.tw.Seconds(1);  // 2.2 s
    EXPECT_TRUE(armed(1));
    EXPECT_TRUE(moved(0) && moved(2));
    EXPECT_FALSE(armed(0) || armed(2)) << "still fading in";
    // Person 0 put on its point while it fades in is not counted.
    b.tw.Find("Down0")->transform().SetPosition({0, 3, 0});
    // The person stands exactly on its point for this frame, so only the unfinished fade can keep
    // upCheck false.
    b.tw.Frames(1);
    EXPECT_FALSE(b.Get<MovePeople>("Down0").upCheck);
    b.tw.Seconds(2);  // every entrance is over
    // The clear flag is tested before each drop, so two people up are not enough. The order 1, 0,
    // 2 shows that they need not go up by index.
    for (int i : {1, 0, 2}) {
        EXPECT_FALSE(s.gameClear);
        // Each is put 0.5 to the right of and 0.4 above its point. The drop has to count within a
        // tolerance, not only on the exact spot.
        b.tw.Find("Down" + std::to_string(i))->transform().SetPosition({3.0f * i + 0.5f, 3.4f, 0});
        b.tw.Frames(1);
        EXPECT_TRUE(b.tw.Find("Up" + std::to_string(i))->ActiveSelf()) << i;
        EXPECT_FALSE(b.tw.Find("Down" + std::to_string(i))->ActiveSelf()) << i;
    }
    EXPECT_TRUE(s.gameClear);
    EXPECT_TRUE(b.tw.Find("Support2")->ActiveSelf());
    EXPECT_FALSE(b.tw.Find("Support1")->ActiveSelf());
    EXPECT_TRUE(b.tw.Find("Group")->ActiveSelf());
}

TEST(GearSun, TheSumGrowsOnlyWithTheDecreasingTurnAndEndsAt66) {
    PieceBoard b(json::array({LendingMontage(), Node(20, "SunPivot", 0, 0, json::array()),
                         Node(21, "Sky", 0, 0, json::array({{{"type", "SpriteRenderer"}, {"id", 22}, {"color", {0.9, 1, 1, 1}}}})),
                         Node(23, "Sunset", 0, 0, json::array({{{"type", "GearSun"}, {"cambase", 51}, {"sunObj", 20}, {"sky", 22}}}))}));
    auto& g = b.Get<GearSun>("Sunset");
    // The rows run on one piece, so each starts from the angle and sum of the row before. The sum
    // changes by (old angle - new angle) * dt: 30 to 10 adds 20, 10 to 40 in half a second takes
    // 15, 40 to 2 adds 38, and 358 to 311 in half a second adds 23.5, giving 66.5.
    struct Row { float angle, dt, sum; bool clear; } rows[] = {
        {30, 1, 0, false},     // a growing angle lowers the sum, never below 0
        {10, 1, 20, false},    // decreasing by 20
        {40, 0.5f, 5, false},  // growing by 30 for half a second
        {2, 1, 43, false},
        {358, 1, 43, false},   // the wrap past 0 adds nothing
        {311, 0.5f, 66.5f, true},
    };
    for (const Row& r : rows) {
        g.Turn(r.angle, r.dt);
        EXPECT_FLOAT_EQ(g.angleSum, r.sum) << "to " << r.angle;
        EXPECT_EQ(g.gameClear, r.clear) << "to " << r.angle;
    }
    // Red keeps its authored 0.9. The expected green and blue equal 1 - 66 * 0.006 and 1 - 66 *
    // 0.009, so they match a sum of 66, not the 66.5 reached.
    const eng::Color sky = b.Get<eng::SpriteRenderer>("Sky").color;
    EXPECT_FLOAT_EQ(sky.r, 0.9f);
    EXPECT_NEAR(sky.g, 0.604f, 1e-5f);
    EXPECT_NEAR(sky.b, 0.406f, 1e-5f);
    // The pivot turns by minus the sum, and the angle is read in the range 0 to 360, so -66.5
    // comes back as 293.5.
    EXPECT_NEAR(b.tw.Find("SunPivot")->transform().EulerAngles().z, 360 - 66.5f, 1e-3f);
}

TEST(CorwinDie, TapsDuringAFadeInAreIgnoredAndThe18thEndsTheCut) {
    json pieces = json::array({LendingMontage()});
    json flowers = json::array();
    for (int i = 0; i < 18; ++i) {
        pieces.push_back(Node(100 + i, "Flower" + std::to_string(i), 0, 0, json::array({Sprite(0)})));
        flowers.push_back(100 + i);
    }
    pieces.push_back(Node(20, "Flowers", 0, 0, json::array({{{"type", "CorwinDie"}, {"cambase", 51}, {"flowerObj", flowers}}})));
    PieceBoard b(pieces);
    auto& c = b.Get<CorwinDie>("Flowers");
    EXPECT_FALSE(b.tw.Find("Flower0")->ActiveSelf()) << "hidden at the start";
    // Taps are made by calling the handler. The one 0.5 s later finds the first flower half way in
    // and must leave the count at 1.
    c.ClickCheck();
    b.tw.Seconds(0.5);
    c.ClickCheck();
    EXPECT_EQ(c.flowerCount, 1) << "the first flower still fades in";
    EXPECT_TRUE(b.tw.Find("Flower0")->ActiveSelf());
    for (int i = 1; i < 18; ++i) {
        // Slightly longer than a fade-in, so every tap in this loop is taken. The clear is tested
        // just before and after the last one: it comes with the 18th tap itself, not with the end
        // of its fade.
        b.tw.Seconds(1.05);
        EXPECT_FALSE(c.gameClear);
        c.ClickCheck();
        EXPECT_EQ(c.flowerCount, i + 1);
    }
    EXPECT_TRUE(c.gameClear);
    b.tw.Seconds(1.1);
    // With all 18 flowers out and the last fade over, one more tap must not count past the end of
    // the list.
    c.ClickCheck();
    EXPECT_EQ(c.flowerCount, 18);
    EXPECT_NEAR(b.tw.Find("Flower0")->transform().localScale.x, 1 - 0.51f, 1e-4f);
}

// The fixed cut table is checked at load: each problem is logged, and the
// montage opens inert.
TEST(MontageLoadCheck, AMalformedCutTableIsLoggedAndOpensInert) {
    // MontageRoot returns null when the scene has no object of that name. Stopping here keeps the
    // edits below from building a new table out of nothing.
    json root = MontageRoot();
    ASSERT_TRUE(root.is_object());
    // A reference into root, so erasing startHand through it changes the scene that is loaded.
    auto& comp = root["components"][0];
    // A std::function, because the lambda calls itself to reach pieces at any depth under the
    // root. The json is taken by reference so that the edits stay in the tree.
    std::function<void(json&)> fix = [&](json& o) {
        for (auto& c : o["components"]) {
            if (c["type"] == "GroupFight") c["shotCount"] = 0;
            if (c["type"] == "CorwinDie") c["flowerObj"].erase(c["flowerObj"].begin());
            if (c["type"] == "SkippingPeople") c["upPeople"].erase(c["upPeople"].begin());
        }
        if (o.contains("children"))
            for (auto& ch : o["children"]) fix(ch);
    };
    fix(root);
    comp.erase("startHand");
    TestWorld tw;
    tw.Load("Mini_Montage1", json{{"objects", {root}}}.dump());
    tw.Frames(2);
    auto& g = *tw.Find("Mini_Montage1")->GetComponent<Mini_Montage1>();
    EXPECT_TRUE(g.IsInert());
    // All four faults are in one load and all four must be logged, so the check may not stop at
    // the first problem.
    for (const char* problem : {"startHand is not set", "GroupFight.shotCount must be above 0",
                                "upPeople beside downPeople: 2 authored, 3 needed",
                                "CorwinDie flowers: 17 authored, at least 18 needed"})
        EXPECT_TRUE(tw.Logged(problem)) << problem;
    g.FadeScreen();
    EXPECT_FALSE(g.Changing()) << "an inert montage never changes its cut";
}

TEST(MontageLoadCheck, TheAuthoredMontageIsSound) {
    MontageAlone m;
    EXPECT_FALSE(m.game().IsInert());
    // Seven cuts are numbered 0 to 6, so 6 is the last one a change can reach.
    EXPECT_EQ(m.game().cutObj.size(), 7u);
}
