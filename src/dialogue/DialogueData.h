// The dialogue store of the stage being played: its main and extra dialogue
// assets, the character-name table and the portrait and costume atlases of
// the characters those assets show. Owned by the resource manager.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/CharacterNameAsset.h"
#include "dialogue/DialogueAsset.h"
#include "engine/render/Sprite.h"

// Character value name to its atlas; only atlases found in the pack get an entry.
using AtlasTable = std::map<std::string, std::shared_ptr<eng::SpriteAtlas>>;

class DialogueData {
public:
    DialogueAsset dialogueAsset;
    CharacterNameAsset nameAsset;
    AtlasTable dialogueCharacter;
    AtlasTable costumeCharacter;
    NameTable dialogueName;
    std::vector<DialogueList> dialogueList;
    std::vector<std::string> characterList;
    std::vector<std::string> costumeList;
    std::vector<DialogueAsset> dialogueAssets;
    std::vector<std::vector<std::string>> characterLists;
    std::vector<AtlasTable> dialogueCharacters;
    std::vector<AtlasTable> costumeCharacters;

    // Loads the main asset (from the time-line folder when the name says
    // "TimeLine"), the name asset and the extra assets. A missing asset is
    // logged and stands as an empty one, so the stage stays playable.
    void LoadDialouge(const std::string& filename, const std::vector<std::string>& filenames);
    // Refreshes the character lists and loads every portrait and costume atlas.
    void LoadCharacterAtlas();
    void CheckCharacterList();

    DialogueAsset& GetDialogue() { return dialogueAsset; }
    // Extra assets are found by file name, falling back to the first; null when the stage has none.
    DialogueAsset* GetOtherDialogue(const std::string& name);
    // The review-log lines of a key in the main asset (name "") or an extra asset.
    std::vector<DialogueList> GetDialList(const std::string& key, const std::string& name);
    // Rebuilds the character-name table from the name asset.
    const NameTable& GetNameData();

    const std::vector<std::string>& GetCharacterList() const { return characterList; }
    const std::vector<std::string>& GetOtherCharacterList(const std::string& name) const;
    const AtlasTable& GetDialogueAtlas() const { return dialogueCharacter; }
    const AtlasTable& GetOtherDialogueAtlas(const std::string& name) const;
    const AtlasTable& GetCostumeAtlas() const { return costumeCharacter; }
    const AtlasTable& GetOtherCostumeAtlas(const std::string& name) const;

private:
    // Index of the extra asset named name, the first when none matches, -1 without extra assets.
    int OtherIndex(const std::string& name) const;
};
