// Markers on the colliders of the token, maze and sliding boards: they say
// what a collider is, and an arrow marker counts what overlaps it.
#pragma once
#include "engine/Engine.h"

ENG_ENUM(EColType, Wall = 0, Arrow = 1, Snap = 2, Medicine = 3)

class ToolWallCheck : public eng::Component {
    ENG_COMPONENT(ToolWallCheck)
public:
    EColType eColType = EColType::Wall;
    void Fields(eng::FieldVisitor& v) override { v("eColType", eColType); }
};

class MedicineColCheck : public eng::Component {
    ENG_COMPONENT(MedicineColCheck)
public:
    EColType eColType = EColType::Wall;
    bool colCheck = false;
    int colCount = 0;

    void Fields(eng::FieldVisitor& v) override {
        v("eColType", eColType);
        v("colCheck", colCheck);
        v("colCount", colCount);
    }
    void OnContactEnter3D(const eng::Contact3D&) override;
    void OnContactExit3D(const eng::Contact3D&) override;
    // Hidden, it hears no exits; shown again, every overlap enters anew.
    void OnDisable() override { ResetValue(); }
    void ResetValue() {
        colCount = 0;
        colCheck = false;
    }
};

// Marks the collider of a stone that the message sensors feel.
class SensorTarget : public eng::Component {
    ENG_COMPONENT(SensorTarget)
};
