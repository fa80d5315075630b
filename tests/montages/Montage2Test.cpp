// The second montage: the guillotine cut after cut 6, its pieces on the
// virtual clock (the fountain's sounds, the four holds, the knives, the
// speech bubbles, the cut that goes on at one tap) and its load check.
#include <gtest/gtest.h>

#include "engine/tween/TweenAnimation.h"
#include "montages/MontageFixture.h"

using namespace qmhtest;

namespace {
using Montage2Alone = MontageSceneAlone<Mini_Montage2>;

// Runs the ordinary changes up to cut `to`.
void ChangeTo(Montage2Alone& m, int to) {
    while (m.game().nowCutCount < to) m.Change();
}
}  // namespace

TEST(Guillotine, Cut7DropsInOneSecondAfterTheRequestWithoutCoverOrGearsAndShakesToRest) {
    Montage2Alone m;
    Mini_Montage2& g = m.game();
    ASSERT_FALSE(g.IsInert());
    ChangeTo(m, 6);
    // A cut waits kSlide to the right of where it will rest, so this must be read before the
    // change moves it.
    const float restX = m.CutX(7) - Montage::kSlide;
    const eng::Vec3 start = g.Cut(7)->transform().localPosition;
    // The tap handler makes the request, and the times below count from here.
    g.PieceOn<ClickNextCut>(6)->ClickCut();
    EXPECT_FLOAT_EQ(m.GearSpeed(), 2) << "the gears keep their speed";
    // The checks at 0.98 and 1.02 s enclose the one-second mark. Cut 6 stays until then, and both
    // cuts swap between the two checks.
    m.tw.Seconds(0.98);
    EXPECT_TRUE(m.Shown(6));
    EXPECT_FALSE(m.Shown(7));
    m.tw.Seconds(0.04);
    EXPECT_FALSE(m.Shown(6));
    EXPECT_TRUE(m.Shown(7));
    EXPECT_EQ(g.nowCutCount, 7);
    EXPECT_FLOAT_EQ(m.Cover(), 0) << "no cover";
    // About 1.32 s after the request the slide is over but the shake is not, hence the wide
    // tolerance of 0.35. At 2.37 s the shake has ended too and the position must be exact.
    m.tw.Seconds(0.3);
    EXPECT_NEAR(m.CutX(7), restX, 0.35f) << "slid in over 0.3 s, now shaking";
    m.tw.Seconds(1.05);
    const eng::Vec3 rest = g.Cut(7)->transform().localPosition;
    EXPECT_NEAR(rest.x, restX, 1e-4f);
    // The slide goes only along x, so y has to return to its authored value. A shake that left an
    // offset behind would show here.
    EXPECT_NEAR(rest.y, start.y, 1e-4f) << "the shake ends at the rest position";
    EXPECT_FLOAT_EQ(m.GearSpeed(), 2);
    EXPECT_FALSE(g.Changing());
}

TEST(ClickNextCut, ASecondTapDoesNothingAndTheEndCutClearsAfterItsBlackOut) {
    Montage2Alone m;
    Mini_Montage2& g = m.game();
    ChangeTo(m, 6);
    ClickNextCut& plain = *g.PieceOn<ClickNextCut>(6);
    // The second tap comes half a second later, while the cut is still waiting to be replaced. The
    // 3 s after it leave time for any extra change to show.
    plain.ClickCut();
    m.tw.Seconds(0.5);
    plain.ClickCut();
    m.tw.Seconds(3);
    EXPECT_EQ(g.nowCutCount, 7) << "one tap, one cut";
    // Cut 7 holds the piece with endCut, whose tap starts the black-out instead of asking for
    // another cut.
    ClickNextCut& end = *g.PieceOn<ClickNextCut>(7);
    end.ClickCut();
    end.ClickCut();
    // The clear is due 2.5 s + fadeTime after the first of the two taps. The checks lie 0.1 s
    // before and after that moment.
    m.tw.Seconds(2.5 + end.fadeTime - 0.1);
    EXPECT_FALSE(g.GameClear);
    m.tw.Seconds(0.2);
    EXPECT_TRUE(g.GameClear);
    EXPECT_TRUE(m.tw.Logged("mini-game clear Mini_Montage2"));
}

