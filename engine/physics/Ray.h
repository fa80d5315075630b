// Rays for physics queries, and the ray a camera casts through a screen
// point. The camera component builds a ScreenCamera from its own state.
#pragma once
#include "engine/core/Math.h"

namespace eng {

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// What a camera is for turning screen pixels (origin bottom-left) into rays.
// The camera looks along its local +z, with +y up.
struct ScreenCamera {
    Vec3 position;
    Quat rotation;
    bool orthographic = true;
    float orthographicSize = 5;  // half the visible height, world units
    float fieldOfView = 60;      // vertical, degrees
    float nearClip = 0.3f;
    Vec2 screenSize{1920, 1080};
};

// Starts on the near plane: straight ahead for an orthographic camera,
// through the pixel from the eye for a perspective one.
Ray ScreenRay(const ScreenCamera& camera, Vec2 screenPoint);

}  // namespace eng
