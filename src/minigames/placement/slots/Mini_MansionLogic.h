// The mansion board: numbered pieces dragged onto their snap points, as
// many points as pieces; the check button tests every point.
#pragma once
#include <vector>

#include "minigames/placement/shared/SlotSettle.h"

class MansionSnapPoint;

class MansionSnapObject : public SlotPiece {
    ENG_COMPONENT(MansionSnapObject)
public:
    // The points this piece can settle on, all of them read, with the first in reach winning.
    // Leaving a point frees it only once the piece takes another one here or the point finds
    // nothing resting in reach.
    std::vector<eng::Ref<MansionSnapPoint>> snapPoint;
    int objNumber = 0;
    SoundPack objSound;

    void Fields(eng::FieldVisitor& v) override {
        v("snapPoint", snapPoint);
        v("objNumber", objNumber);
        v("objSound", objSound);
    }
    // Takes the current local position as home, so a second call after a drag would move the home
    // that ResetValue restores.
    void Init() { InitPiece(transform().localPosition, false); }
    void ResetValue() { ResetPiece(false); }

    int Number() const override { return objNumber; }
    const SlotSettlePolicy& Policy() const override;
    size_t SlotCount() const override { return snapPoint.size(); }
    SlotSpot* SlotAt(size_t i) const override;
    const SoundPack& DropSound() const override { return objSound; }
};

class MansionSnapPoint : public SlotSpot {
    ENG_COMPONENT(MansionSnapPoint)
public:
    // Decides whether an arriving piece swaps or is turned back; clearCheck does not depend on it,
    // but on the numbers found by distance.
    eng::Ref<MansionSnapObject> nowObj;
    // Rebuilt by Init in hierarchy order. A piece added under BtnImage later is not counted until
    // Init runs again.
    std::vector<eng::Ref<MansionSnapObject>> objCheck;
    eng::Ref<eng::Object> BtnImage;

    void Fields(eng::FieldVisitor& v) override {
        v("BtnImage", BtnImage);
        v("clearNumber", clearNumber);
    }
    void Init();
    void ResetValue() { ResetSpot(); }

    const SlotSettlePolicy& Policy() const override;
    SlotPiece* Holder() const override { return nowObj.get(); }
    // The cast keeps the holder to this board's piece type; null passes through and frees the
    // point.
    void SetHolder(SlotPiece* p) override { nowObj = eng::Ref<MansionSnapObject>(dynamic_cast<MansionSnapObject*>(p)); }
    size_t PieceCount() const override { return objCheck.size(); }
    SlotPiece* PieceAt(size_t i) const override { return EntryAt(objCheck, i); }
};

class Mini_MansionLogic : public MiniGame {
    ENG_COMPONENT(Mini_MansionLogic)
public:
    // Filled in hierarchy order by Init, which walks it in step with slotList. The shared index
    // only pairs their setup: which piece belongs on which point is decided by objNumber and
    // clearNumber.
    std::vector<eng::Ref<MansionSnapObject>> snapList;
    std::vector<eng::Ref<MansionSnapPoint>> slotList;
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
