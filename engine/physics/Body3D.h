// A 3D body on our own small kinematic layer (no rotation, no solver). A
// kinematic body goes where it is put. Any other body moves by its velocity
// (and gravity, when used) or by MovePosition, swept against the non-trigger
// colliders around it: it stops dead at the first one in its way (it does not
// slide along it) and loses its velocity; the contact then begins with it.
#pragma once
#include <optional>

#include "engine/core/Component.h"

namespace eng {

class Body3D : public Component {
    ENG_COMPONENT(Body3D)
public:
    bool isKinematic = false;
    bool useGravity = false;
    bool freezeRotation = false;  // bodies never turn on this layer; kept for authoring
    Vec3 velocity;

    void Fields(FieldVisitor& v) override {
        v("isKinematic", isKinematic);
        v("useGravity", useGravity);
        v("freezeRotation", freezeRotation);
        v("velocity", velocity);
    }
    void MovePosition(Vec3 p) { moveTarget = p; }
    std::optional<Vec3> moveTarget;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
