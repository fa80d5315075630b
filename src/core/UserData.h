// The player's wallet and everything owned: coin and hint-coupon counters,
// options, the room's inventory, the stored wallet with every bought code,
// and the one-off flags.
#pragma once
#include <string>
#include <vector>

#include "room/Inventory.h"
#include "save/DisposableData.h"
#include "save/OptionData.h"
#include "save/ValidateData.h"

class UserData {
public:
    int currentCoin = 0;
    int currentHintCoupon = 0;
    OptionData option;
    Inventory inven;
    ValidateData validateData;
    DisposableData disposableData;
    eng::DateTime startUtcTIme;
    eng::DateTime startLocalTIme;
    std::vector<std::string> purchasedHintKeyItems;
    std::vector<std::string> purchasedBGMItems;
    std::vector<std::string> purchasedCostumeItems;
    std::vector<std::string> purchasedGalleryItems;
    std::vector<std::string> purchasedHintItems;

    // Reads the wallet, the options and the one-off flags (rewriting the latter).
    UserData();
    void Init() {}
    void LordCoinCoupon();
    void FixCoinCoupon();
    void SaveOptionData();
    void SaveValidateData();
    void SaveDisposableData();
    void SaveValidateDataFromDB(const ValidateData& data);
    EGameLanuage GetGameLanuage() const { return option.currentLanguage; }
    bool InvenItemCheck(const std::string& key) const { return inven.Has(key); }
    const eng::DateTime& GetLoginUtcTime() const { return startUtcTIme; }
    const eng::DateTime& GetLoginLocalTime() const { return startLocalTIme; }

    void AddHintKeyItem(const std::string& code) { AddOnce(purchasedHintKeyItems, code); }
    void AddBGMItem(const std::string& code) { AddOnce(purchasedBGMItems, code); }
    void AddCostumeItem(const std::string& code) { AddOnce(purchasedCostumeItems, code); }
    void AddGalleryItem(const std::string& code) { AddOnce(purchasedGalleryItems, code); }
    void AddHintItem(const std::string& code) { AddOnce(purchasedHintItems, code); }
    void DividePurchasedItems();
    void RestoreDividePurchasedItems();
    bool IsInBGMItem(const std::string& code) const;

    void PurchaseHintItem(const std::string& code);
    void PurchaseHintKeyItem(const std::string& code);
    void PurchaseCostumeItem(const std::string& code);
    void PurchaseBGMItem(const std::string& code);
    void PurchaseGalleryItem(const std::string& code);
    void SavePromotionUse(const std::string& name);

private:
    static void AddOnce(std::vector<std::string>& list, const std::string& code);
    // Appends to the owned and wallet lists (unless owned and `once`), writes the wallet, tells the cloud.
    void Purchase(std::vector<std::string>& owned, std::vector<std::string>& wallet, const std::string& code, bool once,
                  const char* cloudKey);
};
