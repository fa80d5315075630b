/*
 * Keeps eight string fields and a lookup table in step: the fields are what gets stored, the table
 * is what lookups read. Until the table has been filled from the fields, a lookup by character
 * finds nothing.
 */
#include "save/CostumeSetData.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 8> kCharacterKeys = {
    "Schmitz", "Marisol", "Erich", "Creature", "Piers", "Stoneboy", "Stoneboy2", "OldAldric"};
}  // namespace

std::string* CostumeSetData::FieldOf(std::string_view key) {
    // Paired by position with kCharacterKeys: index 3 gives "Creature" and &creature, so both
    // lists must change together and in the same order.
    std::array<std::string*, 8> fields = {&schmitz, &marisol, &erich, &creature, &piers, &stoneboy, &stoneboy2, &oldaldric};
    for (size_t i = 0; i < kCharacterKeys.size(); ++i)
        if (kCharacterKeys[i] == key) return fields[i];
    return nullptr;
}

void CostumeSetData::MakeCostumeData() {
    for (auto key : kCharacterKeys) costumeName[std::string(key)] = *FieldOf(key);
}

void CostumeSetData::ClearVirtualData() {
    // Also drops an entry under the empty key, which MakeCostumeData would leave in place.
    costumeName.clear();
    for (auto key : kCharacterKeys) *FieldOf(key) = "Default";
    MakeCostumeData();
}

void CostumeSetData::SetCoustumeData(std::string_view name, std::string_view costume) {
    if (std::string* field = FieldOf(name)) {
        *field = costume;
        costumeName[std::string(name)] = costume;
    } else {
        costumeName[""] = costume;
    }
}

std::optional<std::string> CostumeSetData::GetCoustumeName(std::string_view name) const {
    auto it = costumeName.find(name);
    if (it == costumeName.end()) return std::nullopt;
    return it->second;
}
