// The items picked up in the room being played, in the order they were got
// (a key may be held twice); the HUD's InventoryUI shows them as rows.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "room/InvenItem.h"

namespace eng { class Object; }

class Inventory {
public:
    std::vector<InvenItem> invenItemList;

    // Empties the list and the HUD rows (every stage start).
    void Init();
    bool IsItemHave(const std::string& key) const;
    bool Has(const std::string& key) const { return IsItemHave(key); }
    const InvenItem* GetInvenItem(const std::string& key) const;
    // A key missing from the stage's item table adds nothing.
    void AddInvenItem(const std::string& key);
    // Plays the HUD's spent-item effect at `lastPos`, then drops the item; nothing when not held.
    void RemoveInvenItem(eng::Object* obj, const std::string& key, eng::Vec2 lastPos);
    void ResetInvenItem() { invenItemList.clear(); }
    void LoadData() {}
};
