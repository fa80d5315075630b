// Coin purchases through the buy pop-up: the price taken, the item
// recorded, the gain pop-up, the no-money road, and the openings that name
// nothing buyable or something owned, which take nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CloudBridge.h"
#include "core/ResourceManager.h"
#include "engine/ui/Text.h"
#include "save/SaveLoadData.h"
#include "shell/ShellFixture.h"
#include "ui/BuyPop.h"
#include "ui/GainPop.h"
#include "ui/HintPop.h"

using namespace qmhtest;

namespace {

// Drives coin purchases in a booted game and checks what they leave in the wallet, the purchase
// list, the saved file, the cloud sink and the open pop-ups. Each test builds its own Store, whose
// constructor walks through the title to the main menu. The purchase tests then set the wallet,
// call Open for a type and code and press the buy button by calling its handler, so no tap is
// involved. The last test takes the player's road instead, through the hint pop-up's store and a
// tap on a product.
struct Store : Shell {
    Store() { ToMainMenu(); }
    BuyPop& Open(ETotalItemType type, const std::string& code) {
        // Whatever an earlier purchase left open, such as the gain pop-up, is closed first, so a
        // later IsOpen check sees only what this opening led to.
        ui().CloseAllPopUP();
        ui().OpenPopUp(EPopUpType::BuyPopup, type, code);
        // Tests go on using this reference after the pop-up has closed, for instance for a second
        // press, so they count on the entry object outliving its closing.
        return *ui().Entry(EPopUpType::BuyPopup)->GetComponent<BuyPop>();
    }
    UserData& user() { return *state().GetUser(); }
    // A missing object reads as "?", which is neither a real name nor the empty text, so an unset
    // reference fails a check for blank text instead of passing it.
    static std::string TextOf(const eng::Ref<eng::Object>& o) { return o ? o->GetComponent<eng::Text>()->text : "?"; }
    static size_t Count(const std::vector<std::string>& list, const std::string& code) {
        return size_t(std::count(list.begin(), list.end(), code));
    }
};

}  // namespace

TEST(BuyPop, APurchaseTakesThePriceRecordsTheItemWritesTheWalletAndShowsWhatWasGained) {
    struct Case { ETotalItemType type; const char* code; int coins, coinsAfter, coupons; const char* kind; };
    // Each row fixes its price as coins minus coinsAfter: 300 for the track, 1000 - 200 = 800 for
    // the costume and 600 - 60 = 540 for the key pack, which also grants 6 coupons.
    const Case cases[] = {
        {ETotalItemType::BGM, "bgm0002", 300, 0, 0, "BGM"},  // exactly the price
        {ETotalItemType::Costume, "costume_erich_01", 1000, 200, 0, "Costume"},
        {ETotalItemType::HintKey, "hintkey0006", 600, 60, 6, "Hint Key"},
    };
    for (const Case& c : cases) {
        // A new game for each row keeps the purchase counts and the wallet free of what the row
        // before bought.
        Store g;
        g.state().SetCurrentCoin(c.coins);
        g.state().SetCurrentHintCoupon(0);
        BuyPop& buy = g.Open(c.type, c.code);
        const CoinItem* item = QMCore::RESOURCE()->GetCoinItemInfo(c.code);
        // The assertion ends the test here on an unknown code, before the pointer is dereferenced
        // below.
        ASSERT_TRUE(item) << c.code;
        EXPECT_EQ(Store::TextOf(buy.uiPrice), std::to_string(item->coinPrice));
        EXPECT_EQ(Store::TextOf(buy.uiType), c.kind);
        EXPECT_EQ(Store::TextOf(buy.uiName), item->NameIn(EGameLanuage::English));
        EXPECT_TRUE(buy.objCoin->ActiveSelf());
        buy.BuyBtnClick();
        buy.BuyBtnClick();  // a second press takes nothing
        EXPECT_EQ(g.state().currentCoin(), c.coinsAfter) << c.code;
        EXPECT_EQ(g.state().currentHintCoupon(), c.coupons) << c.code;
        EXPECT_EQ(Store::Count(g.user().validateData.PurchaseCoinItems, c.code), 1u) << c.code;
        // Read back from storage and not from memory, so a purchase that changed only the running
        // state would fail here.
        ValidateData onDisk = SaveLoadData::LoadValidateData();
        EXPECT_EQ(onDisk.coin, c.coinsAfter) << c.code;
        EXPECT_EQ(Store::Count(onDisk.PurchaseCoinItems, c.code), 1u) << c.code;
        EXPECT_FALSE(g.IsOpen(EPopUpType::BuyPopup));
        // An assertion and not an expectation, because the next line dereferences the pop-up's
        // entry.
        ASSERT_TRUE(g.IsOpen(EPopUpType::GainPopup)) << c.code;
        auto& gain = *g.ui().Entry(EPopUpType::GainPopup)->GetComponent<GainPop>();
        EXPECT_EQ(Store::TextOf(gain.uiName), item->NameIn(EGameLanuage::English));
        EXPECT_EQ(Store::TextOf(gain.uiType), c.kind);
    }
}