TEST(SpeechBubble, ThreeRightAnswersOnTheirTimingsAndAWrongOneHidesOnlyItself) {
    Montage2Alone m;
    Mini_Montage2& g = m.game();
    ChangeTo(m, 4);
    // Change() would run on for fadeTime + 0.2 s after the cut came in. The bubbles are timed from
    // that moment, so the test steps by frames and stops on it.
    g.FadeScreen();
    SpeechBubble& s = *g.PieceOn<SpeechBubble>(5);
    // The change takes the next cut 1 s + fadeTime after the request.
    while (g.nowCutCount < 5) m.tw.Frames(1);
    m.tw.Seconds(2.95);
    EXPECT_FALSE(s.oPoint->ActiveSelf() || s.qPoint->ActiveSelf()) << "the first bubble comes after 3 s";
    for (int round = 0; round < 3; ++round) {
        // The first round goes from 2.95 to 3.05 s, just past the first bubble. Later rounds wait
        // 1.55 s after the last right answer: long enough for the next bubble, too short for its
        // answers.
        m.tw.Seconds(round == 0 ? 0.1 : 1.55);
        // The side is random, so the test reads rand instead of expecting a value: 1 shows oPoint
        // and 2 shows qPoint.
        ASSERT_TRUE(s.rand == 1 || s.rand == 2);
        EXPECT_TRUE((s.rand == 1 ? s.oPoint : s.qPoint)->ActiveSelf()) << round;
        EXPECT_FALSE(s.answerO->ActiveSelf()) << "the answers come 0.5 s later";
        m.tw.Seconds(0.5);
        ASSERT_TRUE(s.answerO->ActiveSelf() && s.answerQ->ActiveSelf());
        // 3 - rand swaps the two sides, 1 to 2 and 2 to 1.
        const int right = s.rand, wrong = 3 - s.rand;
        // The wrong answer goes first. It must hide itself and leave both the count and the right
        // answer alone, so the round can still be won.
        s.ClickCheck(wrong);
        m.tw.Frames(2);
        EXPECT_FALSE((wrong == 1 ? s.answerO : s.answerQ)->ActiveSelf());
        EXPECT_TRUE((right == 1 ? s.answerO : s.answerQ)->ActiveSelf()) << "the right one stays";
        EXPECT_EQ(s.count, round);
        s.ClickCheck(right);
        m.tw.Frames(2);
        EXPECT_EQ(s.count, round + 1);
        EXPECT_FALSE(s.answerO->ActiveSelf() || s.answerQ->ActiveSelf());
    }
    EXPECT_TRUE(s.gameClear);
    // No tap on the montage is needed: the piece itself asks for the next cut, and the change is
    // already running two frames later.
    EXPECT_TRUE(g.Changing()) << "the third right answer ends the cut";
}

namespace {
// Kept in the unnamed namespace, so a helper of the same name in another test file does not clash
// when linked. Pass active as false for objects that a drop has to switch on.
json Node(int id, const std::string& name, float x, float y, json comps, bool active = true) {
    return {{"id", id}, {"name", name}, {"position", {x, y, 0}}, {"components", comps}, {"active", active}};
}
}  // namespace

