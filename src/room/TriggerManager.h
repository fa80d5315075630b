// The room interaction engine's manager; ready on creation.
#pragma once
#include "core/ManagerBase.h"

class TriggerManager : public ManagerBase {
    ENG_COMPONENT(TriggerManager)
public:
    void OnCreate() override { IsReady = true; }
};
