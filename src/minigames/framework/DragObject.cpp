#include "minigames/framework/DragObject.h"

#include "minigames/framework/SnapObject.h"

ENG_REGISTER_COMPONENT(DragObject, eng::Component).Method("BackToOriginPos", &DragObject::BackToOriginPos);

void DragObject::OnCreate() { originPos = transform().Position(); }

void DragObject::OnDisable() { IsDragging = false; }

void DragObject::Press(eng::Vec3 worldPoint) {
    if (IsLinkedSnap)
        if (auto* s = GetComponent<SnapObject>()) s->MoveStartAction();
    offsetPos = transform().Position() - worldPoint;
    // Levers and sliders read the finger before its first move.
    inputWorldPos = worldPoint;
    IsDragging = true;
}

void DragObject::Move(eng::Vec3 worldPoint) {
    inputWorldPos = worldPoint;
    if (!UseOnlyPressCheck) transform().SetPosition(worldPoint + offsetPos);
}

void DragObject::Release() {
    IsDragging = false;
    if (IsLinkedSnap) {
        if (auto* s = GetComponent<SnapObject>()) s->MoveEndAction();
        return;
    }
    if (IsBackToOrigin) BackToOriginPos();
}

void DragObject::BackToOriginPos() { transform().SetPosition(originPos); }
