/*
 * Plays one authored dialogue sequence from its key to its end. StartDialogue runs DialogueLoop,
 * where BeginRun gathers steps, atlases and names into a DialogueRun; each step then goes through
 * PlayStep or, in skip mode, SkipStep, and FinishSequence hides the layers before EndOfSequence
 * runs. Tap waits and the skip button steer a waiting line through the shared flags clickCheck,
 * clickCheck2 and skipCheck, while lineSerial_ ties a tap wait to the line that started it.
 * OnCreate has to come first, because Init sizes the slot arrays and saves the narration colours.
 */
#include "dialogue/DialogueUI.h"
#include "dialogue/DialogueWiring.h"

#include "core/InputManager.h"
#include "core/QMCore.h"
#include "core/ResourceManager.h"
#include "core/StateManager.h"
#include "dialogue/DialogueLayerUtil.h"

using namespace dialogue_layer;

// These methods can be reached by the strings given here, so renaming one in C++ does not change
// its registered name.
ENG_REGISTER_COMPONENT(DialogueUI, eng::Component)
    .Method("SkipCheck", &DialogueUI::SkipCheck)
    .Method("Choice1Check", &DialogueUI::Choice1Check)
    .Method("Choice2Check", &DialogueUI::Choice2Check)
    .Method("Choice3Check", &DialogueUI::Choice3Check)
    .Method("DialogueAllStop", &DialogueUI::DialogueAllStop)
    .Method("ResetUI", &DialogueUI::ResetUI);

eng::Ref<DialogueUI> DialogueUI::instance;
DialogueHandOff DialogueUI::handOff;

namespace {

// Reveal speed of speech lines: 50 characters take one second.
constexpr float kSecondsPerCharacter = 0.02f;
// Counts steps of every kind, not just lines: a sequence of five steps shows no skip button, one
// of six does.
constexpr size_t kStepsForSkipButton = 6;

// Looked up afresh on each call, and null when the manager is missing, so callers test the result.
GameInput* Input() {
    InputManager* m = QMCore::INPUT();
    return m ? m->input() : nullptr;
}

}  // namespace

// Lists the references and settings that come from outside. The tweens, the canvas scaler and the
// saved narration colours are left out because Init works them out.
void DialogueUI::Fields(eng::FieldVisitor& v) {
    v("uiDialogue", uiDialogue);
    v("uiName", uiName);
    v("objDialogue", objDialogue);
    v("uiDialogueWindow", uiDialogueWindow);
    v("uiDialogueName", uiDialogueName);
    v("objNarration", objNarration);
    v("fadeNarration", fadeNarration);
    v("uiNarration", uiNarration);
    v("objPageText", objPageText);
    v("uiPageText", uiPageText);
    v("skipBtn", skipBtn);
    v("objProfile", objProfile);
    v("objCosProfile", objCosProfile);
    v("uiDialogueCharacter", uiDialogueCharacter);
    v("objBGCutScene", objBGCutScene);
    v("uiBackground", uiBackground);
    v("uiCutSceneFrame", uiCutSceneFrame);
    v("uiCutScene1", uiCutScene1);
    v("uiCutScene2", uiCutScene2);
    v("maskCutScene1", maskCutScene1);
    v("maskCutScene2", maskCutScene2);
    v("uiScreenEffect", uiScreenEffect);
    v("uiBgSubFrame", uiBgSubFrame);
    v("ChoiceBtn1", ChoiceBtn1);
    v("ChoiceBtn2", ChoiceBtn2);
    v("ChoiceBtn3", ChoiceBtn3);
    v("baseRatio", baseRatio);
    v("orderSet", orderSet);
    v("continueMark", continueMark);
}

// ---- creation ------------------------------------------------------------------------

