/*
 * Plays the interactions of a room object: InteractionAction chooses one from a list, ReactionPlay
 * runs its reactions in turn, and RunQueuedLinks then plays the interactions that its link
 * reactions named. Reaction starts an effect at once, while the waiting is done in ReactionPlay.
 * The routines share the current object, the queued keys and stopGeneration_. StopReaction raises
 * that count, and a routine that finds it changed after playing reactions gives up the rest of its
 * work; a new step after such a wait needs the same test.
 */
#include "room/TriggerManager.h"

#include "core/InputManager.h"
#include "core/QMCore.h"
#include "core/ResourceManager.h"
#include "core/SoundManager.h"
#include "core/StateManager.h"
#include "minigames/framework/MiniGame.h"
#include "room/DialogueSeam.h"
#include "room/InventoryUI.h"
#include "room/RoomArt.h"
#include "room/Stage.h"
#include "room/StageCamera.h"
#include "room/StageScene.h"
#include "ui/GameUI.h"
#include "ui/GlobalUI.h"

ENG_REGISTER_COMPONENT(TriggerManager, ManagerBase).Method("StopReaction", &TriggerManager::StopReaction);

namespace {
Stage* CurrentStage() {
    StateManager* s = QMCore::STATE();
    return s ? s->GetCurrentStage<Stage>() : nullptr;
}
eng::Object* TargetOf(const Reaction& r) { return r.targetObject ? &r.targetObject->object() : nullptr; }
}  // namespace

GameInput* TriggerManager::Input() {
    InputManager* m = QMCore::INPUT();
    return m ? m->input() : nullptr;
}

// Event mode while a reaction list plays. A list that ends puts back the
// mode it found, and the outermost one puts back Game, so a list nested in a
// dialogue leaves the dialogue its taps. A stop resets the count instead.
class TriggerManager::ModeScope {
public:
    explicit ModeScope(TriggerManager& m) : m_(&m), generation_(m.stopGeneration_) {
        GameInput* in = Input();
        previous_ = in ? in->GetInputMode() : EInputMode::Game;
        ++m.listDepth_;
        if (in) in->SetInputMode(EInputMode::Event);
    }
    ~ModeScope() {
        TriggerManager* m = m_.get();
        // After a stop the depth has already been reset, so this list must not lower it again.
        if (!m || m->stopGeneration_ != generation_) return;
        --m->listDepth_;
        // An outer list starts in Game and raises the depth to 1; a nested one finds Event and
        // raises it to 2. The nested end puts back Event, and the outer end reaches 0 and sets
        // Game.
        if (GameInput* in = Input()) in->SetInputMode(m->listDepth_ == 0 ? EInputMode::Game : previous_);
    }
    ModeScope(const ModeScope&) = delete;
    ModeScope& operator=(const ModeScope&) = delete;

private:
    eng::Ref<TriggerManager> m_;
    unsigned generation_;
    EInputMode previous_;
};

void TriggerManager::OnCreate() {
    IsReady = true;
    IsPopUpReaction = false;
    // A static function, so the hook refers to no one camera and finds the current view on each
    // pick.
    GameInput::pickThroughStageCamera = &StageCamera::PickThroughCurrentView;
}

void TriggerManager::Save(const std::string& key) {
    StateManager* s = QMCore::STATE();
    if (s && !s->DlcNotSavaCheck) s->SaveInteraction(key);
}

