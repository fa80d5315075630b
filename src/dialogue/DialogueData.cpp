/*
 * Loads a stage's main and extra dialogue assets and its character names, then the atlases of the
 * characters they use, and answers lookups on them. LoadDialouge must run before
 * LoadCharacterAtlas, which takes its characters from the loaded assets and its costume filter
 * from costumeList. The extra assets, their character lists and their two atlas lists are parallel
 * vectors, and OtherIndex turns an asset name into the position shared by all four. Until the
 * atlases are loaded, the lookups for extra assets return empty results.
 */
#include "dialogue/DialogueData.h"

#include <algorithm>

#include "core/QMCore.h"
#include "core/StateManager.h"
#include "dialogue/DialogueCheck.h"

namespace {

const std::string kNamePath = "ScriptObject/TextAssets/CharaterNameText";
const std::vector<std::string> kNoCharacters;
const AtlasTable kNoAtlases;

eng::Assets& Pack() { return eng::World::Current().assets(); }

// False when the asset is missing; a damaged one is logged and read as far as it goes.
template <class Asset> bool LoadRecord(const std::string& path, Asset& into) {
    auto text = Pack().LoadText(path);
    if (!text) return false;
    if (!eng::FromJsonText(*text, into, path)) eng::log::Warn("\"{}\" is damaged; it is read as empty", path);
    return true;
}

// The name is set after reading and even when the file is missing, because OtherIndex finds extra
// assets by it and the log messages show it.
DialogueAsset LoadAsset(const std::string& path, const std::string& name, bool& found) {
    DialogueAsset asset;
    found = LoadRecord(path, asset);
    asset.name = name;
    return asset;
}

void FillAtlases(const std::vector<std::string>& characters, const std::vector<std::string>& costumeList,
                 AtlasTable& portraits, AtlasTable& costumes) {
    // A missing atlas gets a warning and no table entry, so code reading the tables must expect
    // absent characters.
    auto add = [](AtlasTable& table, const std::string& folder, const std::string& character) {
        std::string path = folder + character;
        if (auto atlas = Pack().Load<eng::SpriteAtlas>(path)) table[character] = std::move(atlas);
        else eng::log::Warn("atlas \"{}\" is missing; {} shows without it", path, character);
    };
    for (const std::string& c : characters) {
        add(portraits, "Graphic/CharacterAtlas/", c);
        // Costume atlases are looked for only for characters in costumeList, so others cause no
        // missing-atlas warning.
        if (std::find(costumeList.begin(), costumeList.end(), c) != costumeList.end())
            add(costumes, "Graphic/CostumeAtlas/", c);
    }
}

}  // namespace

void DialogueData::LoadDialouge(const std::string& filename, const std::vector<std::string>& filenames) {
    eng::Scene* scene = eng::World::Current().ActiveScene();
    const std::string stageKey = scene ? scene->Name() : std::string();
    // Nothing of the previous stage may stay, even before the atlases are loaded again.
    dialogueList.clear();
    characterList.clear();
    characterLists.clear();
    dialogueCharacter.clear();
    costumeCharacter.clear();
    dialogueCharacters.clear();
    costumeCharacters.clear();

    // A main asset named "TimeLine_A" is read from "Dialogue/TimeLine/TimeLine_A". Extra assets
    // below do not get this test and come from "Dialogue/" whatever their name.
    const bool timeLine = filename.find("TimeLine") != std::string::npos;
    bool mainFound = false;
    dialogueAsset = LoadAsset((timeLine ? "Dialogue/TimeLine/" : "Dialogue/") + filename, filename, mainFound);

    // Reset first, because a missing file leaves the record untouched and the previous stage's
    // names would remain.
    nameAsset = {};
    if (!LoadRecord(kNamePath, nameAsset)) eng::log::Warn("\"{}\" is missing; name plates stay empty", kNamePath);

    costumeList = {"Piers", "Marisol", "Creature", "Schmitz", "Erich", "OldAldric", "Stoneboy", "Stoneboy2"};

    dialogueAssets.clear();
    for (const std::string& name : filenames) {
        bool found = false;
        // A missing extra asset is still added as an empty one, which keeps its name findable;
        // otherwise OtherIndex would fall back to the first asset for it.
        dialogueAssets.push_back(LoadAsset("Dialogue/" + name, name, found));
        if (!found) eng::log::Error("extra dialogue asset \"Dialogue/{}\" is missing; its dialogues play nothing", name);
    }

    // A stage without its dialogues still plays: its dialogue keys find nothing.
    if (!mainFound) eng::log::Error("그런 대화 에셋이 없습니다.: {}/{}", stageKey, filename);

    const NameTable& names = GetNameData();
    LogDialogueAssetProblems(dialogueAsset, names);
    for (const DialogueAsset& extra : dialogueAssets) LogDialogueAssetProblems(extra, names);
}

