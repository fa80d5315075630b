// The letter board: numbered letters dragged into six slots each; the check
// button tests that every slot holds the letter it wants.
#pragma once
#include <vector>

#include "minigames/placement/shared/SlotSettle.h"

class LetterSlotCheck;

class LetterClickCheck : public SlotPiece {
    ENG_COMPONENT(LetterClickCheck)
public:
    int letterNumber = 0;
    // The first slot in reach in this order is taken, so where two reaches overlap the earlier
    // entry wins.
    std::vector<eng::Ref<LetterSlotCheck>> letterSlot;
    SoundPack letterSound;

    void Fields(eng::FieldVisitor& v) override {
        v("letterNumber", letterNumber);
        v("letterSlot", letterSlot);
        v("letterSound", letterSound);
    }
    // Home is wherever the letter stands at this call, so it must run before the letter is moved;
    // a later call would make the moved position the one a reset returns to.
    void Init() { InitPiece(transform().localPosition, false); }
    // The sound flag starts cleared, so a letter whose home lies within 1.0 of one of its slots
    // plays its drop sound there without a drag.
    void ResetValue() { ResetPiece(false); }

    int Number() const override { return letterNumber; }
    const SlotSettlePolicy& Policy() const override;
    size_t SlotCount() const override;
    SlotSpot* SlotAt(size_t i) const override;
    const SoundPack& DropSound() const override { return letterSound; }
};

class LetterSlotCheck : public SlotSpot {
    ENG_COMPONENT(LetterSlotCheck)
public:
    // The occupant that a newcomer swaps with or is turned back by. Letters with equal object
    // names count as the same piece and do neither, so names must differ.
    eng::Ref<LetterClickCheck> nowLetter;
    // Filled from BtnImage by Init, hence absent from Fields. If several letters rest in reach,
    // the last one here sets nowNumber: 2 followed by 5 reports 5.
    std::vector<eng::Ref<LetterClickCheck>> letterCheck;
    eng::Ref<eng::Object> BtnImage;

    void Fields(eng::FieldVisitor& v) override {
        v("BtnImage", BtnImage);
        v("clearNumber", clearNumber);
    }
    void Init();
    void ResetValue() { ResetSpot(); }

    const SlotSettlePolicy& Policy() const override;
    SlotPiece* Holder() const override { return nowLetter.get(); }
    void SetHolder(SlotPiece* p) override { nowLetter = eng::Ref<LetterClickCheck>(dynamic_cast<LetterClickCheck*>(p)); }
    size_t PieceCount() const override { return letterCheck.size(); }
    SlotPiece* PieceAt(size_t i) const override { return EntryAt(letterCheck, i); }
};

class Mini_LetterButton : public MiniGame {
    ENG_COMPONENT(Mini_LetterButton)
public:
    std::vector<eng::Ref<LetterClickCheck>> letterClickList;
    std::vector<eng::Ref<LetterSlotCheck>> letterSlotList;
    eng::Ref<eng::Object> btnImage;
    eng::Ref<eng::Object> board;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("btnImage", btnImage);
        v("board", board);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(true); }
    void ResetMiniGame() override;
    void CheckGameClear() override;
    void Init();
};
