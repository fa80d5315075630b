/*
 * Gives a steered piece its body and drag parts, moves it through SteerStep, and reports the first
 * step that took effect. TakeSteer must run before SteerFirst.
 */
#include "minigames/action/montages/shared/SteeredPiece.h"

#include "minigames/action/shared/CutMechanics.h"

ENG_REGISTER_COMPONENT(SteeredPiece, eng::Component);

void SteeredPiece::TakeSteer() {
    rd = eng::Ref<eng::Body3D>(GetComponent<eng::Body3D>());
    drag = eng::Ref<DragObject>(GetComponent<DragObject>());
    firstStart = false;
}

bool SteeredPiece::SteerFirst(float speed, bool sideways) {
    const MiniGameCamera* camera = cambase ? cambase->minigameCamera.get() : nullptr;
    // SteerStep stands first in the test so that the piece is still moved after firstStart is set.
    if (!cuts::SteerStep(drag.get(), rd.get(), camera, inputPos, speed, sideways) || firstStart) return false;
    firstStart = true;
    return true;
}
