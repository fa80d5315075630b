// The box of numbered wooden blocks: blocks stay where dropped, each slot
// reads the number of the block resting on it; after a clear the slots pull
// dropped blocks onto themselves.
#pragma once
#include <vector>

#include "minigames/placement/tokens/TokenPieces.h"

class WoodenClickCheck : public eng::Component {
    ENG_COMPONENT(WoodenClickCheck)
public:
    eng::Vec3 originPos;
    eng::Ref<DragObject> drag;
    int pieceNumber = 0;
    SoundPack woodSound;
    bool soundCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("pieceNumber", pieceNumber);
        v("woodSound", woodSound);
    }
    void OnCreate() override;
    void OnFrame() override;
    void SoundOn();
    void ResetValue();

    BoardLink link;

private:
    eng::Ref<eng::AudioSource> source_;
};

class WoodenCollisionCheck : public eng::Component {
    ENG_COMPONENT(WoodenCollisionCheck)
public:
    eng::Vec3 originPos;
    int nowNumber = 0;
    int clearNumber = 0;
    bool clearCheck = false;
    bool snapCheck = false;

    void Fields(eng::FieldVisitor& v) override { v("clearNumber", clearNumber); }
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnContactStay3D(const eng::Contact3D& c) override;
    void OnContactExit3D(const eng::Contact3D& c) override;
    // Hidden, the slot hears no exits: it forgets the block it read (the pull after a clear stays).
    void OnDisable() override { nowNumber = 0, clearCheck = false; }
    void ResetValue();

    BoardLink link;
};

class Mini_WoodenBox : public PlaceListBoard<WoodenCollisionCheck, WoodenClickCheck> {
    ENG_COMPONENT(Mini_WoodenBox)
public:
    Mini_WoodenBox() : PlaceListBoard("slots", "blocks") {}

protected:
    // Solved, the slots pull dropped blocks onto themselves.
    void ClearAction() override {
        ForEachSet(colCheckList, [](WoodenCollisionCheck& s) { s.snapCheck = true; });
    }
};
