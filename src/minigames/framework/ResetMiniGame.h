// The press animation of a mini-game's reset button; the reset itself is the
// HUD's call into the mini-game.
#pragma once
#include "engine/Engine.h"
#include "engine/anim/Animator.h"

class ResetMiniGame : public eng::Component {
    ENG_COMPONENT(ResetMiniGame)
public:
    eng::Ref<eng::Animator> anim;
    void OnCreate() override { anim = eng::Ref<eng::Animator>(GetComponent<eng::Animator>()); }
    // Bound to the button's press in the scene.
    void ResetGame();
};
