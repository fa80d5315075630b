#include "room/TriggerManager.h"

ENG_REGISTER_COMPONENT(TriggerManager, ManagerBase);
