// The few UI-toolkit operations the game's layers need, in one place.
#pragma once
#include <functional>
#include <string>

#include "engine/Engine.h"

namespace UiAdapters {
// The alpha of an element's image or canvas group.
void SetLayerAlpha(eng::Object& o, float alpha);
// A short swell of the scale that springs back.
void PunchScale(eng::Object& o, eng::Vec3 punch, float duration, int vibrato, float elasticity);
void SetSliderValue(eng::Object& o, float value);
void SetText(eng::Object& o, const std::string& text);
void ScaleTo(eng::Object& o, eng::Vec3 to, float duration, std::function<void()> done);
}  // namespace UiAdapters
