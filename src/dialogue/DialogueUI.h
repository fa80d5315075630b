// The dialogue player: walks the step list of one dialogue key on the
// dialogue layer (speech box, narration, page texts, portraits, pictures,
// screen effects, sounds, shakes, sub images, choices) and hands a chosen
// room interaction back to the room at the end. One per run, on the HUD.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dialogue/DialogueData.h"
#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The room's side of the hand-off, connected by the room. The player asks
// for the interaction keys of a trigger object and plays the matching ones
// one at a time, so that it can compare each with the key current at that
// moment and notice a stage clear between them.
struct DialogueHandOff {
    // Interaction keys of the trigger object named `triggerKey`, in list
    // order; nothing when no such object exists.
    std::function<std::optional<std::vector<std::string>>(const std::string& triggerKey)> interactionKeys;
    // Entry `index` of that object's list, played by the trigger manager
    // (conditions, use mark, reactions; the record of the key goes with them).
    std::function<eng::Routine(const std::string& triggerKey, size_t index)> play;
};

// What one running sequence keeps; the player's fields are shared by all.
struct DialogueRun {
    std::string key, name;
    std::vector<DialogueDataSet> stageData;
    AtlasTable tempImage;
    AtlasTable tempCostume;
    NameTable nameList;
    std::map<std::string, int> sequenceList;  // character value name -> slot
    size_t i = 0;
    eng::tween::Tween teewner;
    std::string objTemp;  // trigger object of the hand-off
};

class DialogueUI : public eng::Component {
    ENG_COMPONENT(DialogueUI)
public:
    static eng::Ref<DialogueUI> instance;
    static DialogueHandOff handOff;

    // Scene references.
    eng::Ref<eng::Text> uiDialogue, uiName;
    eng::Ref<eng::Object> objDialogue, uiDialogueWindow, uiDialogueName;
    eng::Ref<eng::Object> objNarration;
    eng::Ref<eng::Image> fadeNarration;
    eng::Ref<eng::Text> uiNarration;
    eng::Ref<eng::Object> objPageText;
    eng::Ref<eng::Text> uiPageText;
    eng::Ref<eng::Object> skipBtn;
    eng::Ref<eng::Object> continueMark;  // shown while a line or a narration waits for a tap
    std::vector<eng::Ref<eng::Image>> objProfile, objCosProfile;  // one per slot
    eng::Ref<eng::Object> uiDialogueCharacter;
    eng::Ref<eng::Image> objBGCutScene, uiBackground, uiCutSceneFrame, uiCutScene1, uiCutScene2, maskCutScene1,
        maskCutScene2, uiScreenEffect;
    eng::Ref<eng::Object> uiBgSubFrame;
    eng::Ref<eng::Object> ChoiceBtn1, ChoiceBtn2, ChoiceBtn3;
    eng::Vec2 baseRatio{1280, 720};
    std::vector<int> orderSet;

    // Run-time state.
    bool skipCheck = false;
    bool clickCheck = false;
    bool clickCheck2 = false;
    EGameLanuage currentLanuage = EGameLanuage::Korean;
    bool positionSet = false;
    eng::Ref<eng::CanvasScaler> canvasScaler;
    eng::Ref<eng::Object> cam;
    bool cutSceneCheck = false;
    eng::Ref<eng::TweenAnimation> uiBack, uiCutFrame, uiCharacter;
    eng::Ref<eng::Object> subBack1, subBack2;
    std::vector<std::string> C_Appear = std::vector<std::string>(kSlotCount);
    std::vector<bool> C_Exit = std::vector<bool>(kSlotCount, true);
    bool choiceCheck = false;
    int choiceNum = 0;
    std::string TriggerKey, InteractionKey, DialogueKey;

    void Fields(eng::FieldVisitor& v) override;
    void OnCreate() override;
    void Init();

    // Runs a sequence (and everything chained from it) owned by the player;
    // the caller awaits this routine. Stopping the caller ends only its wait.
    eng::Routine StartDialogue(std::string key, std::string name);
    eng::Routine DialogueLoop(std::string key, std::string name);
    // Hides every dialogue layer and portrait; ends no sequence. A sequence
    // waiting on a hand-off when this runs ends without chaining.
    void DialogueAllStop();
    void SkipCheck();
    void Choice1Check() { Answer(1); }
    void Choice2Check() { Answer(2); }
    void Choice3Check() { Answer(3); }
    void ResetUI();

    // Fades and timers, each run as a routine of the player.
    eng::Routine NarrationFade(float t, int number);
    eng::Routine BackgroundFade(float t, int number);
    eng::Routine CutSceneFade(float t, int number);
    eng::Routine ScreenEffectIn(float t, int number);
    eng::Routine ScreenEffectOut(float t, int number);
    eng::Routine EffectTimer(eng::Ref<eng::Object> target, float t);

    // Portrait passes (appearance, exit, speaker highlight).
    void AppearPass(DialogueRun& run, const Dialogue& line, bool whiteOverlay);
    void ExitPass(const Dialogue& line);
    void HighlightPass(DialogueRun& run, ECharacterName speaker, const std::string& emotion);

    // Sub images made and not yet destroyed.
    size_t SubImageCount();

private:
    DialogueRun BeginRun(const std::string& key, const std::string& name);
    eng::Routine PlayStep(DialogueRun& run);
    void SkipStep(DialogueRun& run);
    eng::Routine SpeechLine(DialogueRun& run, const Dialogue& line);
    eng::Routine NarrationLine(DialogueRun& run, const Dialogue& line);
    eng::Routine PageText(DialogueRun& run, const EffectDialogue& step);
    eng::Routine TwoTapAdvance(DialogueRun& run, eng::Ref<eng::Object> layer);
    eng::Routine ClickCheck(int which, unsigned line);
    eng::Routine WaitForTap();
    void ClearInput();
    void StartTapWait(int which);
    void CancelTapWaits();
    void FinishSequence();
    // The narration's backdrop and text in their authored colours, made opaque.
    void ShowNarration();

    // Effect steps (normal and skip forms).
    eng::Routine EffectStep(DialogueRun& run, const EffectDialogue& step, EActionType action);
    eng::Routine DisplayImage(const EffectDialogue& step);
    eng::Routine ScreenEffect(const EffectDialogue& step);
    void SoundPlay(const EffectDialogue& step, bool skipping);
    void Shake(const EffectDialogue& step);
    void SubImage(const EffectDialogue& step);
    void SkipEffect(const EffectDialogue& step, EActionType action);
    eng::Object* MakeSubImage(const std::string& path, eng::Vec3 position);
    void DestroySubImages();

    // Choices, the hand-off and chaining.
    eng::Routine ChoiceStep(DialogueRun& run, const EffectDialogue& step);
    eng::Routine EndOfSequence(DialogueRun& run);
    void Answer(int n);

    std::vector<eng::RoutineHandle> tapWaits_;
    unsigned lineSerial_ = 0;      // the line or page whose taps count
    unsigned allStopSerial_ = 0;   // counts DialogueAllStop calls
    std::vector<eng::Ref<eng::Object>> subImages_;
    eng::Color narrationBackdrop_{0, 0, 0, 1}, narrationText_{1, 1, 1, 1};
};
