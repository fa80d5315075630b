/*
 * Casts rays and points into small JSON scenes and checks which collider answers, at what distance
 * and in what order. Camera gives a fixed viewpoint, ScreenRay turns a pixel into a world ray, and
 * the physics system of the loaded world takes that ray. HitName then reduces the result to an
 * object name for comparison. No test here calls Step between loading and querying, so the answers
 * must not depend on a physics step.
 */
#include <gtest/gtest.h>

#include "physics/PhysicsFixture.h"

using namespace qmhtest;

namespace {

// Stands at z -10, so the plane z 0 is 10 units away. In orthographic mode the half height is 5
// and the half width 5 * 16/9 = 8.89 units.
eng::ScreenCamera Camera(bool ortho) {
    eng::ScreenCamera c;
    c.position = {0, 0, -10};
    c.orthographic = ortho;
    c.orthographicSize = 5;
    c.fieldOfView = 60;
    c.screenSize = {1920, 1080};
    return c;
}

// A miss becomes "none", so hits and misses can share one string comparison.
std::string HitName(const std::optional<eng::RaycastHit3D>& h) { return h ? h->object()->name : "none"; }

}  // namespace

TEST(Rays, OrthographicScreenRayRunsStraightAheadFromTheNearPlane) {
    eng::Ray r = eng::ScreenRay(Camera(true), {960 + 192, 540 + 108});
    // A fifth of the half width (5 * 16/9) and of the half height (5) off centre.
    EXPECT_NEAR(r.origin.x, 5.0f * 16 / 9 * 0.2f, 1e-4);
    // 108 of the 540 pixels above the centre is 0.2, and 0.2 * 5 = 1.
    EXPECT_NEAR(r.origin.y, 1.0f, 1e-4);
    // The ray starts 0.3 in front of the camera at z -10, not at the camera itself.
    EXPECT_NEAR(r.origin.z, -9.7f, 1e-4);
    EXPECT_NEAR(r.direction.z, 1.0f, 1e-6);
}

TEST(Rays, PickThroughOrthographicAndPerspectiveCameras) {
    TestWorld tw;
    // Left is a trigger and is still expected below, since a query without a trigger argument
    // includes triggers. High is only 0.2 wide, so the perspective ray has little room for error.
    tw.Load("S", R"({"objects":[
      {"name":"Left","position":[-3,0,0],"components":[{"type":"BoxCollider3D","isTrigger":true}]},
      {"name":"High","position":[0,2.8868,0],"components":[{"type":"BoxCollider3D","size":[0.2,0.2,0.2]}]}
    ]})");
    auto& phys = tw.world().GetSystem<eng::Physics3D>();
    struct Case { bool ortho; eng::Vec2 pixel; std::string expected; };
    const Case cases[] = {
        {true, {960 - 3.0f / (5.0f * 16 / 9) * 960, 540}, "Left"},  // x = -3 on an orthographic screen
        {true, {960, 540}, "none"},
        {false, {960, 540 + 270}, "High"},  // half way up: tan(30°) / 2 * 10 = 2.8868 at z 0
        {false, {960, 540}, "none"},
    };
    // The Left pixel works out as 960 - 3 / 8.89 * 960 = 636.
    for (const Case& c : cases)
        EXPECT_EQ(HitName(phys.Raycast(eng::ScreenRay(Camera(c.ortho), c.pixel))), c.expected)
            << (c.ortho ? "orthographic " : "perspective ") << c.pixel.x << "," << c.pixel.y;
}

