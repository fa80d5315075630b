/*
 * Applies a lock's rule result, calling the base clear step past any override.
 */
#include "minigames/placement/ringlocks/LockClear.h"

void LockClearStep(MiniGame& game, bool met) {
    if (game.IsInert()) return;
    if (!met) {
        game.GameClear = false;
        return;
    }
    if (game.RecordClear()) game.MiniGame::CheckGameClear();
}
