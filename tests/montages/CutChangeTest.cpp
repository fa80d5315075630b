// The cut change of the montage frame on the virtual clock, the per-cut
// starts, one change at a time, the clear test after the black-out, the
// re-entry and the background loops.
#include <gtest/gtest.h>

#include "montages/MontageFixture.h"

using namespace qmhtest;

TEST(CutChange, SpeedsTheGearsFadesInSwapsTheCutsSlidesInAndClears) {
    MontageAlone m;
    Mini_Montage1& g = m.game();
    ASSERT_FALSE(g.IsInert());
    const double fade = g.fadeTime, frame = 1.0 / 60;
    ASSERT_GT(fade, 0.1);
    EXPECT_FLOAT_EQ(m.GearSpeed(), 2);
    const float restX = m.CutX(1) - Montage::kSlide;
    const double t0 = m.tw.world().time().time;
    auto elapsed = [&] { return m.tw.world().time().time - t0; };
    g.FadeScreen();
    EXPECT_FLOAT_EQ(m.GearSpeed(), 8) << "at once";
    m.tw.Seconds(0.95);
    EXPECT_FLOAT_EQ(m.Cover(), 0) << "the cover waits a second";
    m.tw.Seconds(0.05 + fade / 2);
    EXPECT_NEAR(m.Cover(), 0.5f, 0.06f);
    EXPECT_TRUE(m.Shown(0));
    while (!g.fadeCheck && elapsed() < 5) m.tw.Frames(1);
    EXPECT_NEAR(elapsed(), 1 + fade, 2 * frame) << "the cover ramps over fadeTime";
    EXPECT_FLOAT_EQ(m.Cover(), 1);
    EXPECT_FALSE(m.Shown(0)) << "the finished cut goes once the cover is opaque";
    EXPECT_FALSE(m.Shown(1));
    m.tw.Frames(1);
    EXPECT_TRUE(m.Shown(1));
    EXPECT_EQ(g.nowCutCount, 1);
    EXPECT_FLOAT_EQ(m.GearSpeed(), 5);
    const double shown = elapsed();
    while (g.Changing() && elapsed() < 5) m.tw.Frames(1);
    EXPECT_NEAR(elapsed(), 1 + 2 * fade, 3 * frame) << "about 1 s + 2 fadeTime in all";
    EXPECT_FLOAT_EQ(m.Cover(), 0);
    EXPECT_FLOAT_EQ(m.GearSpeed(), 2) << "slow again when the cover is clear";
    EXPECT_GT(m.CutX(1), restX + 0.1f) << "the slide outlasts the cover";
    m.tw.Seconds(2 - (elapsed() - shown) - frame);
    EXPECT_GT(m.CutX(1), restX);
    m.tw.Frames(2);
    EXPECT_NEAR(m.CutX(1), restX, 1e-4f) << "the cut rests 5.5 left of where it stood, 2 s after it came in";
}

// Two contacts in one physics step, a request while the cut is being left and
// one past the last cut: each cut is shown once, in order, and nothing runs past the end.
TEST(CutChange, RunsOnceAPerCutAndNeverPastTheLastCut) {
    MontageAlone m;
    Mini_Montage1& g = m.game();
    // The hand steered into the zombie: contacts of one step.
    GunHand& hand = *g.startHand;
    hand.OnContactEnter3D({});
    hand.OnContactEnter3D({});
    m.tw.Seconds(0.5);
    g.FadeScreen();  // while cut 0 is being left
    m.tw.Seconds(1 + 2 * g.fadeTime + 0.2);
    EXPECT_EQ(g.nowCutCount, 1) << "one change for every request made while leaving cut 0";
    EXPECT_FALSE(g.Changing());
    // A request by the incoming cut while the cover clears runs after the change.
    g.FadeScreen();
    m.tw.Seconds(1 + g.fadeTime + 0.1);
    ASSERT_EQ(g.nowCutCount, 2);
    ASSERT_TRUE(g.Changing());
    g.FadeScreen();
    m.tw.Seconds(g.fadeTime + 0.1);
    EXPECT_TRUE(g.Changing()) << "the queued change followed the running one at once";
    EXPECT_FLOAT_EQ(m.GearSpeed(), 8);
    EXPECT_EQ(g.nowCutCount, 2);
    m.tw.Seconds(1 + 2 * g.fadeTime + 0.2);
    EXPECT_EQ(g.nowCutCount, 3);
    for (int i = 0; i < 3; ++i) m.Change();
    ASSERT_EQ(g.nowCutCount, 6);
    g.FadeScreen();
    EXPECT_FALSE(g.Changing());
    EXPECT_TRUE(m.tw.Logged("montage Mini_Montage1: no cut after 6"));
    m.tw.Seconds(3);
    EXPECT_EQ(g.nowCutCount, 6);
    EXPECT_TRUE(m.Shown(6));
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(m.Shown(i)) << "cut " << i;
}

