// The authored records of a room: conditions, reactions and interactions,
// and the components that carry them (InteractionObject, TriggerObject).
#pragma once
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "room/RoomTypes.h"

class TriggerObject;
class MiniGame;

struct Condition {
    ENG_RECORD(Condition);
    EConditionType conditionType = EConditionType::Exist;
    std::string key;
    std::string targetKey;
    eng::Ref<TriggerObject> targetObject;
    EObjectState targetState = EObjectState::None;
    void Fields(eng::FieldVisitor& v);
};

struct Reaction {
    ENG_RECORD(Reaction);
    EReactionType reactionType = EReactionType::None;
    std::string key;
    EDelayType delayType = EDelayType::NoDelay;
    float delayValue = 0;
    std::string targetKey;
    eng::Vec3 targetPos;
    eng::Ref<TriggerObject> targetObject;
    eng::Ref<MiniGame> targetMiniGame;
    EObjectState targetState = EObjectState::None;
    bool soundEnable = false;
    ESoundType soundType = ESoundType::Effect;
    std::string targetSound;  // clip resource path
    std::string soundMixer;   // mixer group; may be empty
    float soundVolume = 1;
    ESoundPlayType soundPlayType = ESoundPlayType::Once;
    std::string targetSprite;  // picture resource path
    void Fields(eng::FieldVisitor& v);
};

struct Interaction {
    ENG_RECORD(Interaction);
    std::string key;
    bool IsDisposable = true;
    bool IsUsed = false;
    bool IsStepComplete = false;
    std::vector<Condition> ConditionList;
    std::vector<Reaction> ReactionList;
    void Fields(eng::FieldVisitor& v) {
        v("key", key);
        v("IsDisposable", IsDisposable);
        v("IsUsed", IsUsed);
        v("IsStepComplete", IsStepComplete);
        v("ConditionList", ConditionList);
        v("ReactionList", ReactionList);
    }
};

// Base of the tappable objects and of the room's views.
class InteractionObject : public eng::Component {
    ENG_COMPONENT(InteractionObject)
public:
    std::string key;
    std::vector<Interaction> InteractionList;
    void Fields(eng::FieldVisitor& v) override {
        v("key", key);
        v("InteractionList", InteractionList);
    }
};

class TriggerObject : public InteractionObject {
    ENG_COMPONENT(TriggerObject)
public:
    ETriggerObjectType triggerType = ETriggerObjectType::Interaction;
    EObjectState objectState = EObjectState::None;
    bool IsDrag = false;

    void Fields(eng::FieldVisitor& v) override {
        InteractionObject::Fields(v);
        v("triggerType", triggerType);
        v("objectState", objectState);
    }
    // The tap: runs the first open interaction as a routine of this object.
    void ClickObject();
    void SetDrag(bool set) { IsDrag = set; }
};
