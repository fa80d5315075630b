/*
 * Projects points between world space and the screen for one camera, and picks the camera to use.
 * A world point goes through ToCamera into camera space and is then divided by the half extents of
 * the view at its depth; ScreenToWorldPoint runs the same steps backwards, and ScreenPointToRay
 * builds on it. The view's shape is read from the running world's screen size on each call, so
 * results change when that size does.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace eng {

ENG_REGISTER_COMPONENT(Camera, Component);

void Camera::Fields(FieldVisitor& v) {
    v("orthographic", orthographic);
    v("orthographicSize", orthographicSize);
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("depth", depth);
    v("cullingMask", cullingMask);
    v("clearFlags", clearFlags);
    v("backgroundColor", backgroundColor);
}

Camera* Camera::Main() {
    World* w = World::TryCurrent();
    if (!w) return nullptr;
    for (Object* o : w->FindAllWithTag("MainCamera", FindScope::LoadedScenes))
        if (auto* c = o->GetComponent<Camera>(); c && c->IsActiveAndEnabled()) return c;
    for (Camera* c : w->FindComponents<Camera>(FindScope::LoadedScenes))
        if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

Vec2 Camera::ScreenSize() const {
    World* w = World::TryCurrent();
    // Without a world a 1280x720 view is assumed. With one, both sides are at least 1, so Aspect
    // cannot divide by zero.
    if (!w) return {1280, 720};
    return {float(std::max(1, w->input().screenWidth)), float(std::max(1, w->input().screenHeight))};
}

float Camera::Aspect() const {
    Vec2 s = ScreenSize();
    return s.x / s.y;
}

Vec3 Camera::ToCamera(Vec3 world) const {
    return transform().Rotation().Inverse() * (world - transform().Position());
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 c = ToCamera(world);
    // The floor on c.z keeps the divisor above zero for points at or behind a perspective camera;
    // the returned z is not floored, so a caller can still tell them by it. With orthographicSize
    // 5, a camera-space y of 2.5 gives (0.5 + 1) * 0.5 = 0.75.
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDeg2Rad) * std::max(c.z, 1e-6f);
    float halfW = halfH * Aspect();
    return {(c.x / halfW + 1) * 0.5f, (c.y / halfH + 1) * 0.5f, c.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    Vec2 s = ScreenSize();
    return {v.x * s.x, v.y * s.y, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 s = ScreenSize();
    float nx = screen.x / s.x * 2 - 1, ny = screen.y / s.y * 2 - 1;
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDeg2Rad) * screen.z;
    float halfW = halfH * Aspect();
    Vec3 c{nx * halfW, ny * halfH, screen.z};
    return transform().Position() + transform().Rotation() * c;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    if (orthographic) {
        Vec3 o = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
        return {o, transform().Forward().Normalized()};
    }
    // Any positive depth gives the same direction, since the points behind one pixel lie on a line
    // through the camera.
    Vec3 far = ScreenToWorldPoint({screen.x, screen.y, 1});
    Vec3 origin = transform().Position();
    Vec3 dir = (far - origin).Normalized();
    return {origin + dir * nearClipPlane, dir};
}

float Camera::PixelsPerUnit(float distance) const {
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDeg2Rad) * std::max(distance, 1e-4f);
    // An orthographicSize of 5 on a screen 720 pixels high gives 720 / 10 = 72 at any distance.
    return ScreenSize().y / (2 * halfH);
}

bool Camera::IsVisible(const Bounds& box) const {
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        Vec3 e{(i & 1) ? box.extents.x : -box.extents.x, (i & 2) ? box.extents.y : -box.extents.y,
               (i & 4) ? box.extents.z : -box.extents.z};
        corners[i] = ToCamera(box.center + e);
    }
    float tanH = std::tan(fieldOfView * 0.5f * kDeg2Rad), aspect = Aspect();
    // Each plane as a test "point is outside"; the box is culled when all corners fail one.
    auto allOutside = [&](auto outside) {
        for (const Vec3& c : corners)
            if (!outside(c)) return false;
        return true;
    };
    if (allOutside([&](const Vec3& c) { return c.z < nearClipPlane; })) return false;
    if (allOutside([&](const Vec3& c) { return c.z > farClipPlane; })) return false;
    // In perspective c.z keeps its sign, so each side test is a flat plane through the camera even
    // for corners behind it; a floor as in WorldToViewportPoint would bend that plane.
    auto halfH = [&](const Vec3& c) { return orthographic ? orthographicSize : tanH * c.z; };
    if (allOutside([&](const Vec3& c) { return c.x < -halfH(c) * aspect; })) return false;
    if (allOutside([&](const Vec3& c) { return c.x > halfH(c) * aspect; })) return false;
    if (allOutside([&](const Vec3& c) { return c.y < -halfH(c); })) return false;
    if (allOutside([&](const Vec3& c) { return c.y > halfH(c); })) return false;
    return true;
}

}  // namespace eng
