// What a clip shows: an animation event "ShowOnly" with a child's name shows
// that child of the animator's object and hides its other children (an empty
// name hides them all). Liquid levels of the dropper games are drawn this way.
#pragma once
#include <string>

#include "engine/Engine.h"

class ClipLook : public eng::Component {
    ENG_COMPONENT(ClipLook)
public:
    void ShowOnly(std::string child);
};