// The list is used by reference across waits, so it has to outlive this routine. The unnamed
// string argument is ignored.
eng::Routine TriggerManager::InteractionAction(std::string, std::vector<Interaction>& list, eng::Object* obj) {
    tempInteractionList = &list;
    tempListOwner_ = eng::Ref<eng::Object>(obj);
    tempObject = eng::Ref<eng::Object>(obj);
    // Kept now because waits inside the reactions clear the input; SpendItem reads it later.
    if (GameInput* in = Input()) lastTouchPos = in->Slot(EInputCommand::TouchEnd).position;
    targetInteractionKey.clear();

    Interaction* chosen = nullptr;
    // List order is priority: the first interaction that is still usable and passes its conditions
    // wins. With a used disposable one first and an open one second, the second is played.
    for (Interaction& it : list) {
        if (it.IsDisposable && it.IsUsed) continue;
        if (ConditionCheck(it.ConditionList)) {
            chosen = &it;
            break;
        }
    }
    if (!chosen) {
        tempObject = nullptr;
        co_return;
    }
    // Marked before the reactions run, so a disposable interaction cannot be chosen again while
    // they play.
    chosen->IsUsed = true;
    const std::string key = chosen->key;
    eng::log::Info("interaction {}", key);
    Save(key);
    IsLinkedInteraction = false;
    // The entry must exist before the reactions run, since a LinkInteraction reaction only adds to
    // an entry it finds.
    targetInteractionKey[key] = {};
    const unsigned generation = stopGeneration_;
    // Two tests, because a stop made from inside a reaction can let it end normally, with only the
    // count changed.
    if (co_await StartRoutine(ReactionPlay(chosen->ReactionList, key)) == eng::Ended::Stopped ||
        generation != stopGeneration_)
        co_return;  // stopped at a stage clear: the queued links must not run
    co_await RunQueuedLinks(list, key, {}, false);
    if (generation != stopGeneration_) co_return;
    tempObject = nullptr;
}

// Links run depth first: if A queues B and C, and B queues D, the order is A, B, D, C.
eng::Routine TriggerManager::RunQueuedLinks(std::vector<Interaction>& list, std::string key, eng::Ref<eng::Object> owner,
                                            bool owned) {
    if (!IsLinkedInteraction) co_return;
    const unsigned generation = stopGeneration_;
    // A copy, because the linked interactions write to targetInteractionKey while this loop runs,
    // perhaps under this same key.
    const std::vector<std::string> queued = targetInteractionKey[key];
    for (const std::string& q : queued) {
        if (owned && !owner) co_return;  // the list went with its object
        Interaction* found = GetLinkedInteraction(list, q);
        if (!found) {
            eng::log::Debug("linked interaction \"{}\" is not on the object; skipped", q);
            continue;
        }
        co_await StartRoutine(LinkInteractionAction(list, *found));
        if (generation != stopGeneration_) co_return;
    }
}

eng::Routine TriggerManager::LinkInteractionAction(std::vector<Interaction>& list, Interaction& interaction) {
    // This routine belongs to the manager, so it outlives the object that holds the list; check before each use.
    eng::Ref<eng::Object> owner = tempListOwner_;
    // An empty reference can mean that no object was given or that it has gone. Recording it now
    // tells the two apart later.
    const bool owned = static_cast<bool>(owner);
    // Tested when the link's turn comes, so the effects of earlier reactions count: an item just
    // received can satisfy HaveItem. A refused interaction plays nothing, and its own links are
    // not followed.
    if ((interaction.IsDisposable && interaction.IsUsed) || !ConditionCheck(interaction.ConditionList)) co_return;
    const std::string key = interaction.key;
    eng::log::Info("interaction {}", key);
    Save(key);
    IsLinkedInteraction = false;
    // Emptied, so an interaction linked twice in one chain does not replay the links of its first
    // pass.
    targetInteractionKey[key] = {};
    const unsigned generation = stopGeneration_;
    if (co_await StartRoutine(ReactionPlay(interaction.ReactionList, key)) == eng::Ended::Stopped ||
        generation != stopGeneration_)
        co_return;
    if (owned && !owner) co_return;
    // Set only after the reactions finish, so a stopped run leaves it unused, yet before its
    // links, so a disposable interaction linked back to itself plays once.
    interaction.IsUsed = true;
    co_await RunQueuedLinks(list, key, owner, owned);
}

Interaction* TriggerManager::GetLinkedInteraction(std::vector<Interaction>& list, const std::string& key) {
    for (Interaction& it : list)
        if (it.key == key) return &it;
    return nullptr;
}

// Takes the list by value, so the reactions can play on even if the object that held them is
// destroyed.
eng::Routine TriggerManager::ReactionPlay(std::vector<::Reaction> list, std::string iKey) {
    ModeScope mode(*this);
    const unsigned generation = stopGeneration_;
    for (const ::Reaction& r : list) {
        co_await StartRoutine(ReactionPlay(r, iKey));
        // A stop from inside a reaction (the stage clear) ends the reaction
        // without a wait, so the list has to look for itself.
        if (generation != stopGeneration_) co_return;
    }
}

