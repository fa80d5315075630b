/*
 * Fires the animator's "Click" trigger for a press; with no animator it only logs a warning.
 */
#include "minigames/framework/ResetMiniGame.h"

ENG_REGISTER_COMPONENT(ResetMiniGame, eng::Component).Method("ResetGame", &ResetMiniGame::ResetGame);

void ResetMiniGame::ResetGame() {
    if (eng::Animator* a = anim.get()) a->SetTrigger("Click");
    else eng::log::Warn("ResetMiniGame on \"{}\": no animator to play the press", object().name);
}
