// The text tables: UI texts loaded once, and the current stage's item and
// information texts, each by key and language name.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "room/InvenItem.h"

// One text in one language. When a list names the same language twice, the later text wins, as
// both are written to the same map slot.
struct KeyData {
    ENG_RECORD(KeyData);
    std::string key;    // language name
    std::string value;  // text
    void Fields(eng::FieldVisitor& v) {
        v("key", key);
        v("value", value);
    }
};

struct DoubleKeyData {
    ENG_RECORD(DoubleKeyData);
    std::string mainKey;
    std::vector<KeyData> valueList;
    void Fields(eng::FieldVisitor& v) {
        v("mainKey", mainKey);
        v("valueList", valueList);
    }
};

// One item as stored in the asset. LoadStageData turns nameList into the item's names and
// valueList into its descriptions, both keyed by language name.
struct GameItemKeyData {
    ENG_RECORD(GameItemKeyData);
    std::string mainKey;
    std::string spriteName;
    std::string itemImage;
    std::vector<KeyData> nameList;
    std::vector<KeyData> valueList;
    void Fields(eng::FieldVisitor& v) {
        v("mainKey", mainKey);
        v("spriteName", spriteName);
        v("itemImage", itemImage);
        v("nameList", nameList);
        v("valueList", valueList);
    }
};

// UITextAsset and InformationAsset.
struct DoubleKeyAsset {
    ENG_RECORD(DoubleKeyAsset);
    std::vector<DoubleKeyData> dataList;
    void Fields(eng::FieldVisitor& v) { v("dataList", dataList); }
};

struct GameItemAsset {
    ENG_RECORD(GameItemAsset);
    std::vector<GameItemKeyData> dataList;
    void Fields(eng::FieldVisitor& v) { v("dataList", dataList); }
};

using TextTable = std::map<std::string, std::map<std::string, std::string>>;

// Holds UI texts and stage texts apart, so a stage can be dropped without touching the UI table.
// Lookups return copies of texts, except for GetInvenItemData.
class LocalizedData {
public:
    TextTable uiText;
    std::map<std::string, InvenItem> itemText;
    TextTable infoText;
    std::string currentLanguage;  // empty until the first language switch

    // Must match the language names in the assets exactly. All languages stay loaded, so nothing
    // is read again; the next lookup uses the new name, while texts already fetched stay as they
    // are.
    void SetCurrentLanguage(const std::string& name) { currentLanguage = name; }
    void LoadUIData();
    void UnloadUIData() { uiText.clear(); }
    void LoadStageData(const std::string& stageKey);
    void StageDataClear();
    std::string GetUITextData(const std::string& key) const { return Lookup(uiText, key); }
    std::string GetStageTextData(const std::string& key) const { return Lookup(infoText, key); }
    std::string GetInvenItemTextData(const std::string& key) const;
    // Null for an unknown item; the item belongs to this object, so don't delete it or keep the
    // pointer across stages.
    const InvenItem* GetInvenItemData(const std::string& key) const;

private:
    std::string Lookup(const TextTable& table, const std::string& key) const;
};
