// The saved-stage replay: the stage plays its saved strings again, in order
// and instantly, through the trigger manager's instant reactions. Nothing is
// recorded while it runs, so the progress file stays as it was.
#include "room/SavedReplay.h"

#include "core/QMCore.h"
#include "core/QMHelper.h"
#include "core/ResourceManager.h"
#include "core/SoundManager.h"
#include "core/StateManager.h"
#include "minigames/framework/MiniGame.h"
#include "room/DialogueSeam.h"
#include "room/RoomArt.h"
#include "room/Stage.h"
#include "room/StageScene.h"
#include "room/TriggerManager.h"
#include "ui/GameUI.h"

namespace {
// Null when there is no state manager or it gives no stage; the callers test for it.
Stage* CurrentStage() {
    StateManager* s = QMCore::STATE();
    return s ? s->GetCurrentStage<Stage>() : nullptr;
}
// Wraps one reaction as an interaction, so that saved strings with no authored interaction behind
// them can be played by the same routine as the rest. Being not disposable, it skips the extra
// frame that AutoInteractionAction gives a used disposable one.
Interaction Single(EReactionType kind, const std::string& key) {
    Interaction made;
    made.IsDisposable = false;
    Reaction r;
    r.reactionType = kind;
    r.key = key;
    made.key = key;
    made.ReactionList.push_back(r);
    return made;
}
// Every clip path the room's reactions and the stage's dialogues may play.
std::vector<std::string> StageClipPaths() {
    std::vector<std::string> paths;
    for (InteractionObject* o : QMHelper::FindObjectInScene<InteractionObject>())
        for (const Interaction& i : o->InteractionList)
            for (const Reaction& r : i.ReactionList)
                if (!r.targetSound.empty()) paths.push_back(r.targetSound);
    if (auto* res = QMCore::RESOURCE()) {
        // The order matters to LoadClip, which takes the first path with a matching name:
        // reactions in the scene come first, then the main dialogue asset, then the others.
        std::vector<const DialogueAsset*> assets{&res->dialoguData.dialogueAsset};
        for (const DialogueAsset& a : res->dialoguData.dialogueAssets) assets.push_back(&a);
        for (const DialogueAsset* a : assets)
            for (const auto* rows : {&a->Speech_List, &a->SelectSpeech_List})
                for (const Speech& row : *rows)
                    if (!row.soundObject.empty()) paths.push_back(row.soundObject);
    }
    return paths;
}
// The save names a clip, not its path (a fresh run has loaded nothing yet):
// a loaded clip of that name, else the stage's own clip of that name, else
// the text read as a path.
ClipRef LoadClip(const std::optional<std::string>& name) {
    if (!name || name->empty()) return nullptr;
    auto& audio = eng::World::Current().GetSystem<eng::AudioSystem>();
    if (ClipRef loaded = audio.FindClip(*name)) return loaded;
    for (const std::string& path : StageClipPaths()) {
        const size_t slash = path.rfind('/');
        // Compares the part after the last slash, so "room/rain" matches "rain"; a path without a
        // slash is compared whole.
        if (path.substr(slash == std::string::npos ? 0 : slash + 1) == *name) return audio.LoadClip(path);
    }
    return audio.LoadClip(*name);
}
}  // namespace

// The searched text includes its comma, so a match guarantees that the first comma exists. In
// "MiniGameClear,Puzzle1" that comma is at 13 and the key runs from 14 to the end; a second comma
// would end it earlier.
std::optional<std::string> SavedReplay::MiniGameKeyOf(const std::string& saved) {
    if (saved.find(kMiniGameClear) == std::string::npos) return std::nullopt;
    const size_t first = saved.find(',');
    const size_t next = saved.find(',', first + 1);
    return saved.substr(first + 1, next == std::string::npos ? std::string::npos : next - first - 1);
}

// Turns the saved strings into steps in their saved order, then starts one routine to play them.
// Strings for mini-game clears and back steps are recognised before the scene is searched, and a
// key that is not found is skipped without stopping the rest.
void Stage::LoadAllSavedInteraction() {
    StateManager* s = QMCore::STATE();
    if (!s) return;
    const std::vector<InteractionObject*> objects = QMHelper::FindObjectInScene<InteractionObject>();
    // A list, because the steps point at its elements and adding to a list does not move them; a
    // vector could. The shared pointer goes on to the routine and keeps the elements alive while
    // it plays.
    auto made = std::make_shared<std::list<Interaction>>();
    std::vector<ReplayStep> list;
    for (const std::string& saved : s->GetSavedStageData().clearedInteraction) {
        if (auto mini = SavedReplay::MiniGameKeyOf(saved)) {
            list.push_back({&made->emplace_back(Single(EReactionType::MiniGameClear, *mini)), {}});
        } else if (saved == SavedReplay::kChangePrevScene) {
            list.push_back({&made->emplace_back(Single(EReactionType::ChangePrevScene, "")), {}});
        } else if (Interaction* found = FindInteractionInTrigger(objects, saved)) {
            list.push_back({found, objLastClicked});  // the finder just set it to the holder
        } else {
            eng::log::Debug("stage {}: the saved interaction \"{}\" is not in the scene; skipped", key, saved);
        }
    }
    eng::log::Info("stage {}: replaying {} saved steps", key, list.size());
    StartRoutine(AutoInteractionPlay(std::move(list), std::move(made)));
}

