/*
 * Checks what the drawing components put into a draw list, and how local positions map to grid
 * cells, without drawing anything on screen. A typical test sets up a component, lets time run
 * where it matters, and collects its draw items to look at their triangles, order or texture.
 * Effects and sorting groups work another way: they rewrite an item that already exists, here a
 * bare one made by the test.
 */
#include <gtest/gtest.h>

#include "engine/fx/Lines.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/SortingGroup.h"
#include "engine/fx/SpriteEffects.h"
#include "engine/fx/SpriteShape.h"
#include "engine/grid/GridLayout.h"
#include "physics/PhysicsFixture.h"

using namespace qmhtest;

namespace {
// Asks one drawable for its items directly, with no camera or renderer in between.
eng::DrawList Collect(eng::Drawable& d) {
    eng::DrawList list;
    d.CollectDraw(list);
    return list;
}
}  // namespace

TEST(Drawing, LineInObjectSpaceIsAStripOfItsWidthAroundTheMovedPoints) {
    TestWorld tw;
    auto* o = eng::CreateObject("Line");
    o->transform().SetPosition({10, 0, 0});
    auto* line = o->AddComponent<eng::LineRenderer>();
    line->useWorldSpace = false;
    line->width = 0.5f;
    line->sortingOrder = 3;
    // Two points are set up and point 0 keeps its default at the origin, so the strip runs from x
    // 10 to 12 once the object's position is added.
    line->SetPositionCount(2);
    line->SetPosition(1, {2, 0, 0});
    line->SetPosition(5, {0, 0, 0});  // logged, ignored
    auto list = Collect(*line);
    ASSERT_EQ(list.Items().size(), 1u);
    auto& tris = list.Items()[0].triangles;
    // One segment is two triangles, six corners.
    ASSERT_EQ(tris.size(), 6u);
    float minY = 1e9, maxY = -1e9, minX = 1e9, maxX = -1e9;
    for (auto& v : tris) {
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
    }
    EXPECT_FLOAT_EQ(minX, 10);
    EXPECT_FLOAT_EQ(maxX, 12);
    EXPECT_FLOAT_EQ(maxY - minY, 0.5f);
    EXPECT_EQ(list.Items()[0].order, 3);
    EXPECT_TRUE(tw.Logged("no point 5"));
}

TEST(Drawing, TrailDropsPointsOlderThanItsTimeAndStopsWhenNotEmitting) {
    TestWorld tw;
    auto* o = eng::CreateObject("Comet");
    auto* trail = o->AddComponent<eng::TrailRenderer>();
    trail->time = 0.5f;
    for (int i = 0; i < 30; ++i) {  // half a second moving 0.2 a frame
        o->transform().SetPosition({i * 0.2f, 0, 0});
        tw.Frames(1);
    }
    EXPECT_NEAR(trail->PositionCount(), 30, 1);
    // n points make n - 1 segments of six corners each.
    EXPECT_EQ(Collect(*trail).Items()[0].triangles.size(), static_cast<size_t>(trail->PositionCount() - 1) * 6);
    // The 0.6 s wait is longer than the trail's 0.5, so the last point also expires.
    trail->emitting = false;
    tw.Seconds(0.6);
    EXPECT_EQ(trail->PositionCount(), 0);
}

TEST(Drawing, ParticlesBurstLiveOutTheirLifetimeAndDisableTheirObjectWhenDone) {
    TestWorld tw;
    tw.Load("S", R"({"objects":[{"name":"Drop","components":[{"type":"ParticleSystem",
       "loop":false,"duration":0.5,"emissionRate":0,"burstCount":12,"startLifetime":1,"material":"Graphic/Square",
       "stopAction":"Disable"}]}]})");
    auto* drop = tw.Find("Drop");
    auto* ps = drop->GetComponent<eng::ParticleSystem>();
    EXPECT_EQ(ps->ParticleCount(), 12);
    ps->material = "Graphic/Circle";  // swapped per renderer at run time
    auto list = Collect(*ps);
    ASSERT_EQ(list.Items().size(), 12u);
    EXPECT_EQ(list.Items()[0].texture, "Graphic/Circle");
    // At 0.7 s the 0.5 s duration is over but the particles live to 1 s; at 1.2 s they are gone,
    // and the stop action has hidden the object.
    tw.Seconds(0.7);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    tw.Seconds(0.5);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(drop->ActiveSelf());
}

