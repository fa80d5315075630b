// Payloads of the contact and pointer hooks. The physics and UI modules
// fill them; the core only forwards.
#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Collider2D;
class Collider3D;

struct Contact2D {
    Ref<Object> other;       // the object on the other side
    Collider2D* self = nullptr;   // valid only inside the hook
    Collider2D* otherCollider = nullptr;
};

struct Contact3D {
    Ref<Object> other;
    Collider3D* self = nullptr;
    Collider3D* otherCollider = nullptr;
};

struct PointerEvent {
    int pointerId = 0;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 pressPosition;
    Vec2 delta;
    Ref<Object> pressed;  // the element that took the press
};

}  // namespace eng
