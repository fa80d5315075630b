// The HUD's inventory bar: one row per held item, in the inventory's order,
// with at most one row selected (the SelectedItem condition reads it).
#pragma once
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "engine/Engine.h"
#include "room/InvenItem.h"

struct SelectInvenItem {
    InvenItem item;
    int index = -1;
};

// One row: the item's picture and its selection mark.
class InventoryItem : public eng::Component {
    ENG_COMPONENT(InventoryItem)
public:
    std::string key;
    eng::Ref<eng::Object> uiImage;
    eng::Ref<eng::Object> objSelectMark;
    int listIndex = 0;
    InvenItem currentItem;
    bool IsSelected = false;
    EGameLanuage currentLanuage = EGameLanuage::Korean;

    void Fields(eng::FieldVisitor& v) override {
        v("uiImage", uiImage);
        v("objSelectMark", objSelectMark);
    }
    void Init(const InvenItem& item, int index);
    void SyncIndex(int index) { listIndex = index; }
    void ResetSelect();
    // The row's button: select and show the description, or unselect.
    void ItemClick();
};

class InventoryUI : public eng::Component {
    ENG_COMPONENT(InventoryUI)
public:
    eng::Ref<eng::Object> objInventoryItem;  // row template
    eng::Ref<eng::Object> trScrollParent;
    eng::Ref<eng::Object> uiScrollRect;
    std::vector<eng::Ref<eng::Object>> objInventoryList;
    ::SelectInvenItem selectedItem;  // qualified: the member function below reuses the name
    bool IsSelectedItem = false;

    void Fields(eng::FieldVisitor& v) override {
        v("objInventoryItem", objInventoryItem);
        v("trScrollParent", trScrollParent);
        v("uiScrollRect", uiScrollRect);
    }
    void Init() { IsSelectedItem = false; }
    void InventoryUIReset();
    void AddInvenItem(const InvenItem& item);
    void RemoveInvenItem(const InvenItem& item);
    void SelectInvenItem(const InvenItem& item, int index);
    void ResetSelectItem();
    void Sync();
    bool SelectItemCheck(const std::string& key) const;
    InventoryItem* Row(size_t i) const;
};
