// Cameras: orthographic or perspective projection from the object's
// transform (looking along +Z, Y up), conversions between screen, viewport
// and world, rays, and a frustum test that needs no window.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace eng {

ENG_ENUM(ECameraClear, SolidColor, DepthOnly, Nothing);

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size
    static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

class Camera : public Component {
    ENG_COMPONENT(Camera)
public:
    bool orthographic = true;
    float orthographicSize = 5;  // half the view height, world units
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;             // cameras draw in increasing depth
    int cullingMask = -1;        // object layers drawn, one bit each
    ECameraClear clearFlags = ECameraClear::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    void Fields(FieldVisitor& v) override;

    // The object tagged "MainCamera" with a camera, else the first enabled camera.
    static Camera* Main();

    float Aspect() const;
    // x, y in screen pixels (bottom-left origin); z the distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Ray ScreenPointToRay(Vec2 screen) const;
    // True unless the box lies wholly outside one plane of the view volume.
    bool IsVisible(const Bounds& box) const;
    // World units to screen pixels for something at this distance.
    float PixelsPerUnit(float distance) const;

private:
    Vec3 ToCamera(Vec3 world) const;
    Vec2 ScreenSize() const;
};

}  // namespace eng
