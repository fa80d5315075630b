// The gravity board: handles carry 2D bodies into place while gravity is
// off; the check button lets them fall, and 5 s of contact in total in the
// target area clears the board.
#pragma once
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Collider3D.h"
#include "minigames/framework/DragObject.h"
#include "minigames/framework/MiniGame.h"

class CarrierObject : public eng::Component {
    ENG_COMPONENT(CarrierObject)
public:
    eng::Ref<eng::Object> objTarget;
    std::vector<eng::Ref<eng::Body2D>> rd2d;
    float originZ = 0;
    eng::Vec3 originPos;
    eng::Quat originRot;
    eng::Vec3 originTargetPos;
    eng::Quat originTargetRot;
    eng::Vec3 offset;

    void Fields(eng::FieldVisitor& v) override { v("objTarget", objTarget); }
    void OnCreate() override;
    void OnLateFrame() override;
    void ResetObject();
    void LockRigidBody();
    void OpenRigidBody();
    void Carrier();
    // Bound to the handle's press and release in the scene.
    void PressObject();
    void ReleaseObject();

private:
    eng::Ref<DragObject> drag_;
    bool created_ = false;
};

class GravityObject : public eng::Component {
    ENG_COMPONENT(GravityObject)
public:
    std::vector<eng::Ref<CarrierObject>> carrierObjects;

    void OnCreate() override;
    void ResetObject();
    void SetGravity();
};

class Mini_Gravity;

class ClearCheckBox : public eng::Component {
    ENG_COMPONENT(ClearCheckBox)
public:
    float CheckTime = 5;
    float AddCheckTime = 0;
    bool IsContact = false;
    bool IsClear = false;
    bool IsGravity = false;
    eng::Ref<Mini_Gravity> gravityBase;

    void Fields(eng::FieldVisitor& v) override { v("CheckTime", CheckTime); }
    void SetGravityBase(Mini_Gravity* board) { gravityBase = eng::Ref<Mini_Gravity>(board); }
    void SetGravity(bool on) { IsGravity = on; }
    void ResetClear();
    bool GetClearState() const { return IsClear; }
    void OnPhysicsStep() override;
    void OnContactStay2D(const eng::Contact2D&) override;
    void OnContactExit2D(const eng::Contact2D&) override;
    // Hidden, the box hears no exit: the contact is over (the time gathered stays).
    void OnDisable() override { IsContact = false; }
};

class Mini_Gravity : public MiniGame {
    ENG_COMPONENT(Mini_Gravity)
public:
    eng::Ref<GravityObject> gravityObject;
    eng::Ref<ClearCheckBox> clearCheckBox;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("gravityObject", gravityObject);
        v("clearCheckBox", clearCheckBox);
    }
    void OnFirstFrame() override;
    void OnDisable() override { ResetOnDisable(false); }
    void Init();
    void ResetMiniGame() override;
    // The check button: gravity on.
    void CheckGameClear() override;
    void GravityGameClear();
};
