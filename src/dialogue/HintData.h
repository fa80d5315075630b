// The hint asset (every hint group of the game), the fixed table from stage
// key to hint group, and the store that loads the asset at each stage start.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameTypes.h"
#include "engine/core/Field.h"

struct EachHint {
    ENG_RECORD(EachHint);
    std::string productKey;  // recorded among the owned hints once unlocked
    int type = 0;            // 0 picture, 1 text
    int order = 0;           // 1-based place in its group
    std::vector<std::string> hintText = std::vector<std::string>(4);  // by EGameLanuage
    std::string imageName;   // under "Graphic/Image_Hint/"
    void Fields(eng::FieldVisitor& v) {
        v("productKey", productKey);
        v("type", type);
        v("order", order);
        v("hintText", hintText);
        v("imageName", imageName);
    }
};

struct Hint {
    ENG_RECORD(Hint);
    std::string key;  // group key: "13" for chapter 1 stage 3, "gs3" for gallery stage 3
    int step = 0;     // the stage's hint step from which the group may be shown
    std::vector<std::string> name = std::vector<std::string>(4);  // by EGameLanuage
    std::vector<EachHint> hintDatas;
    void Fields(eng::FieldVisitor& v) {
        v("key", key);
        v("step", step);
        v("name", name);
        v("hintDatas", hintDatas);
    }
};

// The group key whose hints a stage shows, or nothing for a stage without one.
std::optional<std::string> HintGroupKey(std::string_view stageKey);

struct HintAsset {
    ENG_RECORD(HintAsset);
    std::string Key;
    std::vector<Hint> Hint_List;
    // The last lookup's result under its stage key; not authored.
    std::map<std::string, std::vector<Hint>> KeyHintList;
    void Fields(eng::FieldVisitor& v) {
        v("Key", Key);
        v("Hint_List", Hint_List);
    }
    // Every group of the stage's group key in asset order (empty when none is
    // authored), or nothing when the stage key has no group.
    const std::vector<Hint>* GetHintData(const std::string& stageKey);
};

struct HintData {
    std::optional<HintAsset> hintAsset;
    std::optional<std::string> nowKey;
    void LoadHint(const std::string& key);
    HintAsset* GetHint() { return hintAsset ? &*hintAsset : nullptr; }
    const std::string& GetHintKey() const;
};
