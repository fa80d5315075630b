// The blizzard escape board: cleared once the distance walked reaches the
// clear distance; an empty gauge or a lost group plays its own dialogue and fails it.
#pragma once
#include <string>

#include "minigames/action/choices/EscapeRoutineInfo.h"
#include "minigames/framework/MiniGame.h"

class Mini_BlizzardEscape : public MiniGame {
    ENG_COMPONENT(Mini_BlizzardEscape)
public:
    eng::Ref<EscapeRoutineInfo> routine;
    std::string staminaDialogueKey, heatDialogueKey, senseDialogueKey, groupEndDialogueKey;
    std::string staminaDialogueName, heatDialogueName, senseDialogueName, groupEndDialogueName;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("routine", routine);
        v("staminaDialogueKey", staminaDialogueKey);
        v("heatDialogueKey", heatDialogueKey);
        v("senseDialogueKey", senseDialogueKey);
        v("groupEndDialogueKey", groupEndDialogueKey);
        v("staminaDialogueName", staminaDialogueName);
        v("heatDialogueName", heatDialogueName);
        v("senseDialogueName", senseDialogueName);
        v("groupEndDialogueName", groupEndDialogueName);
    }
    void OnFirstFrame() override { Init(); }
    void OnDisable() override { ResetOnDisable(true); }
    void OnFrame() override { CheckGameClear(); }
    void Init();
    void ResetMiniGame() override;
    void CheckGameClear() override;
};