void DialogueUI::OnCreate() {
    // The first component created becomes the shared instance and does the wiring. A later one
    // skips both but is still initialised.
    if (!instance) {
        instance = eng::Ref<DialogueUI>(this);
        WireDialogueSeams(*this);
    }
    // Only a root object is marked to survive scene loads; a child depends on its parent.
    if (!transform().Parent()) eng::DontDestroyOnLoad(&object());
    Init();
}

void DialogueUI::Init() {
    // Makes indexes 0 to 4 valid however many portraits the scene listed; new entries are null and
    // Show passes over them.
    objProfile.resize(kSlotCount);
    objCosProfile.resize(kSlotCount);
    for (int i = 0; i < kSlotCount; ++i) {
        Show(objProfile[i], false);
        Show(objCosProfile[i], false);
        // Starting values of a slot. DialogueAllStop puts the same pair back.
        C_Exit[i] = true;
        C_Appear[i].clear();
        // A portrait's drawing order lives on its own sorting canvas.
        if (eng::Image* p = objProfile[i].get(); p && !p->GetComponent<eng::Canvas>())
            p->object().AddComponent<eng::Canvas>()->overrideSorting = true;
    }
    Show(uiScreenEffect, false);
    Show(uiCutSceneFrame, false);
    Show(uiCutScene1, false);
    Show(uiCutScene2, false);
    Show(objDialogue, false);
    Show(objNarration, false);
    Show(objBGCutScene, false);
    Show(skipBtn, false);
    Show(continueMark, false);
    // Saved before any fade can touch them; ShowNarration rebuilds its colours from these copies.
    if (fadeNarration) narrationBackdrop_ = fadeNarration->color;
    if (uiNarration) narrationText_ = uiNarration->color;

    canvasScaler = eng::Ref<eng::CanvasScaler>(GetComponent<eng::CanvasScaler>());
    const eng::Input& in = world().input();
    // Compares width to height. A base of 16:9 (1.78) on a 2400 by 1080 screen (2.22) sets the
    // match to 1, while a narrower screen keeps the authored value. The casts avoid whole-number
    // division, and the tests on height avoid dividing by zero.
    if (canvasScaler && baseRatio.y > 0 && in.screenHeight > 0 &&
        baseRatio.x / baseRatio.y < float(in.screenWidth) / float(in.screenHeight))
        canvasScaler->matchWidthOrHeight = 1;

    // Accepts references of different types. A missing object or component gives an empty
    // reference, which Shake later reports and skips.
    auto tweenOf = [](auto& ref) {
        return eng::Ref<eng::TweenAnimation>(ref ? ref->object().template GetComponent<eng::TweenAnimation>() : nullptr);
    };
    uiBack = tweenOf(objBGCutScene);
    uiCutFrame = tweenOf(uiCutSceneFrame);
    uiCharacter = eng::Ref<eng::TweenAnimation>(
        uiDialogueCharacter ? uiDialogueCharacter->GetComponent<eng::TweenAnimation>() : nullptr);

    for (int order : {21, 20, 19, 22, 23}) orderSet.push_back(order);
}

void DialogueUI::ResetUI() {
    // Portraits are placed by the scene only; nothing here moves them, so
    // the anchored positions saved on creation are the ones still in place.
}

// ---- entry ---------------------------------------------------------------------------

eng::Routine DialogueUI::StartDialogue(std::string key, std::string name) {
    eng::RoutineHandle run = StartRoutine(DialogueLoop(std::move(key), std::move(name)));
    co_await run;
}

