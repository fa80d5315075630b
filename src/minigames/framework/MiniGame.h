// The base of every mini-game: its key, HUD flags, clear flags and dialogue
// keys; the HUD settings on entry, the start, clear and fail dialogues and
// the single record of its clear on the stage.
//
// Rules for the pieces of every board:
//  - Contacts: a component that keeps what it touches (lists, counters, a
//    current target) forgets it all in OnDisable. A hidden collider's own
//    components hear no exit, and showing it again sends an enter for every
//    overlap at the next physics step, so what it keeps is whole again from then.
//  - Fingers: the mini-game camera follows one finger at a time and releases
//    a held piece exactly once (touch end, cancel, end over the interface,
//    input off, camera hidden); a piece hidden while held is let go by its
//    own OnDisable and never released again.
//  - Drops: a dragged piece is kept inside the camera's view with its whole
//    picture, so a piece left where it was dropped can always be picked up.
#pragma once
#include <string>

#include "engine/Engine.h"
#include "minigames/framework/MiniGameCamera.h"
#include "minigames/framework/UIControlUI.h"

ENG_ENUM(EMiniGameDialogueType, Start = 0, Clear = 1, Fail = 2)

class MiniGame : public eng::Component {
    ENG_COMPONENT(MiniGame)
public:
    std::string key;
    bool IsWaitStart = false;
    bool OnExitButton = false;
    bool OnGameUI = true;
    bool OnCheckButton = false;
    bool MiniGameOnly = false;
    bool ForceResetEnable = false;
    bool GameClear = false;
    eng::Ref<MiniGameCamera> minigameCamera;
    bool GameSaved = false;
    std::string startDialogueKey, startAssetName;
    std::string clearDialogueKey, clearAssetName;
    std::string failDialogueKey, failAssetName;
    bool IsFirstEnable = false;
    eng::Ref<UIControlUI> uiControlUI;

    void Fields(eng::FieldVisitor& v) override {
        v("key", key);
        v("IsWaitStart", IsWaitStart);
        v("OnExitButton", OnExitButton);
        v("OnGameUI", OnGameUI);
        v("OnCheckButton", OnCheckButton);
        v("MiniGameOnly", MiniGameOnly);
        v("ForceResetEnable", ForceResetEnable);
        v("GameClear", GameClear);
        v("minigameCamera", minigameCamera);
        v("GameSaved", GameSaved);
        v("startDialogueKey", startDialogueKey);
        v("startAssetName", startAssetName);
        v("clearDialogueKey", clearDialogueKey);
        v("clearAssetName", clearAssetName);
        v("failDialogueKey", failDialogueKey);
        v("failAssetName", failAssetName);
        v("IsFirstEnable", IsFirstEnable);
        v("uiControlUI", uiControlUI);
    }

    // Applies the HUD settings; the stage calls it just before showing the mini-game.
    void ManualSetting();
    // The activation hook: subclasses override it and call this one.
    void OnEnable() override;
    virtual void ResetMiniGame() {}
    // The clear presentation; subclasses test their rule, call RecordClear and, when it records, this.
    virtual void CheckGameClear();
    void GameFailRoutine();
    eng::Routine PlayDialogue(EMiniGameDialogueType type);
    eng::Routine PlayDialogue(std::string dialogueKey, std::string name);

    // Sets GameClear and records the clear on the stage once per scene load;
    // true when this call recorded it (the caller then presents the clear).
    bool RecordClear();
    // The end of every board's rule test: not met clears GameClear; met records
    // the clear once and presents it. Nothing on an inert board.
    void FinishCheck(bool met);
    // Dialogues play while the stage is live or fully rebuilt; never without the core.
    static bool DialogueGate();
    // A board whose authored counts failed its load check: entered with its exit
    // shown, its pieces never take input and it never clears.
    bool IsInert() const { return inert_; }

protected:
    // Boards that swallow their first deactivation (their own Init's) read it.
    bool IsFirstReset = true;
    // The deactivation reset: with `swallowFirst`, the first one only clears IsFirstReset.
    void ResetOnDisable(bool swallowFirst);
    // The end of a board's Init: flags cleared, the object hidden until the stage shows it.
    void FinishInit();

    eng::Routine PlayStartDialogue() { return PlayInner(startDialogueKey, startAssetName, EMiniGameDialogueType::Start); }
    eng::Routine PlayClearDialogue() { return PlayInner(clearDialogueKey, clearAssetName, EMiniGameDialogueType::Clear); }
    eng::Routine PlayFailDialogue() { return PlayInner(failDialogueKey, failAssetName, EMiniGameDialogueType::Fail); }
    eng::Routine PlayKeyDialogue(std::string dialogueKey, std::string name) {
        return PlayInner(std::move(dialogueKey), std::move(name), EMiniGameDialogueType::Start);
    }

private:
    friend class BoardCheck;
    bool inert_ = false;
    eng::Routine PlayInner(std::string dialogueKey, std::string name, EMiniGameDialogueType type);
    void SetControls(bool on);
    void SetCameraInput(bool on);
    void EnterDialogueMode();
};
