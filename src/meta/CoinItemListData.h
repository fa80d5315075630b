// The coin-shop catalogue: every product by its code.
#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "engine/Engine.h"

struct CoinItem {
    ENG_RECORD(CoinItem);
    ECoinItemType itemType = ECoinItemType::None;
    std::string key;
    std::string productID;
    int coinPrice = 0;
    std::vector<std::string> name;  // indexed by EGameLanuage
    std::vector<std::string> desc;
    std::string imageName;
    // The text for a language, or "" when the entry has none.
    std::string NameIn(EGameLanuage l) const {
        size_t i = static_cast<size_t>(l);
        return i < name.size() ? name[i] : std::string();
    }
    std::string DescIn(EGameLanuage l) const {
        size_t i = static_cast<size_t>(l);
        return i < desc.size() ? desc[i] : std::string();
    }
    void Fields(eng::FieldVisitor& v) {
        v("itemType", itemType);
        v("key", key);
        v("productID", productID);
        v("coinPrice", coinPrice);
        v("name", name);
        v("desc", desc);
        v("imageName", imageName);
    }
};

struct CoinItemListAsset {
    ENG_RECORD(CoinItemListAsset);
    std::vector<CoinItem> itemList;
    void Fields(eng::FieldVisitor& v) { v("itemList", itemList); }
};

class CoinItemListData {
public:
    std::map<std::string, CoinItem> table;
    // Loads "ScriptObject/TextAssets/CoinItemList"; a missing asset gives an empty catalogue.
    void LoadCoinItemListAsset();
    const CoinItem* GetCoinItemInfo(const std::string& code) const {
        auto it = table.find(code);
        return it == table.end() ? nullptr : &it->second;
    }
};
