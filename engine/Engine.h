// Everything a game component needs from the engine core.
#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Field.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Platform.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
