// Keeps its rectangle as tall as another one, each physics step.
#pragma once
#include "engine/Engine.h"

class SyncScrollSize : public eng::Component {
    ENG_COMPONENT(SyncScrollSize)
public:
    eng::Ref<eng::Object> rtBase;
    void Fields(eng::FieldVisitor& v) override { v("rtBase", rtBase); }
    void OnPhysicsStep() override;
};
