// Maths, fields, assets, settings, input and the platform.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/TestComponents.h"
#include "engine/core/Files.h"

using namespace qmhtest;

namespace {
// Checks basic engine parts: rotation maths, JSON records, resource paths, settings, preferences,
// input, file writes and curves. The sample enum and records serve the JSON tests, where a single
// Fields listing drives both writing and reading. Tests that need log messages, a data folder or
// stepped frames make a TestWorld first. Queued input becomes visible only once a frame has run,
// so the order of queuing and stepping matters there.
ENG_ENUM(ESample, Zero, One, Five = 5, Six)

struct Inner {
    ENG_RECORD(Inner);
    bool on = false;
    std::string name;
    void Fields(eng::FieldVisitor& v) { v("on", on); v("name", name); }
};
struct Outer {
    ENG_RECORD(Outer);
    int coin = 200;
    // Has no exact binary form: widened to double it would print as 0.10000000149011612, while the
    // JSON test expects 0.1.
    float volume = 0.1f;
    ESample kind = ESample::One;
    std::vector<std::string> items;
    std::vector<Inner> inners;
    Inner single;
    eng::Vec3 where;
    // The visitor gets each key with a reference to its member, so it can read or fill it. The
    // order of these calls is the order of the written keys.
    void Fields(eng::FieldVisitor& v) {
        v("coin", coin);
        v("volume", volume);
        v("kind", kind);
        v("items", items);
        v("inners", inners);
        v("single", single);
        v("where", where);
    }
};
}  // namespace

TEST(Maths, EulerAnglesRoundTripInZeroTo360) {
    // Results lie from 0 up to 360, so -90 returns as 270, 370 as 10 and -30 as 330.
    struct Case { eng::Vec3 in, out; };
    const Case cases[] = {
        {{0, 0, 90}, {0, 0, 90}},   {{0, 0, -90}, {0, 0, 270}}, {{30, 45, 60}, {30, 45, 60}},
        {{0, 370, 0}, {0, 10, 0}},  {{-30, 0, 0}, {330, 0, 0}}, {{0, 0, 0}, {0, 0, 0}},
    };
    for (auto& c : cases) {
        eng::Vec3 e = eng::Quat::Euler(c.in).EulerAngles();
        EXPECT_NEAR(e.x, c.out.x, 1e-3) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_NEAR(e.y, c.out.y, 1e-3);
        EXPECT_NEAR(e.z, c.out.z, 1e-3);
    }
    // z first, then x, then y: a point on +x turned (0,90,90) ends on +y... then about y stays.
    eng::Vec3 p = eng::Quat::Euler(0, 90, 90) * eng::Vec3{1, 0, 0};
    // The z turn takes (1,0,0) to (0,1,0), which lies on the y axis, so the y turn leaves it. With
    // y first, the point would go to the z axis and p.y would be 0.
    EXPECT_NEAR(p.y, 1.0f, 1e-5);
    // A zero vector has no direction. Dividing by its length would give NaN, so it must come back
    // as zero.
    EXPECT_EQ(eng::Vec3{}.Normalized(), eng::Vec3{});
}

TEST(Fields, JsonRecordsKeepDeclaredOrderAndShortFloats) {
    Outer o;
    o.items = {"a", "b"};
    o.inners = {{true, "x"}};
    o.kind = ESample::Five;
    // Members left at their defaults, such as coin and single, are written too.
    EXPECT_EQ(eng::ToJsonText(o),
              R"({"coin":200,"volume":0.1,"kind":"Five","items":["a","b"],"inners":[{"on":true,"name":"x"}],)"
              R"("single":{"on":false,"name":""},"where":[0.0,0.0,0.0]})");
}

TEST(Fields, JsonReadKeepsDefaultsForMissingKeysAndAcceptsEnumValues) {
    TestWorld tw;
    Outer o;
    ASSERT_TRUE(eng::FromJsonText(R"({"kind":6,"items":["z"],"extra":1,"inners":[{"name":"n"}]})", o));
    EXPECT_EQ(o.coin, 200);
    // Five is set to 5, so Six is 6. Reading takes that number, although writing gives the name.
    EXPECT_EQ(o.kind, ESample::Six);
    EXPECT_EQ(o.items, std::vector<std::string>{"z"});
    // Stops the test on a wrong size, since the next line indexes the vector.
    ASSERT_EQ(o.inners.size(), 1u);
    EXPECT_EQ(o.inners[0].name, "n");
    EXPECT_TRUE(tw.Logged("unknown field \"extra\""));
    EXPECT_FALSE(eng::FromJsonText("{not json", o));
    EXPECT_EQ(eng::EnumName(ESample::Five), "Five");
}

