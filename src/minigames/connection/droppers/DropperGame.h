// What both dropper games share: every activation and deactivation puts the
// board back (the recorded clear kept); the HUD reset waits for the dropper
// and lets the next solve record again.
#pragma once
#include "minigames/framework/MiniGame.h"

class DropperGame : public MiniGame {
public:
    void OnEnable() override {
        ForceResetMiniGame();
        MiniGame::OnEnable();
    }
    void OnDisable() override {
        if (minigameCamera) minigameCamera->LetGo();
        ForceResetMiniGame();
    }
    void ResetMiniGame() override {
        if (DropperActs()) return;
        ForceResetMiniGame();
        GameSaved = false;
    }
    virtual void ForceResetMiniGame() = 0;

protected:
    virtual bool DropperActs() const = 0;
};
