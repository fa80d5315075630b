// The base of every mini-game: its key, HUD flags, clear flags and dialogue
// keys, and the operations the stage and the HUD call. The room only needs
// these fields; the mini-game framework fills in the behaviour.
#pragma once
#include <string>

#include "engine/Engine.h"

class MiniGame : public eng::Component {
    ENG_COMPONENT(MiniGame)
public:
    std::string key;
    bool OnExitButton = false;
    bool OnGameUI = true;
    bool OnCheckButton = false;
    bool MiniGameOnly = false;
    bool ForceResetEnable = false;
    bool GameClear = false;
    bool GameSaved = false;
    std::string startDialogueKey, startAssetName;
    std::string clearDialogueKey, clearAssetName;
    std::string failDialogueKey, failAssetName;
    bool IsFirstEnable = false;

    void Fields(eng::FieldVisitor& v) override {
        v("key", key);
        v("OnExitButton", OnExitButton);
        v("OnGameUI", OnGameUI);
        v("OnCheckButton", OnCheckButton);
        v("MiniGameOnly", MiniGameOnly);
        v("ForceResetEnable", ForceResetEnable);
        v("GameClear", GameClear);
        v("GameSaved", GameSaved);
        v("startDialogueKey", startDialogueKey);
        v("startAssetName", startAssetName);
        v("clearDialogueKey", clearDialogueKey);
        v("clearAssetName", clearAssetName);
        v("failDialogueKey", failDialogueKey);
        v("failAssetName", failAssetName);
    }

    // Applies the HUD settings; the stage calls it just before showing the mini-game.
    virtual void ManualSetting();
    virtual void ResetMiniGame() {}
    virtual void CheckGameClear() {}
};
