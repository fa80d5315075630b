// The sliding-block board: blocks slide only along their diagonal; once the
// points of the key's way down are free the key descends point by point,
// and its final drop clears the board.
#pragma once
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/physics/Body3D.h"
#include "minigames/framework/DragObject.h"
#include "minigames/framework/MiniGame.h"
#include "minigames/placement/shared/ColliderMarkers.h"

// Declares the key's path, the sliding blocks and the board that joins them. Blocks and path talk
// through public flags: a block sets moveCheck on its path and reads moveImageCheck back to know
// when to stop. The path works on its own physics step and leaves its result in clearCheck, which
// the board polls each frame. Neither acts before setup: the path waits for Arm(true), a block for
// Init.
class MedicineDisCheck : public eng::Component {
    ENG_COMPONENT(MedicineDisCheck)
public:
    // The key picture's fall per physics step.
    static constexpr float kStep = 0.05f;

    eng::Vec3 originPos;
    std::vector<eng::Ref<MedicineColCheck>> arrow;
    // Jumps straight to the newest free point; the picture then follows step by step.
    eng::Ref<MedicineColCheck> keyPlace;
    eng::Ref<eng::Object> keyImage;
    // Index in arrow of the last point reached, from 0 to offset, then offset + 1 during the final
    // drop.
    int placeCount = 0;
    bool clearCheck = false;
    bool moveImageCheck = false;
    // Distance fallen in the final drop, growing by kStep, so 20 steps make one unit.
    float numStack = 0;
    bool moveCheck = false;
    // Serves twice: as the last index of arrow and as the length of the final drop.
    int offset = 0;
    // When set, the path clears after the last point without the final drop.
    bool gravityCheck = false;

    void Fields(eng::FieldVisitor& v) override {
        v("arrow", arrow);
        v("keyPlace", keyPlace);
        v("keyImage", keyImage);
        v("offset", offset);
        v("gravityCheck", gravityCheck);
    }
    // The board's load check passed: the path may be indexed.
    void Arm(bool ok) { armed_ = ok; }
    void OnPhysicsStep() override;
    void ResetValue();

private:
    void KeyDown();
    bool armed_ = false;
};

class Mini_MedicineBox;

class MedicineMoveCheck : public eng::Component {
    ENG_COMPONENT(MedicineMoveCheck)
public:
    static constexpr float kSpeed = 2;  // units per second along the diagonal

    eng::Ref<DragObject> drag;
    eng::Vec3 originPos;
    eng::Vec3 inputPos;
    // True while the block is stopped for the rest of a drag; letting go clears it.
    bool clickCheck = false;
    // True for the diagonal from lower right to upper left, false for the other one.
    bool LeftUp = false;
    bool soundCheck = false;
    SoundPack medicineSound;
    eng::Ref<MedicineDisCheck> disCheck;
    eng::Ref<Mini_MedicineBox> medicineBox;
    eng::Ref<eng::Body3D> rb;

    void Fields(eng::FieldVisitor& v) override {
        v("LeftUp", LeftUp);
        v("medicineSound", medicineSound);
        v("disCheck", disCheck);
        v("medicineBox", medicineBox);
    }
    void Init();
    void SoundOn();
    void ResetValue();
    void OnPhysicsStep() override;
    void OnContactEnter3D(const eng::Contact3D& c) override;
    // A block let go while already touching its snap marker gets no new enter contact, so stay has
    // to snap it too.
    void OnContactStay3D(const eng::Contact3D& c) override { SnapOnto(c); }

private:
    bool Held() const { return drag && drag->GetDragging(); }
    void SnapOnto(const eng::Contact3D& c);
    bool inited_ = false;
    eng::Ref<eng::AudioSource> source_;
};

class Mini_MedicineBox : public MiniGame {
    ENG_COMPONENT(Mini_MedicineBox)
public:
    eng::Ref<MedicineDisCheck> disCheck;
    std::vector<eng::Ref<MedicineMoveCheck>> moveCheckList;
    eng::Ref<eng::Object> moveObj;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("disCheck", disCheck);
        v("moveObj", moveObj);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override;
    void OnFrame() override { CheckGameClear(); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
};
