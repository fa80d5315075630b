/*
 * Sells one item, for coins or for a hint coupon. EnterPopUp records the kind, code and price and
 * sets buyable only when the item can be sold; BuyBtnClick then checks ownership and hands over to
 * BuyHint or BuyWithCoins. Both drop buyable before they record the purchase and take payment, so
 * one opening pays at most once. StateManager holds the balances and the user's purchase lists.
 */
#include "ui/BuyPop.h"

#include <algorithm>
#include <set>

#include "core/QMCore.h"
#include "core/QMHelper.h"
#include "core/ResourceManager.h"
#include "core/StateManager.h"
#include "meta/shop/ShopUI.h"
#include "ui/GameUIArt.h"
#include "ui/GlobalUI.h"
#include "ui/ShellText.h"

ENG_REGISTER_COMPONENT(BuyPop, PopUp)
    .Method("BuyBtnClick", &BuyPop::BuyBtnClick)
    .Method("ClosePopUp", &BuyPop::ClosePopUp);

namespace {
bool Has(const std::vector<std::string>& list, const std::string& code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}
}  // namespace

// Doubles as the test for what coins can buy: nullptr means the kind is not sold here, and
// EnterPopUp then refuses it.
const char* CoinKindLabel(ETotalItemType type) {
    switch (type) {
        case ETotalItemType::BGM: return "BGM";
        case ETotalItemType::Costume: return "Costume";
        case ETotalItemType::HintKey: return "Hint Key";
        case ETotalItemType::Gallery: return "Gallery";
        default: return nullptr;
    }
}

// Returns the catalogue entry, or nullptr when the code is unknown or the core is not up, so
// callers must test it.
const CoinItem* CoinItemOrLog(const std::string& code, const char* reader) {
    auto* res = QMCore::instance ? QMCore::RESOURCE() : nullptr;
    const CoinItem* item = res ? res->GetCoinItemInfo(code) : nullptr;
    static std::set<std::string> logged;
    // insert().second is true only for a new reader and code pair, so a missing code is logged
    // once per reader, not on every redraw. Found items never enter the set.
    if (!item && logged.insert(std::string(reader) + "|" + code).second)
        eng::log::Warn("{}: \"{}\" is not in the coin-shop catalogue", reader, code);
    return item;
}

// Looks in the purchase list that belongs to the kind. Without a user nothing counts as owned.
bool BuyPop::IsOwned(ETotalItemType type, const std::string& code) {
    StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr;
    const UserData* u = s ? s->GetUser() : nullptr;
    if (!u) return false;
    switch (type) {
        // The two free tracks count as owned, as the music rows count them.
        case ETotalItemType::BGM: return code == "bgm0001" || code == "bgm0052" || u->IsInBGMItem(code);
        case ETotalItemType::Costume: return Has(u->purchasedCostumeItems, code);
        case ETotalItemType::Gallery: return Has(u->purchasedGalleryItems, code);
        case ETotalItemType::Hint: return Has(u->purchasedHintItems, code);
        // HintKey lands here on purpose of the flow: a pack is never owned, so the same code can
        // be bought again and again.
        default: return false;
    }
}

void BuyPop::Fill(const std::string& price, const std::string& kind, const std::string& name, bool coinShown) {
    GameUIArt::SetText(uiPrice.get(), price);
    GameUIArt::SetText(uiType.get(), kind);
    GameUIArt::SetText(uiName.get(), name);
    if (eng::Object* icon = objCoin.get()) icon->SetActive(coinShown);
}

// The plain opening names no item: nothing of an earlier opening may be bought through it.
void BuyPop::EnterPopUp() {
    itemType = ETotalItemType::None;
    itemCode.clear();
    coin = 0;
    buyable = false;
    Fill("", "", "", false);
}