DialogueRun DialogueUI::BeginRun(const std::string& key, const std::string& name) {
    DialogueRun run;
    run.key = key;
    run.name = name;

    StateManager* state = QMCore::STATE();
    // Falls back to Korean when there is no state manager. The language is read once here, so a
    // change takes effect with the next sequence.
    currentLanuage = state ? state->GetGameLanuage() : EGameLanuage::Korean;
    if (uiDialogue) uiDialogue->bestFit = currentLanuage == EGameLanuage::English;

    // Stays false until everything below has been gathered; the early return leaves it false.
    positionSet = false;
    auto* resource = QMCore::RESOURCE();
    if (!resource) {
        eng::log::Warn("dialogue \"{}\": no resource manager; nothing plays", key);
        return run;
    }
    DialogueAsset* asset = nullptr;
    const std::vector<std::string>* characters = nullptr;
    // A name selects that named set of dialogue, atlases and characters; an empty name selects the
    // main set. Both branches set characters, so it can be used below without a test.
    if (!name.empty()) {
        asset = resource->GetOtherDialogue(name);
        run.tempImage = resource->GetOtherDialogueAtlas(name);
        run.tempCostume = resource->GetOtherCostumeAtlas(name);
        characters = &resource->GetOtherCharacterList(name);
    } else {
        asset = &resource->GetDialogue();
        run.tempImage = resource->GetDialogueAtlas();
        run.tempCostume = resource->GetCostumeAtlas();
        characters = &resource->GetCharacterList();
    }
    // An unknown key (or asset) plays as an empty sequence that still runs its end.
    if (asset)
        if (auto steps = asset->GetDiaologueData(key)) run.stageData = std::move(*steps);
    run.nameList = resource->GetNameText();
    // Looked up for each sequence, since the loaded scenes may differ from last time. Shake copes
    // with a null result.
    cam = eng::Ref<eng::Object>(world().FindWithTag("MainCamera", eng::FindScope::LoadedScenes));

    // Maps each character to the index of its atlas, stopping at the shorter list: three atlases
    // and two names give entries 0 and 1. A name listed twice keeps the later index.
    for (size_t k = 0; k < run.tempImage.size() && k < characters->size(); ++k)
        run.sequenceList[(*characters)[k]] = static_cast<int>(k);
    positionSet = true;
    return run;
}

eng::Routine DialogueUI::DialogueLoop(std::string key, std::string name) {
    // Skip mode, the choice and the hand-off keys are cleared, so nothing from the previous
    // sequence is taken for a result of this one.
    skipCheck = false;
    choiceCheck = false;
    choiceNum = 0;
    TriggerKey.clear();
    InteractionKey.clear();
    DialogueKey.clear();
    // Tap waits of an earlier sequence must not touch this one.
    CancelTapWaits();

    DialogueRun run = BeginRun(key, name);
    // The position lives in the run, so PlayStep and SkipStep find the current step through it.
    for (run.i = 0; run.i < run.stageData.size(); ++run.i) {
        // Emptied before each step, so a box that opens does not show the previous line.
        if (uiDialogue) uiDialogue->SetText("");
        if (uiNarration) uiNarration->SetText("");
        // Tested again at every step, so a tap that ends skip mode returns to normal play from the
        // next one. Choices are played even while skipping because they need the player's answer.
        // SkipStep does not wait, so neighbouring skipped steps pass in one frame.
        if (skipCheck && run.stageData[run.i].actionType != EActionType::ChoiceBtn) SkipStep(run);
        else co_await PlayStep(run);
        // Lets go of the finished reveal, so a later step cannot complete the tween of an earlier
        // line.
        run.teewner = {};
    }
    FinishSequence();
    co_await EndOfSequence(run);
}