TEST(Fields, JsonReadReportsEveryUnreadKeyOfAWideObjectOnce) {
    // 150 keys, so the ones read and the unknown ones lie past the first 64 and 128.
    TestWorld tw;
    std::string text = "{";
    // Every key holds its own index, so k070 is 70 and a value put in the wrong slot shows up.
    for (int i = 0; i < 150; ++i) text += (i ? "," : "") + fmt::format("\"k{:03}\":{}", i, i);
    text += R"(,"single":{"on":true,"zz":1},"volume":"loud"})";
    const std::set<int> unknown = {10, 70, 140, 149};
    // No key holds -1, so a slot still at -1 was never filled.
    std::vector<int> got(150, -1);
    Inner single;
    float volume = 0.5f;
    ASSERT_TRUE(eng::FillFromJsonText(text,
                                      [&](eng::FieldVisitor& v) {
                                          for (int i = 0; i < 150; ++i)
                                              if (!unknown.count(i)) v(fmt::format("k{:03}", i), got[size_t(i)]);
                                          v("single", single);
                                          v("volume", volume);
                                      },
                                      "wide"));
    for (int i = 0; i < 150; ++i) EXPECT_EQ(got[size_t(i)], unknown.count(i) ? -1 : i) << i;
    // The set's count is 1 for an unknown key and 0 for the others, so this asks for exactly one
    // message for k010 and none for k011.
    for (int i = 0; i < 150; ++i)
        EXPECT_EQ(eng::log::Count(fmt::format("wide: unknown field \"k{:03}\" skipped", i)), unknown.count(i)) << i;
    // Four unread keys of the outer object plus zz inside single make five.
    EXPECT_EQ(eng::log::Count("unknown field"), unknown.size() + 1);
    // The record's name joins the context only while it is read.
    EXPECT_TRUE(single.on);
    EXPECT_EQ(eng::log::Count("wide.single: unknown field \"zz\" skipped"), 1u);
    // Volume is visited after single, so the plain prefix shows that the nested name was taken off
    // again. The wrong kind of value does not fail the whole read.
    EXPECT_EQ(eng::log::Count("wide: field \"volume\" is not a number; default kept"), 1u);
    EXPECT_EQ(volume, 0.5f);
}

TEST(Assets, PathsThatLeaveThePackAreRefused) {
    struct Case { const char* path; bool ok; };
    // Only a whole component of two dots climbs, so ..b is an ordinary name and passes.
    const Case cases[] = {{"ScriptObject/TextAssets/LocalizedText", true}, {"../secret", false}, {"a/../../b", false},
                          {"/etc/passwd", false}, {"C:/x", false}, {"a\\b", false}, {"", false}, {"a/..b/c", true}};
    TestWorld tw;
    for (auto& c : cases) EXPECT_EQ(eng::Assets::IsSafeResourcePath(c.path), c.ok) << c.path;
    // Loading applies the path check itself, so callers need not ask first.
    EXPECT_FALSE(tw.world().assets().LoadText("../settings").has_value());
    EXPECT_TRUE(tw.Logged("refused"));
}

TEST(Settings, SecretsAreMaskedAndOnlyListedWebAddressesOpen) {
    TestWorld tw;
    auto& s = tw.world().settings();
    s.Set("communityUrl", "https://example.org/community");
    s.Set("saveCryptoKey", "do-not-show");
    EXPECT_EQ(s.DescribeForLog().find("do-not-show"), std::string::npos);
    auto& p = tw.world().platform();
    EXPECT_TRUE(p.OpenURL("https://example.org/community", s));
    EXPECT_FALSE(p.OpenURL("https://evil.example/", s));
    EXPECT_FALSE(p.OpenURL("file:///etc/passwd", s));
    // Of the three requests, only the one matching the configured address is recorded.
    EXPECT_EQ(p.OpenedURLs().size(), 1u);
}

TEST(Platform, PreferencesPersistInTheDataFolder) {
    TestWorld tw;
    tw.world().platform().SetString("Language", "Korean");
    // A second object has nothing in memory, so the value must come from disk. No save call comes
    // between, so SetString alone has to store it.
    eng::Platform fresh;
    fresh.SetDataFolder(tw.dataDir());
    EXPECT_EQ(fresh.GetString("Language"), "Korean");
    // A damaged store starts empty and is kept aside.
    eng::files::WriteAtomic(tw.dataDir() / "prefs.json", std::string("{broken"));
    eng::Platform again;
    again.SetDataFolder(tw.dataDir());
    EXPECT_EQ(again.GetString("Language", "none"), "none");
    EXPECT_TRUE(std::filesystem::exists(tw.dataDir() / "prefs.json.bad"));
}

TEST(Input, EachPhaseOfATapIsSeenForAFrame) {
    TestWorld tw;
    auto& in = tw.world().input();
    in.QueueTouchDown(0, {10, 20});
    // Both events wait before the same frame. The release is held back to the second frame,
    // otherwise the Began phase would never be seen, and by the third the touch is gone.
    in.QueueTouchUp(0, {10, 20});
    tw.Frames(1);
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, eng::TouchPhase::Began);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    tw.Frames(1);
    EXPECT_EQ(in.GetTouch(0).phase, eng::TouchPhase::Ended);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    tw.Frames(1);
    EXPECT_EQ(in.TouchCount(), 0);
    in.QueueKeyDown("back");
    tw.Frames(1);
    EXPECT_TRUE(in.GetKeyDown("back"));
    tw.Frames(1);
    EXPECT_FALSE(in.GetKeyDown("back"));
    // No release was queued, so the key stays held, while the pressed signal lasted a single
    // frame.
    EXPECT_TRUE(in.GetKey("back"));
}

TEST(Files, AtomicWriteReplacesWholeFiles) {
    TestWorld tw;
    auto p = tw.dataDir() / "x.bin";
    ASSERT_TRUE(eng::files::WriteAtomic(p, std::string("first")));
    // Shorter than the first text: overwriting in place without cutting the file would leave
    // 2irst.
    ASSERT_TRUE(eng::files::WriteAtomic(p, std::string("2")));
    EXPECT_EQ(*eng::files::ReadText(p), "2");
    EXPECT_FALSE(std::filesystem::exists(tw.dataDir() / "x.bin.tmp"));
}

TEST(Curves, DefaultIsLinearAndKeysInterpolate) {
    eng::AnimationCurve c;
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.25f);
    // Runs from value 0 at time 0 to value 4 at time 2, so time 1 gives 2.
    auto lin = eng::AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_NEAR(lin.Evaluate(1), 2.0f, 1e-5);
    // Past the last key the curve holds its end value, 4, where continuing the slope would give
    // 10.
    EXPECT_FLOAT_EQ(lin.Evaluate(5), 4.0f);
}