TEST(CutChange, EachCutsPieceStartsWhenItsCutComesIn) {
    MontageAlone m;
    Mini_Montage1& g = m.game();
    m.Change();
    // Cut 1: the flashes flicker at once; taps are taken 2.5 s after the cut came in.
    GroupFight& fight = *g.PieceOn<GroupFight>(1);
    EXPECT_GE(fight.randNum, 1);
    EXPECT_FALSE(fight.waitClick);
    // The change ends fadeTime + 0.2 s after the cut came in.
    m.tw.Seconds(2.5 - g.fadeTime - 0.2 - 0.1);
    EXPECT_FALSE(fight.waitClick);
    m.tw.Seconds(0.2);
    EXPECT_TRUE(fight.waitClick);
    m.Change();
    // Cut 2: person 1 comes first, after a second.
    SkippingPeople& people = *g.PieceOn<SkippingPeople>(2);
    const float x0 = people.downPeople[0]->transform().localPosition.x;
    const float x1 = people.downPeople[1]->transform().localPosition.x;
    EXPECT_GT(x1, -10.0f);
    m.tw.Seconds(1.5 - g.fadeTime);
    EXPECT_GT(people.downPeople[1]->transform().localPosition.x, x1 + 0.5f) << "person 1 is on its way";
    EXPECT_FLOAT_EQ(people.downPeople[0]->transform().localPosition.x, x0) << "person 0 comes after 2 s";
    m.tw.Seconds(1);
    EXPECT_GT(people.downPeople[0]->transform().localPosition.x, x0 + 0.5f);
    m.tw.Seconds(3);
    m.Change();
    // Cut 3: the carriage and the two figures come after 2 s.
    MeetingMom& meeting = *g.PieceOn<MeetingMom>(3);
    EXPECT_FALSE(meeting.carriage->ActiveSelf());
    m.tw.Seconds(2.1 - g.fadeTime);
    EXPECT_TRUE(meeting.carriage->ActiveSelf());
    EXPECT_TRUE(meeting.mom->ActiveSelf());
    // Cuts 4 and 5 start nothing; the process dialogue of cut 6 needs the core.
    m.Change();
    m.Change();
    m.Change();
    EXPECT_EQ(g.nowCutCount, 6);
}

TEST(CutChange, TheClearIsRecordedOnceAfterTheBlackOut) {
    MontageAlone m;
    Mini_Montage1& g = m.game();
    for (int i = 0; i < 6; ++i) m.Change();
    MomDie& last = *g.PieceOn<MomDie>(6);
    g.CheckGameClear();
    EXPECT_FALSE(g.GameClear) << "nothing before the cloth is on";
    eng::log::Clear();
    last.gameClear = true;
    last.StartRoutine(last.BlockOut());
    EXPECT_TRUE(last.fade->ActiveSelf());
    m.tw.Seconds(0.5 + 2 + last.fadeTime - 0.1);
    EXPECT_FALSE(g.GameClear);
    EXPECT_NEAR(last.fade->GetComponent<eng::SpriteRenderer>()->color.a, 1, 1e-4f);
    m.tw.Seconds(0.2);
    EXPECT_TRUE(g.GameClear);
    EXPECT_TRUE(m.tw.Logged("mini-game clear Mini_Montage1"));
    EXPECT_FALSE(g.GameSaved) << "nothing is recorded without the core";
    g.ResetMiniGame();
    EXPECT_FALSE(g.GameClear);
    g.CheckGameClear();
    EXPECT_TRUE(g.GameClear) << "a later test finds the last piece done";
}

