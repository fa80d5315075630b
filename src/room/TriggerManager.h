// The room's interaction engine: a tap runs the first open interaction of
// the tapped object, records its key, plays its reactions with their delays
// and then the interactions they linked. One of the core's managers.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/ManagerBase.h"
#include "room/Interaction.h"

class GameInput;
class Stage;

class TriggerManager : public ManagerBase {
    ENG_COMPONENT(TriggerManager)
public:
    std::vector<Interaction>* tempInteractionList = nullptr;
    eng::Ref<eng::Object> tempObject;
    bool IsPopUpReaction = false;
    bool IsLinkedInteraction = false;
    std::map<std::string, std::vector<std::string>> targetInteractionKey;
    eng::Vec2 lastTouchPos;
    bool IsMiniGameAuto = false;

    void OnCreate() override;

    // The list must belong to the routine's owner (the tapped object or the view).
    eng::Routine InteractionAction(std::string key, std::vector<Interaction>& list, eng::Object* obj);
    eng::Routine LinkInteractionAction(std::vector<Interaction>& list, Interaction& interaction);
    Interaction* GetLinkedInteraction(std::vector<Interaction>& list, const std::string& key);
    eng::Routine ReactionPlay(std::vector<::Reaction> list, std::string iKey);
    eng::Routine ReactionPlay(::Reaction react, std::string iKey);
    // The effect and sound of one non-dialogue reaction; true when it opened a stacked pop-up.
    bool Reaction(const ::Reaction& react, const std::string& iKey);
    eng::Routine WaitReaction(::Reaction react);
    // The reactions that only change the room, the same live and in a replay; false for any other kind.
    bool RoomStateReaction(const ::Reaction& react, Stage* stage, eng::Object* target);
    // The dialogue player's hand-off: records the key only when the interaction plays.
    eng::Routine ChoiceGameInteractionAction(Interaction& interaction);
    void StopReaction();

    // The saved-stage replay (SavedReplay.cpp): the instant twins of the
    // live road, with no conditions, records, pop-ups, dialogues or waits.
    eng::Routine AutoInteractionAction(Interaction& interaction);
    eng::Routine AutoReactionPlay(std::vector<::Reaction> list, std::string iKey);
    eng::Routine AutoReactionPlay(::Reaction react, std::string iKey);
    void AutoReaction(const ::Reaction& react, const std::string& iKey);

    bool ConditionCheck(const std::vector<Condition>& list);
    bool IsCondtionPass(const Condition& c);
    bool InvenItemCheck(const std::string& key);
    bool ObjectStateCheck(const Condition& c);
    bool ActiveCheck(eng::Object* o) const { return o && o->ActiveSelf(); }
    bool SelectItemCheck(const std::string& key) { return InvenItemCheck(key); }
    bool PrevInteractionCheck(int index) const;
    void SetTempObject(eng::Object* o) { tempObject = eng::Ref<eng::Object>(o); }

    // Reaction lists playing now, nested ones counted.
    int PlayingLists() const { return listDepth_; }

private:
    class ModeScope;
    eng::Routine RunQueuedLinks(std::vector<Interaction>& list, std::string key, eng::Ref<eng::Object> owner, bool owned);
    void Save(const std::string& key);
    void PlaySound(const ::Reaction& react, Stage* stage);
    static GameInput* Input();
    int listDepth_ = 0;
    unsigned stopGeneration_ = 0;
    eng::Ref<eng::Object> tempListOwner_;
};
