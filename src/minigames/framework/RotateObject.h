// A piece turned by dragging around its own position so that its authored
// direction points at the finger; and a gear turned at a speed set by its
// tooth count.
#pragma once
#include "engine/Engine.h"
#include "minigames/framework/DragObject.h"

class RotateObject : public eng::Component {
    ENG_COMPONENT(RotateObject)
public:
    eng::Ref<DragObject> dragObject;
    eng::Vec3 offsetPos;
    eng::Quat originRot;
    eng::Vec3 axisLine{0, 1, 0};

    void Fields(eng::FieldVisitor& v) override { v("axisLine", axisLine); }

    void OnCreate() override;
    virtual void ResetRotate();
    void OnFrame() override;
    // The planar turn about z that carries `from` onto `to`; false when either has no length.
    static bool PlanarTurn(eng::Vec3 from, eng::Vec3 to, eng::Quat& out);
};

class Gear : public eng::Component {
    ENG_COMPONENT(Gear)
public:
    float totalTooth = 10;
    float angle = 36;
    float baseDirection = 1;
    float angleSpeed = 1;

    void Fields(eng::FieldVisitor& v) override {
        v("totalTooth", totalTooth);
        v("baseDirection", baseDirection);
        v("angleSpeed", angleSpeed);
    }

    void OnCreate() override;
    void SetGear(float speed) { angleSpeed = speed; }
    void RotateGear(float direction);
};
