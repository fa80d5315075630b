/*
 * Updates the progress record in memory: cleared stages accumulate without duplicates, while the
 * single stage save is emptied and filled again.
 */
#include "save/PlayingData.h"

#include <algorithm>

namespace {
bool Holds(const std::vector<std::string>& list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}
}  // namespace

void PlayingData::SaveGameData(std::string_view stageName) {
    auto& cleared = savedGameData.clearedStageData;
    if (Holds(cleared, stageName)) return;
    cleared.emplace_back(stageName);
    // Calling an empty std::function throws, so this test lets a clear be recorded before the
    // hand-off is set.
    if (cloudSaveUserData) cloudSaveUserData("clearedstage", cleared);
}

void PlayingData::ClearStageData() {
    // Left true, the flag would mark the emptied save as one that cannot be resumed.
    savedStageData.IsClear = false;
    savedStageData.clearedInteraction.clear();
    savedStageData.clickedObject.clear();
    savedStageData.clearedMiniGames.clear();
}

void PlayingData::SaveStageInteraction(std::string_view interactionName) {
    savedStageData.clearedInteraction.emplace_back(interactionName);
}

void PlayingData::SaveStageMiniGame(std::string_view miniGameName) {
    if (!Holds(savedStageData.clearedMiniGames, miniGameName)) savedStageData.clearedMiniGames.emplace_back(miniGameName);
}
