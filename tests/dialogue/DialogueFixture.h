// Small builders for dialogue tests: rows from a compact spec, assets from
// inline JSON, and a world whose pack is the dialogue fixture folder.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "dialogue/DialogueAsset.h"
#include "harness/TestWorld.h"

namespace qmhtest {

// "L:A" a line row keyed A, "L" an unkeyed line, "E" an effect row, "E:X" an
// effect row keyed X, "C" a comment. Each row carries its id "r<i>" (in the
// English text of a line, in value1 of an effect).
inline std::vector<Speech> Rows(const std::vector<std::string>& spec) {
    std::vector<Speech> rows;
    for (size_t i = 0; i < spec.size(); ++i) {
        Speech s;
        const std::string& k = spec[i];
        const char kind = k[0];
        s.actionType = kind == 'L' ? EActionType::Dialogue : kind == 'C' ? EActionType::Comment : EActionType::DisplayImage;
        if (k.size() > 2) s.key = k.substr(2);
        std::string id = "r" + std::to_string(i);
        if (kind == 'L') s.textList[1] = id;
        else s.value1 = id;
        rows.push_back(std::move(s));
    }
    return rows;
}

inline std::string StepId(const DialogueDataSet& s) {
    return s.dialogue ? s.dialogue->textList[1] : s.effectList->value1;
}

// Key -> the row ids of its sequence.
inline std::map<std::string, std::vector<std::string>> Ids(const StepTable& table) {
    std::map<std::string, std::vector<std::string>> out;
    for (auto& [key, steps] : table)
        for (auto& s : steps) out[key].push_back(StepId(s));
    for (auto& [key, steps] : table)
        if (steps.empty()) out[key];
    return out;
}

inline DialogueAsset AssetFromJson(const std::string& json, const std::string& name = "test") {
    DialogueAsset a;
    EXPECT_TRUE(eng::FromJsonText(json, a, name));
    a.name = name;
    return a;
}

struct DialogueWorld {
    TestWorld tw;
    DialogueWorld() { tw.world().assets().SetRoot(std::string(QMH_TEST_DATA) + "/dialogue"); }
};

}  // namespace qmhtest
