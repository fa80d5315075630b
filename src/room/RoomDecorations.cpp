/*
 * Small self-contained components driven by their own engine callbacks; they share no state. The
 * fog follows its object's activation, the particle piece polls on physics steps, and the strip
 * moves a little each frame.
 */
#include "room/RoomDecorations.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

ENG_REGISTER_COMPONENT(FogControl, eng::Component);
ENG_REGISTER_COMPONENT(ParitcleAutoDestroy, eng::Component);
ENG_REGISTER_COMPONENT(CarriageMoveBackground, eng::Component);

// The renderer's fog is a SceneFog in the scene; this piece drives one on its own object.
void FogControl::OnEnable() {
    auto* fog = GetComponent<eng::SceneFog>();
    if (!fog) fog = object().AddComponent<eng::SceneFog>();
    fog->fog = true;
    fog->color = setColor;
    fog->start = startDis;
    fog->end = endDis;
}

// The fog is switched off but not removed, so the next OnEnable finds and reuses it.
void FogControl::OnDisable() {
    if (auto* fog = GetComponent<eng::SceneFog>()) fog->fog = false;
}

void ParitcleAutoDestroy::OnCreate() { particle_ = eng::Ref<eng::Component>(GetComponent<eng::ParticleSystem>()); }

void ParitcleAutoDestroy::OnPhysicsStep() {
    auto* p = static_cast<eng::ParticleSystem*>(particle_.get());
    if (p && !p->IsAlive()) object().SetActive(false);
}

void CarriageMoveBackground::OnFirstFrame() {
    setPosition = transform().localPosition;
    curPos = setPosition.x;
}

void CarriageMoveBackground::OnFrame() {
    curPos -= world().time().deltaTime * moveSpeed;
    // A positive speed lowers x. With start 10, end -10 and speed 2 the strip runs left and jumps
    // to 10 once it reaches -10; a negative speed runs the other way. The first pass begins at the
    // authored x.
    if ((moveSpeed >= 0 && curPos <= endPos) || (moveSpeed < 0 && curPos >= endPos)) curPos = startPos;
    transform().localPosition = {curPos, setPosition.y, setPosition.z};
}
