/*
 * Takes a day from the start button to its end and on to the next. StageStart unpauses the game;
 * ChangeNextLevel starts one coroutine that pauses it, waits for the day's dialogue, raises
 * currentLevel and then either prepares the next day or clears. dayEnd_ marks that coroutine, and
 * while it runs both entry points refuse. A currentLevel equal to DayCount() means that the days
 * are used up.
 */
#include "minigames/action/shared/DayFrame.h"

ENG_REGISTER_COMPONENT(DayFrameGame, MiniGame).Method("StageStart", &DayFrameGame::StageStart);

std::string DayFrameGame::DayDialogueName(int level) const {
    if (processDialogueName.empty() || level < 0 || size_t(level) >= processDialogueName.size()) return "";
    return processDialogueName[size_t(level)];
}

void DayFrameGame::CheckDayDialogues(BoardCheck& check, size_t days) const {
    check.Exactly("processDialogueKey entries", processDialogueKey.size(), days);
    if (!processDialogueName.empty()) check.Exactly("processDialogueName entries", processDialogueName.size(), days);
}

void DayFrameGame::ShowLabel(int level) {
    if (uiLevelText) uiLevelText->SetText(DayLabel(level));
}

void DayFrameGame::ShowStartButton(bool on) {
    if (eng::Object* b = objUIStartBt.get()) b->SetActive(on && !IsInert());
}

void DayFrameGame::SetGamePause(bool pause) {
    if (uIController) uIController->SetGamePause(pause);
    GamePause = pause;
}

void DayFrameGame::StageStart() {
    // Until the game's own first deactivation has run, the button does nothing.
    // After the last day there is no day left to walk.
    if (IsFirstReset || IsInert() || DayEnding() || currentLevel >= DayCount()) return;
    DayStarted();
    ShowStartButton(false);
    SetGamePause(false);
}

void DayFrameGame::OnDisable() {
    IsFirstReset = false;
    // The waiting coroutine is stopped before the reset; left running, it would still raise
    // currentLevel afterwards.
    StopDayEnd();
    ResetOnDisable(false);
}

void DayFrameGame::StopDayEnd() {
    if (dayEnd_.Running()) StopRoutine(dayEnd_);
    dayEnd_ = {};
}

void DayFrameGame::ChangeNextLevel() {
    if (IsInert() || DayEnding() || currentLevel >= DayCount()) return;
    if (!object().ActiveInHierarchy()) return;
    dayEnd_ = StartRoutine(ChangeNextLevelRoutine());
}

eng::Routine DayFrameGame::ChangeNextLevelRoutine() {
    SetGamePause(true);
    DayFound();
    // Key and name are both looked up by the day just done, before the count moves on. A day with
    // no key, or an empty one, goes straight on.
    const int done = currentLevel;
    if (size_t(done) < processDialogueKey.size() && !processDialogueKey[size_t(done)].empty())
        co_await StartRoutine(PlayDialogue(processDialogueKey[size_t(done)], DayDialogueName(done)));
    // With 3 days, ending day index 2 makes this 3, so the clear follows and the start button
    // stays away.
    ++currentLevel;
    if (currentLevel >= DayCount()) {
        SetGamePause(true);
        CheckGameClear();
        co_return;
    }
    PrepareNextDay();
    ShowStartButton(true);
}
