// Choices, the hand-off of a room interaction and the chaining of the
// chosen sequence: the parts of the sequence routine that branch.
#include "dialogue/DialogueLayerUtil.h"
#include "dialogue/DialogueUI.h"

using namespace dialogue_layer;

namespace {

constexpr float kSecondsPerCharacter = 0.02f;

// A missing button or text component is skipped, and a text array too short for the language gives
// an empty label.
void Label(const eng::Ref<eng::Object>& button, const TextArray& text, EGameLanuage language) {
    if (!button) return;
    if (auto* t = button->GetComponentInChildren<eng::Text>(true)) t->SetText(EntryOr(text, int(language)));
}

}  // namespace

// Supplies the answer ChoiceStep waits for: choiceCheck ends the wait and choiceNum picks the key.
// ChoiceStep resets both before waiting, so an answer given earlier is lost.
void DialogueUI::Answer(int n) {
    choiceCheck = true;
    choiceNum = n;
}

eng::Routine DialogueUI::ChoiceStep(DialogueRun& run, const EffectDialogue& step) {
    Show(objDialogue, true);
    const std::string prompt = EntryOr(step.choiceText, int(currentLanuage));
    if (uiDialogue) {
        // The reveal time grows with the prompt: 50 characters take 50 * 0.02 = 1 second.
        run.teewner = eng::tween::TextReveal(*uiDialogue, prompt, float(TextLength(prompt)) * kSecondsPerCharacter);
        run.teewner.SetEase(eng::tween::EEase::Linear);
    }
    if (step.name != ECharacterName::None) {
        auto it = run.nameList.find(std::string(eng::EnumName(step.name)));
        if (uiName) uiName->SetText(it != run.nameList.end() ? EntryOr(it->second.cName, int(currentLanuage)) : "");
    }
    HighlightPass(run, step.name, step.emotion);

    const bool three = step.detailType == EDetailType::ThreeButton;
    if (three || step.detailType == EDetailType::TwoButton) {
        Label(ChoiceBtn1, step.btn1Text, currentLanuage);
        Label(ChoiceBtn2, step.btn2Text, currentLanuage);
        Show(ChoiceBtn1, true);
        Show(ChoiceBtn2, true);
        if (three) {
            Label(ChoiceBtn3, step.btn3Text, currentLanuage);
            Show(ChoiceBtn3, true);
        }
        ClearInput();
        // Each choice waits for its own answer, also the second of a sequence.
        choiceCheck = false;
        choiceNum = 0;
        co_await eng::Until([this] { return choiceCheck; });
        // An answer may come before the prompt is fully revealed, so the running tween is finished
        // before the dialogue is hidden.
        if (run.teewner.IsPlaying()) run.teewner.Complete();
        // The chosen key goes into DialogueKey, which EndOfSequence reads to start the next
        // sequence; a button with an empty key therefore chains nothing. A number that matches no
        // shown button leaves DialogueKey as it was.
        if (choiceNum == 1) DialogueKey = step.btn1Key;
        else if (choiceNum == 2) DialogueKey = step.btn2Key;
        else if (choiceNum == 3 && three) DialogueKey = step.btn3Key;
    }
    Show(ChoiceBtn1, false);
    Show(ChoiceBtn2, false);
    Show(ChoiceBtn3, false);
    Show(objDialogue, false);
}

eng::Routine DialogueUI::EndOfSequence(DialogueRun& run) {
    // The counter is compared again after each wait that precedes new work; a different value
    // means everything was stopped meanwhile, and the routine ends without starting more.
    const unsigned stopsBefore = allStopSerial_;
    if (!InteractionKey.empty()) {
        run.objTemp = TriggerKey;
        std::optional<std::vector<std::string>> keys;
        if (handOff.interactionKeys) keys = handOff.interactionKeys(TriggerKey);
        if (!keys) eng::log::Warn("dialogue hand-off: no trigger object \"{}\"; nothing is played", TriggerKey);
        // The position k, not the key, is passed to the hand-off, and the loop goes on after a
        // match, so a key listed twice is played twice, one after the other.
        for (size_t k = 0; keys && k < keys->size(); ++k) {
            // A nested sequence may have changed the key meanwhile.
            if ((*keys)[k] != InteractionKey) continue;
            eng::log::Info("dialogue hand-off: {} {}", (*keys)[k], InteractionKey);
            if (!handOff.play) break;
            eng::RoutineHandle h = StartRoutine(handOff.play(run.objTemp, k));
            co_await h;
            // A stage clear inside the hand-off: nothing may open over the next screen.
            if (allStopSerial_ != stopsBefore) {
                run.objTemp.clear();
                co_return;
            }
        }
        run.objTemp.clear();
    }
    co_await eng::NextFrame();
    if (allStopSerial_ != stopsBefore) co_return;
    if (!DialogueKey.empty()) {
        eng::RoutineHandle chained = StartRoutine(DialogueLoop(DialogueKey, run.name));
        // Waiting here keeps this routine open until the chained sequence has finished.
        co_await chained;
    }
}
