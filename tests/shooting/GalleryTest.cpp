// The sweeping-arrow shooting gallery: the swing, the shot's timing and ray,
// the waves and the fail, the clear, and the HUD reset during a shot.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Body3D.h"
#include "engine/physics/Collider3D.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/action/shooting/Mini_GS6Shooting.h"
#include "switchlocks/LockFixture.h"

using namespace qmhtest;

namespace {
// The defaults give a foe that stands still and stays far from its walking limit, so tests about
// aiming need only name, place and wave.
struct Foe {
    std::string name;
    float x, y;
    int wave;
    float speed = 0, maxX = 100;
};

// The arrow at (4, 0); `swing` 0 holds it still (then it aims straight left).
json GalleryChildren(const std::vector<Foe>& foes, float swing, json extra) {
    // The foes are built first because the routine lists them by id, wave by wave; any wave other
    // than 1 lands in the second list.
    json w1 = json::array(), w2 = json::array(), objs = json::array();
    int id = 300;
    for (const Foe& f : foes) {
        // Steps of ten leave room for the parts: the first foe is node 310, its EnemyMoveDie 311,
        // its hit effect 312 and its down picture 313.
        id += 10;
        (f.wave == 1 ? w1 : w2).push_back(id + 1);
        objs.push_back(Node(id, f.name,
                            json::array({{{"type", "SpriteRenderer"}, {"color", {1, 1, 1, 1}}},
                                         {{"type", "BoxCollider3D"}, {"size", {1, 1, 1}}},
                                         {{"type", "Body3D"}, {"isKinematic", true}},
                                         {{"type", "EnemyMoveDie"}, {"id", id + 1}, {"routine", 201}, {"effect", id + 2},
                                          {"die", id + 3}, {"maxXPos", f.maxX}, {"moveSpeed", f.speed}, {"stage", f.wave}}}),
                            json::array({Node(id + 2, f.name + "Hit"), Node(id + 3, f.name + "Down")}), {f.x, f.y, 0}));
        // The indices follow the order of the child array above: 0 is the hit effect, 1 the down
        // picture. Both start hidden, so seeing one active proves that the shot turned it on.
        objs.back()["children"][0]["active"] = false;
        objs.back()["children"][1]["active"] = false;
    }
    json routine{{"type", "ConmanShot"}, {"id", 201}, {"gameBase", 101}, {"shotEffect", 220}, {"shotDirection", 211},
                 {"angleSpeed", swing}, {"stage1Enemy", w1}, {"stage2Enemy", w2}};
    objs.push_back(Node(200, "Gallery", json::array({routine}), json::array({Node(220, "Muzzle")})));
    json arrow = Node(210, "Arrow", json::array({{{"type", "ShotArrowDirection"}, {"id", 211}}}), json::array(), {4, 0, 0});
    // The yaw of -90 points the arrow to -x, where the foes are. A swinging arrow starts tilted 15
    // degrees up, at the top of its arc.
    arrow["rotation"] = swing == 0 ? json::array({0, -90, 0}) : json::array({-15, -90, 0});
    objs.push_back(arrow);
    for (auto& e : extra) objs.push_back(e);
    return objs;
}

struct Gallery : LockBoard {
    explicit Gallery(const std::vector<Foe>& foes, float swing = 0, json game = json::object(), json extra = json::array())
        : LockBoard("Mini_GS6Shooting", Game(std::move(game)), GalleryChildren(foes, swing, std::move(extra))) {
        Enter();
    }
    // Adds the key and the routine last, so they win over equal keys from the caller, while extra
    // ones such as failDialogueKey stay.
    static json Game(json g) {
        g.update({{"key", "Mini_GS6Shooting"}, {"routine", 201}});
        return g;
    }
    ConmanShot& r() { return Get<ConmanShot>("Gallery"); }
    EnemyMoveDie& foe(const std::string& n) { return Get<EnemyMoveDie>(n); }
    // A shot puts the arrow back 15 degrees up; level again, as the board was built.
    void AimLeft() { tw.Find("Arrow")->transform().SetLocalEulerAngles({0, -90, 0}); }
    // The arrow's height angle in degrees, up positive.
    float Pitch() { return std::asin(tw.Find("Arrow")->transform().Forward().y) * 57.29578f; }
};
}  // namespace

