/*
 * Lets a piece look up its board's state and switches optional objects on or off.
 */
#include "minigames/placement/switchlocks/LockPieces.h"

#include "minigames/framework/MiniGame.h"

bool BoardIsInert(const eng::Object& piece) {
    const MiniGame* game = piece.GetComponentInParent<MiniGame>();
    // A piece with no board above it counts as active.
    return game && game->IsInert();
}

void ShowIfSet(const eng::Ref<eng::Object>& o, bool show) {
    if (o) o->SetActive(show);
}
