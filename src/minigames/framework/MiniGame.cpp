/*
 * Runs the shared life of a mini-game, from the hidden start through entry, dialogues and
 * clearing. FinishInit hides the object, ManualSetting prepares the HUD and camera while it is
 * still inactive, and OnEnable then plays the start dialogue or hands over the controls. A board
 * reports its rule test through FinishCheck, which records the clear and goes on to a dialogue or
 * straight to the HUD. Dialogues are routines that take input away first and give it back
 * afterwards. The inert flag blocks clearing and input along the whole path.
 */
#include "minigames/framework/MiniGame.h"

#include "core/InputManager.h"
#include "core/QMCore.h"
#include "core/StateManager.h"
#include "minigames/framework/MiniGameCamera.h"
#include "minigames/framework/UIControlUI.h"
#include "room/DialogueSeam.h"
#include "room/Stage.h"
#include "ui/GameUI.h"

ENG_REGISTER_COMPONENT(MiniGame, eng::Component)
    .Method("ResetMiniGame", &MiniGame::ResetMiniGame)
    .Method("CheckGameClear", &MiniGame::CheckGameClear)
    .Method("GameFailRoutine", &MiniGame::GameFailRoutine);

namespace {
GameInput* Input() {
    InputManager* m = QMCore::INPUT();
    return m ? m->input() : nullptr;
}
}  // namespace

bool MiniGame::DialogueGate() {
    StateManager* s = QMCore::STATE();
    // With a core present, this is false only while a saved stage is still loading: LoadSavedData
    // set and StageLoadComplete not yet.
    return s && (s->StageLoadComplete || !s->LoadSavedData);
}

void MiniGame::ManualSetting() {
    if (GameUI* ui = GameUI::instance.get()) {
        ui->SetGameUI(OnGameUI ? EGameFlow::Stage : EGameFlow::MiniGame);
        ui->SetExitBtn(OnExitButton || inert_);
        ui->SetMiniGameCheckButton(OnCheckButton);
        // Applied after the OnGameUI choice, so MiniGameOnly wins whichever flow was set above.
        if (MiniGameOnly) ui->SetGameUI(EGameFlow::MiniGameOnly);
        if (ForceResetEnable) ui->SetMiniResetBtn(true);
    }
    // The object is still inactive here, so the look-up must see inactive children.
    if (!minigameCamera) minigameCamera = eng::Ref<MiniGameCamera>(object().GetComponentInChildren<MiniGameCamera>(true));
    SetCameraInput(true);
    if (uiControlUI) uiControlUI->SetControlUIBtn(false);
}

void MiniGame::OnEnable() {
    // The first activation only sets the flag, so no start dialogue plays then; it can play from
    // the second one on.
    if (!IsFirstEnable) {
        IsFirstEnable = true;
        return;
    }
    if (inert_) return;
    if (!startDialogueKey.empty() && DialogueGate()) StartRoutine(PlayDialogue(EMiniGameDialogueType::Start));
    else SetControls(true);
}

bool MiniGame::RecordClear() {
    if (inert_) return false;
    // Scripts and tests read this line, with or without the core.
    if (!GameClear) eng::log::Info("mini-game clear {}", key);
    GameClear = true;
    StateManager* s = QMCore::STATE();
    // GameSaved makes this return true at most once until FinishInit clears it. Without a core
    // GameClear is still set, but false is returned and FinishCheck presents nothing.
    if (!s || GameSaved) return false;
    if (Stage* stage = s->GetCurrentStage<Stage>()) stage->SetMiniGameClear(key, true);
    GameSaved = true;
    return true;
}

void MiniGame::FinishCheck(bool met) {
    if (inert_) return;
    if (!met) {
        GameClear = false;
        return;
    }
    // The qualified call skips the virtual override, where a subclass tests its own rule and would
    // come back here.
    if (RecordClear()) MiniGame::CheckGameClear();
}

void MiniGame::CheckGameClear() {
    if (inert_) return;
    if (!clearDialogueKey.empty()) {
        if (DialogueGate()) StartRoutine(PlayDialogue(EMiniGameDialogueType::Clear));
        else SetControls(true);
        return;
    }
    if (GameUI* ui = GameUI::instance.get()) ui->SetMiniGameClear();
    SetCameraInput(true);
}

