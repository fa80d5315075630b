// The stored wallet ("/qmh_top10.dac", enciphered).
#pragma once
#include <string>
#include <vector>

#include "engine/core/Field.h"

// A new wallet holds 200 coins and no coupons. Keep both counts at zero or above: CountsSound
// makes a load treat a negative one, say coin = -1, as a damaged record.
struct ValidateData {
    ENG_RECORD(ValidateData);

    int coin = 200;
    int hintCoupon = 0;
    std::vector<std::string> PurchaseCoinItems;  // a hint-key pack once per purchase
    std::vector<std::string> PurchaseHintItems;
    std::vector<std::string> PromotionItems;

    void Fields(eng::FieldVisitor& v) {
        v("coin", coin);
        v("hintCoupon", hintCoupon);
        v("PurchaseCoinItems", PurchaseCoinItems);
        v("PurchaseHintItems", PurchaseHintItems);
        v("PromotionItems", PromotionItems);
    }
};
