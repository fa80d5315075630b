// Where the room calls the dialogue player. The player fills these slots
// when it exists; until then a dialogue reaction logs and the list goes on.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"

// One review-log row of a played dialogue (kind None adds nothing).
enum class ReviewLineType { None, Dialogue, Narration };
struct ReviewLine {
    ReviewLineType dialougeType = ReviewLineType::None;
    std::string name;
    std::string text;
};

namespace DialogueSeam {
// DialogueUI.StartDialogue (key, asset name): starts the sequence as a routine of the player.
std::function<eng::RoutineHandle(const std::string& key, const std::string& name)>& StartDialogue();
// DialogueUI.DialogueAllStop: hides the dialogue layers.
std::function<void()>& DialogueAllStop();
// ResourceManager.GetDialogueList (key, name): the review-log rows of a dialogue.
std::function<std::vector<ReviewLine>(const std::string& key, const std::string& name)>& GetDialogueList();
}  // namespace DialogueSeam