TEST(Gallery, TheArrowSwingsThirtyDegreesDownFirstAndStandsStillDuringAShot) {
    // 30 degrees a second over an arc from +15 to -15: level after 0.5 s, lowest after 1 s, back
    // at the top after 2 s. The foe at -20 is far out of reach, so the shot below misses.
    Gallery g({{"A", -20, 0, 1}}, 30);
    EXPECT_NEAR(g.Pitch(), 15, 1) << "the start rotation (-15, -90, 0) aims 15 degrees up";
    g.tw.Seconds(0.5);
    EXPECT_NEAR(g.Pitch(), 0, 1.5) << "the negative sense first: down";
    g.tw.Seconds(0.5);
    EXPECT_NEAR(g.Pitch(), -15, 1.5);
    g.tw.Seconds(1.0);
    EXPECT_NEAR(g.Pitch(), 15, 1.5) << "back up the whole 30 degrees";
    g.tw.Seconds(0.4);
    // 0.4 s into the second swing the arrow stands near 15 - 12 = 3 degrees, well away from both
    // ends, so holding still cannot be confused with turning round.
    const float aimed = g.Pitch();
    g.r().ClickCheck();
    g.tw.Seconds(0.15);
    EXPECT_FLOAT_EQ(g.Pitch(), aimed) << "still while the shot is under way";
    g.r().ClickCheck();  // a tap during the shot does nothing
    g.tw.Seconds(0.1);
    EXPECT_FALSE(g.r().clickCheck) << "a miss takes 0.2 s";
    g.tw.Frames(2);
    EXPECT_LT(g.Pitch(), 15);
    // At most about 0.08 s of swinging has passed since the shot ended, some 2.5 degrees; an arrow
    // that went on from its aimed 3 degrees would fail.
    EXPECT_GT(g.Pitch(), 11) << "put back at the top, swinging down again";
}

TEST(Gallery, AHitTakesHalfASecondAndTheRayStopsAtTheFirstLiveCollider) {
    // The shot starts at x 4 and reaches 5 units, to x -1. The boxes are 1 wide, so their near
    // faces lie 1.5, 3.5 and 5.5 units away: the first two are in reach, the third is not.
    Gallery g({{"Near", 2, 0, 1}, {"Far", 0, 0, 1}, {"OutOfReach", -2, 0, 2}});
    g.r().ClickCheck();
    g.tw.Seconds(0.3);
    EXPECT_TRUE(g.Active("NearHit")) << "the hit effect shows while the shot lands";
    EXPECT_FALSE(g.foe("Near").dieCheck);
    // The checks at 0.45 s and 0.55 s enclose the half second that a hit takes.
    g.tw.Seconds(0.15);
    EXPECT_TRUE(g.r().clickCheck) << "still under way at 0.45 s";
    g.tw.Seconds(0.1);
    EXPECT_FALSE(g.r().clickCheck);
    EXPECT_TRUE(g.foe("Near").dieCheck);
    EXPECT_FALSE(g.foe("Far").dieCheck) << "the nearer enemy took the shot";
    EXPECT_FALSE(g.Active("NearHit"));
    EXPECT_TRUE(g.Active("NearDown"));
    EXPECT_FLOAT_EQ(g.Get<eng::SpriteRenderer>("Near").color.a, 0);

    // After the shot the arrow points 15 degrees up. Over the 3.5 units to Far that is a rise of
    // about 0.9, above the box's top at 0.5, so without levelling the next shot would miss.
    g.AimLeft();
    g.r().ClickCheck();
    g.tw.Seconds(0.6);
    EXPECT_TRUE(g.foe("Far").dieCheck) << "a dead enemy does not block the shot";
    g.AimLeft();
    g.r().ClickCheck();
    g.tw.Seconds(0.6);
    EXPECT_FALSE(g.foe("OutOfReach").dieCheck) << "5 units is as far as a shot goes";
}

TEST(Gallery, AShotOnSomethingThatIsNoEnemyIsAMissWithALogLine) {
    // The crate has a collider but no EnemyMoveDie. A's near face is 4.5 units away, within reach,
    // so A survives only because the crate takes the shot.
    Gallery g({{"A", -1, 0, 1}}, 0, json::object(),
              json::array({Node(400, "Crate", json::array({{{"type", "BoxCollider3D"}, {"size", {1, 1, 1}}}}), json::array(), {2, 0, 0})}));
    g.r().ClickCheck();
    // 0.25 s tells the two endings apart: a miss is over by then, a hit would still be running.
    g.tw.Seconds(0.25);
    EXPECT_FALSE(g.r().clickCheck) << "over as a miss, after 0.2 s";
    EXPECT_TRUE(g.tw.Logged("which is no enemy"));
    EXPECT_FALSE(g.foe("A").dieCheck);
}

