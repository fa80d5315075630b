// The montages' background that never stops while a montage is shown:
// turning gears, and an earth and a moon travelling to and fro, passing
// behind and in front of what lies between them.
#pragma once
#include <vector>

#include "engine/Engine.h"
#include "minigames/framework/RotateObject.h"

class RoopGearSet : public eng::Component {
    ENG_COMPONENT(RoopGearSet)
public:
    eng::Ref<eng::Object> gearObj;
    float gearSpeed = 2;
    std::vector<eng::Ref<Gear>> gears;

    void Fields(eng::FieldVisitor& v) override {
        v("gearObj", gearObj);
        v("gearSpeed", gearSpeed);
    }
    // Gathers the gears under gearObj at `gearSpeed` and turns them every frame.
    void GearStart();
    void RenewalGearSpeed(float num);
    void GearEnd();

private:
    eng::Routine GearRotate();
    eng::RoutineHandle rotate_;
};

class RoopPlanet : public eng::Component {
    ENG_COMPONENT(RoopPlanet)
public:
    eng::Ref<eng::Object> earth, moon;
    float earthOffset = 2, moonOffset = 1;
    float earthDirection = 0.01f, moonDirection = 0.02f;
    bool earthReverse = false, moonReverse = false;

    void Fields(eng::FieldVisitor& v) override {
        v("earth", earth);
        v("moon", moon);
        v("earthOffset", earthOffset);
        v("moonOffset", moonOffset);
        v("earthDirection", earthDirection);
        v("moonDirection", moonDirection);
    }
    void PlanetStart();
    void PlanetEnd();
    // One frame's step (the routine runs it once a frame).
    void Step();

private:
    eng::Routine PlanetRotate();
    eng::RoutineHandle rotate_;
    float earthCount_ = 0, moonCount_ = 0;
};
