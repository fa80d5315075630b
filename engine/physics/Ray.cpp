/*
 * Turns a screen point into a world ray by scaling it to -1..1 on both axes and applying that
 * offset along the camera's rotated axes.
 */
#include "engine/physics/Ray.h"

#include <cmath>

namespace eng {

Ray ScreenRay(const ScreenCamera& cam, Vec2 p) {
    // A size of zero or less counts as 1, which keeps the divisions finite.
    float w = cam.screenSize.x > 0 ? cam.screenSize.x : 1;
    float h = cam.screenSize.y > 0 ? cam.screenSize.y : 1;
    float nx = p.x / w * 2 - 1, ny = p.y / h * 2 - 1;
    float aspect = w / h;
    Vec3 right = cam.rotation * Vec3{1, 0, 0};
    Vec3 up = cam.rotation * Vec3{0, 1, 0};
    Vec3 forward = cam.rotation * Vec3{0, 0, 1};
    if (cam.orthographic) {
        float halfH = cam.orthographicSize, halfW = halfH * aspect;
        return {cam.position + right * (nx * halfW) + up * (ny * halfH) + forward * cam.nearClip, forward};
    }
    float t = std::tan(cam.fieldOfView * kDeg2Rad / 2);
    Vec3 dir = (forward + right * (nx * t * aspect) + up * (ny * t)).Normalized();
    // nearClip is measured along forward, so a slanted ray travels further to reach the plane:
    // where along is 0.5, a clip of 0.3 takes 0.6.
    float along = Vec3::Dot(dir, forward);
    return {cam.position + dir * (cam.nearClip / along), dir};
}

}  // namespace eng