// Returns the first interaction with the key, in object order, and as a side effect sets
// objLastClicked to its holder. A miss leaves objLastClicked alone, so after the replay list is
// built it names the holder of the last step found.
Interaction* Stage::FindInteractionInTrigger(const std::vector<InteractionObject*>& objects, const std::string& wanted) {
    for (InteractionObject* o : objects) {
        if (!o) continue;
        for (Interaction& it : o->InteractionList)
            if (it.key == wanted) {
                objLastClicked = eng::Ref<eng::Object>(&o->object());
                return &it;
            }
    }
    return nullptr;
}

// Plays the steps one at a time and then restores the sound. Both parameters are taken by value,
// as the routine lives on over many frames after its caller has returned.
eng::Routine Stage::AutoInteractionPlay(std::vector<ReplayStep> list, std::shared_ptr<std::list<Interaction>> made) {
    TriggerManager* tm = QMCore::Get<TriggerManager>();
    if (!tm) {
        eng::log::Warn("stage {}: no trigger manager; the saved stage is not rebuilt", key);
        co_return;
    }
    eng::Ref<TriggerManager> manager(tm);
    manager->tempObject = objLastClicked;
    eng::Object* last = objLastClicked.get();
    // The trigger follows the last found step's object, and is null if that object has no
    // TriggerObject.
    currentTrigger = eng::Ref<TriggerObject>(last ? last->GetComponent<TriggerObject>() : nullptr);
    IsReplaying = true;
    for (const ReplayStep& step : list) {
        if (!IsReplaying || !manager) break;  // a stage clear ended the replay
        // A looping sound is registered on the object whose interaction plays,
        // as when it was tapped, so that it can be started again by its name.
        if (step.owner) manager->tempObject = step.owner;
        // Waiting here keeps the saved order: a step starts only once the one before it has
        // finished.
        co_await StartRoutine(manager->AutoInteractionAction(*step.interaction));
    }
    // After a stage clear the closing part is left out: the Clear reaction has already set
    // StageLoadComplete, and saved sound would start in a stage being left.
    if (!IsReplaying) co_return;
    if (manager) manager->tempObject = objLastClicked;
    IsReplaying = false;
    // Set only after the last step, since SetMiniGameClear writes to the save once this is true.
    if (StateManager* s = QMCore::STATE()) s->StageLoadComplete = true;
    LoadAllSavedSound();
    // Has to follow the steps, because it looks its objects up in soundObjectList, which the
    // replayed reactions fill.
    LoadAllSavedLoopEffect();
    eng::log::Info("stage {}: saved stage rebuilt", key);
}

void Stage::LoadAllSavedSound() {
    StateManager* s = QMCore::STATE();
    SoundManager* snd = QMCore::SOUND();
    if (!s || !snd) return;
    const SavedSoundPack& bgm = s->GetSavedStageData().savedBgm;
    // Music saved as off stays off.
    if (!bgm.on) return;
    snd->PlayBGM(LoadClip(bgm.audioClip), bgm.audioMixer.value_or(""), bgm.volume, ESoundPlayType::Loop, false);
}

// The looping effects saved while playing, started again on the objects
// that the replayed reactions registered under the same names.
void Stage::LoadAllSavedLoopEffect() {
    StateManager* s = QMCore::STATE();
    SoundManager* snd = QMCore::SOUND();
    if (!s || !snd) return;
    for (const SavedSoundPack& pack : s->GetSavedStageData().savedLoopEffect) {
        // A pack without a source name cannot be matched to an object.
        if (!pack.on || !pack.sourceName) continue;
        auto found = soundObjectList.find(*pack.sourceName);
        eng::Object* obj = found == soundObjectList.end() ? nullptr : found->second.get();
        auto* src = obj ? obj->GetComponent<eng::AudioSource>() : nullptr;
        // One missing object costs only its own effect; the loop goes on to the next pack.
        if (!src) {
            eng::log::Debug("stage {}: no sound object \"{}\" for a saved looping effect", key, *pack.sourceName);
            continue;
        }
        snd->PlaySoundLoopEffect(src, LoadClip(pack.audioClip), pack.audioMixer.value_or(""), pack.volume,
                                 ESoundPlayType::Loop, false);
    }
}

