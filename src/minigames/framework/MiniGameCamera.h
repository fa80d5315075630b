// The camera through which a mini-game reads touch 0. For now only its input
// switch, which the mini-game's lifecycle and dialogues turn on and off.
#pragma once
#include "engine/Engine.h"

class MiniGameCamera : public eng::Component {
    ENG_COMPONENT(MiniGameCamera)
public:
    bool CanInput = false;
};