// Clears the price and buyable before anything can return early, so a refused item leaves the buy
// button without effect.
void BuyPop::EnterPopUp(ETotalItemType type, const std::string& key) {
    itemType = type;
    itemCode = key;
    coin = 0;
    buyable = false;
    // A hint has no catalogue entry and costs one coupon, so price and coin icon stay empty.
    if (type == ETotalItemType::Hint) {
        buyable = true;
        Fill("", "", ShellText::Language() == EGameLanuage::Korean ? "힌트" : "Hint", false);
        return;
    }
    const char* label = CoinKindLabel(type);
    const CoinItem* item = label ? CoinItemOrLog(key, "BuyPop") : nullptr;
    if (!item) {
        if (!label) eng::log::Warn("BuyPop: a {} item cannot be bought here", eng::EnumName(type));
        Fill("", "", "", false);
        return;
    }
    // The price shown is also the price charged, as BuyWithCoins uses this stored value.
    coin = item->coinPrice;
    buyable = true;
    Fill(std::to_string(item->coinPrice), label, item->NameIn(ShellText::Language()), true);
}

void BuyPop::BuyBtnClick() {
    GlobalUI* ui = GlobalUI::instance.get();
    StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr;
    if (!ui || !s || !s->GetUser()) return;
    if (!buyable) {
        eng::log::Info("BuyPop: nothing to buy");
        return;
    }
    // Tested at the press, not only at opening, so an item gained in between is not paid for
    // twice.
    if (IsOwned(itemType, itemCode)) {
        eng::log::Info("BuyPop: \"{}\" is owned already; nothing taken", itemCode);
        buyable = false;
        ui->ClosePopUp();
        return;
    }
    if (itemType == ETotalItemType::Hint) BuyHint();
    else BuyWithCoins();
}

// Call it only from BuyBtnClick, which has checked the UI, the state manager and the user that are
// used here untested.
void BuyPop::BuyWithCoins() {
    GlobalUI* ui = GlobalUI::instance.get();
    StateManager* s = QMCore::STATE();
    UserData* u = s->GetUser();
    if (!s->IsCanBuyByCoin(coin)) {
        eng::log::Info("BuyPop: {} coins are too few for \"{}\" ({})", s->currentCoin(), itemCode, coin);
        // Closing comes first because ClosePopUp acts on the top of the stack and would otherwise
        // take away the new pop-up.
        ui->ClosePopUp();
        ui->OpenPopUp(EPopUpType::NoMoneyPopup, itemCode);
        return;
    }
    // A second press (or a reopening on the same item) must not take the price again.
    buyable = false;
    switch (itemType) {
        case ETotalItemType::BGM: u->PurchaseBGMItem(itemCode); break;
        case ETotalItemType::Costume: u->PurchaseCostumeItem(itemCode); break;
        case ETotalItemType::HintKey:
            u->PurchaseHintKeyItem(itemCode);
            // Pays out the pack as coupons with zero coins; the price is taken further down. A
            // pack of 3 keys at 50 coins gives +3 coupons here and -50 coins there.
            s->GetCoinCouponReward(0, QMHelper::GetHintKeyCount(itemCode));
            break;
        case ETotalItemType::Gallery: u->PurchaseGalleryItem(itemCode); break;
        default: return;
    }
    // The shop's music rows re-read what is owned.
    if (ShopUI* shop = ShopUI::instance.get()) shop->RefreshShop();
    s->ConsumeCoinCouponReward(coin, 0);
    eng::log::Info("bought \"{}\" for {} coins", itemCode, coin);
    ui->ClosePopUp();
    ui->OpenPopUp(EPopUpType::GainPopup, itemType, itemCode);
}

void BuyPop::BuyHint() {
    GlobalUI* ui = GlobalUI::instance.get();
    StateManager* s = QMCore::STATE();
    // Too few coupons leaves the purchase list and the balance untouched and explains why in a
    // message instead.
    if (!s->IsCanBuyByCoupon(1)) {
        ui->ClosePopUp();
        ui->OpenPopUp(EPopUpType::MessagePopup, "NoHintCoupon", 0);
        return;
    }
    buyable = false;
    s->GetUser()->PurchaseHintItem(itemCode);
    s->ConsumeCoinCouponReward(0, 1);
    ui->UpdateOpenPopup();
    ui->ClosePopUp();
}

void BuyPop::ClosePopUp() {
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->ClosePopUp();
}
