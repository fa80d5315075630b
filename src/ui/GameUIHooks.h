// Calls into the HUD, which fills them when it exists; empty slots are skipped.
#pragma once
#include <functional>

#include "core/GameTypes.h"

namespace GameUIHooks {
std::function<void(EGameFlow)>& SetGameUISlot();
inline void SetGameUI(EGameFlow flow) {
    if (SetGameUISlot()) SetGameUISlot()(flow);
}
}  // namespace GameUIHooks
