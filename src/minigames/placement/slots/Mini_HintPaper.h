// The hint-paper board: strips dragged from their homes onto slots that
// each read six strips; a strip always swaps with a slot's occupant, and
// the check button tests every slot.
#pragma once
#include <vector>

#include "minigames/placement/shared/SlotSettle.h"

class PaperSlotCheck;

class PaperClickCheck : public SlotPiece {
    ENG_COMPONENT(PaperClickCheck)
public:
    int paperNumber = 0;
    // Slots are tried in this order, each measured from where the previous one left the strip. A
    // strip that was swapped out takes the other's former slot in its own OnFrame, and only if
    // that slot is listed here.
    std::vector<eng::Ref<PaperSlotCheck>> paperSlot;
    SoundPack paperSound;
    // The strip's reach when settling; the slot counts with its own offset. A settled strip stands
    // at distance 0 from its slot, so the slot counts it under any offset of 0 or more.
    float offset = 1.0f;

    void Fields(eng::FieldVisitor& v) override {
        v("originPos", originPos);
        v("paperNumber", paperNumber);
        v("paperSlot", paperSlot);
        v("paperSound", paperSound);
        v("offset", offset);
    }
    // Strips start at their authored home and stay silent until dragged.
    void Init() { InitPiece(originPos, true); }
    void ResetValue() { ResetPiece(true); }

    int Number() const override { return paperNumber; }
    const SlotSettlePolicy& Policy() const override;
    size_t SlotCount() const override { return paperSlot.size(); }
    // Defined in the .cpp because PaperSlotCheck is still incomplete here, so its pointer could
    // not convert to SlotSpot.
    SlotSpot* SlotAt(size_t i) const override;
    float Radius() const override { return offset; }
    const SoundPack& DropSound() const override { return paperSound; }
};

class PaperSlotCheck : public SlotSpot {
    ENG_COMPONENT(PaperSlotCheck)
public:
    // Set by the strip that settles here, and cleared when that strip takes another slot or
    // nothing rests in reach. It decides swaps, while nowNumber comes from distances alone.
    eng::Ref<PaperClickCheck> nowpaper;
    std::vector<eng::Ref<PaperClickCheck>> paperCheck;
    float offset = 1.0f;

    void Fields(eng::FieldVisitor& v) override {
        v("paperCheck", paperCheck);
        v("clearNumber", clearNumber);
        v("offset", offset);
    }
    void Init() { InitSpot(); }
    void ResetValue() { ResetSpot(); }

    const SlotSettlePolicy& Policy() const override;
    SlotPiece* Holder() const override { return nowpaper.get(); }
    // Null, or a piece of another type, leaves the slot without a holder.
    void SetHolder(SlotPiece* p) override { nowpaper = eng::Ref<PaperClickCheck>(dynamic_cast<PaperClickCheck*>(p)); }
    size_t PieceCount() const override;
    SlotPiece* PieceAt(size_t i) const override;
    float Radius() const override { return offset; }
};

class Mini_HintPaper : public MiniGame {
    ENG_COMPONENT(Mini_HintPaper)
public:
    std::vector<eng::Ref<PaperSlotCheck>> slotCheckList;
    std::vector<eng::Ref<PaperClickCheck>> paperCheckList;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("slotCheckList", slotCheckList);
        v("paperCheckList", paperCheckList);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(true); }
    void ResetMiniGame() override;
    void CheckGameClear() override;
    void Init();
};