eng::Routine DialogueUI::PlayStep(DialogueRun& run) {
    // This reference is held across waits, so stageData must not be resized or replaced while a
    // step plays.
    const DialogueDataSet& step = run.stageData[run.i];
    switch (step.actionType) {
        case EActionType::Dialogue: {
            // A step without its data is passed over, here and in the cases below.
            if (!step.dialogue) break;
            const Dialogue& line = *step.dialogue;
            if (line.dialougeType == EDialogueType::Dialogue) {
                co_await SpeechLine(run, line);
            } else if (line.dialougeType == EDialogueType::Narration) {
                co_await NarrationLine(run, line);
            } else if (line.dialougeType == EDialogueType::None) {
                // A line of type None changes portraits and then gives them one frame, without
                // asking for a tap.
                AppearPass(run, line, false);
                ExitPass(line);
                co_await eng::NextFrame();
            }
            break;
        }
        case EActionType::DisplayImage:
        case EActionType::ScreenEffect:
        case EActionType::SoundPlay:
        case EActionType::Shake:
        case EActionType::SubImage:
            if (step.effectList) co_await EffectStep(run, *step.effectList, step.actionType);
            break;
        case EActionType::ChoiceBtn:
            if (step.effectList) co_await ChoiceStep(run, *step.effectList);
            break;
        // Stores the keys and goes on at once. With several such steps, the last one's keys
        // remain.
        case EActionType::Interaction:
            if (step.effectList) {
                TriggerKey = step.effectList->triggerKey;
                InteractionKey = step.effectList->interactionKey;
            }
            break;
        case EActionType::PageText:
            if (step.effectList) co_await PageText(run, *step.effectList);
            break;
        default: break;
    }
}

// ---- line steps ----------------------------------------------------------------------

eng::Routine DialogueUI::SpeechLine(DialogueRun& run, const Dialogue& line) {
    // Cleared before the line opens; otherwise the taps of the last line would close this one
    // straight away.
    clickCheck = clickCheck2 = false;
    // Makes tap waits of earlier lines stale: ClickCheck compares the number it was started with
    // to this one.
    ++lineSerial_;
    const bool skipButton = run.stageData.size() >= kStepsForSkipButton;
    if (skipButton) Show(skipBtn, true);
    Show(objDialogue, true);
    // Shown again each time, because an empty text or a missing speaker hides the window or the
    // name plate of a line.
    Show(uiDialogueWindow, true);
    Show(uiDialogueName, true);
    AppearPass(run, line, true);
    ExitPass(line);
    HighlightPass(run, line.name, line.emotion);

    const std::string text = EntryOr(line.textList, static_cast<int>(currentLanuage));
    // Hides the window alone. The line still waits for its tap, so a speech step can present just
    // the portraits.
    if (text.empty()) Show(uiDialogueWindow, false);
    if (uiDialogue) {
        // The time follows the number of characters, not bytes: 100 characters take 2 seconds.
        // Linear easing keeps the pace even.
        run.teewner = eng::tween::TextReveal(*uiDialogue, text, float(TextLength(text)) * kSecondsPerCharacter);
        run.teewner.SetEase(eng::tween::EEase::Linear);
    }
    if (line.name != ECharacterName::None) {
        // The name table is keyed by the enumerator's name as text.
        auto it = run.nameList.find(std::string(eng::EnumName(line.name)));
        // A speaker the name table lacks gets an empty plate.
        std::string shown = it != run.nameList.end() ? EntryOr(it->second.cName, static_cast<int>(currentLanuage)) : "";
        if (uiName) uiName->SetText(shown);
    } else {
        Show(uiDialogueName, false);
        if (uiName) uiName->SetText("");
    }
    // Returns once the player has moved on and the box is hidden; the skip button is taken away
    // after that.
    co_await TwoTapAdvance(run, objDialogue);
    if (skipButton) Show(skipBtn, false);
}

// Used in normal play and in skip mode. The fade-out of an earlier narration leaves both graphics
// at alpha 0, so alpha has to be set back to 1.
void DialogueUI::ShowNarration() {
    // The fades own only the alpha: the authored colours stay, so the text
    // is never painted white on white.
    Paint(fadeNarration, eng::Color{narrationBackdrop_.r, narrationBackdrop_.g, narrationBackdrop_.b, 1});
    Paint(uiNarration, eng::Color{narrationText_.r, narrationText_.g, narrationText_.b, 1});
    Show(objNarration, true);
}

