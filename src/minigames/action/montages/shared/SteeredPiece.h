// A cut piece steered by the finger (the hand, the mother, the cloth, the
// figure at the door): held, it glides along the finger's last move at its
// speed; the first drag switches on what it is steered into.
#pragma once
#include "engine/Engine.h"
#include "engine/physics/Body3D.h"
#include "minigames/action/montages/shared/Montage.h"
#include "minigames/framework/DragObject.h"

class SteeredPiece : public eng::Component {
    ENG_COMPONENT(SteeredPiece)
public:
    eng::Ref<Montage> cambase;
    eng::Vec3 inputPos;
    bool firstStart = false;
    eng::Ref<DragObject> drag;
    eng::Ref<eng::Body3D> rd;

    void Fields(eng::FieldVisitor& v) override { v("cambase", cambase); }

protected:
    // Takes the piece's own body and drag; the first drag is still to come.
    void TakeSteer();
    // One physics step of the steered drag; true on the step of the first drag.
    bool SteerFirst(float speed, bool sideways = false);
};