TEST(BuyPop, AHintKeyPackCanBeBoughtAgainAndEachTimeGrantsItsCoupons) {
    Store g;
    const int price = QMCore::RESOURCE()->GetCoinItemInfo("hintkey0013")->coinPrice;
    // Two prices and 5 over: at the 1100 coins this pack costs, the wallet starts at 2205, and a
    // remainder of exactly 5 shows that both presses were charged once.
    g.state().SetCurrentCoin(2 * price + 5);
    g.state().SetCurrentHintCoupon(0);
    for (int i = 0; i < 2; ++i) g.Open(ETotalItemType::HintKey, "hintkey0013").BuyBtnClick();
    EXPECT_EQ(g.state().currentCoin(), 5);
    // Two packs of 13 coupons, added to the zero set above.
    EXPECT_EQ(g.state().currentHintCoupon(), 26);
    // Unlike a costume, a key pack never counts as owned, so the same code stands in the list once
    // for each purchase.
    EXPECT_EQ(Store::Count(g.user().validateData.PurchaseCoinItems, "hintkey0013"), 2u);
}

// The cloud copy of the wallet follows every purchase: the coins, the
// coupons a pack grants and the list of codes, each under its own key.
TEST(BuyPop, EveryPurchaseSendsTheWalletsChangedKeysToTheCloud) {
    Store g;
    std::vector<std::pair<std::string, nlohmann::json>> sent;
    // The sink is shared state that outlives this test. The old one is kept so that the recorder
    // can pass each value on to it, and so that it can be put back at the end.
    CloudBridge::Sink before = CloudBridge::UserDataSink();
    CloudBridge::UserDataSink() = [&](const std::string& key, const nlohmann::json& value) {
        sent.emplace_back(key, value);
        if (before) before(key, value);
    };
    // Searches from the newest entry back, since a key may be sent several times and only its
    // latest value counts. A key that was never sent gives a null value, which equals none of the
    // expected numbers.
    auto last = [&](const std::string& key) {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->first == key) return it->second;
        return nlohmann::json();
    };
    g.state().SetCurrentCoin(1000);
    g.state().SetCurrentHintCoupon(0);
    g.Open(ETotalItemType::Gallery, "gallery_bg_study").BuyBtnClick();
    const int galleryPrice = QMCore::RESOURCE()->GetCoinItemInfo("gallery_bg_study")->coinPrice;
    EXPECT_EQ(last("coin"), 1000 - galleryPrice);
    // The list is searched as dumped text, so the check holds whatever the layout of the JSON
    // around the code.
    EXPECT_NE(last("coinitems").dump().find("gallery_bg_study"), std::string::npos) << last("coinitems").dump();
    g.Open(ETotalItemType::HintKey, "hintkey0002").BuyBtnClick();
    // Both prices are subtracted, so the value sent must be the running balance and not the result
    // of a single purchase.
    EXPECT_EQ(last("coin"), 1000 - galleryPrice - QMCore::RESOURCE()->GetCoinItemInfo("hintkey0002")->coinPrice);
    EXPECT_EQ(last("hintcoupon"), 2);
    EXPECT_NE(last("coinitems").dump().find("hintkey0002"), std::string::npos);
    // The recorder holds references to local variables, so it must be gone before they are. The
    // checks above are expectations, which don't return early, so a failed one still reaches this
    // line.
    CloudBridge::UserDataSink() = before;
}