// Writes the flags directly and not through SetMiniGameClear, so that reading the save does not
// write to it. Clears that are already known stay.
void Stage::LoadAllMiniGameClear() {
    if (StateManager* s = QMCore::STATE())
        for (const std::string& mini : s->GetSavedStageData().clearedMiniGames) miniGameChecker[mini] = true;
}

// Marks the interaction used and plays its reactions, returning when they are done. The caller
// must keep the interaction alive until the reactions start; from then on the routine works on a
// copy of the list.
eng::Routine TriggerManager::AutoInteractionAction(Interaction& interaction) {
    if (interaction.IsDisposable && interaction.IsUsed) co_await eng::NextFrame();
    interaction.IsUsed = true;
    co_await StartRoutine(AutoReactionPlay(interaction.ReactionList, interaction.key));
}

eng::Routine TriggerManager::AutoReactionPlay(std::vector<::Reaction> list, std::string iKey) {
    // The number is noted at the start and compared after each reaction; if it has changed
    // meanwhile, the rest of the list is dropped.
    const unsigned generation = stopGeneration_;
    for (const ::Reaction& r : list) {
        co_await StartRoutine(AutoReactionPlay(r, iKey));
        if (generation != stopGeneration_) co_return;
    }
}

// Dialogue is not shown line by line: its rows go straight to the stage's dialogue log. Any other
// kind is applied at once by AutoReaction. Either way one frame passes before the next reaction.
eng::Routine TriggerManager::AutoReactionPlay(::Reaction react, std::string iKey) {
    if (react.reactionType == EReactionType::Dialogue) {
        auto& rows = DialogueSeam::GetDialogueList();
        if (Stage* stage = CurrentStage(); stage && rows) stage->SetDialogueText(rows(react.key, react.targetKey));
    } else {
        AutoReaction(react, iKey);
    }
    co_await eng::NextFrame();
}

// Applies one reaction without waiting: moves and turns get a zero duration, and view and
// mini-game changes are started with isAuto true, which leaves out their fades. Missing targets,
// stage or state are passed over.
void TriggerManager::AutoReaction(const ::Reaction& react, const std::string& iKey) {
    Stage* stage = CurrentStage();
    eng::Object* target = react.targetObject ? &react.targetObject->object() : nullptr;
    StateManager* s = QMCore::STATE();
    eng::log::Debug("replay {} \"{}\" of {}", eng::EnumName(react.reactionType), react.key, iKey);
    switch (react.reactionType) {
        case EReactionType::MiniGame:
            if (stage && react.targetMiniGame)
                stage->StartRoutine(stage->ChangeMiniGameRoutine(&react.targetMiniGame->object(), {}, true));
            break;
        case EReactionType::MoveObject:
            if (target) RoomArt::LocalMove(*target, react.targetPos, 0);
            break;
        case EReactionType::RotateObject:
            if (target) RoomArt::LocalRotateBy(*target, react.targetPos, 0);
            break;
        case EReactionType::GetItem:
            if (s) s->userInven().AddInvenItem(react.key);
            break;
        case EReactionType::StageSceneChange:
            if (stage) stage->StartRoutine(stage->ChangeStageSceneRoutine(react.key, true));
            break;
        case EReactionType::ChangePrevScene:
            // The HUD takes the back step when there is one; the stage handles it directly only
            // without a HUD.
            if (GameUI* hud = GameUI::instance.get()) hud->ChangePrevSceneAuto();
            else if (stage) stage->ChangePrevScene(true);
            break;
        case EReactionType::MiniGameClear:
            if (stage) stage->SetMiniGameClear(react.key, true);
            break;
        case EReactionType::Clear:
            // The rest of the list is dropped and the loading screen lets go
            // before the live clear takes the game to the stage selection.
            if (stage && stage->IsReplaying) {
                stage->IsReplaying = false;
                eng::log::Info("stage {}: the replay met the stage clear", stage->key);
            }
            if (s) s->StageLoadComplete = true;
            if (stage) stage->StageClear();
            break;
        // Music is restored once the replay ends; stopping it now would record it off.
        case EReactionType::SoundOffBGM:
        case EReactionType::SoundOffAll:
            break;
        default: RoomStateReaction(react, stage, target); break;
    }
    // Comes after the switch, so a reaction of another kind can also carry a looping sound.
    // Nothing is played yet: the source is only made and registered, and LoadAllSavedLoopEffect
    // starts it if the save has it on.
    if (react.soundEnable && react.soundType == ESoundType::LoopEffect) {
        eng::Object* obj = tempObject.get();
        if (!obj) return;
        auto* src = obj->GetComponent<eng::AudioSource>();
        if (!src) src = obj->AddComponent<eng::AudioSource>();
        src->loop = false;
        // Registered under the object's name, which a saved pack's sourceName must match.
        if (stage) stage->RegisterSoundObject(obj->name, obj);
    }
}
