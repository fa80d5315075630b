// The room's motion and picture effects on the engine's tweens and
// renderers: moves and turns (a zero duration applies at once), sprite
// swaps, and the view camera's zoom.
#pragma once
#include <string>

#include "engine/Engine.h"

namespace RoomArt {
void LocalMove(eng::Object& o, eng::Vec3 to, float duration);
// Adds `euler` degrees about the object's local axes.
void LocalRotateBy(eng::Object& o, eng::Vec3 euler, float duration);
void SetSprite(eng::Object& o, const std::string& path);
// The field of view of the camera on `cameraObject` and, when `lookAt` is
// set, a turn of that object to look at it; both over `duration`.
void ZoomCamera(eng::Object& cameraObject, float fieldOfView, const eng::Vec3* lookAt, float duration);
// Back to a zero local rotation over `duration`.
void ResetCameraTurn(eng::Object& cameraObject, float duration);
}  // namespace RoomArt
