/*
 * Holds the one HUD slot as a function-local static, so it exists before its first use.
 */
#include "ui/GameUIHooks.h"

std::function<void(EGameFlow)>& GameUIHooks::SetGameUISlot() {
    static std::function<void(EGameFlow)> slot;
    return slot;
}
