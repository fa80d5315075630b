// The shelf boards: the pieces under StartPosition settle into the slots
// under AnswerPosition, piece i set up with slot i; the check button tests
// every slot. The book shelf swallows its first deactivation, the card
// ordering resets on every one.
#pragma once
#include "minigames/placement/snapslots/SlotBoard.h"

class ShelfBoard : public MiniGame {
    ENG_COMPONENT(ShelfBoard)
public:
    SlotPieces objList;
    SlotPlaces posList;
    eng::Ref<eng::Object> StartPosition;
    eng::Ref<eng::Object> AnswerPosition;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("StartPosition", StartPosition);
        v("AnswerPosition", AnswerPosition);
    }

    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(SwallowsFirstReset()); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override { FinishCheck(EverySlotHolds(posList)); }

protected:
    virtual bool SwallowsFirstReset() const = 0;
};

class Mini_BookShelf : public ShelfBoard {
    ENG_COMPONENT(Mini_BookShelf)
protected:
    bool SwallowsFirstReset() const override { return true; }
};

class Mini_CardOrdering : public ShelfBoard {
    ENG_COMPONENT(Mini_CardOrdering)
protected:
    bool SwallowsFirstReset() const override { return false; }
};
