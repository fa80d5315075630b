/*
 * Checks the two parsers behind the qmh command and the runner that plays a script. ParseScript
 * turns text into steps or an error, and RunScript plays those steps on a world through an opened
 * backend, returning the exit code and filling a message when an expectation fails. The tests that
 * play a script first load an empty scene and open a headless backend of 1280 by 720. They then
 * read the world's input straight after the run, with no further frame, since the last step's
 * touches and text are still there at that point.
 */
#include <gtest/gtest.h>

#include "app/App.h"
#include "engine/backend/Backend.h"
#include "harness/TestWorld.h"

using namespace qmhtest;

TEST(Script, ParsesEveryStepAndRejectsMalformedLines) {
    auto ok = qmh::ParseScript("# comment\nwait 1.5\nframes 3\ntap 10 20 # inline\ndrag 1 2 3 4 0.5\nkey back\n"
                               "shot first\nexpect-scene Title\nexpect-log Touch Start\nquit\n");
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    // Ten lines give nine steps, because the line holding only a comment yields none. Step 7 is
    // the expect-log, whose text keeps its inner space.
    ASSERT_EQ(ok.steps.size(), 9u);
    EXPECT_EQ(ok.steps[7].text, "Touch Start");
    struct Case { const char* src; const char* error; };
    // Each line breaks one rule: an unknown word, too few values, no text, one value too many, or
    // a negative duration.
    const Case bad[] = {{"jump 1", "unknown step"}, {"tap 1", "needs 2"}, {"wait", "needs 1"},
                        {"key", "needs text"}, {"wait 1 2", "unexpected"}, {"wait -1", "non-negative"}};
    for (auto& c : bad) {
        auto r = qmh::ParseScript(c.src);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.src << " -> " << r.error;
    }
}

TEST(Script, FailedExpectationsExitOneAndNameWhatWasFound) {
    TestWorld tw;
    tw.Load("Here", R"({"objects":[]})");
    auto backend = eng::MakeHeadlessBackend();
    backend->Open(tw.world(), 1280, 720);
    std::string msg;
    // The first expectation holds and the second does not, so the exit code 1 also shows that the
    // runner went on past a step that passed.
    auto steps = qmh::ParseScript("expect-scene Here\nexpect-scene Elsewhere\n").steps;
    EXPECT_EQ(qmh::RunScript(tw.world(), *backend, steps, tw.dataDir().string(), msg), 1);
    EXPECT_NE(msg.find("the active scene is \"Here\""), std::string::npos) << msg;
    // The script asks for "door opens" only: part of a log line is enough for a match.
    eng::log::Info("the door opens");
    steps = qmh::ParseScript("expect-log door opens\nexpect-log window\n").steps;
    EXPECT_EQ(qmh::RunScript(tw.world(), *backend, steps, tw.dataDir().string(), msg), 1);
    EXPECT_NE(msg.find("\"window\""), std::string::npos) << msg;
}

TEST(Script, TapsLandAtScreenPixelsFromTheTopLeft) {
    TestWorld tw;
    tw.Load("Here", R"({"objects":[]})");
    auto backend = eng::MakeHeadlessBackend();
    backend->Open(tw.world(), 1280, 720);
    std::string msg;
    // Ends on a drag because its finger is still listed when the run returns, which lets the test
    // read where it landed.
    auto steps = qmh::ParseScript("drag 100 100 200 100 0.1\n").steps;
    ASSERT_EQ(qmh::RunScript(tw.world(), *backend, steps, tw.dataDir().string(), msg), 0);
    EXPECT_EQ(tw.world().input().TouchCount(), 1);
    // Scripts count y down from the top and the input counts it up from the bottom, so y 100 on a
    // screen 720 high becomes 620.
    EXPECT_EQ(tw.world().input().GetTouch(0).position, (eng::Vec2{200, 620}));
}

