/*
 * Builds one row object per item and keeps the rows in objInventoryList, where a row's place is
 * also its listIndex. A tap enters at ItemClick, which has the bar clear the old selection, then
 * hands it this row's item and index. The selection is held on both sides, as IsSelected and the
 * mark on the row and as IsSelectedItem with selectedItem on the bar, so a change to one has to go
 * with the other. Removing a row shifts the later ones, and Sync then renumbers them.
 */
#include "room/InventoryUI.h"

#include "core/QMCore.h"
#include "core/StateManager.h"
#include "ui/GameUI.h"
#include "ui/GameUIArt.h"
#include "ui/GlobalUI.h"

ENG_REGISTER_COMPONENT(InventoryItem, eng::Component).Method("ItemClick", &InventoryItem::ItemClick);
ENG_REGISTER_COMPONENT(InventoryUI, eng::Component);

void InventoryItem::Init(const InvenItem& item, int index) {
    key = item.key;
    GameUIArt::SetPicture(uiImage.get(), item.itemImage);
    if (objSelectMark) objSelectMark->SetActive(false);
    currentItem = item;
    listIndex = index;
    IsSelected = false;
}

void InventoryItem::ResetSelect() {
    if (objSelectMark) objSelectMark->SetActive(false);
    IsSelected = false;
}

void InventoryItem::ItemClick() {
    GameUI* hud = GameUI::instance.get();
    // With a HUD its own bar is used; the search up through the parents serves a row shown without
    // one.
    InventoryUI* bar = hud ? hud->InvenUI.get() : object().GetComponentInParent<InventoryUI>();
    if (!bar) return;
    StateManager* state = QMCore::STATE();
    currentLanuage = state ? state->GetGameLanuage() : EGameLanuage::English;
    if (!IsSelected) {
        // The reset has to come first: it clears the mark and flag of each live row, this one
        // included, and would undo the selection if it ran last.
        bar->ResetSelectItem();
        bar->SelectInvenItem(currentItem, listIndex);
        if (objSelectMark) objSelectMark->SetActive(true);
        IsSelected = true;
        // Descriptions are looked up by the language's enum name. A language without an entry
        // still opens the pop-up, with empty text.
        auto d = currentItem.descriptions.find(std::string(eng::EnumName(currentLanuage)));
        if (GlobalUI* ui = GlobalUI::instance.get())
            ui->OpenInformationPopUp(d == currentItem.descriptions.end() ? std::string() : d->second, 3);
        eng::log::Info("item selected {}", key);
    } else {
        bar->ResetSelectItem();
        if (objSelectMark) objSelectMark->SetActive(false);
        IsSelected = false;
    }
}

// Gives null for an index past the end, a dead reference or an object without the component. A
// negative index cast to size_t becomes huge, so selectedItem's default of -1 also ends here as
// null.
InventoryItem* InventoryUI::Row(size_t i) const {
    if (i >= objInventoryList.size() || !objInventoryList[i]) return nullptr;
    return objInventoryList[i]->GetComponent<InventoryItem>();
}

void InventoryUI::InventoryUIReset() {
    for (size_t i = objInventoryList.size(); i-- > 0;)
        if (objInventoryList[i]) eng::Destroy(objInventoryList[i].get());
    objInventoryList.clear();
    IsSelectedItem = false;
}

void InventoryUI::AddInvenItem(const InvenItem& item) {
    eng::Object* parent = trScrollParent ? trScrollParent.get() : &object();
    eng::Object* row = nullptr;
    if (objInventoryItem) {
        row = eng::Instantiate(*objInventoryItem, parent);
    } else {
        eng::log::Debug("InventoryUI: no row template; a bare row is made");
        row = eng::CreateObject("InventoryItem", parent);
    }
    row->SetActive(true);
    auto* cell = row->GetComponent<InventoryItem>();
    if (!cell) cell = row->AddComponent<InventoryItem>();
    // The size is read before the row is appended, so it is the row's own place: with two rows
    // present the new one gets 2.
    cell->Init(item, static_cast<int>(objInventoryList.size()));
    row->name = "Item_" + item.key;
    objInventoryList.emplace_back(row);
    GameUIArt::SetScrollVertical(uiScrollRect.get(), 0);
}

// Takes out one row even when several share the key, preferring the selected one. With rows A, B,
// A and index 2 selected, removing A erases the last row and not the first. An unknown key erases
// nothing, but the selection is still dropped.
void InventoryUI::RemoveInvenItem(const InvenItem& item) {
    size_t gone = objInventoryList.size();
    if (IsSelectedItem) {
        InventoryItem* sel = Row(static_cast<size_t>(selectedItem.index));
        if (sel && sel->key == item.key) gone = static_cast<size_t>(selectedItem.index);
    }
    // The list's size stands for "not found yet".
    if (gone == objInventoryList.size()) {
        for (size_t i = 0; i < objInventoryList.size(); ++i)
            if (InventoryItem* r = Row(i); r && r->key == item.key) {
                gone = i;
                break;
            }
    }
    if (gone < objInventoryList.size()) {
        if (objInventoryList[gone]) eng::Destroy(objInventoryList[gone].get());
        objInventoryList.erase(objInventoryList.begin() + static_cast<std::ptrdiff_t>(gone));
    }
    // Every mark goes with the selection, so no row looks selected when none is.
    ResetSelectItem();
    // Rows behind the gap have moved down by one; without this the next tap would pass a stale
    // index to SelectInvenItem.
    Sync();
    GameUIArt::SetScrollVertical(uiScrollRect.get(), 0);
}

void InventoryUI::SelectInvenItem(const InvenItem& item, int index) {
    selectedItem = {item, index};
    IsSelectedItem = true;
}

void InventoryUI::ResetSelectItem() {
    for (size_t i = 0; i < objInventoryList.size(); ++i)
        if (InventoryItem* r = Row(i)) r->ResetSelect();
    IsSelectedItem = false;
}

void InventoryUI::Sync() {
    for (size_t i = 0; i < objInventoryList.size(); ++i)
        if (InventoryItem* r = Row(i)) r->listIndex = static_cast<int>(i);
}

// The flag is tested first because selectedItem keeps its last item after a reset.
bool InventoryUI::SelectItemCheck(const std::string& key) const { return IsSelectedItem && selectedItem.item.key == key; }
