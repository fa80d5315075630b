/*
 * Keeps the list of items the player holds and passes each change on to the inventory bar. Items
 * are copied from the stage's item table by key, and later looked up and removed by that key. The
 * list works without any UI: a missing GameUI or bar only skips the display.
 */
#include "room/Inventory.h"

#include <algorithm>

#include "core/QMCore.h"
#include "core/ResourceManager.h"
#include "room/InventoryUI.h"
#include "ui/GameUI.h"

namespace {
InventoryUI* Bar() {
    GameUI* ui = GameUI::instance.get();
    return ui ? ui->InvenUI.get() : nullptr;
}
}  // namespace

void Inventory::Init() {
    invenItemList.clear();
    if (InventoryUI* bar = Bar()) bar->InventoryUIReset();
}

bool Inventory::IsItemHave(const std::string& key) const { return GetInvenItem(key) != nullptr; }

// The pointer leads into the list itself, so it must not be kept across an add, a removal or Init.
const InvenItem* Inventory::GetInvenItem(const std::string& key) const {
    auto it = std::find_if(invenItemList.begin(), invenItemList.end(), [&](const InvenItem& i) { return i.key == key; });
    return it == invenItemList.end() ? nullptr : &*it;
}

void Inventory::AddInvenItem(const std::string& key) {
    auto* res = QMCore::RESOURCE();
    const InvenItem* item = res ? res->GetInvenItemData(key) : nullptr;
    if (!item) {
        eng::log::Warn("inventory: item \"{}\" is not in the stage's item table; nothing added", key);
        return;
    }
    // Held keys are not checked, so adding a key twice stores two entries; a removal takes only
    // the first.
    invenItemList.push_back(*item);
    eng::log::Info("item got {}", key);
    if (InventoryUI* bar = Bar()) bar->AddInvenItem(*item);
}

void Inventory::RemoveInvenItem(eng::Object* obj, const std::string& key, eng::Vec2 lastPos) {
    auto it = std::find_if(invenItemList.begin(), invenItemList.end(), [&](const InvenItem& i) { return i.key == key; });
    if (it == invenItemList.end()) return;
    if (GameUI* ui = GameUI::instance.get()) ui->ActiveSpendItem(obj, it->itemImage, lastPos);
    if (InventoryUI* bar = Bar()) bar->RemoveInvenItem(*it);
    eng::log::Info("item spent {}", key);
    // Erasing comes last because the UI calls above still read the item through the iterator.
    invenItemList.erase(it);
}
