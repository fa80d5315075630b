// A mini-game's scene run alone has no core and no HUD: this stand enters
// the scene's mini-game as the stage would and gives it check and reset buttons.
#pragma once
#include "engine/Engine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "minigames/framework/MiniGame.h"

class MiniGameTestStand : public eng::Component {
    ENG_COMPONENT(MiniGameTestStand)
public:
    eng::Ref<MiniGame> game;  // empty: the scene's first mini-game, hidden ones included
    eng::Ref<eng::Button> checkButton;
    eng::Ref<eng::Button> resetButton;
    eng::Ref<eng::Text> statusText;  // "Solved" while the mini-game's rule holds

    void Fields(eng::FieldVisitor& v) override {
        v("game", game);
        v("checkButton", checkButton);
        v("resetButton", resetButton);
        v("statusText", statusText);
    }
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    eng::Routine Enter();
};
