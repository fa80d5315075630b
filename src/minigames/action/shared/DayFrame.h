// The frame of the walking mini-games played over days: the "Day N" label,
// the start button (inert until the game's own first deactivation), and the
// end of a day: its dialogue, if any, then the next day or the clear.
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "minigames/framework/BoardCheck.h"
#include "minigames/framework/MiniGame.h"
#include "minigames/framework/UIController.h"

class DayFrameGame : public MiniGame {
    ENG_COMPONENT(DayFrameGame)
public:
    eng::Ref<eng::Object> objUIStartBt;
    eng::Ref<eng::Text> uiLevelText;
    int currentLevel = 0;
    bool GamePause = false;
    std::vector<std::string> processDialogueKey;
    std::vector<std::string> processDialogueName;
    eng::Ref<UIController> uIController;

    void Fields(eng::FieldVisitor& v) override {
        MiniGame::Fields(v);
        v("objUIStartBt", objUIStartBt);
        v("uiLevelText", uiLevelText);
        v("processDialogueKey", processDialogueKey);
        v("processDialogueName", processDialogueName);
        v("uIController", uIController);
    }

    static std::string DayLabel(int level) { return "Day " + std::to_string(level + 1); }
    // The asset of day `level`'s dialogue: "" (the stage's own) when no names are authored.
    std::string DayDialogueName(int level) const;
    // Bound to the start button.
    void StageStart();
    // The day's end; ignored while one is already running.
    void ChangeNextLevel();
    bool DayEnding() const { return dayEnd_.Running(); }
    virtual void SetGamePause(bool pause);
    // The end of the last day: the clear is recorded without a test.
    void CheckGameClear() override {
        if (RecordClear()) MiniGame::CheckGameClear();
    }

protected:
    // The per-day dialogue lists must fit the days: one key each, and no names or one each.
    void CheckDayDialogues(BoardCheck& check, size_t days) const;
    void ShowLabel(int level);
    void ShowStartButton(bool on);
    void OnDisable() override;
    // Stops a day's end still waiting for its dialogue (the game is being reset).
    void StopDayEnd();
    virtual int DayCount() const { return 0; }
    // The game's own part when a day is done, before its dialogue.
    virtual void DayFound() {}
    // Sets up day `currentLevel` after the last one was done.
    virtual void PrepareNextDay() {}
    // The walker is let go when a day starts.
    virtual void DayStarted() {}

private:
    eng::Routine ChangeNextLevelRoutine();
    eng::RoutineHandle dayEnd_;
};
