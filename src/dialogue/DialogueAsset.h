// A dialogue asset: the authored rows of a stage's dialogues in two lists,
// and the conversions into steps by dialogue key (for the player) and into
// review-log lines (for the stage's log).
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "dialogue/CharacterNameAsset.h"
#include "dialogue/DialogueSteps.h"
#include "dialogue/Speech.h"

using StepTable = std::map<std::string, std::vector<DialogueDataSet>>;
using LogTable = std::map<std::string, std::vector<DialogueList>>;

class DialogueAsset {
public:
    ENG_RECORD(DialogueAsset);

    std::string Key;
    std::vector<Speech> Speech_List;
    std::vector<Speech> SelectSpeech_List;
    std::vector<std::string> stageKeyList;
    std::vector<std::string> stageCharacterList;
    std::vector<std::string> stageKoreanName;
    std::vector<std::string> languageName;
    std::vector<ECharacterName> c_EList;  // characters whose portraits the asset uses
    std::vector<std::string> c_Array;

    // Built at run time, never authored.
    std::string name;  // the file name it was loaded from; extra assets are found by it
    EGameLanuage eGameLanuage = EGameLanuage::Korean;
    StepTable stageData;       // from Speech_List
    StepTable selectGameData;  // from SelectSpeech_List
    LogTable dialogueList;     // from both lists

    // The steps of a key, newly made at every call: Speech_List's first,
    // then SelectSpeech_List's; nothing (and a log line) for an unknown key.
    std::optional<std::vector<DialogueDataSet>> GetDiaologueData(const std::string& key);
    void SpeechDataConversion();

    // The review-log lines of a key in the current language, names from the
    // resource manager's table; an unknown key gives an empty list.
    std::vector<DialogueList> GetDialogueList(const std::string& key);
    std::vector<DialogueList> GetDialogueList(const std::string& key, const NameTable& names, EGameLanuage language);
    void ViewDataConversion();
    void ViewDataConversion(const NameTable& names, EGameLanuage language);

    // The value names of c_EList without None.
    const std::vector<std::string>& GetStageCharacterData();
    void CharacterNameList();
    // Editor aid: the keys of Speech_List and the language names.
    void AssetKeyList();

    void Fields(eng::FieldVisitor& v) {
        v("Key", Key);
        v("Speech_List", Speech_List);
        v("SelectSpeech_List", SelectSpeech_List);
        v("stageKeyList", stageKeyList);
        v("stageCharacterList", stageCharacterList);
        v("stageKoreanName", stageKoreanName);
        v("languageName", languageName);
        v("c_EList", c_EList);
        v("c_Array", c_Array);
    }
};

// The entry of a text or slot array, or the default when the array is short.
template <class T> T EntryOr(const std::vector<T>& list, int index, T fallback = T{}) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : fallback;
}
