#include "meta/AdsManager.h"
#include "services/ServiceFixture.h"
#include "engine/ui/Text.h"

using namespace qmhtest;

namespace {

class AdsTest : public ServicesTest {
protected:
    AdsTest() {
        // The helpers depend on these timings: a load answers after two frames, which LoadVideo
        // waits for, and a video lasts 1 s, which WatchOne covers with 1.2 s.
        ads().script.load = {2, svc::Outcome::Done};
        ads().script.showSeconds = 1;
        mgr = Make<AdsManager>("AdsManager");
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test runs on
    // without a video.
    void LoadVideo() {
        mgr->RequestRewardedVideo();
        tw.Frames(2);
        ASSERT_TRUE(mgr->IsVideoLoaded());
    }
    // One full view: load, show, watch to the end.
    void WatchOne() {
        LoadVideo();
        // Sets the charge by hand so that views can follow each other without 600 s between them.
        mgr->hintRewardCharge = true;
        mgr->RewardedAdShow();
        tw.Seconds(1.2);
    }
    void SetLocalNow(const eng::DateTime& t) {
        auto& p = tw.world().platform();
        // Adds the distance to the target to the offset already there, so it can be called
        // repeatedly and in both directions: going from 10:00 to 12:00 adds 7200, going back takes
        // 7200 off.
        p.clockOffsetSeconds += t.SecondsSince(p.LocalNow());
    }
    AdsManager* mgr = nullptr;
};

}  // namespace

TEST_F(AdsTest, TheFirstManagerIsTheInstanceAndOutlivesTheStartScene) {
    EXPECT_EQ(AdsManager::instance, mgr);
    Make<AdsManager>("Second");
    EXPECT_EQ(AdsManager::instance, mgr);
    EXPECT_TRUE(mgr->hintRewardCharge);
    EXPECT_FLOAT_EQ(mgr->hintRewardInterval, 600);
    EXPECT_EQ(mgr->object().GetScene(), &tw.world().PersistentScene());
}

TEST_F(AdsTest, LoadingOutcomesReachTheHud) {
    LoadVideo();
    ads().script.load = {1, svc::Outcome::Faulted};
    mgr->RequestRewardedVideo();
    tw.Frames(1);
    EXPECT_EQ(calls.adLoads, (std::vector<bool>{true, false}));
    EXPECT_TRUE(tw.Logged("ads: rewarded video failed to load"));
}

TEST_F(AdsTest, ShowingSpendsTheViewAndTheCoolDownThenPaysWhenWatched) {
    LoadVideo();
    auto before = tw.world().platform().UtcNow();
    mgr->RewardedAdShow();
    EXPECT_EQ(calls.buttonAnimations, 1);
    EXPECT_FALSE(mgr->hintRewardCharge);
    EXPECT_EQ(mgr->currencyCount, 9);
    EXPECT_EQ(calls.counts, (std::vector<int>{9}));
    ASSERT_EQ(calls.hintRewardTimes.size(), 1u);
    EXPECT_GE(calls.hintRewardTimes[0], before);
    EXPECT_EQ(mgr->hintRewardTime, calls.hintRewardTimes[0]);
    // No time has run since the press, so the count, the charge and the saved time are all spent
    // before the reward. A reward pair is coins, then coupons.
    EXPECT_TRUE(calls.rewards.empty());
    tw.Seconds(1.2);
    EXPECT_EQ(calls.rewards, (std::vector<std::pair<int, int>>{{250, 1}}));
}

TEST_F(AdsTest, TheFifthAndTenthViewsOfADayPayMore) {
    std::vector<int> coins;
    for (int i = 0; i < 10; ++i) WatchOne();
    for (auto& r : calls.rewards) coins.push_back(r.first);
    EXPECT_EQ(coins, (std::vector<int>{250, 250, 250, 250, 300, 250, 250, 250, 250, 400}));
    int total = 0, coupons = 0;
    for (auto& r : calls.rewards) total += r.first, coupons += r.second;
    EXPECT_EQ(total, 2700);
    EXPECT_EQ(coupons, 10);
    EXPECT_EQ(mgr->currencyCount, 0);
    // Video and charge are both ready, so only the used-up count can stop this press, and the
    // video is not consumed.
    LoadVideo();
    mgr->hintRewardCharge = true;
    mgr->RewardedAdShow();  // an eleventh press does nothing
    EXPECT_EQ(calls.counts.size(), 10u);
    EXPECT_TRUE(mgr->IsVideoLoaded());
}

TEST_F(AdsTest, ASkippedVideoPaysNothingButStaysSpent) {
    ads().script.show = {1, svc::Outcome::Cancelled};
    WatchOne();
    EXPECT_TRUE(calls.rewards.empty());
    EXPECT_EQ(mgr->currencyCount, 9);
    EXPECT_FALSE(mgr->hintRewardCharge);
}

// Three things stop a press here. A missing video opens the AdsProblem message; a running
// cool-down and an empty count stay silent even with a video loaded. None of them spends a view.
TEST_F(AdsTest, NothingHappensDuringTheCoolDownAndWithoutAVideoTheProblemMessageShows) {
    EXPECT_FALSE(mgr->IsVideoLoaded()) << "no ad requested yet counts as not loaded";
    EXPECT_FALSE(mgr->IsLoadRewardedAd());
    mgr->RewardedAdShow();
    EXPECT_EQ(calls.popups, (std::vector<std::string>{"AdsProblem"}));
    EXPECT_EQ(mgr->currencyCount, 10);
    EXPECT_TRUE(mgr->hintRewardCharge);
    EXPECT_TRUE(calls.hintRewardTimes.empty()) << "the time record is left alone";
    LoadVideo();
    mgr->hintRewardCharge = false;
    mgr->RewardedAdShow();
    mgr->hintRewardCharge = true;
    mgr->currencyCount = 0;
    mgr->RewardedAdShow();
    EXPECT_EQ(calls.popups.size(), 1u);
    EXPECT_TRUE(calls.counts.empty());
    EXPECT_TRUE(mgr->IsVideoLoaded());
}

TEST_F(AdsTest, CoolDownCountsDownInWholeSecondsAndSaysReadyOnce) {
    // Today's date with a full count keeps the daily refill out of this test.
    mgr->SetCurrencyTime(tw.world().platform().LocalNow(), 10);
    mgr->InitHintRewardTime(tw.world().platform().UtcNow());
    tw.Frames(2);
    EXPECT_TRUE(calls.rewardTexts.empty()) << "the update is off until switched on";
    mgr->SetAdsUpdateEnable(true);
    tw.Frames(2);
    ASSERT_FALSE(calls.rewardTexts.empty());
    // Only a fraction of a second has gone by, but fractions are cut off, so just under 600 s
    // reads 09:59.
    EXPECT_EQ(calls.rewardTexts.back(), (std::pair<std::string, bool>{"09:59", false}));
    // Moves the clock instead of running 600 s of frames. The extra frames afterwards would show a
    // ready text that was sent twice.
    tw.world().platform().clockOffsetSeconds += 600;
    tw.Frames(3);
    EXPECT_TRUE(mgr->hintRewardCharge);
    EXPECT_EQ(calls.rewardTexts.back(), (std::pair<std::string, bool>{"", true}));
    EXPECT_EQ(std::count(calls.rewardTexts.begin(), calls.rewardTexts.end(), std::pair<std::string, bool>{"", true}), 1);
}

TEST_F(AdsTest, TheStepEndsTheCoolDownAtExactlyTheInterval) {
    auto& p = tw.world().platform();
    // The clock must stand still while frames run, or the limit could not be met exactly: 599 s
    // ago leaves one second, 600 s ago ends the cool-down, and 0 s ago starts a new one and clears
    // the charge left by the case before.
    p.frozenUnixSeconds = 1.7e9;
    struct Case { double ago; bool charged; const char* text; };
    for (Case c : {Case{599, false, "00:01"}, Case{600, true, ""}, Case{0, false, "10:00"}}) {
        calls = {};
        mgr->InitHintRewardTime(p.UtcNow().AddSeconds(-c.ago));
        mgr->SetAdsUpdateEnable(true);
        tw.Frames(2);
        EXPECT_EQ(mgr->hintRewardCharge, c.charged) << c.ago;
        ASSERT_FALSE(calls.rewardTexts.empty());
        EXPECT_EQ(calls.rewardTexts.back(), (std::pair<std::string, bool>{c.text, c.charged})) << c.ago;
    }
}

TEST_F(AdsTest, AShowThatFailsSpendsTheViewAndTheCoolDownAndPaysNothing) {
    ads().script.show = {1, svc::Outcome::Faulted};
    WatchOne();
    EXPECT_TRUE(tw.Logged("ads: rewarded video failed to show"));
    EXPECT_TRUE(calls.rewards.empty());
    EXPECT_EQ(mgr->currencyCount, 9);
    EXPECT_EQ(calls.counts, (std::vector<int>{9}));
    EXPECT_EQ(calls.hintRewardTimes.size(), 1u);
    EXPECT_FALSE(mgr->hintRewardCharge);
}

TEST_F(AdsTest, CleanManagerKeepsTheAd) {
    LoadVideo();
    mgr->CleanManager();
    EXPECT_TRUE(mgr->IsVideoLoaded());
    // IsLoadRewardedAd asks for more than IsVideoLoaded: a loaded video and a view left today.
    EXPECT_TRUE(mgr->IsLoadRewardedAd());
    mgr->currencyCount = 0;
    EXPECT_FALSE(mgr->IsLoadRewardedAd()) << "no views left today";
}

namespace {
// An SDK whose ads answer only when the test says, and that remembers each
// ad it made and whether that ad is still alive.
struct ProbeAds final : svc::AdsService {
    // Load does nothing, so the ad waits until the test sets loaded or fires an event. The alive
    // flag is shared with the service's list and can still be read after the ad is gone.
    struct Ad final : svc::RewardedAd {
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
        bool loaded = false;
        ~Ad() override { *alive = false; }
        void Load() override {}
        bool IsLoaded() const override { return loaded; }
        void Show() override { loaded = false; }
    };
    // Plain pointers to ads that the caller of CreateRewardedAd owns; an entry must not be used
    // once its alive flag is false.
    std::vector<Ad*> made;
    std::vector<std::shared_ptr<bool>> alive;
    void Initialize(const std::string&, std::function<void()> done) override { if (done) done(); }
    std::unique_ptr<svc::RewardedAd> CreateRewardedAd(const std::string&) override {
        auto ad = std::make_unique<Ad>();
        made.push_back(ad.get());
        alive.push_back(ad->alive);
        return ad;
    }
};
ProbeAds& UseProbe(svc::ServiceHub& hub) {
    auto probe = std::make_unique<ProbeAds>();
    ProbeAds& sdk = *probe;
    hub.SetAds(std::move(probe));
    return sdk;
}
}  // namespace

TEST_F(AdsTest, EveryCloseRequestsANewAdOnTheNextFrameNeverInsideItsNotification) {
    ProbeAds& sdk = UseProbe(hub());
    mgr->RequestRewardedVideo();
    sdk.made[0]->loaded = true;
    sdk.made[0]->events.loaded();
    mgr->RewardedAdShow();
    auto first = sdk.alive[0];
    // Destroying the ad here would destroy the callback that is still running, so the manager
    // leaves the new request to a later frame.
    sdk.made[0]->events.closed();
    EXPECT_TRUE(*first) << "the closed ad outlives its own notification";
    EXPECT_EQ(sdk.made.size(), 1u);
    tw.Frames(2);
    EXPECT_EQ(sdk.made.size(), 2u) << "the close requested a new ad on a later frame";
    EXPECT_FALSE(*first);
}

// No retry follows by itself, even after 30 frames. AdsRequestCheck makes a new ad unless the
// current one is loaded.
TEST_F(AdsTest, AfterAFailedLoadOnlyTheRequestCheckAsksAgain) {
    ProbeAds& sdk = UseProbe(hub());
    mgr->RequestRewardedVideo();
    sdk.made[0]->events.failedToLoad("no fill");
    tw.Frames(30);
    EXPECT_EQ(sdk.made.size(), 1u);
    EXPECT_EQ(calls.adLoads, (std::vector<bool>{false}));
    mgr->AdsRequestCheck();
    EXPECT_EQ(sdk.made.size(), 2u);
    sdk.made[1]->loaded = true;
    mgr->AdsRequestCheck();  // a loaded ad is kept
    EXPECT_EQ(sdk.made.size(), 2u);
}

TEST_F(AdsTest, LateNotificationsOfAReplacedAdChangeNothing) {
    ProbeAds& sdk = UseProbe(hub());
    mgr->RequestRewardedVideo();
    // The check asks again while the first ad is still loading; the SDK may
    // still answer for it afterwards.
    svc::RewardedAd::Events late = sdk.made[0]->events;
    // The events were copied first because this request replaces the ad, and made[0] may no longer
    // exist afterwards.
    mgr->AdsRequestCheck();
    ASSERT_EQ(sdk.made.size(), 2u);
    late.loaded();
    late.failedToLoad("late");
    late.earnedReward(1);
    late.closed();
    tw.Frames(2);
    EXPECT_TRUE(calls.adLoads.empty());
    EXPECT_TRUE(calls.rewards.empty());
    EXPECT_EQ(sdk.made.size(), 2u) << "a replaced ad's close requests nothing";
    EXPECT_FALSE(mgr->IsVideoLoaded());
    sdk.made[1]->events.loaded();
    EXPECT_EQ(calls.adLoads, (std::vector<bool>{true}));
}

TEST_F(AdsTest, TheStandInsScreenCountsDownAndItsCloseButtonSkipsTheVideo) {
    ads().script.showSeconds = 3;
    LoadVideo();
    mgr->RewardedAdShow();
    tw.Frames(2);
    eng::Object* screen = tw.Find("LocalVideoScreen");
    ASSERT_TRUE(screen && screen->ActiveInHierarchy());
    auto secondsLeft = [&] { return tw.Find("SecondsLeft")->GetComponent<eng::Text>()->text; };
    // The seconds are rounded up: just under 3 s left shows 3, and about 1.9 s left shows 2.
    EXPECT_EQ(secondsLeft(), "3");
    tw.Seconds(1.1);
    EXPECT_EQ(secondsLeft(), "2");
    ASSERT_TRUE(tw.TapOn(tw.Find("Close")));
    tw.TapOn(tw.Find("Close"));  // a second tap finds the video already closing
    tw.Frames(2);
    EXPECT_FALSE(tw.Find("LocalVideoScreen"));
    // Runs past the video's full 3 s, so a countdown left over from the closed video would be
    // caught paying.
    tw.Seconds(3);
    EXPECT_TRUE(calls.rewards.empty());
    EXPECT_EQ(eng::log::Count("ads stand-in: video opens"), 1u);
    EXPECT_EQ(eng::log::Count("ads stand-in: video closed before its end, nothing paid"), 1u);
    EXPECT_EQ(eng::log::Count("ads stand-in: video closed at its end"), 0u);

    ASSERT_TRUE(mgr->IsVideoLoaded()) << "the close asked for the next video";
    mgr->hintRewardCharge = true;
    mgr->RewardedAdShow();
    tw.Seconds(3.2);
    EXPECT_FALSE(tw.Find("LocalVideoScreen"));
    EXPECT_EQ(calls.rewards, (std::vector<std::pair<int, int>>{{250, 1}}));
    EXPECT_EQ(eng::log::Count("ads stand-in: video opens"), 2u);
    EXPECT_EQ(eng::log::Count("ads stand-in: video closed at its end, reward paid"), 1u);
}

// Fractions are dropped and so are whole hours: 3725 s is 1 h, 2 min and 5 s and reads 02:05, the
// same as 125 s.
TEST_F(AdsTest, RemainingTimeShowsMinutesAndSecondsComponents) {
    struct Case { double seconds; const char* text; };
    for (Case c : {Case{600, "10:00"}, {599.99, "09:59"}, {125, "02:05"}, {0.5, "00:00"}, {3725, "02:05"}})
        EXPECT_EQ(AdsManager::RemainingText(c.seconds), c.text) << c.seconds;
}

// The local date counts, not 24 hours gone by: 23:00 to 01:00 refills, 01:00 to 23:00 on one day
// does not. At a year's end the day of the year falls from 366 or 365 to 1, so that number alone
// would not do. A count still at 10 calls neither hook.
TEST_F(AdsTest, ANewLocalDayRefillsAUsedCountIncludingTheDayAfterALeapYearsEnd) {
    struct Case { eng::DateTime last, now; int count; bool refills; };
    using eng::DateTime;
    auto at = [](int y, int m, int d, int h) { return DateTime::FromCivil(y, m, d, h, 0, 0, eng::DateKind::Local); };
    const Case cases[] = {
        {at(2021, 3, 4, 23), at(2021, 3, 5, 1), 7, true},
        {at(2021, 3, 5, 1), at(2021, 3, 5, 23), 7, false},
        {at(2020, 12, 31, 12), at(2021, 1, 1, 12), 3, true},
        {at(2019, 12, 31, 12), at(2020, 1, 1, 12), 9, true},
        {at(2021, 3, 4, 23), at(2021, 3, 5, 1), 10, false},
    };
    mgr->SetAdsUpdateEnable(true);
    for (const Case& c : cases) {
        calls = {};
        SetLocalNow(c.now);
        mgr->SetCurrencyTime(c.last, c.count);
        tw.Frames(2);
        EXPECT_EQ(mgr->currencyCount, c.refills ? 10 : c.count) << c.now.ToString();
        EXPECT_EQ(calls.counts, c.refills ? std::vector<int>{10} : std::vector<int>{}) << c.now.ToString();
        EXPECT_EQ(calls.currencyTimes.size(), c.refills ? 1u : 0u);
    }
}

// Three real days lie between the two dates, but the hook gives both the number 7, so the manager
// sees one day and the count stays at 4.
TEST_F(AdsTest, TheDayCountHookIsTheAuthority) {
    ServiceHooks::Get().totalDaysFromYear = [](const eng::DateTime&, int) { return 7; };
    mgr->SetAdsUpdateEnable(true);
    mgr->SetCurrencyTime(tw.world().platform().LocalNow().AddSeconds(-3 * 86400), 4);
    tw.Frames(2);
    EXPECT_EQ(mgr->currencyCount, 4);
}

// 1 January of the base year is day 1. 2019 has 365 days, so 2020 starts at 366; 2020 is a leap
// year with 366 days, so 2021 starts at 732. The hour does not matter.
TEST(DayNumber, CountsTrueDaysFromTheFirstOfJanuary) {
    struct Case { int y, m, d, days; };
    for (Case c : {Case{2019, 1, 1, 1}, {2019, 12, 31, 365}, {2020, 1, 1, 366}, {2020, 12, 31, 731}, {2021, 1, 1, 732}})
        EXPECT_EQ(TrueDayNumber(eng::DateTime::FromCivil(c.y, c.m, c.d, 18, 0, 0, eng::DateKind::Local), 2019), c.days);
}

// With the hooks reset, both presses find no video and come to the same empty popup hook. It is
// skipped both times but logged once.
TEST_F(ServicesTest, EmptyHooksAreSkippedWithOneLogLine) {
    ServiceHooks::Reset();
    auto* mgr = Make<AdsManager>("AdsManager");
    mgr->RewardedAdShow();
    mgr->RewardedAdShow();
    EXPECT_EQ(eng::log::Count("service hook openMessagePopup not connected"), 1u);
}
