// A 2D body. Dynamic bodies fall, turn and collide on Box2D; kinematic ones
// go where they are put (MovePosition, or velocity) and push dynamic ones.
// Its colliders are those on its object and below it that have no body of
// their own.
#pragma once
#include <optional>

#include "engine/core/Component.h"

namespace eng {

class Body2D : public Component {
    ENG_COMPONENT(Body2D)
public:
    bool isKinematic = false;
    float gravityScale = 1;
    bool freezeRotation = false;
    Vec2 velocity;          // units per second; read back after each step
    float angularVelocity = 0;  // degrees per second

    void Fields(FieldVisitor& v) override {
        v("isKinematic", isKinematic);
        v("gravityScale", gravityScale);
        v("freezeRotation", freezeRotation);
        v("velocity", velocity);
        v("angularVelocity", angularVelocity);
    }
    // Reaches `p` at the next physics step: a kinematic body jumps there, a
    // dynamic one travels there and is stopped by what it meets.
    void MovePosition(Vec2 p) { moveTarget = p; }
    std::optional<Vec2> moveTarget;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
