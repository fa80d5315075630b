// One authored dialogue row: a line (spoken, narrated, or portraits only) or
// an effect step. Authored JSON lists only the fields that differ from a new row.
#pragma once
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "dialogue/CharacterName.h"
#include "dialogue/DialogueEnums.h"
#include "engine/core/Field.h"

using TextArray = std::vector<std::string>;  // indexed by EGameLanuage

// One empty string per language, so a text the row leaves out can still be indexed by language.
inline TextArray NewTextArray() { return TextArray(kLanguageCount); }

// One flat record serves lines and effect steps alike; actionType tells them apart, and fields
// that do not concern a row simply keep their defaults. Those defaults are part of the data
// format: since authored rows leave out unchanged fields, altering a default here alters every row
// that omits the field.
struct Speech {
    ENG_RECORD(Speech);

    std::string key;
    float endTime = 0;
    float startTime = 0;
    std::string value1;  // picture name
    float value2 = 0;    // fade, effect, shake or music fade duration
    TextArray textList = NewTextArray();
    int c_num = 0;
    // One zero per portrait slot.
    std::vector<int> appear_num = std::vector<int>(kSlotCount);
    // Also selects which of the emotion fields below EmotionName reads.
    ECharacterName characterName = ECharacterName::None;
    // Used for speakers that have no emotion field of their own.
    ECommonEmotion commonEmotion = ECommonEmotion::Default;
    // One field per character with its own emotion set. They are independent, so changing the
    // speaker of a row brings another field into effect and leaves the earlier one stored.
    EBertramEmotion BertramEmotion = EBertramEmotion::Default;
    EAldricEmotion AldricEmotion = EAldricEmotion::Default;
    EYoungAldricEmotion YoungAldricEmotion = EYoungAldricEmotion::Default;
    ESchmitzEmotion SchmitzEmotion = ESchmitzEmotion::Default;
    ERivalEmotion RivalEmotion = ERivalEmotion::Default;
    EPiersEmotion PiersEmotion = EPiersEmotion::Default;
    EMarisolEmotion MarisolEmotion = EMarisolEmotion::Default;
    ECreatureEmotion CreatureEmotion = ECreatureEmotion::Default;
    EOdetteEmotion OdetteEmotion = EOdetteEmotion::Default;
    EErichEmotion ErichEmotion = EErichEmotion::Default;
    EFisherEmotion FisherEmotion = EFisherEmotion::Default;
    EHuxleyEmotion HuxleyEmotion = EHuxleyEmotion::Default;
    ENeumannEmotion NeumannEmotion = ENeumannEmotion::Default;
    EShadowEmotion ShadowEmotion = EShadowEmotion::Default;
    ESylviaEmotion SylviaEmotion = ESylviaEmotion::Default;
    EMansionEmotion MansionEmotion = EMansionEmotion::Default;
    EGangBossEmotion GangBossEmotion = EGangBossEmotion::Default;
    EGangEmotion GangEmotion = EGangEmotion::Default;
    EOldAldricEmotion OldAldricEmotion = EOldAldricEmotion::Default;
    EStoneboyEmotion StoneboyEmotion = EStoneboyEmotion::Default;
    EStoneboy2Emotion Stoneboy2Emotion = EStoneboy2Emotion::Default;
    EYoungPiersEmotion YoungPiersEmotion = EYoungPiersEmotion::Default;
    // A row that names no action is therefore a line.
    EActionType actionType = EActionType::Dialogue;
    EEndDelayType endDelayType = EEndDelayType::None;
    EStartDelayType startDelayType = EStartDelayType::None;
    EDialogueType dialogueType = EDialogueType::None;
    // Stored separately from the typed views below: setting one does not update the other.
    EDetailType detailType = EDetailType::Background;
    // Typed views of detailType for the editor; zero like any new field.
    EDisplayImageType displayImageType{};
    EScreenEffectType screenEffectType{};
    EDialogueSoundPlay soundPlay{};
    EShakeType shakeType{};
    ESubImageType subImageType{};
    EChoiceBtnType choiceType{};
    EInteractionType interactionType{};
    EProfilePosType posType = EProfilePosType::Left;
    // Indexed by portrait slot, with None for a slot that receives nobody.
    std::vector<ECharacterName> appearCharacterName = std::vector<ECharacterName>(kSlotCount, ECharacterName::None);
    float narrationSpeed = 0;
    // Both fade times are 1 when omitted, unlike narrationSpeed, which is 0.
    float startFadeTime = 1;
    float endFadeTime = 1;
    bool fadeCheck = false;
    bool startDelayCheck = false;
    bool appearCheck = false;
    bool exitCheck = false;
    // Indexed by portrait slot, like appearCharacterName.
    std::vector<bool> posCheck = std::vector<bool>(kSlotCount, false);
    std::string soundObject;  // clip resource path
    std::string soundMixer;   // mixer group name
    // A row without a volume gets 1, so silence has to be written out as 0.
    float soundVolume = 1;
    ESoundPlayType loopType = ESoundPlayType::Once;
    std::string subImage1;  // object template resource path
    std::string subImage2;
    eng::Vec3 subPosition1;
    eng::Vec3 subPosition2;
    // Each button has a key and a label per language; an unused button keeps both empty.
    std::string btn1Key;
    TextArray btn1Text = NewTextArray();
    std::string btn2Key;
    TextArray btn2Text = NewTextArray();
    std::string btn3Key;
    TextArray btn3Text = NewTextArray();
    TextArray choiceText = NewTextArray();
    std::string triggerKey;      // trigger object named by an interaction hand-off
    std::string interactionKey;  // its interaction
    std::string commentText;
    // Rows that name no page type get Default2.
    EPageTextType pageTextType = EPageTextType::Default2;
    TextArray pageText = NewTextArray();