TEST(Script, TouchStepsHoldSeveralFingersAtOnceAndMalformedOnesAreRefused) {
    TestWorld tw;
    tw.Load("Here", R"({"objects":[]})");
    // Finger 3 goes down between the steps of finger 0 and gets no up, so it must outlast the
    // other finger's whole touch.
    auto parsed = qmh::ParseScript("touch 0 down 100 100\ntouch 3 down 300 300\ntouch 0 move 150 100\ntouch 0 up 150 100\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    for (const qmh::ScriptStep& step : parsed.steps) EXPECT_EQ(step.kind, qmh::ScriptStep::Kind::Touch);
    std::string msg;
    auto headless = eng::MakeHeadlessBackend();
    headless->Open(tw.world(), 1280, 720);
    ASSERT_EQ(qmh::RunScript(tw.world(), *headless, parsed.steps, tw.dataDir().string(), msg), 0) << msg;
    const eng::Input& in = tw.world().input();
    ASSERT_NE(in.FindTouch(0), nullptr);
    // A lifted finger is still listed in its last frame, with the phase Ended and the place where
    // it was lifted.
    EXPECT_EQ(in.FindTouch(0)->phase, eng::TouchPhase::Ended);
    EXPECT_EQ(in.FindTouch(0)->position, (eng::Vec2{150, 620}));
    ASSERT_NE(in.FindTouch(3), nullptr) << "finger 3 stays down";
    EXPECT_EQ(in.FindTouch(3)->position, (eng::Vec2{300, 420}));
    // Covers finger numbers that are too high, negative or fractional, an unknown action, too few
    // and too many values, and positions that are negative or not a number. All of them get the
    // same message, which names the step.
    for (const char* bad : {"touch 10 down 1 1", "touch -1 down 1 1", "touch 1.5 down 1 1", "touch 1 press 1 1",
                            "touch 1 down 1", "touch 1 down 1 1 2", "touch 1 down -1 1", "touch 1 down nan 1", "touch"}) {
        auto r = qmh::ParseScript(bad);
        EXPECT_NE(r.error.find("\"touch\" needs"), std::string::npos) << bad << " -> " << r.error;
    }
}

TEST(CommandLine, ParsesOptionsAndRefusesBadOnes) {
    auto p = qmh::ParseArgs({"--headless", "--size", "800x600", "--lang", "ja", "--set", "a=1"});
    ASSERT_TRUE(p.error.empty());
    EXPECT_EQ(p.options.width, 800);
    EXPECT_EQ(p.options.lang, "ja");
    EXPECT_EQ(p.options.settings.size(), 1u);
    // A language outside the supported set is an error, not a silent fall back to a default.
    EXPECT_FALSE(qmh::ParseArgs({"--lang", "fr"}).error.empty());
    EXPECT_FALSE(qmh::ParseArgs({"--size", "big"}).error.empty());
    EXPECT_FALSE(qmh::ParseArgs({"--bogus"}).error.empty());
}

TEST(Script, TypeTakesTheRestOfTheLineVerbatimAndQueuesItAsText) {
    auto parsed = qmh::ParseScript("type me@example.com\ntype pass#word 1  \n  type  two\ntap 1 2 # a comment\ntype\n");
    EXPECT_NE(parsed.error.find("line 5"), std::string::npos) << parsed.error;
    parsed = qmh::ParseScript("type me@example.com\ntype pass#word 1  \n  type  two\ntap 1 2 # a comment\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.steps.size(), 4u);
    EXPECT_EQ(parsed.steps[0].kind, qmh::ScriptStep::Kind::Type);
    EXPECT_EQ(parsed.steps[0].text, "me@example.com");
    // Neither the # nor the spaces at the end are cut: after "type" they are part of the text,
    // while in other steps a # starts a comment.
    EXPECT_EQ(parsed.steps[1].text, "pass#word 1  ");
    // The indent before the word is dropped, and just one space after it counts as the separator.
    // The second of the two spaces therefore belongs to the text.
    EXPECT_EQ(parsed.steps[2].text, " two");
    EXPECT_EQ(parsed.steps[3].kind, qmh::ScriptStep::Kind::Tap);
    TestWorld tw;
    tw.Load("Here", R"({"objects":[]})");
    auto backend = eng::MakeHeadlessBackend();
    backend->Open(tw.world(), 1280, 720);
    std::string msg;
    auto steps = qmh::ParseScript("type a#b\n").steps;
    ASSERT_EQ(qmh::RunScript(tw.world(), *backend, steps, tw.dataDir().string(), msg), 0);
    // The text can be read for the frame in which it was queued, so nothing may advance the world
    // between the run and this check.
    EXPECT_EQ(tw.world().input().TextThisFrame(), "a#b");
}
