/*
 * Carries out the effects by writing to transforms and renderers or by starting tweens, and keeps
 * no state of its own. A tween outlives the call that starts it, so the number callbacks here hold
 * references and test them before each write; an object destroyed midway is then left alone.
 */
#include "room/RoomArt.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace RoomArt {

void LocalMove(eng::Object& o, eng::Vec3 to, float duration) { eng::tween::LocalMove(o.transform(), to, duration); }

void LocalRotateBy(eng::Object& o, eng::Vec3 euler, float duration) {
    eng::Transform& t = o.transform();
    // The added turn stands on the right of the product, which makes it act about the object's own
    // axes.
    const eng::Quat from = t.localRotation, to = from * eng::Quat::Euler(euler);
    if (duration <= 0) {
        t.localRotation = to;
        return;
    }
    // Blended as a number so turns past 180 degrees keep their authored way round.
    eng::Ref<eng::Object> ref(&o);
    eng::tween::Number(0, 1, duration, [ref, from, euler](float f) {
        if (ref) ref->transform().localRotation = from * eng::Quat::Euler(euler * f);
    }, nullptr);
}

// A sprite renderer wins over an image when the object has both; with neither, the call only logs.
void SetSprite(eng::Object& o, const std::string& path) {
    if (auto* r = o.GetComponent<eng::SpriteRenderer>()) r->sprite = path;
    else if (auto* img = o.GetComponent<eng::Image>()) img->SetSprite(path);
    else eng::log::Debug("ChangeSprite: \"{}\" has no sprite renderer", o.name);
}

void ZoomCamera(eng::Object& cameraObject, float fieldOfView, const eng::Vec3* lookAt, float duration) {
    eng::Ref<eng::Camera> cam(cameraObject.GetComponent<eng::Camera>());
    if (cam) {
        eng::tween::Number(cam->fieldOfView, fieldOfView, duration, [cam](float v) {
            if (cam) cam->fieldOfView = v;
        }, cam.get());
    }
    if (!lookAt) return;
    eng::Transform& t = cameraObject.transform();
    eng::Vec3 dir = *lookAt - t.Position();
    // A camera already at the target has no direction to look in. The zoom started above still
    // runs.
    if (dir.Length() <= 1e-5f) return;
    const eng::Quat world = eng::Quat::LookRotation(dir.Normalized(), eng::Vec3::Up());
    eng::Object* parent = t.Parent();
    // A world rotation is the parent's times the local one, so the parent's inverse takes it out;
    // without that, a turned parent would throw the aim off.
    const eng::Quat local = parent ? parent->transform().Rotation().Inverse() * world : world;
    eng::tween::LocalRotate(t, local.EulerAngles(), duration);
}

void ResetCameraTurn(eng::Object& cameraObject, float duration) {
    eng::tween::LocalRotate(cameraObject.transform(), {0, 0, 0}, duration);
}

}  // namespace RoomArt