    // Decided by actionType alone; dialogueType plays no part, so any other action makes the row
    // an effect step.
    bool IsLine() const { return actionType == EActionType::Dialogue; }
    // The sprite name of the row's emotion, by its speaker: "None" for no speaker.
    std::string EmotionName() const;

    // Ties each member to its name in the authored data. A new member has to be listed here as
    // well as declared, otherwise its authored value is not read and the default stays. The
    // strings must not change along with a member's name, because existing rows are found by them.
    void Fields(eng::FieldVisitor& v) {
        v("key", key);
        v("endTime", endTime);
        v("startTime", startTime);
        v("value1", value1);
        v("value2", value2);
        // List lengths are not checked here, so a reader of a per-language or per-slot list should
        // not take the default length for granted.
        v("textList", textList);
        v("c_num", c_num);
        v("appear_num", appear_num);
        v("characterName", characterName);
        // All emotion fields are visited whoever speaks, because the choice among them is made
        // later, in EmotionName.
        v("commonEmotion", commonEmotion);
        v("BertramEmotion", BertramEmotion);
        v("AldricEmotion", AldricEmotion);
        v("YoungAldricEmotion", YoungAldricEmotion);
        v("SchmitzEmotion", SchmitzEmotion);
        v("RivalEmotion", RivalEmotion);
        v("PiersEmotion", PiersEmotion);
        v("MarisolEmotion", MarisolEmotion);
        v("CreatureEmotion", CreatureEmotion);
        v("OdetteEmotion", OdetteEmotion);
        v("ErichEmotion", ErichEmotion);
        v("FisherEmotion", FisherEmotion);
        v("HuxleyEmotion", HuxleyEmotion);
        v("NeumannEmotion", NeumannEmotion);
        v("ShadowEmotion", ShadowEmotion);
        v("SylviaEmotion", SylviaEmotion);
        v("MansionEmotion", MansionEmotion);
        v("GangBossEmotion", GangBossEmotion);
        v("GangEmotion", GangEmotion);
        v("OldAldricEmotion", OldAldricEmotion);
        v("StoneboyEmotion", StoneboyEmotion);
        v("Stoneboy2Emotion", Stoneboy2Emotion);
        v("YoungPiersEmotion", YoungPiersEmotion);
        v("actionType", actionType);
        v("endDelayType", endDelayType);
        v("startDelayType", startDelayType);
        v("dialogueType", dialogueType);
        v("detailType", detailType);
        // The typed views have keys of their own beside detailType, so both forms are kept as
        // written even where they differ.
        v("displayImageType", displayImageType);
        v("screenEffectType", screenEffectType);
        v("soundPlay", soundPlay);
        v("shakeType", shakeType);
        v("subImageType", subImageType);
        v("choiceType", choiceType);
        v("interactionType", interactionType);
        v("posType", posType);
        // The position of an entry is its slot, so leading None entries matter: None, None, then a
        // character means slot 2.
        v("appearCharacterName", appearCharacterName);
        v("narrationSpeed", narrationSpeed);
        v("startFadeTime", startFadeTime);
        v("endFadeTime", endFadeTime);
        v("fadeCheck", fadeCheck);
        v("startDelayCheck", startDelayCheck);
        v("appearCheck", appearCheck);
        v("exitCheck", exitCheck);
        v("posCheck", posCheck);
        v("soundObject", soundObject);
        v("soundMixer", soundMixer);
        v("soundVolume", soundVolume);
        v("loopType", loopType);
        v("subImage1", subImage1);
        v("subImage2", subImage2);
        v("subPosition1", subPosition1);
        v("subPosition2", subPosition2);
        v("btn1Key", btn1Key);
        v("btn1Text", btn1Text);
        v("btn2Key", btn2Key);
        v("btn2Text", btn2Text);
        v("btn3Key", btn3Key);
        v("btn3Text", btn3Text);
        v("choiceText", choiceText);
        v("triggerKey", triggerKey);
        v("interactionKey", interactionKey);
        v("commentText", commentText);
        v("pageTextType", pageTextType);
        v("pageText", pageText);
    }
};
