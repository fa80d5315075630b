// The costume chosen for each story character ("/qmh_state.bin", enciphered).
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Field.h"

struct CostumeSetData {
    ENG_RECORD(CostumeSetData);

    std::string schmitz = "Default";
    std::string marisol = "Default";
    std::string erich = "Default";
    std::string creature = "Default";
    std::string piers = "Default";
    std::string stoneboy = "Default";
    std::string stoneboy2 = "Default";
    std::string oldaldric = "Default";

    // Character key ("Schmitz", ...) to costume name; rebuilt from the fields, never stored.
    std::map<std::string, std::string, std::less<>> costumeName;

    // Fills the table from the fields; called once, right after loading.
    void MakeCostumeData();
    // Every character back to "Default", table included.
    void ClearVirtualData();
    // For one of the eight keys (exact case) sets its field and entry; any
    // other name sets only the entry under the empty key.
    void SetCoustumeData(std::string_view name, std::string_view costume);
    std::optional<std::string> GetCoustumeName(std::string_view name) const;

    void Fields(eng::FieldVisitor& v) {
        v("schmitz", schmitz);
        v("marisol", marisol);
        v("erich", erich);
        v("creature", creature);
        v("piers", piers);
        v("stoneboy", stoneboy);
        v("stoneboy2", stoneboy2);
        v("oldaldric", oldaldric);
    }

private:
    std::string* FieldOf(std::string_view key);
};
