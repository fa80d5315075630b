// The buy pop-up: a catalogue item for coins (music, costume, hint-key
// pack, gallery picture) or one hint for one hint coupon. An opening
// without a buyable item shows no price, and its buy button only logs.
#pragma once
#include <string>

#include "meta/CoinItemListData.h"
#include "ui/PopUp.h"

// The untranslated kind label of a coin item, or null for a kind the catalogue does not sell.
const char* CoinKindLabel(ETotalItemType type);
// The catalogue entry of a code, or null (logged once per code and reader).
const CoinItem* CoinItemOrLog(const std::string& code, const char* reader);

class BuyPop : public PopUp {
    ENG_COMPONENT(BuyPop)
public:
    eng::Ref<eng::Object> uiPrice, uiType, uiName;
    ETotalItemType itemType = ETotalItemType::None;
    std::string itemCode;
    int coin = 0;  // the price read when the pop-up was filled
    eng::Ref<eng::Object> objCoin;
    bool buyable = false;  // the opening named an item that can be bought

    void Fields(eng::FieldVisitor& v) override {
        v("uiPrice", uiPrice);
        v("uiType", uiType);
        v("uiName", uiName);
        v("objCoin", objCoin);
    }
    void EnterPopUp() override;
    void EnterPopUp(ETotalItemType type, const std::string& key) override;
    void BuyBtnClick();
    void ClosePopUp();

    // The item is owned already (hint-key packs never are).
    static bool IsOwned(ETotalItemType type, const std::string& code);

private:
    void Fill(const std::string& price, const std::string& kind, const std::string& name, bool coinShown);
    void BuyWithCoins();
    void BuyHint();
};
