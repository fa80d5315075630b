/*
 * Validates the wheels of a combination lock, gives them all one move type, and opens when each
 * wheel reports its value as correct. The wheel list can be authored or rebuilt by scanning the
 * objects below the board.
 */
#include "minigames/placement/switchlocks/Mini_LockSlot.h"

#include <algorithm>
#include <string>

#include "minigames/framework/BoardCheck.h"

ENG_REGISTER_COMPONENT(Mini_LockSlot, MiniGame).Method("ScanSlotObject", &Mini_LockSlot::ScanSlotObject);

namespace {
constexpr size_t kItemsPerWheel = 5;
}  // namespace

void Mini_LockSlot::Init() {
    BoardCheck check(*this);
    check.AllSet("wheels", slotList);
    for (size_t i = 0; i < slotList.size(); ++i) {
        const Slot* wheel = slotList[i].get();
        // AllSet above covers unset wheels; skipping them here avoids reading through null.
        if (!wheel) continue;
        const std::string name = "wheel " + std::to_string(i);
        check.Exactly(name + " items", wheel->itemList.size(), kItemsPerWheel)
            .AllSet(name + " item", wheel->itemList)
            .AtLeast(name + " values", wheel->valueList.size(), 1);
    }
    check.Done();
    // Runs even when the check has failed, so unset wheels still have to be skipped.
    for (const auto& wheel : slotList)
        if (wheel) wheel->SetMoveType(slotMoveType);
    FinishInit();
}

void Mini_LockSlot::ResetMiniGame() {
    MiniGame::ResetMiniGame();
    for (const auto& wheel : slotList)
        if (wheel) wheel->ResetGame();
    GameClear = false;
}

void Mini_LockSlot::CheckGameClear() {
    FinishCheck(std::all_of(slotList.begin(), slotList.end(), [](const auto& w) { return w && w->IsValueCorrect(); }));
}

void Mini_LockSlot::ScanSlotObject() {
    // FindSlotObject only appends, so without this a second scan would list each wheel twice.
    slotList.clear();
    FindSlotObject(object(), slotList);
}

void Mini_LockSlot::FindSlotObject(eng::Object& parent, std::vector<eng::Ref<Slot>>& list) {
    for (size_t i = 0; i < parent.transform().ChildCount(); ++i) {
        eng::Object* child = parent.transform().Child(i);
        // A wheel is listed before any wheels nested beneath it, and the parent passed in is not
        // tested itself.
        if (Slot* wheel = child->GetComponent<Slot>()) list.emplace_back(wheel);
        FindSlotObject(*child, list);
    }
}
