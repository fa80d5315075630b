// The few UI-toolkit touches of the HUD and its pop-ups: pictures, texts,
// alpha, buttons and scroll positions of scene objects, each a quiet no-op
// when the object lacks the element.
#pragma once
#include <string>

#include "engine/Engine.h"

namespace GameUIArt {
// The picture of the object's image or sprite renderer (a resource path).
void SetPicture(eng::Object* o, const std::string& path);
void SetText(eng::Object* o, const std::string& text);
void SetAlpha(eng::Object* o, float alpha);
void SetInteractable(eng::Object* o, bool on);
bool Interactable(eng::Object* o);
// The vertical position of the object's scroll view (0 the end, 1 the top).
void SetScrollVertical(eng::Object* o, float v);
void SetBestFitMin(eng::Object* o, int size);
// Opens the web page whose address the setting `key` holds (only an http or
// https address from the settings opens); `who` names the caller in the log.
bool OpenSettingPage(const std::string& key, const char* who);
}  // namespace GameUIArt