eng::Routine TriggerManager::ReactionPlay(::Reaction react, std::string iKey) {
    IsPopUpReaction = false;
    bool openedPopUp = false;
    // A dialogue does not pass through Reaction, so its sound fields start nothing here. Its lines
    // reach the stage's review list only once it has ended.
    if (react.reactionType == EReactionType::Dialogue) {
        co_await StartRoutine(WaitReaction(react));
        if (Stage* stage = CurrentStage()) {
            auto& rows = DialogueSeam::GetDialogueList();
            if (rows) stage->SetDialogueText(rows(react.key, react.targetKey));
        }
    } else {
        // Only the reaction that opened a pop-up closes one: a nested list
        // may have set the shared flag for a pop-up of its own.
        openedPopUp = Reaction(react, iKey);
    }
    EDelayType delay = react.delayType;
    // These two go straight on whatever delay is set. Information hands its delayValue to the
    // pop-up instead.
    if (react.reactionType == EReactionType::Information || react.reactionType == EReactionType::HintStepUp)
        delay = EDelayType::NoDelay;
    // The item pop-up's own close button ends the wait too, so the player's
    // next tap reaches the room instead of this wait.
    auto popUpGone = [openedPopUp] {
        GlobalUI* ui = GlobalUI::instance.get();
        return openedPopUp && (!ui || !ui->IsOpen(EPopUpType::ItemGet));
    };
    if (delay == EDelayType::WaitInput) {
        if (GameInput* in = Input()) {
            // Cleared first, or the tap that started the interaction could end the wait at once.
            in->InputClear();
            eng::Ref<GameInput> input(in);
            co_await eng::Until([input, popUpGone] {
                return !input || input->Slot(EInputCommand::TouchEvent).on || popUpGone();
            });
        }
    } else if (delay == EDelayType::WaitReactionEnd) {
        // A fixed time, not a signal from the effect. MoveObject and RotateObject are given the
        // same delayValue for their motion, so the wait is matched to it.
        co_await eng::Seconds(react.delayValue);
    }
    // Only the pop-up this reaction opened: one opened meanwhile stays.
    if (openedPopUp)
        if (GlobalUI* ui = GlobalUI::instance.get()) ui->ClosePopUpOf(EPopUpType::ItemGet);
    // Even a reaction without a delay takes this frame, so three of them spread over at least
    // three frames.
    co_await eng::NextFrame();
}

eng::Routine TriggerManager::WaitReaction(::Reaction react) {
    if (react.reactionType == EReactionType::Dialogue) {
        // With no dialogue player set, the reaction is logged and passes after a frame, so the
        // list still moves on.
        if (auto& start = DialogueSeam::StartDialogue()) {
            eng::RoutineHandle h = start(react.key, react.targetKey);
            co_await h;
            eng::log::Info("dialogue {} ended", react.key);
            co_return;
        }
        eng::log::Info("DialogueUI.StartDialogue \"{}\" \"{}\": the dialogue player is not built yet", react.key,
                       react.targetKey);
    }
    co_await eng::NextFrame();
}

