/*
 * Turns a piece by the flat angle from its authored axis to the finger, and a gear by a step
 * scaled with frame time. RotateObject takes the dragging flag and finger position from a
 * DragObject, which it adds when missing.
 */
#include "minigames/framework/RotateObject.h"

#include <cmath>

ENG_REGISTER_COMPONENT(RotateObject, eng::Component).Method("ResetRotate", &RotateObject::ResetRotate);
ENG_REGISTER_COMPONENT(Gear, eng::Component).Method("SetGear", &Gear::SetGear).Method("RotateGear", &Gear::RotateGear);

void RotateObject::OnCreate() {
    // The pivot is read once here; later moves of the piece do not shift it.
    offsetPos = transform().Position();
    auto* d = GetComponent<DragObject>();
    if (!d) d = object().AddComponent<DragObject>();
    d->IsBackToOrigin = false;
    d->UseOnlyPressCheck = true;
    dragObject = eng::Ref<DragObject>(d);
    originRot = transform().localRotation;
}

void RotateObject::ResetRotate() { transform().localRotation = originRot; }

bool RotateObject::PlanarTurn(eng::Vec3 from, eng::Vec3 to, eng::Quat& out) {
    constexpr float kTiny = 1e-6f;
    if (std::hypot(from.x, from.y) < kTiny || std::hypot(to.x, to.y) < kTiny) return false;
    // A signed angle about z: a turn by half a circle has one answer, not a 3D choice of axis.
    const float rad = std::atan2(to.y, to.x) - std::atan2(from.y, from.x);
    // From (0, 1) to (1, 0) the angles are 90 and 0, so the turn is -90 degrees, clockwise.
    out = eng::Quat::AngleAxis(rad * 180.0f / static_cast<float>(M_PI), {0, 0, 1});
    return true;
}

void RotateObject::OnFrame() {
    DragObject* d = dragObject.get();
    if (!d || !d->GetDragging()) return;
    // A finger right on the pivot keeps the last turn.
    PlanarTurn(axisLine, d->inputWorldPos - offsetPos, transform().localRotation);
}

void Gear::OnCreate() {
    // Degrees from one tooth to the next: 10 teeth give 36.
    if (totalTooth != 0) angle = 360 / totalTooth;
    else eng::log::Warn("Gear {}: no teeth; it does not turn", object().name), angle = 0;
}

void Gear::RotateGear(float direction) {
    const float deg = angle * world().time().deltaTime * angleSpeed * baseDirection * direction;
    transform().localRotation = transform().localRotation * eng::Quat::AngleAxis(deg, {0, 0, 1});
}
