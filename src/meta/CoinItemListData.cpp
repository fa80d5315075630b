/*
 * Fills the coin-shop table from a JSON asset; a missing or unreadable one leaves the table as it
 * was.
 */
#include "meta/CoinItemListData.h"

void CoinItemListData::LoadCoinItemListAsset() {
    const char* path = "ScriptObject/TextAssets/CoinItemList";
    auto text = eng::World::Current().assets().LoadText(path);
    if (!text) {
        eng::log::Warn("coin-shop catalogue \"{}\" is missing; the shop is empty", path);
        return;
    }
    CoinItemListAsset asset;
    if (!eng::FromJsonText(*text, asset, path)) return;
    for (CoinItem& item : asset.itemList) {
        if (table.count(item.key)) eng::log::Warn("{}: code \"{}\" appears twice; the later entry is used", path, item.key);
        // The move takes place after the slot is found, so item.key is still intact as the index.
        table[item.key] = std::move(item);
    }
}
