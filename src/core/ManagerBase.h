// The base of the core's managers: a ready flag and an overridable start-up.
#pragma once
#include "engine/Engine.h"

class ManagerBase : public eng::Component {
    ENG_COMPONENT(ManagerBase)
public:
    bool IsReady = false;
    virtual void Init() {}
};