// Needs one tap, not two: the same tap completes an unfinished text and closes the narration.
eng::Routine DialogueUI::NarrationLine(DialogueRun& run, const Dialogue& line) {
    ShowNarration();
    const std::string text = EntryOr(line.textList, static_cast<int>(currentLanuage));
    if (uiNarration) {
        // narrationSpeed is seconds per character: 0.05 with 40 characters gives a reveal of 2
        // seconds.
        run.teewner = eng::tween::TextReveal(*uiNarration, text, line.narrationSpeed * float(TextLength(text)));
        run.teewner.SetEase(eng::tween::EEase::Linear);
    }
    StartRoutine(NarrationFade(line.startFadeTime, 1));
    // The fade runs beside the reveal; this wait covers its length, and taps made during it are
    // then cleared.
    co_await eng::Seconds(line.startFadeTime);
    ClearInput();
    Show(continueMark, true);
    co_await WaitForTap();
    Show(continueMark, false);
    StartRoutine(NarrationFade(line.endFadeTime, 2));
    // Completed as the fade-out begins, so the full text is what fades.
    if (run.teewner.IsPlaying()) run.teewner.Complete();
    co_await eng::Seconds(line.endFadeTime);
    Show(objNarration, false);
    // Portraits change after the narration has been hidden, not behind it.
    AppearPass(run, line, false);
    ExitPass(line);
}

eng::Routine DialogueUI::PageText(DialogueRun& run, const EffectDialogue& step) {
    clickCheck = clickCheck2 = false;
    ++lineSerial_;
    const bool skipButton = run.stageData.size() >= kStepsForSkipButton;
    if (skipButton) Show(skipBtn, true);
    Show(objPageText, true);
    // A duration of 0 asks for the whole page at once instead of a gradual reveal.
    if (uiPageText) run.teewner = eng::tween::TextReveal(*uiPageText, EntryOr(step.pageText, int(currentLanuage)), 0);
    co_await TwoTapAdvance(run, objPageText);
    if (skipButton) Show(skipBtn, false);
}

// ---- taps ----------------------------------------------------------------------------

eng::Routine DialogueUI::TwoTapAdvance(DialogueRun& run, eng::Ref<eng::Object> layer) {
    ClearInput();
    Show(continueMark, true);
    StartTapWait(1);
    // Waits on the flag, not on the input itself, so SkipCheck can release the line as well.
    co_await eng::Until([this] { return clickCheck; });
    if (run.teewner.IsPlaying()) {
        run.teewner.Complete();
        ClearInput();
        StartTapWait(2);
        // The skip button gives the second tap at once; its frame is not lost.
        if (!clickCheck2) co_await eng::Until([this] { return clickCheck2; });
    }
    Show(continueMark, false);
    Show(layer, false);
}

// Drops finished waits from the list and keeps the new one, so CancelTapWaits can stop it. The
// current line number is passed by value and stays fixed for that wait.
void DialogueUI::StartTapWait(int which) {
    std::erase_if(tapWaits_, [](const eng::RoutineHandle& h) { return !h.Running(); });
    eng::RoutineHandle h = StartRoutine(ClickCheck(which, lineSerial_));
    if (h.Running()) tapWaits_.push_back(h);
}

eng::Routine DialogueUI::ClickCheck(int which, unsigned line) {
    ClearInput();
    co_await WaitForTap();
    // Any tap ends skip mode, even when the wait belongs to an earlier line. Such waits are left
    // over when the skip button releases a line without a tap.
    skipCheck = false;
    // A wait left over from an earlier line only ends skip mode: it never
    // closes a line that has not been read.
    if (line != lineSerial_) co_return;
    (which == 1 ? clickCheck : clickCheck2) = true;
}

// Checks the input slot until it is on. Without an input manager the condition stays false and the
// wait does not end.
eng::Routine DialogueUI::WaitForTap() {
    co_await eng::Until([] {
        GameInput* in = Input();
        return in && in->Slot(EInputCommand::TouchEvent).on;
    });
}

void DialogueUI::ClearInput() {
    if (GameInput* in = Input()) in->InputClear();
}

// Called before a new sequence is gathered. Waits that have ended by themselves are not stopped
// again.
void DialogueUI::CancelTapWaits() {
    for (const eng::RoutineHandle& h : tapWaits_)
        if (h.Running()) StopRoutine(h);
    tapWaits_.clear();
}

