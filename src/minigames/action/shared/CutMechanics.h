// What the cut pieces of the montages share: the steered drag (a held piece
// glides along the finger's last movement), the drop check (a dragged piece
// left near its place), sprite fades and the end black-out.
#pragma once
#include <functional>

#include "engine/Engine.h"
#include "engine/physics/Body3D.h"
#include "engine/physics/Collider3D.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/framework/DragObject.h"
#include "minigames/framework/MiniGameCamera.h"

namespace cuts {

// One physics step of a steered piece. While `drag` holds it, the body is
// made non-kinematic and moved by the normalised finger delta of `camera`
// (kept in `inputPos`, its y dropped when `sideways`) at `speed` units a
// second; otherwise it is made kinematic and stays. True while held.
bool SteerStep(DragObject* drag, eng::Body3D* body, const MiniGameCamera* camera, eng::Vec3& inputPos, float speed,
               bool sideways = false);

// A piece put down (not held) within 1 unit of its place sets `flag` once;
// true on that call.
bool DropCheck(bool& flag, const DragObject* drag, const eng::Transform& piece, const eng::Object* place);

// The sprite's alpha from 0 up to 1 (`fadeIn`) or from 1 down to 0, one step
// a frame, over 1 s / `rate`; r, g and b are kept.
eng::Routine SpriteFade(eng::Ref<eng::SpriteRenderer> sprite, bool fadeIn, float rate = 1);

// The end black-out of a last cut: shows `cover`, waits 0.5 s, raises its
// alpha over 2 s, waits `pause` seconds, then calls `done`.
eng::Routine BlockOut(eng::Ref<eng::Object> cover, float pause, std::function<void()> done);

// Switches the collider of kind C on `obj` on or off.
template <class C = eng::Collider3D> void SetCollider(eng::Object* obj, bool on) {
    if (C* c = obj ? obj->GetComponent<C>() : nullptr) c->SetEnabled(on);
}

}  // namespace cuts
