/*
 * These tests render small scenes to PNG files without a window, read the pixels back and compare
 * them with a stored image or with expected colours at chosen points. A helper sets the screen
 * size to the image size before rendering, so the camera's own conversion tells where a world
 * point landed; rows are then flipped, because screen y runs up and image rows run down. Colour
 * limits are loose on purpose, so that they tell one thing from another and not one shade from the
 * next. Other tests check the camera's arithmetic and the loading of sprites and pictures without
 * drawing.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "harness/Pixels.h"
#include "harness/TestWorld.h"

using namespace qmhtest;
namespace fs = std::filesystem;

namespace {
// A small scene of every kind of drawing: two cameras' worth of sprites
// (one from an atlas, one missing), 3D text, and a canvas with an image,
// a masked child and texts.
const char* kSmallScene = R"({"objects": [
  {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 3, "backgroundColor": [0.1, 0.15, 0.3, 1]}]},
  {"name": "Badge", "position": [-3, 0.5, 0], "scale": [2, 2, 1], "components": [{"type": "SpriteRenderer", "sprite": "Demo/Badge"}]},
  {"name": "Tri", "position": [0, 0, 0], "scale": [1.5, 1.5, 1], "components": [{"type": "SpriteRenderer", "sprite": "Demo/Icons#Triangle", "sortingOrder": 2}]},
  {"name": "Behind", "position": [0.3, 0.3, 0], "components": [{"type": "SpriteRenderer", "sortingOrder": 1, "color": [1, 0, 0, 1]}]},
  {"name": "Door", "position": [3, 0.5, 0], "scale": [1.6, 1.6, 1], "components": [{"type": "SpriteRenderer", "sprite": "Demo/Door"}]},
  {"name": "Title", "position": [0, 2.3, 0], "components": [{"type": "TextMesh", "text": "Room 1", "fontSize": 0.6, "boxSize": [4, 1], "color": [1, 1, 1, 1]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}],
   "children": [
     {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 180]},
                                        {"type": "Image", "color": [0, 0, 0, 0.6]}, {"type": "Mask"}],
      "children": [
        {"name": "Clipped", "components": [{"type": "RectTransform", "anchoredPosition": [-400, 60], "sizeDelta": [160, 160]},
                                             {"type": "Image", "color": [0.2, 0.8, 0.4, 1]}]},
        {"name": "Line", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20]},
                                          {"type": "Text", "text": "<b>Key</b> found · 열쇠 · 鍵", "fontSize": 48, "alignment": "MiddleCenter", "color": [1, 1, 1, 1]}]}]}]}
]})";

// The input's screen size must match the picture, because cameras convert between world and screen
// with it; otherwise the points sampled afterwards would belong to another resolution. A failed
// render is reported with EXPECT, since ASSERT cannot be used in a function that returns a value.
fs::path Shot(TestWorld& tw, const std::string& name, int w, int h) {
    fs::path file = tw.dataDir() / (name + ".png");
    tw.world().input().screenWidth = w;
    tw.world().input().screenHeight = h;
    EXPECT_TRUE(eng::RenderWorldToPng(tw.world(), w, h, file));
    return file;
}
}  // namespace

TEST(Screenshot, SmallSceneMatchesTheStoredReference) {
    TestWorld tw;
    tw.Load("Small", kSmallScene);
    tw.Frames(2);
    fs::path shot = Shot(tw, "small", 320, 180);
    fs::path ref = fs::path(QMH_TEST_DATA) / "ui" / "small_scene.png";
    // The first run on a new checkout of the data stores its own picture and still fails, so that
    // a reference nobody has looked at cannot count as a pass.
    if (!fs::exists(ref)) {
        fs::create_directories(ref.parent_path());
        fs::copy_file(shot, ref);
        FAIL() << "no reference image yet; wrote " << ref << " - look at it and commit it";
    }
    Pixels a(shot), b(ref);
    ASSERT_TRUE(a.s && b.s);
    // Both pictures are walked with the first one's width and height, so the sizes must agree
    // before any pixel is read.
    ASSERT_EQ(a.s->w, b.s->w);
    ASSERT_EQ(a.s->h, b.s->h);
    // Font hinting or a library update may move an edge; a regression moves far more.
    int off = 0;
    // Two measures are kept: the number of clearly different pixels finds a local change, and the
    // sum finds a slight shift of colour over the whole picture that no single pixel would show.
    double sum = 0;
    for (int y = 0; y < a.s->h; ++y)
        for (int x = 0; x < a.s->w; ++x) {
            int worst = 0;
            // Only red, green and blue are compared; alpha is left out.
            for (int c = 0; c < 3; ++c) {
                int d = std::abs(int(a.At(x, y)[c]) - int(b.At(x, y)[c]));
                worst = std::max(worst, d);
                sum += d;
            }
            // A pixel counts once, by its worst channel.
            if (worst > 48) ++off;
        }
    double pixels = double(a.s->w) * a.s->h;
    // At 320x180 there are 57600 pixels, so fewer than 576 may be clearly off.
    EXPECT_LT(off / pixels, 0.01) << off << " pixels differ from " << ref;
    // The sum covers three channels a pixel, so this is the mean difference of one channel, on a
    // scale of 0 to 255.
    EXPECT_LT(sum / (pixels * 3), 3.0);
}

TEST(Screenshot, SortingOrderMaskAndMissingPicturesShowInPixels) {
    TestWorld tw;
    tw.Load("Small", kSmallScene);
    tw.Frames(2);
    Pixels p(Shot(tw, "checks", 640, 360));
    ASSERT_TRUE(p.s);
    auto cam = tw.Find("Cam")->GetComponent<eng::Camera>();
    // The view is 6 units high on 360 rows, 60 pixels a unit. The world point (0, 0.3) is 18
    // pixels above the middle, at screen y 198, which is row 161 from the top.
    auto px = [&](eng::Vec3 world) {
        eng::Vec3 s = cam->WorldToScreenPoint(world);
        return p.At(int(s.x), 360 - 1 - int(s.y));
    };
    // The triangle (order 2) covers the red square (order 1) where they overlap.
    const Uint8* tri = px({0, 0.3f, 0});
    EXPECT_GT(tri[1], 150);
    EXPECT_LT(tri[0], 120);
    // This point is still on the red square but at the very corner of the triangle's 1.5 unit box,
    // where the triangle does not cover it.
    const Uint8* red = px({0.75f, 0.75f, 0});
    EXPECT_GT(red[0], 200);
    // The masked child sticks out of the panel's top: it shows inside the panel and not above it.
    const Uint8* inside = p.At(120, 360 - 1 - 75);
    EXPECT_GT(inside[1], 150);
    const Uint8* above = p.At(120, 360 - 1 - 100);
    // Unmasked, the child's green of 0.8 would be about 204 here; the background's is about 38.
    EXPECT_LT(above[1], 100);
    // The missing door is a grey box, not the background.
    const Uint8* door = px({3.5f, 0.2f, 0});
    // The background has about 26 in red and 77 in blue. A red above 60 and nearly equal to the
    // blue therefore cannot be the background.
    EXPECT_GT(door[0], 60);
    EXPECT_NEAR(door[0], door[2], 20);
    EXPECT_TRUE(tw.Logged("picture \"Demo/Door\" not found"));
}

TEST(Screenshot, FogFadesFarSpritesToTheFogColour) {
    TestWorld tw;
    tw.Load("Fog", R"({"objects": [
      {"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographic": false, "backgroundColor": [0, 0, 0, 1]}]},
      {"name": "Fog", "components": [{"type": "SceneFog", "color": [0, 0, 1, 1], "start": 10, "end": 30}]},
      {"name": "Near", "position": [-1, 0, 0], "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 1]}]},
      {"name": "Far", "position": [6, 0, 30], "scale": [3, 3, 1], "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 1]}]}]})");
    // The near sprite is 10 units from the camera, exactly where the fog starts, and the far one
    // is 40 away, beyond its end at 30. The background is black, so blue at the far point must
    // come from the fogged sprite. The different x positions keep the near sprite from covering
    // the far one.
    tw.Frames(2);
    Pixels p(Shot(tw, "fog", 320, 180));
    auto cam = tw.Find("Cam")->GetComponent<eng::Camera>();
    auto px = [&](eng::Vec3 w) {
        eng::Vec3 s = cam->WorldToScreenPoint(w);
        return p.At(int(s.x), 180 - 1 - int(s.y));
    };
    EXPECT_GT(px({-1, 0, 0})[0], 250) << "in front of the fog start: full colour";
    const Uint8* far = px({6, 0, 30});
    EXPECT_LT(far[0], 40);
    EXPECT_GT(far[2], 200);
}

TEST(Cameras, ConvertBetweenScreenAndWorldAndCullHeadless) {
    TestWorld tw;
    auto* o = eng::CreateObject("Cam");
    o->transform().localPosition = {0, 0, -10};
    auto* cam = o->AddComponent<eng::Camera>();
    // Half the view's height in units: 10 units on the 720 pixels of the default screen are 72
    // pixels a unit, so y 5 is the top edge. The third screen value is the distance from the
    // camera, 10 here.
    cam->orthographicSize = 5;
    EXPECT_EQ(cam->WorldToScreenPoint({0, 0, 0}), (eng::Vec3{640, 360, 10}));
    eng::Vec3 top = cam->WorldToScreenPoint({0, 5, 0});
    EXPECT_FLOAT_EQ(top.y, 720);
    // The bottom right corner. The view is wider than high by 1280 to 720, so its half width is 5
    // * 1280 / 720, about 8.89.
    eng::Vec3 back = cam->ScreenToWorldPoint({1280, 0, 10});
    EXPECT_NEAR(back.x, 5 * 1280.0f / 720, 1e-4);
    EXPECT_NEAR(back.y, -5, 1e-4);
    EXPECT_TRUE(cam->IsVisible({{8, 0, 0}, {0.5f, 0.5f, 0.5f}}));
    // The right edge of the view is at about 8.89. The box at x 8 begins inside it; the one at x
    // 10 begins no nearer than 9.5 and is culled.
    EXPECT_FALSE(cam->IsVisible({{10, 0, 0}, {0.5f, 0.5f, 0.5f}}));
    EXPECT_FALSE(cam->IsVisible({{0, 0, -20}, {1, 1, 1}})) << "behind the camera";
    cam->orthographic = false;
    // From here on the same camera is tested with perspective, where the visible height grows with
    // distance.
    cam->fieldOfView = 90;
    eng::Ray r = cam->ScreenPointToRay({1280, 360});
    EXPECT_NEAR(r.direction.y, 0, 1e-5);
    // At the right edge the ray goes 1.78 sideways for each unit forward, which after normalising
    // is about 0.87.
    EXPECT_GT(r.direction.x, 0.8f);
    eng::Vec3 s = cam->WorldToScreenPoint({0, 10, 0});
    EXPECT_NEAR(s.y, 720, 1e-3) << "90 degrees: at distance 10 the view is 10 high each way";
    // A round trip: the depth from the first conversion is passed back, because in perspective a
    // screen point alone fixes only a ray.
    eng::Vec3 w = cam->ScreenToWorldPoint({s.x, s.y, s.z});
    EXPECT_NEAR(w.y, 10, 1e-3);
    // At distance 10 the view reaches y 10, so 9 is seen and 40 is not.
    EXPECT_TRUE(cam->IsVisible({{0, 9, 0}, {0.5f, 0.5f, 0.5f}}));
    EXPECT_FALSE(cam->IsVisible({{0, 40, 0}, {0.5f, 0.5f, 0.5f}}));
}

TEST(Sprites, AtlasLookupByNameAndMissingOnesGiveNothingAndALogLine) {
    TestWorld tw;
    auto tri = eng::LoadSprite(tw.world().assets(), "Demo/Icons#Triangle");
    ASSERT_TRUE(tri);
    // The triangle is the right half of a 64x32 atlas, hence the UV rectangle that starts at 0.5
    // and is 0.5 wide. Its 32 pixels make one unit, a scale that comes with the atlas.
    EXPECT_EQ(tri->rect, (eng::Rect{32, 0, 32, 32}));
    EXPECT_EQ(tri->WorldSize(), (eng::Vec2{1, 1}));
    EXPECT_EQ(tri->UVRect(), (eng::Rect{0.5f, 0, 0.5f, 1}));
    EXPECT_FALSE(eng::LoadSprite(tw.world().assets(), "Demo/Icons#Circle"));
    EXPECT_TRUE(tw.Logged("atlas \"Demo/Icons\" has no sprite \"Circle\""));
    auto badge = eng::LoadSprite(tw.world().assets(), "Demo/Badge");
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->textureWidth, 64);
    // A path that climbs out of the resource folder gives no sprite.
    EXPECT_FALSE(eng::LoadSprite(tw.world().assets(), "../secret"));
}

TEST(Screenshot, SpriteEffectsInvertAndOutline) {
    TestWorld tw;
    tw.Load("Fx", R"({"objects": [
      {"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 2, "backgroundColor": [0, 0, 0, 1]}]},
      {"name": "Neg", "position": [-1.5, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "Demo/Icons#Square"}, {"type": "SpriteNegative"}]},
      {"name": "Out", "position": [1.5, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "Demo/Icons#Square"},
                                                              {"type": "SpriteOutline", "color": [1, 0, 0, 1]}]}]})");
    tw.Frames(2);
    // The view is 4 units high on 160 rows, so a unit is 40 pixels.
    Pixels p(Shot(tw, "fx", 320, 160));
    auto cam = tw.Find("Cam")->GetComponent<eng::Camera>();
    auto px = [&](eng::Vec3 w) {
        eng::Vec3 s = cam->WorldToScreenPoint(w);
        return p.At(int(s.x), 160 - 1 - int(s.y));
    };
    const Uint8* neg = px({-1.5f, 0, 0});  // the blue square inverted: orange
    EXPECT_GT(neg[0], 150);
    EXPECT_LT(neg[2], 80);
    const Uint8* inside = px({1.5f, 0, 0});
    EXPECT_GT(inside[2], 200) << "the picture itself stays blue";
    // The square fills 24 of its 32 pixels: its edge sits 0.375 units from the centre.
    eng::Vec3 edge = cam->WorldToScreenPoint({1.5f + 0.375f, 0, 0});
    // The square's edge falls on column 235 (160 + 1.875 * 40), and the next column belongs to the
    // outline. Little blue there shows that it is the ring and not the square.
    const Uint8* ring = p.At(int(edge.x) + 1, 160 - 1 - int(edge.y));
    EXPECT_GT(ring[0], 200);
    EXPECT_LT(ring[2], 60);
}

namespace {
// A pack of its own under the test's data folder: pictures written from text.
fs::path PicturePack(TestWorld& tw, std::initializer_list<std::pair<const char*, std::string>> files) {
    // The files must lie under Resources, where sprite paths are looked up. Setting the root
    // replaces the usual assets, so Demo pictures can no longer be loaded through this world.
    fs::path root = tw.dataDir() / "pack";
    for (auto& [name, text] : files) {
        fs::path p = root / "Resources" / name;
        // Opening a stream does not create folders, so they have to exist before the file is
        // written.
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    tw.world().assets().SetRoot(root);
    return root;
}
const char* kDisc = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"><circle cx="5" cy="5" r="5" fill="#3F74C8"/></svg>)";
}  // namespace

TEST(Pictures, SvgSizesComeFromItsWidthAndHeightOrViewBoxAndItWinsOverPng) {
    TestWorld tw;
    // The path is relative, so the test has to run from the folder that holds assets. The bytes
    // are read from disk directly and then copied into the pack.
    fs::path badge = fs::path("assets/Resources/Demo/Badge.png");
    std::ifstream png(badge, std::ios::binary);
    // The extra parentheses around the first argument keep the line from being read as a function
    // declaration. The stream iterators copy every byte, including those that formatted reading
    // would skip as white space.
    std::string pngBytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    // The SVGs cover the ways to state a size: with px, without a unit, and through a viewBox with
    // mixed separators, beside a stroke-width that must not be taken for the width. A percentage
    // alone gives no size. Both has the two formats under one name, 10 pixels wide as SVG and 64
    // as PNG, so the size tells which was used.
    PicturePack(tw, {{"Pic/Wide.svg", R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="240px" height="60"><rect width="240" height="60"/></svg>)"},
                     {"Pic/Boxed.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" stroke-width="3" viewBox="0 0 50,25"/>)"},
                     {"Pic/Both.svg", kDisc},
                     {"Pic/Both.png", pngBytes},
                     {"Pic/OnlyPng.png", pngBytes},
                     {"Pic/NoSize.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="50%"/>)"},
                     {"Pic/Garbage.svg", "not a picture"}});
    struct Case { const char* path; int w, h; } cases[] = {
        {"Pic/Wide", 240, 60}, {"Pic/Boxed", 50, 25}, {"Pic/Both", 10, 10}, {"Pic/OnlyPng", 64, 64}};
    for (const Case& c : cases) {
        auto s = eng::LoadSprite(tw.world().assets(), c.path);
        // The sprite is dereferenced next, so a null result must stop the test; the path in the
        // message names the row.
        ASSERT_TRUE(s) << c.path;
        EXPECT_EQ(s->textureWidth, c.w) << c.path;
        EXPECT_EQ(s->textureHeight, c.h) << c.path;
        // Pictures from these files count 100 pixels to a unit: 240x60 becomes 2.4 by 0.6.
        EXPECT_EQ(s->WorldSize(), (eng::Vec2{c.w / 100.0f, c.h / 100.0f})) << c.path;
    }
    EXPECT_FALSE(eng::LoadSprite(tw.world().assets(), "Pic/NoSize"));
    EXPECT_FALSE(eng::LoadSprite(tw.world().assets(), "Pic/Garbage"));
    EXPECT_TRUE(tw.Logged("picture \"Pic/Garbage\" is neither an SVG with a size nor a PNG"));
}

TEST(Screenshot, SvgIsRasterisedAtTheSizeItIsDrawnSoItsEdgesStaySharp) {
    // A 10-pixel disc drawn 320 pixels wide, in the world and on a canvas:
    // scaled up from a 10-pixel raster its rim would be a staircase 32
    // pixels a step; rasterised at the drawn size it is round to a pixel or two.
    for (bool canvas : {false, true}) {
        TestWorld tw;
        PicturePack(tw, {{"Pic/Disc.svg", kDisc}});
        // Both scenes come to 320 pixels. On the canvas, which has no scaler, the size is given in
        // pixels; in the world the 10 pixel picture is 0.1 units, scaled by 32 to 3.2 units at 100
        // pixels each.
        tw.Load("Disc", canvas ? R"({"objects": [
          {"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 2, "backgroundColor": [0, 0, 0, 1]}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Disc", "components": [{"type": "RectTransform", "sizeDelta": [320, 320]}, {"type": "Image", "sprite": "Pic/Disc"}]}]}]})"
                               : R"({"objects": [
          {"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 2, "backgroundColor": [0, 0, 0, 1]}]},
          {"name": "Disc", "scale": [32, 32, 1], "components": [{"type": "SpriteRenderer", "sprite": "Pic/Disc"}]}]})");
        tw.Frames(2);
        Pixels p(Shot(tw, "disc", 400, 400));
        ASSERT_TRUE(p.s);
        // 400x400 pixels show 4x4 units: the disc (3.2 units) is 320 pixels across, centred.
        for (int deg = 0; deg < 360; deg += 15) {
            float a = float(deg) * 3.14159265f / 180;
            // Samples go around the picture's centre. No flip of y is needed, because the disc is
            // symmetric and the angles cover the full circle.
            auto at = [&](float r) { return p.At(int(200 + r * std::cos(a)), int(200 + r * std::sin(a))); };
            // The radius is 160, so the two samples lie 4 pixels to either side of the rim. The
            // disc's blue is 200 and the background's 0; steps of 32 pixels would put some of
            // these samples on the wrong side.
            EXPECT_GT(at(156)[2], 150) << "inside the rim at " << deg << " degrees" << (canvas ? " on a canvas" : "");
            EXPECT_LT(at(164)[2], 60) << "outside the rim at " << deg << " degrees" << (canvas ? " on a canvas" : "");
        }
        EXPECT_FALSE(tw.Logged("picture \"Pic/Disc\" missing"));
    }
}
