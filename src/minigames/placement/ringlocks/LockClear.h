// The clear step every lock of this folder ends its rule test with.
#pragma once
#include "minigames/framework/MiniGame.h"

// Rule not met: GameClear false. Met: the clear is recorded once and then presented.
// An inert board does nothing.
void LockClearStep(MiniGame& game, bool met);