// ---- skip mode -----------------------------------------------------------------------

void DialogueUI::SkipCheck() {
    eng::log::Info("Skip");
    // With both flags up the line has already been released, so another press changes nothing.
    if (clickCheck && clickCheck2) return;
    // Both flags are raised so that a line is let go whichever of its two taps it is waiting for.
    // skipCheck then acts from the next step on.
    clickCheck2 = true;
    skipCheck = true;
    clickCheck = true;
}

// Applies what a step leaves behind without waiting, so portraits, pictures and music are right
// when normal play resumes. The portrait passes run in the same order as in PlayStep.
void DialogueUI::SkipStep(DialogueRun& run) {
    const DialogueDataSet& step = run.stageData[run.i];
    switch (step.actionType) {
        case EActionType::Dialogue: {
            if (!step.dialogue) break;
            const Dialogue& line = *step.dialogue;
            if (line.dialougeType == EDialogueType::None) {
                AppearPass(run, line, true);
                ExitPass(line);
            } else if (line.dialougeType == EDialogueType::Narration) {
                // Shown and hidden within one call, so the narration does not stay on screen.
                ShowNarration();
                if (uiNarration) uiNarration->SetText(EntryOr(line.textList, int(currentLanuage)));
                AppearPass(run, line, true);
                ExitPass(line);
                Show(objNarration, false);
            } else if (line.dialougeType == EDialogueType::Dialogue) {
                // The box is open while the portrait passes run and is closed again before the
                // next step.
                Show(objDialogue, true);
                Show(uiDialogueWindow, true);
                Show(uiDialogueName, true);
                AppearPass(run, line, true);
                ExitPass(line);
                HighlightPass(run, line.name, line.emotion);
                Show(objDialogue, false);
            }
            break;
        }
        case EActionType::DisplayImage:
        case EActionType::ScreenEffect:
        case EActionType::SoundPlay:
        case EActionType::SubImage:
            if (step.effectList) SkipEffect(*step.effectList, step.actionType);
            break;
        // The keys are stored in skip mode too; otherwise skipping would lose the hand-off.
        case EActionType::Interaction:
            if (step.effectList) {
                TriggerKey = step.effectList->triggerKey;
                InteractionKey = step.effectList->interactionKey;
            }
            break;
        default: break;  // shakes, comments and pages pass
    }
}

// ---- end and stop --------------------------------------------------------------------

void DialogueUI::FinishSequence() {
    // Lets the next sequence begin its first faded cut scene on the first layer. The background,
    // screen effect, portraits and sub images are not hidden here.
    cutSceneCheck = false;
    Show(uiCutSceneFrame, false);
    Show(uiCutScene1, false);
    Show(uiCutScene2, false);
    Show(objDialogue, false);
    Show(objNarration, false);
    Show(objPageText, false);
    Show(continueMark, false);
}

// Clears far more than FinishSequence: background, screen effect, skip button, sub images and
// portraits go too. It hides things but stops no routine itself; the raised counter marks that a
// stop took place.
void DialogueUI::DialogueAllStop() {
    ++allStopSerial_;
    Show(objBGCutScene, false);
    Show(uiCutSceneFrame, false);
    Show(uiScreenEffect, false);
    Show(uiCutScene1, false);
    Show(uiCutScene2, false);
    Show(objDialogue, false);
    Show(objNarration, false);
    Show(objPageText, false);
    Show(skipBtn, false);
    Show(continueMark, false);
    DestroySubImages();
    for (int i = 0; i < kSlotCount; ++i) {
        // The size is tested because the lists have five entries only once Init has run.
        if (i < int(objProfile.size())) Show(objProfile[i], false);
        if (i < int(objCosProfile.size())) Show(objCosProfile[i], false);
        C_Exit[i] = true;
        C_Appear[i].clear();
    }
}
