// Types shared by the collection, shop and online services.
#pragma once
#include <string>
#include <vector>

// The wallet as it is mirrored to and compared with the cloud account.
struct WalletSnapshot {
    int coin = 200;
    int hintCoupon = 0;
    std::vector<std::string> coinItems;
    std::vector<std::string> hintItems;
    std::vector<std::string> promotionItems;
};
