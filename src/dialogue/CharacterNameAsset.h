// The character-name asset: display names of the characters in every
// language, as two parallel lists keyed by character value name.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "dialogue/Speech.h"

struct NameTextData {
    ENG_RECORD(NameTextData);
    TextArray cName = NewTextArray();  // indexed by EGameLanuage
    void Fields(eng::FieldVisitor& v) { v("cName", cName); }
};

struct CharacterNameAsset {
    ENG_RECORD(CharacterNameAsset);
    std::vector<std::string> nameDataKey;  // character value names
    std::vector<NameTextData> nameData;    // entry i names the character of nameDataKey[i]

    const std::vector<std::string>& GetNameKey() const { return nameDataKey; }
    const std::vector<NameTextData>& GetNameData() const { return nameData; }

    void Fields(eng::FieldVisitor& v) {
        v("nameDataKey", nameDataKey);
        v("nameData", nameData);
    }
};

// Character value name to display names.
using NameTable = std::map<std::string, NameTextData>;
