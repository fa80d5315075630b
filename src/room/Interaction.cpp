/*
 * Names the authored fields of conditions and reactions for a field visitor, and turns a tap on a
 * trigger object into a routine. The tap hands the object's interaction list to the
 * TriggerManager, which supplies the routine that this object then runs.
 */
#include "room/Interaction.h"

#include "core/QMCore.h"
#include "minigames/framework/MiniGame.h"
#include "room/TriggerManager.h"

ENG_REGISTER_COMPONENT(InteractionObject, eng::Component);
ENG_REGISTER_COMPONENT(TriggerObject, InteractionObject).Method("ClickObject", &TriggerObject::ClickObject);

void Condition::Fields(eng::FieldVisitor& v) {
    v("conditionType", conditionType);
    v("key", key);
    v("targetKey", targetKey);
    v("targetObject", targetObject);
    v("targetState", targetState);
}

void Reaction::Fields(eng::FieldVisitor& v) {
    v("reactionType", reactionType);
    v("key", key);
    v("delayType", delayType);
    v("delayValue", delayValue);
    v("targetKey", targetKey);
    v("targetPos", targetPos);
    v("targetObject", targetObject);
    v("targetMiniGame", targetMiniGame);
    v("targetState", targetState);
    v("soundEnable", soundEnable);
    v("soundType", soundType);
    v("targetSound", targetSound);
    v("soundMixer", soundMixer);
    v("soundVolume", soundVolume);
    v("soundPlayType", soundPlayType);
    v("targetSprite", targetSprite);
}

// Does nothing for a trigger type other than Interaction, or while no TriggerManager exists.
void TriggerObject::ClickObject() {
    if (triggerType != ETriggerObjectType::Interaction) return;
    TriggerManager* tm = QMCore::Get<TriggerManager>();
    if (!tm) return;
    StartRoutine(tm->InteractionAction("", InteractionList, &object()));
}