TEST(CutChange, ReentryGoesOnFromTheCutReachedWithTheLoopsRestarted) {
    MontageAlone m;
    Mini_Montage1& g = m.game();
    m.Change();
    m.Change();
    ASSERT_EQ(g.nowCutCount, 2);
    g.gearSet->RenewalGearSpeed(8);
    RoopPlanet& planets = *g.planetSet;
    const float ex = planets.earth->transform().localPosition.x;
    GunHand& hand = *g.startHand;
    g.object().SetActive(false);
    m.tw.Seconds(1);
    EXPECT_FLOAT_EQ(planets.earth->transform().localPosition.x, ex) << "the loops stop with the montage";
    hand.transform().localPosition = {5, 5, 0};
    g.ManualSetting();
    g.object().SetActive(true);
    EXPECT_EQ(g.nowCutCount, 2);
    EXPECT_TRUE(m.Shown(2));
    EXPECT_FLOAT_EQ(m.GearSpeed(), g.gearSet->gearSpeed);
    EXPECT_EQ(hand.transform().localPosition, hand.originPos) << "cut 0's piece starts again";
    m.tw.Frames(1);
    EXPECT_NE(planets.earth->transform().localPosition.x, ex);
}

// With steps of 0.5 and legs of 2 the earth turns every 4 frames; the moon's
// order changes only at its own turns, in front of or behind the earth.
TEST(Planets, TheEarthTurnsEveryLegAndTheMoonFollowsItsOrder) {
    TestWorld tw;
    tw.Load("P", R"({"objects":[
      {"id":1,"name":"Earth","components":[{"type":"SpriteRenderer","sortingOrder":3}]},
      {"id":2,"name":"Moon","components":[{"type":"SpriteRenderer","sortingOrder":4}]},
      {"id":3,"name":"Planets","components":[{"type":"RoopPlanet","earth":1,"moon":2,"earthOffset":2,
        "earthDirection":0.5,"moonOffset":3,"moonDirection":1}]}]})");
    auto& p = *tw.Find("Planets")->GetComponent<RoopPlanet>();
    auto* es = tw.Find("Earth")->GetComponent<eng::SpriteRenderer>();
    auto* ms = tw.Find("Moon")->GetComponent<eng::SpriteRenderer>();
    tw.Find("Earth")->transform().localPosition.y = 1.5f;
    struct Row { int frame; int earth; int moon; float earthX; };
    // Step n is the n-th call; the moon turns at steps 3, 6, 9, 12.
    // The earth turns at steps 4 (order 3), 8 (7) and 12 (3).
    const Row rows[] = {{1, 3, 4, 0.5f}, {3, 3, 2, 1.5f}, {4, 3, 2, 2.0f}, {6, 3, 4, 1.0f},
                        {8, 7, 4, 0.0f}, {9, 7, 6, 0.5f}, {12, 3, 4, 2.0f}};
    int done = 0;
    for (const Row& r : rows) {
        while (done < r.frame) p.Step(), ++done;
        EXPECT_EQ(es->sortingOrder, r.earth) << "step " << r.frame;
        EXPECT_EQ(ms->sortingOrder, r.moon) << "step " << r.frame;
        EXPECT_FLOAT_EQ(tw.Find("Earth")->transform().localPosition.x, r.earthX) << "step " << r.frame;
    }
    EXPECT_FLOAT_EQ(tw.Find("Moon")->transform().localPosition.y, 1.5f) << "the moon rides at the earth's height";
}
