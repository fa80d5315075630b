// What the conversions make of the authored rows: the steps the player
// plays (one per row, by dialogue key) and the review-log lines.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "dialogue/Speech.h"

// A line step.
struct Dialogue {
    std::string key;
    EDialogueType dialougeType = EDialogueType::None;
    ECharacterName name = ECharacterName::None;  // speaker
    std::string emotion;                         // sprite name; "None" without a speaker
    TextArray textList = NewTextArray();
    float startFadeTime = 0;
    float endFadeTime = 0;
    std::vector<ECharacterName> appearCharacterName = std::vector<ECharacterName>(kSlotCount, ECharacterName::None);
    bool appearCheck = false;
    bool exitCheck = false;
    std::vector<bool> posCheck = std::vector<bool>(kSlotCount, false);
    float narrationSpeed = 0;
};

// Any other step: pictures, screen effects, sounds, shakes, sub images,
// choices, the interaction hand-off, page texts and comments.
struct EffectDialogue {
    EStartDelayType startDelayType = EStartDelayType::None;
    EEndDelayType endDelayType = EEndDelayType::None;
    float endTime = 0;
    float startTime = 0;
    EDetailType detailType = EDetailType::Background;
    std::string value1;
    float value2 = 0;
    bool fadeCheck = false;
    bool startDelayCheck = false;
    std::string soundObject;
    std::string soundMixer;
    float soundVolume = 1;
    ESoundPlayType loopType = ESoundPlayType::Once;
    std::string subImage1;
    std::string subImage2;
    eng::Vec3 subPosition1;
    eng::Vec3 subPosition2;
    std::string btn1Key;
    TextArray btn1Text = NewTextArray();
    std::string btn2Key;
    TextArray btn2Text = NewTextArray();
    std::string btn3Key;
    TextArray btn3Text = NewTextArray();
    TextArray choiceText = NewTextArray();
    ECharacterName name = ECharacterName::None;
    std::string emotion;
    std::string triggerKey;
    std::string interactionKey;
    TextArray pageText = NewTextArray();
};

// One step: a line step holds `dialogue`, every other step `effectList`.
struct DialogueDataSet {
    EActionType actionType = EActionType::Dialogue;
    std::optional<Dialogue> dialogue = Dialogue{};
    std::optional<EffectDialogue> effectList = EffectDialogue{};
};

// One review-log line, in the language of the conversion.
struct DialogueList {
    std::string key;
    EDialogueType dialougeType = EDialogueType::None;
    std::optional<std::string> name;  // absent for no speaker; empty for a speaker the name table lacks
    std::string text;
};