TEST(Gallery, TheSecondWaveStandsUntilTheFirstIsDeadButCanBeShot) {
    // C stands in the line of fire, while A and D are far off it and are put down through
    // DieCheck. D is left to show that the second wave starts walking.
    Gallery g({{"A", -30, 3, 1}, {"C", 2, 0, 2, 1.0f}, {"D", -30, -3, 2, 1.0f}});
    g.tw.Seconds(1);
    EXPECT_FLOAT_EQ(g.Pos("C").x, 2) << "wave 2 stands";
    EXPECT_EQ(g.r().stageCheck, 1);
    g.r().ClickCheck();
    g.tw.Seconds(0.6);
    EXPECT_TRUE(g.foe("C").dieCheck) << "shot while wave 1 walks";
    // A was the first wave's only foe, so its death is what lets stageCheck go to 2; C's earlier
    // death did not.
    g.foe("A").DieCheck();
    g.tw.Seconds(1);
    EXPECT_EQ(g.r().stageCheck, 2);
    EXPECT_GT(g.Pos("D").x, -29.5f) << "wave 2 walks once wave 1 is down";
    EXPECT_FALSE(g.game().GameClear);
    g.foe("D").DieCheck();
    g.tw.Frames(2);
    EXPECT_TRUE(g.game().GameClear);
    EXPECT_TRUE(g.tw.Logged("mini-game clear Mini_GS6Shooting"));
}

TEST(Gallery, AnEnemyThroughBehindOneStillWalkingFailsOnlyOnceThatOneIsDown) {
    // The fail key keeps the failed board standing without the core, so it can be looked at.
    Gallery g({{"A", -30, 3, 1, 0.5f}, {"B", -30, -3, 1, 5.0f, 1}}, 0, {{"failDialogueKey", "Mini_GS6Shooting_Fail"}});
    // B covers at most about 5 units in this second and is already past its limit of 1; A, at half
    // a unit a second, is not.
    g.tw.Seconds(1);
    EXPECT_TRUE(g.foe("B").resetCheck) << "B is through";
    EXPECT_FALSE(g.r().gameFail) << "A, before it in the list, still walks";
    const float bx = g.Pos("B").x;
    // A comes before B in the wave's list and hides B's breakthrough from the fail check while it
    // lives.
    g.foe("A").DieCheck();
    g.tw.Frames(2);
    EXPECT_TRUE(g.r().gameFail);
    g.r().ClickCheck();
    EXPECT_FALSE(g.r().clickCheck) << "no shot on a failed board";
    g.tw.Seconds(1);
    EXPECT_FLOAT_EQ(g.Pos("B").x, bx) << "everything stands";
}

TEST(Gallery, AResetDuringAShotKillsNoEnemyAndPutsTheWalkersBack) {
    // B in the second wave keeps the board from being cleared if the old shot should still kill A.
    Gallery g({{"A", 1, 0, 1, 1.0f}, {"B", -30, 3, 2}});
    g.tw.Seconds(0.3);
    g.r().ClickCheck();
    // Stops in the middle of a hit: the effect is already showing, but the kill at 0.5 s is still
    // to come.
    g.tw.Seconds(0.3);
    ASSERT_TRUE(g.Active("AHit"));
    g.game().ResetMiniGame();
    // Longer than the 0.2 s the old shot had left, so a shot that was not stopped would have
    // killed A by now.
    g.tw.Seconds(0.6);
    EXPECT_FALSE(g.foe("A").dieCheck) << "the old shot is stopped";
    EXPECT_FALSE(g.Active("AHit"));
    EXPECT_TRUE(g.Get<eng::BoxCollider3D>("A").Enabled());
    EXPECT_FALSE(g.r().clickCheck);
    // The expected place is 1 + 0.5 = 1.5. The 0.3 s walked before the shot come to 0.25 at the
    // same rate, more than the tolerance, so a foe not put back would be noticed.
    EXPECT_NEAR(g.Pos("A").x, 1 + 0.6f * 50 / 60, 0.1f) << "walked again from its start";
}