void DialogueData::LoadCharacterAtlas() {
    // Refreshes the character lists first, since the loops below load atlases from them.
    CheckCharacterList();
    dialogueCharacter.clear();
    dialogueCharacters.clear();
    costumeCharacter.clear();
    costumeCharacters.clear();
    FillAtlases(characterList, costumeList, dialogueCharacter, costumeCharacter);
    for (const auto& list : characterLists) {
        AtlasTable portraits, costumes;
        FillAtlases(list, costumeList, portraits, costumes);
        // One table is pushed for each list, even an empty one, so positions stay in step with
        // dialogueAssets.
        dialogueCharacters.push_back(std::move(portraits));
        costumeCharacters.push_back(std::move(costumes));
    }
}

void DialogueData::CheckCharacterList() {
    characterList = dialogueAsset.GetStageCharacterData();
    characterLists.clear();
    for (DialogueAsset& extra : dialogueAssets) characterLists.push_back(extra.GetStageCharacterData());
}

int DialogueData::OtherIndex(const std::string& name) const {
    if (dialogueAssets.empty()) return -1;
    // With extra assets "A" and "B", "B" gives 1 and an unknown "C" gives 0, the first asset.
    for (size_t i = 0; i < dialogueAssets.size(); ++i)
        if (dialogueAssets[i].name == name) return static_cast<int>(i);
    return 0;
}

DialogueAsset* DialogueData::GetOtherDialogue(const std::string& name) {
    int i = OtherIndex(name);
    if (i < 0) {
        eng::log::Warn("dialogue asset \"{}\" asked for, but the stage has no extra dialogue assets", name);
        return nullptr;
    }
    // The pointer goes into dialogueAssets, so the next LoadDialouge, which clears that vector,
    // makes it invalid.
    return &dialogueAssets[static_cast<size_t>(i)];
}

std::vector<DialogueList> DialogueData::GetDialList(const std::string& key, const std::string& name) {
    DialogueAsset* asset = name.empty() ? &dialogueAsset : GetOtherDialogue(name);
    if (!asset) {
        dialogueList.clear();
        return {};
    }
    StateManager* state = QMCore::STATE();
    // Names are rebuilt and the language is read at each call, so the lines follow the current
    // language; Korean stands in when there is no state manager. The result is also kept in
    // dialogueList.
    dialogueList = asset->GetDialogueList(key, GetNameData(), state ? state->GetGameLanuage() : EGameLanuage::Korean);
    return dialogueList;
}

const NameTable& DialogueData::GetNameData() {
    // The returned reference is to this member, so pointers to its entries do not survive the next
    // call, GetDialList's included.
    dialogueName.clear();
    const auto& keys = nameAsset.GetNameKey();
    const auto& data = nameAsset.GetNameData();
    if (keys.size() != data.size())
        eng::log::Warn("\"{}\": {} names for {} keys; the shorter list is used", kNamePath, data.size(), keys.size());
    // Stops at the shorter list: three keys with two names give at most two entries, and the third
    // key gets none.
    for (size_t i = 0; i < std::min(keys.size(), data.size()); ++i)
        if (!dialogueName.try_emplace(keys[i], data[i]).second)
            eng::log::Warn("\"{}\": character {} is named twice; the first is kept", kNamePath, keys[i]);
    return dialogueName;
}

template <class T>
static const T& AtIndex(const std::vector<T>& lists, int i, const T& none) {
    // Covers both the -1 of OtherIndex and lists not filled yet. The result is a reference, so
    // none must outlive the call, as the file-level empty constants do.
    return i >= 0 && static_cast<size_t>(i) < lists.size() ? lists[static_cast<size_t>(i)] : none;
}

const std::vector<std::string>& DialogueData::GetOtherCharacterList(const std::string& name) const {
    return AtIndex(characterLists, OtherIndex(name), kNoCharacters);
}

const AtlasTable& DialogueData::GetOtherDialogueAtlas(const std::string& name) const {
    return AtIndex(dialogueCharacters, OtherIndex(name), kNoAtlases);
}

const AtlasTable& DialogueData::GetOtherCostumeAtlas(const std::string& name) const {
    return AtIndex(costumeCharacters, OtherIndex(name), kNoAtlases);
}
