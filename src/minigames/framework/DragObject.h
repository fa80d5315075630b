// A piece that follows the finger while the mini-game camera holds it, or
// only records the finger; optionally jumps home or hands its release to
// the snap piece on the same object. One press is released once: a second
// release, or one after the piece was hidden, does nothing.
#pragma once
#include "engine/Engine.h"
#include "engine/render/Camera.h"

class DragObject : public eng::Component {
    ENG_COMPONENT(DragObject)
public:
    eng::Vec3 originPos;
    bool IsDragging = false;
    eng::Vec3 offsetPos;
    bool IsBackToOrigin = false;
    bool IsLinkedSnap = false;
    bool UseOnlyPressCheck = false;
    eng::Vec3 inputWorldPos;

    void Fields(eng::FieldVisitor& v) override {
        v("IsBackToOrigin", IsBackToOrigin);
        v("IsLinkedSnap", IsLinkedSnap);
        v("UseOnlyPressCheck", UseOnlyPressCheck);
    }

    void OnCreate() override;
    void OnDisable() override;

    void Press(eng::Vec3 worldPoint);
    void Move(eng::Vec3 worldPoint);
    void Release();
    // Pulls the piece back so that its whole picture (half of it each side of
    // its centre) lies inside the camera's view, and so can be picked up again.
    void KeepInView(const eng::Camera& camera);
    bool GetDragging() const { return IsDragging; }
    eng::Vec3 GetOriginPos() const { return originPos; }
    void BackToOriginPos();
};
