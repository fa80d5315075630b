/*
 * Fills the function slots through which the room and the dialogue player reach each other, so
 * that neither calls the other directly. The DialogueSeam slots lead to the player and to the
 * stored dialogue rows; the DialogueUI::handOff slots lead back to trigger objects and the trigger
 * manager. Apart from the player, which is held as a Ref, everything is looked up again on each
 * call.
 */
#include "dialogue/DialogueWiring.h"

#include "core/QMCore.h"
#include "core/QMHelper.h"
#include "core/ResourceManager.h"
#include "dialogue/DialogueUI.h"
#include "room/DialogueSeam.h"
#include "room/Interaction.h"
#include "room/TriggerManager.h"

namespace {
// Finishes at once, so a hand-off that cannot be played still gives the player a routine to await.
eng::Routine Nothing() { co_return; }

TriggerObject* NamedTrigger(const std::string& name) { return QMHelper::FindObjectByName<TriggerObject>(name); }
}  // namespace

void WireDialogueSeams(DialogueUI& player) {
    eng::Ref<DialogueUI> ref(&player);
    DialogueSeam::StartDialogue() = [ref](const std::string& key, const std::string& name) {
        // The sequence belongs to the player, so stopping the caller ends only its wait.
        DialogueUI* p = ref.get();
        // With the player gone, the caller gets an empty handle.
        return p ? p->StartRoutine(p->StartDialogue(key, name)) : eng::RoutineHandle{};
    };
    DialogueSeam::DialogueAllStop() = [ref] {
        if (DialogueUI* p = ref.get()) p->DialogueAllStop();
    };
    DialogueSeam::GetDialogueList() = [](const std::string& key, const std::string& name) {
        std::vector<ReviewLine> rows;
        auto* res = QMCore::RESOURCE();
        if (!res) return rows;
        for (const DialogueList& d : res->GetDialogueList(key, name)) {
            ReviewLine row;
            // Other types become None but keep their row, so the result matches the source in
            // length and order.
            row.dialougeType = d.dialougeType == EDialogueType::Dialogue    ? ReviewLineType::Dialogue
                               : d.dialougeType == EDialogueType::Narration ? ReviewLineType::Narration
                                                                           : ReviewLineType::None;
            row.name = d.name.value_or("");
            row.text = d.text;
            rows.push_back(std::move(row));
        }
        return rows;
    };
    DialogueUI::handOff.interactionKeys = [](const std::string& triggerName) -> std::optional<std::vector<std::string>> {
        TriggerObject* t = NamedTrigger(triggerName);
        if (!t) return std::nullopt;
        // Positions here are the indices that `play` takes, so nothing may be filtered or sorted.
        // An empty list means the trigger exists without interactions.
        std::vector<std::string> keys;
        for (const Interaction& i : t->InteractionList) keys.push_back(i.key);
        return keys;
    };
    DialogueUI::handOff.play = [](const std::string& triggerName, size_t index) -> eng::Routine {
        TriggerObject* t = NamedTrigger(triggerName);
        TriggerManager* tm = QMCore::Get<TriggerManager>();
        // The trigger is found anew by name, so the index is checked against the list as it is
        // now: index 2 in a list of two plays nothing.
        if (!t || !tm || index >= t->InteractionList.size()) return Nothing();
        return tm->ChoiceGameInteractionAction(t->InteractionList[index]);
    };
}