// Starts the effect and returns without waiting for it. True means only that this call opened the
// item pop-up, which ReactionPlay must then close.
bool TriggerManager::Reaction(const ::Reaction& react, const std::string& iKey) {
    Stage* stage = CurrentStage();
    eng::Object* target = TargetOf(react);
    GlobalUI* ui = GlobalUI::instance.get();
    auto* res = QMCore::RESOURCE();
    bool openedPopUp = false;
    eng::log::Debug("reaction {} \"{}\" of {}", eng::EnumName(react.reactionType), react.key, iKey);
    switch (react.reactionType) {
        case EReactionType::Information: {
            std::string text = res ? res->GetStageInfoText(react.key) : std::string();
            eng::log::Info("information {}: {}", react.key, text);
            if (ui) ui->OpenInformationPopUp(text, react.delayValue);
            break;
        }
        case EReactionType::MiniGame: {
            if (!stage || !react.targetMiniGame) {
                eng::log::Info("MiniGame reaction: no mini-game to enter; the list goes on");
                break;
            }
            eng::Object* from = tempObject.get();
            TriggerObject* trigger = from ? from->GetComponent<TriggerObject>() : nullptr;
            // Run on the stage, so stopping this manager's routines does not cut the change short,
            // and the reaction list does not wait for it.
            stage->StartRoutine(stage->ChangeMiniGameRoutine(&react.targetMiniGame->object(), trigger, false));
            break;
        }
        case EReactionType::MoveObject:
            if (target) RoomArt::LocalMove(*target, react.targetPos, react.delayValue);
            break;
        case EReactionType::GetItem: {
            const InvenItem* item = res ? res->GetInvenItemData(react.key) : nullptr;
            if (!item) {
                eng::log::Warn("GetItem: \"{}\" is not in the stage's item table; no item, no pop-up", react.key);
                break;
            }
            IsPopUpReaction = true;
            // True even without a GlobalUI; the wait in ReactionPlay then takes the pop-up as gone
            // and ends.
            openedPopUp = true;
            InvenItem copy = *item;
            if (ui) ui->OpenPopUp(EPopUpType::ItemGet, copy);
            if (StateManager* s = QMCore::STATE()) s->userInven().AddInvenItem(react.key);
            break;
        }
        case EReactionType::StageSceneChange:
            if (stage) stage->StartRoutine(stage->ChangeStageSceneRoutine(react.key, false));
            break;
        case EReactionType::SoundOffBGM:
            if (SoundManager* snd = QMCore::SOUND()) snd->StopBGM(true, 0.5f, true);
            break;
        case EReactionType::SoundOffAll:
            if (SoundManager* snd = QMCore::SOUND()) snd->StopAll(false, true);
            break;
        case EReactionType::LinkInteraction:
            IsLinkedInteraction = true;
            // The choice hand-off keeps no entry, so its links queue nothing.
            if (auto it = targetInteractionKey.find(iKey); it != targetInteractionKey.end())
                it->second.push_back(react.targetKey);
            break;
        case EReactionType::Clear:
            if (stage) stage->StageClear();
            break;
        case EReactionType::RotateObject:
            if (target) RoomArt::LocalRotateBy(*target, react.targetPos, react.delayValue);
            break;
        default: RoomStateReaction(react, stage, target); break;
    }
    // Also reached when an effect was skipped, so a move with no target still plays its sound.
    if (react.soundEnable) PlaySound(react, stage);
    return openedPopUp;
}

// Takes the types that Reaction leaves over. The target tests stand inside the cases, so a handled
// type returns true even when nothing could be changed.
bool TriggerManager::RoomStateReaction(const ::Reaction& react, Stage* stage, eng::Object* target) {
    switch (react.reactionType) {
        case EReactionType::ActiveObject:
        case EReactionType::InActiveObject:
            if (target) target->SetActive(react.reactionType == EReactionType::ActiveObject);
            return true;
        case EReactionType::ChangeSprite:
            if (target) RoomArt::SetSprite(*target, react.targetSprite);
            return true;
        case EReactionType::ChangeState:
            if (react.targetObject) react.targetObject->objectState = react.targetState;
            return true;
        case EReactionType::SpendItem:
            if (StateManager* s = QMCore::STATE()) s->userInven().RemoveInvenItem(tempObject.get(), react.key, lastTouchPos);
            return true;
        case EReactionType::ZoomIn:
            if (stage && stage->currentStageScene && target) stage->currentStageScene->CameraZoomIn(target->transform());
            return true;
        case EReactionType::SoundOffObject:
            if (stage && target) stage->RemoveSoundObject(target->name, target);
            return true;
        case EReactionType::GameHudOn:
        case EReactionType::GameHudOff:
            if (GameUI* hud = GameUI::instance.get()) hud->SetGameHud(react.reactionType == EReactionType::GameHudOn);
            return true;
        case EReactionType::HintStepUp:
            if (stage) stage->HintStepLevelUp();
            return true;
        default: return false;
    }
}