TEST(BuyPop, TooFewCoinsOpenTheNoMoneyPopUpAndChangeNothing) {
    Store g;
    // One coin below the price of 300 that the first test pays in full, so the two tests together
    // pin the boundary.
    g.state().SetCurrentCoin(299);
    g.Open(ETotalItemType::BGM, "bgm0002").BuyBtnClick();
    EXPECT_EQ(g.state().currentCoin(), 299);
    EXPECT_TRUE(g.user().validateData.PurchaseCoinItems.empty());
    EXPECT_TRUE(g.IsOpen(EPopUpType::NoMoneyPopup));
    EXPECT_FALSE(g.IsOpen(EPopUpType::BuyPopup));
    EXPECT_FALSE(g.IsOpen(EPopUpType::GainPopup));
}

TEST(BuyPop, OpeningsWithoutABuyableItemShowNoPriceAndTakeNothing) {
    Store g;
    g.state().SetCurrentCoin(5000);
    g.state().SetCurrentHintCoupon(3);
    struct Case { ETotalItemType type; const char* code; const char* why; };
    const Case cases[] = {
        {ETotalItemType::None, "bgm0002", "a kind the catalogue does not sell"},
        {ETotalItemType::Chapter, "chapter01", "a chapter"},
        {ETotalItemType::Promotion, "promo", "a promotion"},
        {ETotalItemType::BGM, "bgm9999", "a code the catalogue lacks"},
    };
    for (const Case& c : cases) {
        // An earlier opening that could be bought leaves nothing behind.
        g.Open(ETotalItemType::Costume, "costume_piers_02");
        // The same pop-up entry is opened again straight after the costume, so a price or name
        // still standing would be the costume's.
        BuyPop& buy = g.Open(c.type, c.code);
        EXPECT_EQ(Store::TextOf(buy.uiPrice), "") << c.why;
        EXPECT_EQ(Store::TextOf(buy.uiName), "") << c.why;
        EXPECT_FALSE(buy.objCoin->ActiveSelf()) << c.why;
        // The button is pressed although nothing is on offer, since blank texts alone don't prove
        // that a press is harmless.
        buy.BuyBtnClick();
        EXPECT_EQ(g.state().currentCoin(), 5000) << c.why;
        EXPECT_FALSE(g.IsOpen(EPopUpType::GainPopup)) << c.why;
    }
    EXPECT_TRUE(g.tw.Logged("BuyPop: \"bgm9999\" is not in the coin-shop catalogue"));
    // The plain opening, right after a buyable one.
    BuyPop& buy = g.Open(ETotalItemType::Costume, "costume_piers_02");
    g.ui().CloseAllPopUP();
    // Opened by hand because Open always passes a type and a code, and this case needs neither.
    // The reference taken from the costume's opening is used again to read the result.
    g.ui().OpenPopUp(EPopUpType::BuyPopup);
    EXPECT_EQ(Store::TextOf(buy.uiPrice), "");
    EXPECT_FALSE(buy.objCoin->ActiveSelf());
    buy.BuyBtnClick();
    EXPECT_EQ(g.state().currentCoin(), 5000);
    EXPECT_EQ(g.state().currentHintCoupon(), 3);
    EXPECT_TRUE(g.user().validateData.PurchaseCoinItems.empty());
    EXPECT_TRUE(g.tw.Logged("BuyPop: nothing to buy"));
}

