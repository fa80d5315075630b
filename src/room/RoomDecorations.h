// Small scene pieces of the rooms: linear fog while shown, a particle
// effect that hides itself once spent, and an endlessly looping strip.
#pragma once
#include "engine/Engine.h"

class FogControl : public eng::Component {
    ENG_COMPONENT(FogControl)
public:
    eng::Color setColor{0.5f, 0.5f, 0.5f, 1};
    float startDis = 0;
    float endDis = 300;
    void Fields(eng::FieldVisitor& v) override {
        v("setColor", setColor);
        v("startDis", startDis);
        v("endDis", endDis);
    }
    void OnEnable() override;
    void OnDisable() override;
};

class ParitcleAutoDestroy : public eng::Component {
    ENG_COMPONENT(ParitcleAutoDestroy)
public:
    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    eng::Ref<eng::Component> particle_;
};

class CarriageMoveBackground : public eng::Component {
    ENG_COMPONENT(CarriageMoveBackground)
public:
    float startPos = 0;
    float endPos = 0;
    float moveSpeed = 0;
    float curPos = 0;
    eng::Vec3 setPosition;  // the remembered local position
    void Fields(eng::FieldVisitor& v) override {
        v("startPos", startPos);
        v("endPos", endPos);
        v("moveSpeed", moveSpeed);
    }
    void OnFirstFrame() override;
    void OnFrame() override;
};
