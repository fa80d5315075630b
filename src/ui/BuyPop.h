// The buy pop-up. Only the hint road is here: it unlocks one hint for one
// hint coupon; the coin roads come with the shop.
#pragma once
#include <string>

#include "ui/PopUp.h"

class BuyPop : public PopUp {
    ENG_COMPONENT(BuyPop)
public:
    eng::Ref<eng::Object> uiItemName, uiItemPrice, objCoinIcon, uiItemKind;
    ETotalItemType itemType = ETotalItemType::None;
    std::string itemKey;

    void Fields(eng::FieldVisitor& v) override {
        v("uiItemName", uiItemName);
        v("uiItemPrice", uiItemPrice);
        v("objCoinIcon", objCoinIcon);
        v("uiItemKind", uiItemKind);
    }
    void EnterPopUp(ETotalItemType type, const std::string& key) override;
    void BuyBtnClick();
    void ClosePopUp();
};