TEST(Rays, FirstHitAllHitsLengthMaskTriggersAndTies) {
    TestWorld tw;
    tw.Load("S", R"({"objects":[
      {"name":"Far","position":[0,0,6],"components":[{"type":"BoxCollider3D"}]},
      {"name":"Near","position":[0,0,2],"layer":5,"components":[{"type":"SphereCollider3D","isTrigger":true}]},
      {"name":"TieFirst","position":[0,0,4],"components":[{"type":"BoxCollider3D"}]},
      {"name":"TieSecond","position":[0,0,4],"components":[{"type":"CapsuleCollider3D","radius":0.5,"height":1}]}
    ]})");
    auto& phys = tw.world().GetSystem<eng::Physics3D>();
    // Starting at z -1, the ray meets the sphere's surface at z 1.5 after 2.5 units and the far
    // box's face at z 5.5 after 6.5.
    eng::Ray ray{{0, 0, -1}, {0, 0, 1}};
    auto all = phys.RaycastAll(ray);
    std::vector<std::string> names;
    for (auto& h : all) names.push_back(h.object()->name);
    // Both tie pieces have their front at z 3.5, and equal distances are expected in scene order.
    // Far is authored first but comes last, so distance decides before order does.
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "TieFirst", "TieSecond", "Far"}));
    EXPECT_NEAR(all[0].distance, 2.5f, 1e-4);
    EXPECT_NEAR(all[3].distance, 6.5f, 1e-4);

    EXPECT_EQ(HitName(phys.Raycast(ray, 2.0f)), "none");           // the sphere begins at 2.5
    EXPECT_EQ(HitName(phys.Raycast(ray, 2.6f)), "Near");
    // Clearing bit 5 leaves out Near, the one object on layer 5.
    EXPECT_EQ(HitName(phys.Raycast(ray, eng::kInfinity, ~(1u << 5))), "TieFirst");
    EXPECT_EQ(HitName(phys.Raycast(ray, eng::kInfinity, eng::kAllLayers, eng::QueryTriggers::Ignore)), "TieFirst");

    tw.Find("TieFirst")->GetComponent<eng::Collider3D>()->SetEnabled(false);  // a dead piece's collider is off
    EXPECT_EQ(HitName(phys.Raycast(ray, eng::kInfinity, eng::kAllLayers, eng::QueryTriggers::Ignore)), "TieSecond");
}

TEST(Rays, RayQueriesSeeObjectsWhereTheyAreNow) {
    TestWorld tw;
    tw.Load("S", R"({"objects":[{"name":"Box","components":[{"type":"BoxCollider3D"}]}]})");
    tw.Find("Box")->transform().SetPosition({10, 0, 0});  // no physics step since
    // The ray runs along x 10, so it can only hit if the query uses the new position and not the
    // loaded one at the origin.
    EXPECT_EQ(HitName(tw.world().GetSystem<eng::Physics3D>().Raycast({{10, 0, -5}, {0, 0, 1}})), "Box");
}

TEST(Rays, CameraRayAndPointQueriesFind2DColliders) {
    TestWorld tw;
    tw.Load("S", R"({"objects":[
      {"name":"Back","position":[1,1,2],"components":[{"type":"BoxCollider2D","size":[2,2]}]},
      {"name":"Front","position":[1,1,0],"rotation":[0,0,45],"components":[{"type":"BoxCollider2D","isTrigger":true}]},
      {"name":"Tri","position":[-4,0,0],"components":[{"type":"PolygonCollider2D","points":[[0,0],[2,0],[1,1],[2,2],[0,2]]}]},
      {"name":"Wall","position":[-4,-3,0],"components":[{"type":"EdgeCollider2D","points":[[-1,0],[1,0]]}]}
    ]})");
    auto& phys = tw.world().GetSystem<eng::Physics2D>();
    // Runs along z through (1, 1), where Front lies at z 0 and Back at z 2, so the 2D hits are
    // ordered by depth.
    eng::Ray ray{{1, 1, -10}, {0, 0, 1}};
    auto hits = phys.GetRayIntersectionAll(ray);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object()->name, "Front");
    EXPECT_NEAR(hits[0].distance, 10, 1e-4);
    EXPECT_EQ(phys.GetRayIntersection(ray, eng::kInfinity, eng::kAllLayers, eng::QueryTriggers::Ignore)->object()->name, "Back");

    // The turned square reaches 0.707 along its diagonal; the concave notch of the polygon is outside.
    EXPECT_NE(phys.OverlapPoint({1.65f, 1}), nullptr);
    // Back spans x 0 to 2 and so contains 1.65. With triggers ignored, Front can't be the answer.
    EXPECT_EQ(phys.OverlapPoint({1.65f, 1}, eng::kAllLayers, eng::QueryTriggers::Ignore)->object().name, "Back");
    // In the polygon's own space this is (1.7, 1), inside the notch that cuts in to (1, 1). The
    // next point is (0.5, 1), left of the notch.
    EXPECT_EQ(phys.OverlapPoint({-2.3f, 1}), nullptr);
    EXPECT_NE(phys.OverlapPoint({-3.5f, 1}), nullptr);

    auto down = phys.Raycast({-4, 0.5f}, {0, -1});
    ASSERT_TRUE(down);
    EXPECT_EQ(down->object()->name, "Tri");  // it starts inside
    EXPECT_FLOAT_EQ(down->distance, 0);
    // From y -1 the ray starts below the polygon and meets the wall at y -3 after 2 units, within
    // a reach of 5 but not of 1.5.
    auto wall = phys.Raycast({-4, -1}, {0, -1}, 5);
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->object()->name, "Wall");
    EXPECT_NEAR(wall->distance, 2, 1e-4);
    EXPECT_FALSE(phys.Raycast({-4, -1}, {0, -1}, 1.5f));
}
