/*
 * Fills the text tables from JSON assets and answers lookups in the current language. Stage tables
 * are added to what is already held, so StageDataClear belongs between two stages. A missing
 * asset, key or language leads to empty text, not to an error.
 */
#include "core/LocalizedData.h"

namespace {
// Loads a table asset; a missing or unreadable one gives an empty table and a log line.
template <class Asset> Asset LoadAsset(const std::string& path) {
    Asset asset;
    auto text = eng::World::Current().assets().LoadText(path);
    if (!text) {
        eng::log::Warn("text table \"{}\" is missing; an empty table is used", path);
        return asset;
    }
    if (!eng::FromJsonText(*text, asset, path)) eng::log::Warn("text table \"{}\" is damaged; an empty table is used", path);
    return asset;
}

// A repeated key replaces the whole earlier entry: the clear keeps languages found only in the
// first one from surviving. The warning also appears when a table is loaded again without being
// cleared.
void Fill(TextTable& table, const DoubleKeyAsset& asset, const std::string& path) {
    for (const DoubleKeyData& entry : asset.dataList) {
        if (table.count(entry.mainKey)) eng::log::Warn("{}: key \"{}\" appears twice; the later entry is used", path, entry.mainKey);
        auto& texts = table[entry.mainKey];
        texts.clear();
        for (const KeyData& k : entry.valueList) texts[k.key] = k.value;
    }
}
}  // namespace

void LocalizedData::LoadUIData() {
    const std::string path = "ScriptObject/TextAssets/LocalizedText";
    Fill(uiText, LoadAsset<DoubleKeyAsset>(path), path);
}

// The key is the common prefix of two assets: "S1" reads "S1_Item" and "S1_Info". Either may be
// missing without stopping the other.
void LocalizedData::LoadStageData(const std::string& stageKey) {
    const std::string itemPath = "ScriptObject/TextAssets/" + stageKey + "_Item";
    for (const GameItemKeyData& e : LoadAsset<GameItemAsset>(itemPath).dataList) {
        if (itemText.count(e.mainKey)) eng::log::Warn("{}: item \"{}\" appears twice; the later entry is used", itemPath, e.mainKey);
        InvenItem item;
        item.key = e.mainKey;
        item.spriteName = e.spriteName;
        item.itemImage = e.itemImage;
        for (auto& k : e.nameList) item.names[k.key] = k.value;
        for (auto& k : e.valueList) item.descriptions[k.key] = k.value;
        itemText[e.mainKey] = std::move(item);
    }
    const std::string infoPath = "ScriptObject/TextAssets/" + stageKey + "_Info";
    Fill(infoText, LoadAsset<DoubleKeyAsset>(infoPath), infoPath);
}

void LocalizedData::StageDataClear() {
    itemText.clear();
    infoText.clear();
}

// Uses find, not operator[], so a lookup adds no entries. An unknown key and a text lacking in
// this language look the same to the caller.
std::string LocalizedData::Lookup(const TextTable& table, const std::string& key) const {
    auto it = table.find(key);
    if (it == table.end()) return {};
    auto t = it->second.find(currentLanguage);
    return t == it->second.end() ? std::string() : t->second;
}

std::string LocalizedData::GetInvenItemTextData(const std::string& key) const {
    const InvenItem* item = GetInvenItemData(key);
    if (!item) return {};
    auto t = item->names.find(currentLanguage);
    return t == item->names.end() ? std::string() : t->second;
}

// The pointer leads into the map: it stays valid while other items are added, but not past
// StageDataClear.
const InvenItem* LocalizedData::GetInvenItemData(const std::string& key) const {
    auto it = itemText.find(key);
    return it == itemText.end() ? nullptr : &it->second;
}
