// The figure of a walking mini-game: each physics step it goes where the
// on-screen stick points, in the ground plane (stick x to world x, stick y
// to world z), as far as the stick is pushed; it faces the way it walks.
#pragma once
#include "engine/Engine.h"
#include "engine/physics/Body3D.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/framework/UIController.h"

class StickWalker : public eng::Component {
    ENG_COMPONENT(StickWalker)
public:
    EUIInputControl currentUIInput = EUIInputControl::None;  // declared, never read
    float moveSpeed = 5;
    eng::Ref<eng::Body3D> rd;
    eng::Ref<UIController> controller;
    bool GamePause = false;
    eng::Vec3 originPos;  // the start of the walkers that always set out from one place

    void Fields(eng::FieldVisitor& v) override {
        v("currentUIInput", currentUIInput);
        v("moveSpeed", moveSpeed);
        v("controller", controller);
        v("GamePause", GamePause);
    }
    void OnCreate() override { TakeBody(); }
    void OnPhysicsStep() override;
    // Pausing also stops the body; unpausing only lets it walk again.
    void SetGamePause(bool pause);
    // Puts the figure at `p`'s x and z, keeping its own height.
    void PlaceOnGround(eng::Vec3 p);
    void SaveOrigin() { originPos = transform().Position(); }
    void ResetPlayer();

protected:
    void TakeBody();

private:
    eng::SpriteRenderer* Look();
};