void MiniGame::GameFailRoutine() {
    if (failDialogueKey.empty()) {
        if (GameUI* ui = GameUI::instance.get()) ui->ResetMiniGame();
        else ResetMiniGame();
    } else if (DialogueGate()) {
        StartRoutine(PlayDialogue(EMiniGameDialogueType::Fail));
    } else {
        SetControls(true);
    }
}

void MiniGame::EnterDialogueMode() {
    SetControls(false);
    if (GameUI* ui = GameUI::instance.get()) ui->SetMiniDialogueMode(false);
    // Switching the camera off also releases a held piece, so nothing stays in the finger during
    // the dialogue.
    SetCameraInput(false);
    // The dialogue player reads the room's touch.
    if (GameInput* in = Input()) in->SetTouch(true);
}

eng::Routine MiniGame::PlayDialogue(EMiniGameDialogueType type) {
    if (!QMCore::STATE()) co_return;
    EnterDialogueMode();
    switch (type) {
        case EMiniGameDialogueType::Start: co_await StartRoutine(PlayStartDialogue()); break;
        case EMiniGameDialogueType::Clear: co_await StartRoutine(PlayClearDialogue()); break;
        case EMiniGameDialogueType::Fail: co_await StartRoutine(PlayFailDialogue()); break;
    }
    if (GameUI* ui = GameUI::instance.get()) ui->SetMiniDialogueMode(true);
    SetControls(true);
}

eng::Routine MiniGame::PlayDialogue(std::string dialogueKey, std::string name) {
    StateManager* s = QMCore::STATE();
    Stage* stage = s ? s->GetCurrentStage<Stage>() : nullptr;
    // A stage whose key contains "TimeLine" may play a keyed dialogue before loading is complete;
    // other stages must wait for StageLoadComplete, whatever LoadSavedData says.
    const bool timeLine = stage && stage->key.find("TimeLine") != std::string::npos;
    if (!s || !(timeLine || s->StageLoadComplete)) co_return;
    EnterDialogueMode();
    co_await StartRoutine(PlayKeyDialogue(std::move(dialogueKey), std::move(name)));
    if (GameUI* ui = GameUI::instance.get()) ui->SetMiniDialogueMode(true);
    SetControls(true);
}

// The strings are taken by value so that they live in the routine itself and stay valid across its
// waits.
eng::Routine MiniGame::PlayInner(std::string dialogueKey, std::string name, EMiniGameDialogueType type) {
    if (GameInput* in = Input()) {
        in->SetInputMode(EInputMode::Event);
        in->SetInputLockMode(true);
    }
    if (auto& start = DialogueSeam::StartDialogue()) {
        co_await start(dialogueKey, name);
        // Scripts read this line, as they read a room dialogue's.
        eng::log::Info("dialogue {} ended", dialogueKey);
    } else {
        // With no dialogue player set, the routine still waits one frame before it hands input
        // back.
        co_await eng::NextFrame();
    }
    if (GameInput* in = Input()) {
        in->SetInputLockMode(false);
        in->SetInputMode(EInputMode::Game);
        in->SetTouch(false);
    }
    if (type == EMiniGameDialogueType::Clear) {
        // The pieces stay frozen after a clear dialogue.
        if (GameUI* ui = GameUI::instance.get()) ui->SetMiniGameClear();
        // Leaving here skips the SetCameraInput(true) below; the calling PlayDialogue still
        // restores the dialogue mode and the control buttons.
        co_return;
    }
    SetCameraInput(true);
    if (type == EMiniGameDialogueType::Fail) {
        if (GameUI* ui = GameUI::instance.get()) ui->ResetMiniGame();
        else ResetMiniGame();
    }
}

void MiniGame::SetControls(bool on) {
    if (uiControlUI) uiControlUI->SetControlUIBtn(on && !inert_);
}

void MiniGame::SetCameraInput(bool on) {
    if (minigameCamera) minigameCamera->SetMiniGameInput(on && !inert_);
}

void MiniGame::ResetOnDisable(bool swallowFirst) {
    // A piece held while leaving is let go first, so its release cannot undo the reset.
    if (minigameCamera) minigameCamera->LetGo();
    if (swallowFirst && IsFirstReset) {
        IsFirstReset = false;
        return;
    }
    ResetMiniGame();
}

void MiniGame::FinishInit() {
    // Both flags are authored fields, so a value loaded as true would otherwise block or fake the
    // first clear. Hiding comes last, since it can set off the board's own OnDisable.
    GameClear = false;
    GameSaved = false;
    object().SetActive(false);
}
