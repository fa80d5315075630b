// The pop-up layer's root object, set by the layer when it is created, so
// core helpers can reach its texts without depending on the layer itself.
#pragma once
#include "engine/Engine.h"

eng::Object* GlobalUIRoot();
void SetGlobalUIRoot(eng::Object* root);
