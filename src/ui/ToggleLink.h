// Shows its target exactly while the toggle on its object is on.
#pragma once
#include "engine/Engine.h"

class ToggleLink : public eng::Component {
    ENG_COMPONENT(ToggleLink)
public:
    eng::Ref<eng::Object> objTargetObject;
    void Fields(eng::FieldVisitor& v) override { v("objTargetObject", objTargetObject); }
    // Bound to the toggle's change event.
    void ActiveCheck();
};