TEST(BuyPop, AnOwnedItemClosesThePopUpAndTakesNothing) {
    Store g;
    g.state().SetCurrentCoin(5000);
    g.state().SetCurrentHintCoupon(3);
    // A real purchase makes this costume owned, so the row below tests ownership as the buying
    // path itself records it.
    g.Open(ETotalItemType::Costume, "costume_marisol_01").BuyBtnClick();
    // The hint is recorded directly on the user, without the pop-up and without a charge to
    // account for.
    g.user().PurchaseHintItem("Chapter0_Stage1_01_1");
    // Taken after the costume was paid for, so the loop compares with the balance that no later
    // row may change.
    const int coins = g.state().currentCoin();
    struct Case { ETotalItemType type; const char* code; };
    // Neither BGM code is bought in this test, so both must already count as owned in a new game.
    for (Case c : {Case{ETotalItemType::BGM, "bgm0001"}, Case{ETotalItemType::BGM, "bgm0052"},
                   Case{ETotalItemType::Costume, "costume_marisol_01"}, Case{ETotalItemType::Hint, "Chapter0_Stage1_01_1"}}) {
        g.Open(c.type, c.code).BuyBtnClick();
        EXPECT_EQ(g.state().currentCoin(), coins) << c.code;
        EXPECT_EQ(g.state().currentHintCoupon(), 3) << c.code;
        EXPECT_FALSE(g.IsOpen(EPopUpType::BuyPopup)) << c.code;
        // The costume's purchase above may have left this pop-up open, but Open closes it before
        // each press, so finding it open here would mean a new gain.
        EXPECT_FALSE(g.IsOpen(EPopUpType::GainPopup)) << c.code;
    }
    EXPECT_EQ(Store::Count(g.user().validateData.PurchaseCoinItems, "costume_marisol_01"), 1u);
    EXPECT_TRUE(g.tw.Logged("\"bgm0052\" is owned already"));
}

TEST(GainPop, ACodeTheCatalogueLacksShowsEmptyTextsAndLogsOnce) {
    Store g;
    // Opened twice so that the count of 1 at the end shows the message isn't repeated for a code
    // already reported.
    for (int i = 0; i < 2; ++i) {
        g.ui().CloseAllPopUP();
        g.ui().OpenPopUp(EPopUpType::GainPopup, ETotalItemType::Gallery, "gallery_missing");
    }
    auto& gain = *g.ui().Entry(EPopUpType::GainPopup)->GetComponent<GainPop>();
    EXPECT_EQ(Store::TextOf(gain.uiName), "");
    EXPECT_EQ(Store::TextOf(gain.uiType), "");
    EXPECT_EQ(eng::log::Count("GainPop: \"gallery_missing\" is not in the coin-shop catalogue"), 1u);
}

TEST(PopStore, TheHintPopUpsStoreListsTheHintKeyPacksAndAProductButtonOpensTheBuyPopUp) {
    Store g;
    g.ui().CloseAllPopUP();
    g.ui().OpenPopUp(EPopUpType::Hint);
    g.tw.Frames(1);
    eng::Object* hint = g.ui().Entry(EPopUpType::Hint);
    ASSERT_TRUE(hint);
    hint->GetComponent<HintPop>()->OpenPopStoreBtnClick();
    g.tw.Frames(2);
    // The product's object is looked up by a name that ends in the item code, so this path depends
    // on how the store panel names its entries.
    eng::Object* pack = hint->transform().Find("StorePanel/Product_hintkey0013");
    ASSERT_TRUE(pack && pack->ActiveInHierarchy());
    EXPECT_EQ(pack->transform().Find("Name")->GetComponent<eng::Text>()->text, "Hint Key ×13");
    EXPECT_EQ(pack->transform().Find("Price")->GetComponent<eng::Text>()->text, "1100");
    // A tap on the object, not a handler call, so the link from the product button to the buy
    // pop-up is tested as well.
    ASSERT_TRUE(g.tw.TapOn(pack));
    g.tw.Frames(2);
    ASSERT_TRUE(g.IsOpen(EPopUpType::BuyPopup));
    auto& buy = *g.ui().Entry(EPopUpType::BuyPopup)->GetComponent<BuyPop>();
    // Type and code are checked as well as the price, because another item could happen to cost
    // the same.
    EXPECT_EQ(buy.itemType, ETotalItemType::HintKey);
    EXPECT_EQ(buy.itemCode, "hintkey0013");
    EXPECT_EQ(Store::TextOf(buy.uiPrice), "1100");
}
