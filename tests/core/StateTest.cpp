/*
 * Boots the game and checks its saved state: rewards for cleared stages, the wallet, recorded
 * interactions, looping sounds, costumes and purchases. These tests change the state through its
 * methods, then compare the values in memory and, in several cases, what SaveLoadData reads back
 * from disk. The relaunch tests work the other way round: they write a time record first, boot on
 * top of it and look at what the start made of the elapsed time. The record therefore has to be on
 * disk before Boot runs.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "engine/core/Files.h"
#include "engine/ui/Text.h"
#include "meta/AdsManager.h"
#include "ui/GameUI.h"

using namespace qmhtest;

TEST(State, StageClearsPayOnceAndTimeLineStagesPayNothing) {
    Booted b;
    auto& s = b.state();
    struct Step { const char* key; int coins; int coupons; size_t cleared; };
    // The first clear brings 400 coins and a coupon. Repeating it changes neither the wallet nor
    // the list. The TimeLine stage pays nothing but is still listed, so the count goes from 1 to
    // 2.
    const Step steps[] = {{"Chapter1_Stage2", 400, 1, 1}, {"Chapter1_Stage2", 400, 1, 1}, {"TimeLine_Stage3", 400, 1, 2}};
    for (auto& st : steps) {
        s.SaveStageClear(st.key);
        EXPECT_EQ(s.currentCoin(), st.coins) << st.key;
        EXPECT_EQ(s.currentHintCoupon(), st.coupons) << st.key;
        EXPECT_EQ(s.GetSavedGameData().clearedStageData.size(), st.cleared) << st.key;
    }
    s.SaveStageClearSignal();
    // Both files hold it after a restart.
    auto wallet = SaveLoadData::LoadValidateData();
    EXPECT_EQ(wallet.coin, 400);
    EXPECT_EQ(wallet.hintCoupon, 1);
    auto progress = SaveLoadData::LoadData();
    EXPECT_TRUE(progress.savedStageData.IsClear);
    EXPECT_EQ(progress.savedGameData.clearedStageData, (std::vector<std::string>{"Chapter1_Stage2", "TimeLine_Stage3"}));
}

TEST(State, AGalleryStageRecordsNoInteractionAndLeavesTheFileAsItWas) {
    Booted b;
    auto& s = b.state();
    s.SaveStage("Gallery_Stage1");
    std::string before = b.FileBytes("/qmh_data.bin");
    // With this flag on, none of the three kinds of key may reach memory or the file. The same
    // call with the flag off is recorded below, which shows that the flag alone made the
    // difference.
    s.DlcNotSavaCheck = true;
    for (const char* key : {"Door_01", "ChangePrevScene", "MiniGameClear,Mini_Lock"}) s.SaveInteraction(key);
    EXPECT_TRUE(s.GetSavedStageData().clearedInteraction.empty());
    EXPECT_EQ(b.FileBytes("/qmh_data.bin"), before);
    s.DlcNotSavaCheck = false;
    s.SaveInteraction("Door_01");
    s.SaveInteraction("Door_01");  // repeats are kept
    // The count is read from disk, so SaveInteraction must have written the file by itself,
    // without a separate save call.
    EXPECT_EQ(SaveLoadData::LoadData().savedStageData.clearedInteraction.size(), 2u);
}

TEST(State, SpendingFloorsAtZeroAndWritesTheWallet) {
    Booted b;
    auto& s = b.state();
    // Asks for more than the wallet holds. The balance stops at 0 and carries no debt into later
    // rewards.
    s.ConsumeCoinCouponReward(500, 0);
    EXPECT_EQ(s.currentCoin(), 0);
    EXPECT_EQ(s.currentHintCoupon(), 0);
    s.GetCoinCouponReward(0, 2);
    // 2 - 1 leaves one coupon. That is enough for a price of 1, since a balance equal to the price
    // can buy.
    s.ConsumeCoinCouponReward(0, 1);
    EXPECT_EQ(SaveLoadData::LoadValidateData().hintCoupon, 1);
    EXPECT_FALSE(s.IsCanBuyByCoin(1));
    EXPECT_TRUE(s.IsCanBuyByCoupon(1));
}

TEST(State, LoopEffectLedgerRemovesOnlyTheFirstEntryOfASource) {
    Booted b;
    auto& s = b.state();
    // The two Clock entries differ only in volume, so the remaining 0.5 shows that the older
    // entry, with volume 1, was the one removed.
    s.SaveLoopEffect("Clock", "tick", "SFX", 1);
    s.SaveLoopEffect("Clock", "tick", "SFX", 0.5f);
    s.SaveLoopEffect("Fan", "hum", "SFX", 1);
    s.SaveLoopEffectOff("Clock", false);
    // A reference into the live state, so the later size checks see the effect of each call.
    auto& list = s.GetSavedStageData().savedLoopEffect;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(list[0].volume, 0.5f);
    s.SaveLoopEffectOff("Nobody", false);
    EXPECT_EQ(list.size(), 2u);
    // No entry is called "temp". With true as the second argument the name does not matter and the
    // whole ledger is emptied, in the file too.
    s.SaveLoopEffectOff("temp", true);
    EXPECT_TRUE(SaveLoadData::LoadData().savedStageData.savedLoopEffect.empty());
}

namespace {
// Prepares the time record as a previous run left it, then boots.
struct Relaunch {
    // Left unbooted, so that Boot below can put the record in place first.
    Booted b{"en", false};
    HalvTimeRecord Boot(const std::function<void(HalvTimeRecord&, eng::Platform&)>& prepare) {
        auto& p = b.tw.world().platform();
        // The record is saved before the game has started, so the folder and the clock that
        // SaveLoadData works with are set by hand here.
        SaveLoadData::persistentDataPath = b.tw.dataDir().string();
        // Holds the platform by reference, so it may only be called while this fixture's world
        // exists.
        SaveLoadData::now = [&p](eng::DateKind k) { return k == eng::DateKind::Utc ? p.UtcNow() : p.LocalNow(); };
        HalvTimeRecord r = HalvTimeRecord::New(p.UtcNow(), p.LocalNow());
        r.zeroCheck = 1;
        // The callback gets a complete new record and changes just the fields its test is about.
        prepare(r, p);
        SaveLoadData::SaveTimeRecord(r);
        b.Boot();
        b.ToTitle();
        // Read back from disk once the title is reached, so it shows what the start itself saved.
        return SaveLoadData::LoadTimeRecord();
    }
};
}  // namespace

TEST(State, ARewardCooldownRunsOnAcrossARelaunchUntilItsTimeIsUp) {
    struct Case { double secondsAgo; bool charged; };
    // The cooldown lasts 600 seconds, and the two rows lie one second on either side of it.
    for (auto c : {Case{599, false}, Case{601, true}}) {
        Relaunch r;
        // A frozen clock: a slow boot must not carry 599 s past the interval.
        r.b.tw.world().platform().frozenUnixSeconds = 1.7e9;
        auto rec = r.Boot([&](HalvTimeRecord& t, eng::Platform& p) {
            t.hintCharge = false;
            t.hintRewardTime = p.UtcNow().AddSeconds(-c.secondsAgo);
        });
        EXPECT_EQ(rec.hintCharge, c.charged) << c.secondsAgo;
    }
}

TEST(State, ARelaunchAtExactlyTheIntervalStillCountsDownAndOneSecondLaterIsCharged) {
    struct Case { double secondsAgo; bool charged; };
    // At exactly 600 seconds the reward is not yet charged, so the elapsed time must exceed the
    // interval. Only a frozen clock can hit that value exactly.
    for (auto c : {Case{600, false}, Case{601, true}}) {
        Relaunch r;
        r.b.tw.world().platform().frozenUnixSeconds = 1.7e9;
        auto rec = r.Boot([&](HalvTimeRecord& t, eng::Platform& p) {
            t.hintCharge = false;
            t.hintRewardTime = p.UtcNow().AddSeconds(-c.secondsAgo);
        });
        EXPECT_EQ(rec.hintCharge, c.charged) << c.secondsAgo;
    }
}

TEST(State, ACoolDownLeftWith250SecondsResumesAt150After100SecondsAway) {
    Relaunch r;
    auto& p = r.b.tw.world().platform();
    p.frozenUnixSeconds = 1.7e9;
    r.Boot([&](HalvTimeRecord& t, eng::Platform& pl) {
        t.hintCharge = false;
        // With 250 seconds left, 350 had already run. Another 100 pass while the game is closed,
        // so 450 of 600 are gone and 150 remain, shown as 02:30.
        t.hintRewardTime = pl.UtcNow().AddSeconds(-(600 - 250) - 100);
    });
    ASSERT_TRUE(AdsManager::instance && GameUI::instance);
    EXPECT_FALSE(AdsManager::instance->hintRewardCharge);
    // The text is filled while the game runs, so it gets two frames before being read. The frozen
    // clock keeps them from using up any of the 150 seconds.
    r.b.tw.Frames(2);
    EXPECT_EQ(GameUI::instance->uiHintRewardText->GetComponent<eng::Text>()->text, "02:30");
}

TEST(State, YesterdaysDailyCountRefillsAndTodaysStays) {
    struct Case { double daysAgo; int left; int expect; };
    // A record from yesterday goes back to the full 10, whatever was left. One from today keeps
    // its 3.
    for (auto c : {Case{1, 3, 10}, Case{0, 3, 3}}) {
        Relaunch r;
        auto rec = r.Boot([&](HalvTimeRecord& t, eng::Platform& p) {
            t.rewardCount = c.left;
            eng::DateTime now = p.LocalNow();
            int y, m, d;
            now.ToCivil(y, m, d);
            // Noon of that day, so the clock's own time of day cannot cross midnight.
            t.currencyTime = eng::DateTime::FromCivil(y, m, d, 12, 0, 0, eng::DateKind::Local).AddSeconds(-86400 * c.daysAgo);
        });
        EXPECT_EQ(rec.rewardCount, c.expect) << c.daysAgo;
    }
}

TEST(State, CostumeOfAnUnknownKeyIsDefault) {
    Booted b;
    auto& s = b.state();
    s.SetCoustumeData("Marisol", "Costume01");
    EXPECT_EQ(s.GetCoustumeName("Marisol"), "Costume01");
    EXPECT_EQ(s.GetCoustumeName("Nobody"), "Default");
}

TEST(State, AHintKeyPackCanBeBoughtAgainWhileOtherCoinItemsAreOwnedOnce) {
    Booted b;
    UserData& u = *b.state().GetUser();
    using Buy = void (UserData::*)(const std::string&);
    // A pointer to the purchase method lets one loop drive four different methods. Each is called
    // twice with the same code, and times is how many entries may remain.
    struct Case { Buy buy; const char* code; size_t times; };
    for (const Case& c : {Case{&UserData::PurchaseHintKeyItem, "hintkey_pack6", 2}, Case{&UserData::PurchaseCostumeItem, "costume_schmitz01", 1},
                          Case{&UserData::PurchaseBGMItem, "bgm0003", 1}, Case{&UserData::PurchaseGalleryItem, "gallery_01", 1}}) {
        (u.*c.buy)(c.code);
        (u.*c.buy)(c.code);
        // All four methods record into this one list, so counting the code there covers every kind
        // of item.
        const auto& wallet = u.validateData.PurchaseCoinItems;
        EXPECT_EQ(size_t(std::count(wallet.begin(), wallet.end(), c.code)), c.times) << c.code;
    }
}