TEST(EnterCheck, EachDropPlaysTheSoundOnceForEveryoneAtTheFountain) {
    json pieces = json::array({LendingMontage()});
    for (int i = 0; i < 3; ++i) {
        pieces.push_back(Node(60 + i, "Place" + std::to_string(i), 3.0f * i, 3, json::array()));
        // The routine 81 is the id of the EnterCheck component, through which each person reports
        // its arrival.
        pieces.push_back(Node(70 + i, "Out" + std::to_string(i), -4, -2,
                              json::array({{{"type", "DragObject"}}, {{"type", "FountainCheck"}, {"routine", 81}, {"snapObj", 60 + i}}})));
        pieces.push_back(Node(90 + i, "At" + std::to_string(i), 3.0f * i, 3, json::array(), false));
    }
    pieces.push_back(Node(80, "Gathering", 0, 0, json::array({{{"type", "EnterCheck"}, {"id", 81}, {"cambase", 51},
        {"outPeople", {70, 71, 72}}, {"enterPeople", {90, 91, 92}}, {"enterSound", {{"sound", "Sound/SFX/click"}}}}})));
    PieceBoard b(pieces);
    auto& e = b.Get<EnterCheck>("Gathering");
    // Place1 is at (3, 3), so (8, 8) is well out of reach. The person must neither arrive nor make
    // a sound.
    b.tw.Find("Out1")->transform().SetPosition({8, 8, 0});
    b.tw.Frames(1);
    EXPECT_EQ(e.soundsPlayed, 0) << "dropped away from its place";
    // Every drop plays the sound once for each person at the fountain: 1, then 2, then 3.
    const std::pair<int, int> drops[] = {{1, 1}, {0, 1 + 2}, {2, 1 + 2 + 3}};
    for (auto [i, sounds] : drops) {
        EXPECT_FALSE(b.tw.Find("At2")->ActiveSelf());
        // 0.4 to the right and 0.3 up is 0.5 away from the place, which must still count as
        // arrived.
        b.tw.Find("Out" + std::to_string(i))->transform().SetPosition({3.0f * i + 0.4f, 3.3f, 0});
        b.tw.Frames(1);
        EXPECT_EQ(e.soundsPlayed, sounds) << "after person " << i;
    }
    EXPECT_EQ(e.soundsPlayed, 1 + 2 + 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(b.tw.Find("At" + std::to_string(i))->ActiveSelf());
}

TEST(ShakeHuxley, ThreeHoldersNeverEndTheCutAFourthWithinTheirHoldsDoes) {
    json pieces = json::array({LendingMontage()});
    json outs = json::array(), ins = json::array();
    for (int i = 0; i < 4; ++i) {
        pieces.push_back(Node(60 + i, "Post" + std::to_string(i), 2.0f * i, 3, json::array()));
        // Each starts at a height of its own, and originPos repeats that position because it is
        // where the piece puts the figure back when its hold runs out.
        pieces.push_back(Node(70 + i, "Police" + std::to_string(i), -4, -2.0f + i,
                              json::array({{{"type", "SpriteRenderer"}}, {{"type", "DragObject"}},
                                           {{"type", "EnterPolice"}, {"routine", 81}, {"snapObj", 60 + i},
                                            {"originPos", {-4, -2.0f + i, 0}}}})));
        pieces.push_back(Node(90 + i, "Holding" + std::to_string(i), 2.0f * i, 3, json::array(), false));
        outs.push_back(70 + i);
        ins.push_back(90 + i);
    }
    // The id is 100, the one the huxley field below refers to. The shake loops without end and
    // does not play by itself, so the piece must both start and stop it.
    pieces.push_back(Node(50 + 50, "Huxley", 3, 0, json::array({{{"type", "TweenAnimation"}, {"kind", "ShakePosition"},
        {"endValue", {0.1, 0.1, 0}}, {"duration", 0.5}, {"loops", -1}, {"autoPlay", false}}})));
    pieces.push_back(Node(80, "Arrest", 0, 0, json::array({{{"type", "ShakeHuxley"}, {"id", 81}, {"cambase", 51},
        {"outPeople", outs}, {"enterPeople", ins}, {"huxley", 100}}})));
    PieceBoard b(pieces);
    auto& s = b.Get<ShakeHuxley>("Arrest");
    // Drops one figure 0.2 above its post and runs a frame. Three calls in a row therefore start
    // three holds only a frame apart.
    auto hold = [&](int i) {
        b.tw.Find("Police" + std::to_string(i))->transform().SetPosition({2.0f * i, 3.2f, 0});
        b.tw.Frames(1);
    };
    auto shaking = [&] { return b.Get<eng::TweenAnimation>("Huxley").IsPlaying(); };
    hold(0);
    hold(1);
    hold(2);
    b.tw.Frames(1);
    EXPECT_EQ(s.catchCount, 3);
    EXPECT_TRUE(b.tw.Find("Holding1")->ActiveSelf());
    EXPECT_TRUE(shaking());
    // Longer than one hold of 2 s plus the few frames between the drops, so all three have run out
    // and the count is back at 0.
    b.tw.Seconds(2.1);
    EXPECT_EQ(s.catchCount, 0) << "each goes back after 2 s";
    EXPECT_FALSE(s.gameClear);
    EXPECT_FALSE(shaking()) << "the shake stops when no one holds";
    EXPECT_EQ(b.Pos("Police0"), (eng::Vec3{-4, -2, 0}));
    EXPECT_FALSE(b.tw.Find("Holding0")->ActiveSelf());
    // Again, with the fourth arriving while the other three still hold.
    for (int i = 0; i < 3; ++i) hold(i);
    // Half of the first three holds is used up. The fourth arrives with about a second left on
    // them, so four hold at once and the cut ends.
    b.tw.Seconds(1);
    EXPECT_FALSE(s.gameClear);
    hold(3);
    b.tw.Frames(1);
    EXPECT_TRUE(s.gameClear);
    // After the clear all four figures are still at their posts.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(b.tw.Find("Holding" + std::to_string(i))->ActiveSelf()) << i;
}

TEST(KnifeColCheck, KnivesCountInOutAndBackInAndTheFallToZeroEndsTheCut) {
    auto knife = [](int id, const std::string& name, float x) {
        return Node(id, name, x, 0, json::array({{{"type", "BoxCollider3D"}, {"size", {0.4, 1, 0.4}}}, {{"type", "DragObject"}}}));
    };
    // The slot reaches from -1 to 1 in x. The knives stand at -0.4 and 0.4 and are 0.4 wide, so
    // both overlap it from the start.
    PieceBoard b(json::array({LendingMontage(),
                              Node(20, "Slot", 0, 0, json::array({{{"type", "BoxCollider3D"}, {"isTrigger", true}, {"size", {2, 2, 1}}},
                                                                  {{"type", "KnifeColCheck"}, {"cambase", 51}}})),
                              knife(30, "Knife0", -0.4f), knife(31, "Knife1", 0.4f)}));
    auto& k = b.Get<KnifeColCheck>("Slot");
    // Contacts are found by the physics steps, so time must pass before the count can be read. The
    // same holds after every move below.
    b.tw.Seconds(0.1);
    EXPECT_EQ(k.count, 2);
    // The steps build on each other: the count goes 2, 1, 2, 1, 0. A knife put back counts again,
    // and only the step that empties the slot ends the cut.
    struct Step { const char* knife; float x; int count; bool clear; } steps[] = {
        {"Knife0", -5, 1, false}, {"Knife0", -0.4f, 2, false}, {"Knife1", 5, 1, false}, {"Knife0", -5, 0, true}};
    for (const Step& s : steps) {
        b.tw.Find(s.knife)->transform().SetPosition({s.x, 0, 0});
        b.tw.Seconds(0.1);
        EXPECT_EQ(k.count, s.count) << s.knife << " to " << s.x;
        EXPECT_EQ(k.gameClear, s.clear) << s.knife << " to " << s.x;
    }
}

TEST(MontageLoadCheck, TheSecondMontagesCutTableIsChecked) {
    // The unchanged scene must pass first, so the problems found below come from the two edits.
    Montage2Alone sound;
    EXPECT_FALSE(sound.game().IsInert());
    std::ifstream f(std::string(QMH_SOURCE_DIR) + "/assets/Scenes/Mini_Montage2.scene.json");
    json scene = json::parse(f);
    json root = scene["objects"][0];
    // Takes out the last of eight entries. This one edit causes two of the messages: the count is
    // 7 instead of 8, and cut 7 with its endCut piece cannot be found.
    root["components"][0]["cutObj"].erase(root["components"][0]["cutObj"].begin() + 7);
    root["components"][0].erase("moveMarisol");
    TestWorld tw;
    tw.Load("Mini_Montage2", json{{"objects", {root}}}.dump());
    tw.Frames(2);
    EXPECT_TRUE(tw.Find("Mini_Montage2")->GetComponent<Mini_Montage2>()->IsInert());
    for (const char* problem : {"cuts: 7 authored, 8 needed", "moveMarisol is not set", "cut 7 has no ClickNextCut with endCut"})
        EXPECT_TRUE(tw.Logged(problem)) << problem;
}