void TriggerManager::PlaySound(const ::Reaction& react, Stage* stage) {
    SoundManager* snd = QMCore::SOUND();
    if (!snd) return;
    ClipRef clip =
        react.targetSound.empty() ? nullptr : world().GetSystem<eng::AudioSystem>().LoadClip(react.targetSound);
    const bool mixer = !react.soundMixer.empty();
    switch (react.soundType) {
        case ESoundType::LoopEffect: {
            eng::Object* obj = tempObject.get();
            if (!obj) break;
            auto* src = obj->GetComponent<eng::AudioSource>();
            if (!src) src = obj->AddComponent<eng::AudioSource>();
            src->loop = false;
            // Registered under the object's own name, the name SoundOffObject later removes it by.
            if (stage) stage->RegisterSoundObject(obj->name, obj);
            // Recorded with or without a mixer group: a loop left out of the
            // save is silent when the room is continued.
            snd->PlaySoundLoopEffect(src, clip, react.soundMixer, react.soundVolume, react.soundPlayType, true);
            break;
        }
        case ESoundType::Effect:
            if (mixer) snd->PlaySoundEffect(clip, react.soundMixer, react.soundVolume, react.soundPlayType);
            else snd->PlaySoundEffect(clip, react.soundVolume, react.soundPlayType);
            break;
        case ESoundType::BGM:
            // Recorded whatever its mixer group, as the loops are.
            snd->PlayBGM(clip, react.soundMixer, react.soundVolume, react.soundPlayType, true);
            break;
    }
}

// Plays an interaction already decided on. It leaves tempObject alone, so reactions that use the
// current object act on the one set before.
eng::Routine TriggerManager::ChoiceGameInteractionAction(Interaction& interaction) {
    if (interaction.IsDisposable && interaction.IsUsed) co_await eng::NextFrame();
    if (!ConditionCheck(interaction.ConditionList)) co_return;
    // Recorded only now that it plays: replay tests no conditions.
    eng::log::Info("interaction {}", interaction.key);
    Save(interaction.key);
    interaction.IsUsed = true;
    co_await StartRoutine(ReactionPlay(interaction.ReactionList, interaction.key));
}

void TriggerManager::StopReaction() {
    // Raised before the routines are stopped, so the ModeScopes that end with them leave the depth
    // and mode alone.
    ++stopGeneration_;
    listDepth_ = 0;
    // This reaches only the manager's own routines. One started elsewhere, such as a view's
    // InteractionAction, ends itself by checking the count.
    StopAllRoutines();
    if (GameInput* in = Input()) {
        // A lock left on would keep the room untappable.
        in->SetInputLockMode(false);
        in->SetInputMode(EInputMode::Game);
    }
    if (auto& stop = DialogueSeam::DialogueAllStop()) stop();
}

bool TriggerManager::ConditionCheck(const std::vector<Condition>& list) {
    // An empty list passes, so an interaction without conditions is never refused here.
    for (const Condition& c : list)
        if (!IsCondtionPass(c)) return false;
    return true;
}

bool TriggerManager::IsCondtionPass(const Condition& c) {
    switch (c.conditionType) {
        case EConditionType::HaveItem: return InvenItemCheck(c.key);
        case EConditionType::NotHaveItem: return !InvenItemCheck(c.key);
        // A missing target fails both this and NotActive.
        case EConditionType::Active: return c.targetObject && c.targetObject->object().ActiveSelf();
        case EConditionType::NotActive: return c.targetObject && !c.targetObject->object().ActiveSelf();
        case EConditionType::ClearMiniGame: {
            Stage* stage = CurrentStage();
            return !(stage && stage->IsMiniGameClear(c.key));
        }
        case EConditionType::SelectedItem: {
            GameUI* hud = GameUI::instance.get();
            return hud && hud->InvenUI && hud->InvenUI->SelectItemCheck(c.key);
        }
        case EConditionType::StateCheck: return ObjectStateCheck(c);
        default: return false;  // Exist, NotExist, NotClearMiniGame, PrevInteractonWait never pass
    }
}

// Without a user the answer is false, so HaveItem fails while NotHaveItem passes.
bool TriggerManager::InvenItemCheck(const std::string& key) {
    StateManager* s = QMCore::STATE();
    return s && s->GetUser() && s->userInven().IsItemHave(key);
}

bool TriggerManager::ObjectStateCheck(const Condition& c) {
    return c.targetObject && c.targetObject->objectState == c.targetState;
}

// The owner is tested before the list because tempInteractionList is a plain pointer that dangles
// once the object is gone. For a list of two, index 1 reads the second entry and 2 is refused; 0
// passes without a look at the list.
bool TriggerManager::PrevInteractionCheck(int index) const {
    if (index == 0) return true;
    if (!tempListOwner_ || !tempInteractionList || index < 0 ||
        static_cast<size_t>(index) >= tempInteractionList->size())
        return false;
    return (*tempInteractionList)[static_cast<size_t>(index)].IsUsed;
}
