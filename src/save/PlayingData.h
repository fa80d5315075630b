// The progress record ("/qmh_data.bin"): cleared stages and the one
// resumable stage save.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "engine/serial/OptionalString.h"

struct SavedSoundPack {
    ENG_RECORD(SavedSoundPack);

    bool on = false;
    std::optional<std::string> sourceName;  // the audio source object's name
    std::optional<std::string> audioClip;
    std::optional<std::string> audioMixer;  // mixer group name
    float volume = 1.0f;

    void Fields(eng::FieldVisitor& v) {
        v("on", on);
        eng::serial::VisitOptional(v, "sourceName", sourceName);
        eng::serial::VisitOptional(v, "audioClip", audioClip);
        eng::serial::VisitOptional(v, "audioMixer", audioMixer);
        v("volume", volume);
    }
};

struct SavedGameData {
    ENG_RECORD(SavedGameData);

    std::vector<std::string> clearedStageData;  // each key once, in order of first clear

    void Fields(eng::FieldVisitor& v) { v("clearedStageData", clearedStageData); }
};

struct SavedStageData {
    ENG_RECORD(SavedStageData);

    bool IsClear = false;  // cleared, so it cannot be resumed
    std::optional<std::string> currentStage;
    std::vector<std::string> clearedInteraction;  // in the order played, duplicates kept
    std::vector<std::string> clickedObject;
    std::vector<std::string> clearedMiniGames;  // each once
    SavedSoundPack savedBgm;
    std::vector<SavedSoundPack> savedLoopEffect;

    void Fields(eng::FieldVisitor& v) {
        v("IsClear", IsClear);
        eng::serial::VisitOptional(v, "currentStage", currentStage);
        v("clearedInteraction", clearedInteraction);
        v("clickedObject", clickedObject);
        v("clearedMiniGames", clearedMiniGames);
        v("savedBgm", savedBgm);
        v("savedLoopEffect", savedLoopEffect);
    }
};

struct PlayingData {
    ENG_RECORD(PlayingData);
    static constexpr int kFileVersion = 908;

    int fileVersion = kFileVersion;
    SavedGameData savedGameData;
    SavedStageData savedStageData;

    // Set by the cloud account layer; hands a whole list to the signed-in
    // account under a key. Does nothing until then.
    static inline std::function<void(std::string_view key, const std::vector<std::string>& list)> cloudSaveUserData;

    // None of these writes the file; the state manager does.
    // A new key is appended and the whole list goes to the cloud as "clearedstage".
    void SaveGameData(std::string_view stageName);
    // Empties the stage save; the stage key and saved sounds stay.
    void ClearStageData();
    void SaveStageName(std::string_view stageName) { savedStageData.currentStage = std::string(stageName); }
    void SaveStageInteraction(std::string_view interactionName);
    void SaveStageMiniGame(std::string_view miniGameName);

    void Fields(eng::FieldVisitor& v) {
        v("fileVersion", fileVersion);
        v("savedGameData", savedGameData);
        v("savedStageData", savedStageData);
    }
};
