/*
 * Loads the player's wallet and options at construction and keeps two views of them in step.
 * validateData is the form that is stored, while the counters and the purchased lists are the
 * working copies the game reads. LordCoinCoupon and DividePurchasedItems fill the working copies
 * from the record; FixCoinCoupon and Purchase carry changes back. Purchases are written locally
 * first and then sent to the cloud.
 */
#include "core/UserData.h"

#include <algorithm>

#include "core/CloudBridge.h"
#include "core/QMHelper.h"
#include "save/SaveLoadData.h"

namespace {
bool Contains(const std::vector<std::string>& list, const std::string& code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}
}  // namespace

// The wallet must be loaded before the counters and owned lists are derived from it. The save
// layer has to be configured beforehand and a current world must exist, as the platform gives the
// start times.
UserData::UserData() {
    validateData = SaveLoadData::LoadValidateData();
    LordCoinCoupon();
    eng::log::Info("wallet read: {} coins, {} hint coupons", currentCoin, currentHintCoupon);
    option = SaveLoadData::LoadOption();
    auto& platform = eng::World::Current().platform();
    startUtcTIme = platform.UtcNow();
    startLocalTIme = platform.LocalNow();
    eng::log::Info("run started {} UTC", startUtcTIme.ToString());
    DividePurchasedItems();
    // One line per owned code, so a relaunch can be checked through the log.
    for (const auto* list : {&purchasedBGMItems, &purchasedCostumeItems, &purchasedGalleryItems})
        for (const std::string& code : *list) eng::log::Info("owned item {}", code);
    disposableData = SaveLoadData::LoadDisposableData();
    SaveLoadData::SaveDisposableData(disposableData);
}

// Record to counters; FixCoinCoupon is the reverse. Calling this after changing a counter but
// before FixCoinCoupon would discard the change.
void UserData::LordCoinCoupon() {
    currentCoin = validateData.coin;
    currentHintCoupon = validateData.hintCoupon;
}

void UserData::FixCoinCoupon() {
    validateData.coin = currentCoin;
    validateData.hintCoupon = currentHintCoupon;
}

void UserData::SaveOptionData() { SaveLoadData::SaveOption(option); }
void UserData::SaveValidateData() { SaveLoadData::SaveValidateData(validateData); }
void UserData::SaveDisposableData() { SaveLoadData::SaveDisposableData(disposableData); }

// Replaces the whole record and writes it. The counters and owned lists keep their old values
// until LordCoinCoupon and RestoreDividePurchasedItems are run.
void UserData::SaveValidateDataFromDB(const ValidateData& data) {
    validateData = data;
    SaveValidateData();
}

void UserData::AddOnce(std::vector<std::string>& list, const std::string& code) {
    if (!Contains(list, code)) list.push_back(code);
}

// Coin purchases of all kinds share one stored list, so each code's type decides its owned list,
// and a code of another type is skipped. Hint items have a stored list of their own. Nothing is
// cleared here and AddOnce drops repeats, so running it twice adds nothing.
void UserData::DividePurchasedItems() {
    for (const std::string& code : validateData.PurchaseCoinItems) {
        switch (QMHelper::GetItemType(code)) {
            case ECoinItemType::BGM: AddBGMItem(code); break;
            case ECoinItemType::Costume: AddCostumeItem(code); break;
            case ECoinItemType::HintKey: AddHintKeyItem(code); break;
            case ECoinItemType::Gallery: AddGalleryItem(code); break;
            default: break;
        }
    }
    for (const std::string& code : validateData.PurchaseHintItems) AddHintItem(code);
}

// Clearing first matters after the record was replaced: dividing alone only adds, and codes no
// longer in the wallet would stay owned.
void UserData::RestoreDividePurchasedItems() {
    purchasedHintKeyItems.clear();
    purchasedBGMItems.clear();
    purchasedCostumeItems.clear();
    purchasedGalleryItems.clear();
    purchasedHintItems.clear();
    DividePurchasedItems();
}

bool UserData::IsInBGMItem(const std::string& code) const { return Contains(purchasedBGMItems, code); }

void UserData::Purchase(std::vector<std::string>& owned, std::vector<std::string>& wallet, const std::string& code,
                        bool once, const char* cloudKey) {
    // An item already owned returns before anything is written or sent.
    if (once && Contains(owned, code)) return;
    owned.push_back(code);
    wallet.push_back(code);
    SaveValidateData();
    // The cloud gets the complete list under its key, not just the new code.
    CloudBridge::SaveUserData(cloudKey, wallet);
}

void UserData::PurchaseHintItem(const std::string& code) {
    Purchase(purchasedHintItems, validateData.PurchaseHintItems, code, true, "hintitems");
}
void UserData::PurchaseHintKeyItem(const std::string& code) {
    // Hint keys can be bought repeatedly, so once is false and each purchase adds another entry to
    // both lists.
    Purchase(purchasedHintKeyItems, validateData.PurchaseCoinItems, code, false, "coinitems");
}
void UserData::PurchaseCostumeItem(const std::string& code) {
    Purchase(purchasedCostumeItems, validateData.PurchaseCoinItems, code, true, "coinitems");
}
void UserData::PurchaseBGMItem(const std::string& code) {
    Purchase(purchasedBGMItems, validateData.PurchaseCoinItems, code, true, "coinitems");
}
void UserData::PurchaseGalleryItem(const std::string& code) {
    Purchase(purchasedGalleryItems, validateData.PurchaseCoinItems, code, true, "coinitems");
}

void UserData::SavePromotionUse(const std::string& name) {
    // A promotion name is stored once; using it again changes and writes nothing. Unlike a
    // purchase, it is not sent to the cloud.
    if (Contains(validateData.PromotionItems, name)) return;
    validateData.PromotionItems.push_back(name);
    SaveValidateData();
}