TEST(Drawing, ParticleRateEmitsOverTheDurationAndStopClearsOnRequest) {
    TestWorld tw;
    auto* o = eng::CreateObject("Smoke");
    auto* ps = o->AddComponent<eng::ParticleSystem>();  // plays on creation, 10 a second, 1 s each
    tw.Seconds(0.5);
    EXPECT_NEAR(ps->ParticleCount(), 5, 1);
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST(Drawing, SpriteShapePointsEditedAtRunTimeShapeTheCurve) {
    TestWorld tw;
    auto* o = eng::CreateObject("Cable");
    o->transform().SetPosition({1, 1, 0});
    auto* shape = o->AddComponent<eng::SpriteShape>();
    shape->points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    shape->SetPosition(2, {2, 1, 0});
    // The points are now (0, 0), (1, 0), (2, 1) and (3, 1), in the object's own space.
    shape->InsertPointAt(3, {3, 1, 0});
    EXPECT_EQ(shape->GetPointCount(), 4);
    auto curve = shape->Curve();
    EXPECT_EQ(curve.front(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(curve.back(), (eng::Vec3{3, 1, 0}));
    EXPECT_EQ(curve[static_cast<size_t>(shape->stepsPerSegment) * 2], (eng::Vec3{2, 1, 0}));  // it passes through every point
    shape->RemovePointAt(3);
    shape->RemovePointAt(3);  // logged, ignored
    EXPECT_EQ(shape->Curve().back(), (eng::Vec3{2, 1, 0}));
    auto list = Collect(*shape);
    ASSERT_EQ(list.Items().size(), 1u);
    EXPECT_NEAR(list.Items()[0].triangles[0].position.x, 1, shape->width);  // drawn at the object
}

TEST(Drawing, SpriteEffectsSetTheFlagsOfWhatTheirObjectDraws) {
    TestWorld tw;
    auto* o = eng::CreateObject("Node");
    auto* outline = o->AddComponent<eng::SpriteOutline>();
    outline->color = {1, 0, 0, 1};
    auto* neg = o->AddComponent<eng::SpriteNegative>();
    eng::DrawItem item;
    eng::ApplySpriteEffects(*o, item);
    EXPECT_TRUE(item.outline);
    EXPECT_EQ(item.outlineColor, (eng::Color{1, 0, 0, 1}));
    EXPECT_TRUE(item.negative);
    // The same item is used again, so the call has to clear the flags as well as set them.
    outline->SetEnabled(false);
    neg->SetEnabled(false);
    eng::ApplySpriteEffects(*o, item);
    EXPECT_FALSE(item.outline);
    EXPECT_FALSE(item.negative);

    auto* bolt = o->AddComponent<eng::SpriteLightning>();
    auto first = bolt->Bolt();
    ASSERT_EQ(first.size(), 9u);
    EXPECT_EQ(first.front(), (eng::Vec3{-0.5f, 0, 0}));
    tw.Seconds(0.1);
    EXPECT_NE(bolt->Bolt(), first);  // new kinks, same ends
    EXPECT_EQ(bolt->Bolt().back(), (eng::Vec3{0.5f, 0, 0}));
    bolt->SetEnabled(false);  // the renderer asks only enabled drawables
}

TEST(Drawing, SortingGroupTakesOverLayerAndOrderOfItsDescendants) {
    TestWorld tw;
    auto* card = eng::CreateObject("Card");
    auto* face = eng::CreateObject("Face", card);
    auto* group = card->AddComponent<eng::SortingGroup>();
    group->sortingOrder = 50;
    eng::DrawItem item;
    item.order = 2;
    // The group's 50 replaces the order, and the item's own 2 is kept in depth rather than lost.
    eng::ApplySortingGroup(*face, item);
    EXPECT_EQ(item.order, 50);
    EXPECT_FLOAT_EQ(item.depth, 2);
}

TEST(Grid, LocalPositionsToCellsAndBack) {
    TestWorld tw;
    auto* o = eng::CreateObject("Board");
    o->transform().SetPosition({-3, -2, 0});
    auto* grid = o->AddComponent<eng::GridLayout>();
    grid->cellSize = {1.5f, 1, 0};
    grid->cellGap = {0.5f, 0, 0};
    struct Case { eng::Vec3 local; eng::Vec3Int cell; };
    // Columns repeat every 1.5 + 0.5 = 2 units. 1.9 lies in the gap and still counts as cell 0,
    // -0.1 rounds down to cell -1 rather than towards 0, and the z of 7 is dropped.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}}, {{1.9f, 0.5f, 0}, {0, 0, 0}}, {{2, 0.5f, 0}, {1, 0, 0}},
        {{-0.1f, -0.1f, 0}, {-1, -1, 0}}, {{4.1f, 3, 7}, {2, 3, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(grid->LocalToCell(c.local), c.cell) << c.local.x << "," << c.local.y;
    EXPECT_EQ(grid->CellToLocal({2, 3, 0}), (eng::Vec3{4, 3, 0}));
    // The centre is half a cell size from the corner, without the gap: 4 + 0.75 and 3 + 0.5. The
    // object's position (-3, -2) then gives 1.75 and 1.5 in world space.
    EXPECT_EQ(grid->GetCellCenterLocal({2, 3, 0}), (eng::Vec3{4.75f, 3.5f, 0}));
    EXPECT_EQ(grid->GetCellCenterWorld({2, 3, 0}), (eng::Vec3{1.75f, 1.5f, 0}));
    // Corners lie exactly on cell borders, where a small rounding error could land in the cell
    // before.
    for (int x = -3; x <= 3; ++x)
        EXPECT_EQ(grid->WorldToCell(grid->CellToWorld({x, x, 0})), (eng::Vec3Int{x, x, 0}));
}
