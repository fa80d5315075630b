// The theatre board: seven props on nine places; each prop reads nine
// places and each place seven props. A prop always swaps with a place's
// occupant, and the board is tested every frame.
#pragma once
#include <vector>

#include "minigames/placement/shared/SlotSettle.h"

// Props and places hold references to each other, so one class has to be named before the other is
// defined.
class ItemSlotCheck;

class ItemDisCheck : public SlotPiece {
    ENG_COMPONENT(ItemDisCheck)
public:
    int itemNumber = 0;
    std::vector<eng::Ref<ItemSlotCheck>> itemSlot;
    SoundPack itemSound;

    void Fields(eng::FieldVisitor& v) override {
        v("originPos", originPos);
        v("itemNumber", itemNumber);
        v("itemSlot", itemSlot);
        v("itemSound", itemSound);
    }
    void OnCreate() override;
    void ResetValue() { ResetPiece(true); }

    int Number() const override { return itemNumber; }
    const SlotSettlePolicy& Policy() const override;
    size_t SlotCount() const override;
    // Declared only, because ItemSlotCheck is still incomplete here and turning a pointer to it
    // into a SlotSpot pointer needs its full definition.
    SlotSpot* SlotAt(size_t i) const override;
    const SoundPack& DropSound() const override { return itemSound; }
};

class ItemSlotCheck : public SlotSpot {
    ENG_COMPONENT(ItemSlotCheck)
public:
    // The current occupant, which changes with each swap. It is left out of Fields, unlike the
    // list of props this place reads.
    eng::Ref<ItemDisCheck> nowItem;
    std::vector<eng::Ref<ItemDisCheck>> itemCheck;

    void Fields(eng::FieldVisitor& v) override {
        v("itemCheck", itemCheck);
        // clearNumber is not declared in this class; it comes from SlotSpot, just as originPos
        // above comes from SlotPiece.
        v("clearNumber", clearNumber);
    }
    void OnCreate() override;
    void ResetValue() { ResetSpot(); }

    const SlotSettlePolicy& Policy() const override;
    SlotPiece* Holder() const override { return nowItem.get(); }
    // The cast gives null for a null pointer and for a piece of another type, so
    // SetHolder(nullptr) empties the place.
    void SetHolder(SlotPiece* p) override { nowItem = eng::Ref<ItemDisCheck>(dynamic_cast<ItemDisCheck*>(p)); }
    size_t PieceCount() const override;
    SlotPiece* PieceAt(size_t i) const override;
};

class Mini_TheaterArrange : public MiniGame {
    ENG_COMPONENT(Mini_TheaterArrange)
public:
    std::vector<eng::Ref<ItemSlotCheck>> slotCheckList;
    std::vector<eng::Ref<ItemDisCheck>> itemCheckList;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("slotCheckList", slotCheckList);
        v("itemCheckList", itemCheckList);
    }
    void OnFirstFrame() override { Init(); }
    void OnEnable() override;
    // Passing true lets the first deactivation go by without a reset.
    void OnDisable() override { ResetOnDisable(true); }
    void OnFrame() override { CheckGameClear(); }
    void ResetMiniGame() override;
    void CheckGameClear() override;
    void Init();
};
