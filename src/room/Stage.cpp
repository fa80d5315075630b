/*
 * Runs one stage: it prepares the views, starts it fresh or hands over to the replay, and then
 * switches between views and mini-games until the stage is cleared. One view is current at a time,
 * and StageScenesStack holds the ones to go back to. Init has to run first, as it fills the key
 * lookup and makes this the current stage. The change routines share an isAuto flag: true leaves
 * out the screen fades, as the replay needs.
 */
#include "room/Stage.h"

#include "core/InputManager.h"
#include "core/QMCore.h"
#include "core/ResourceManager.h"
#include "core/SceneLoadManager.h"
#include "core/StateManager.h"
#include "minigames/framework/MiniGame.h"
#include "room/StageScene.h"
#include "room/TriggerManager.h"
#include "ui/GameUI.h"
#include "ui/GlobalUI.h"
#include "ui/StageClearPop.h"

ENG_REGISTER_COMPONENT(Stage, eng::Component)
    .Method("ChangePrevScene", &Stage::ChangePrevScene)
    .Method("StageClear", &Stage::StageClear)
    .Method("StageClearRoutine", &Stage::StageClearRoutine)
    .Method("HintStepLevelUp", &Stage::HintStepLevelUp)
    .Method("ClearSoundObject", &Stage::ClearSoundObject);

namespace {
GameInput* Input() {
    InputManager* m = QMCore::INPUT();
    return m ? m->input() : nullptr;
}
}  // namespace

void Stage::Init() {
    if (GameInput* in = Input()) {
        in->SetTouch(true);
        // A lock left on by a mini-game would leave the new room untappable.
        in->SetInputLockMode(false);
        in->SetInputMode(EInputMode::Game);
    }
    if (StateManager* s = QMCore::STATE()) {
        s->SetGameFlow(EGameFlow::Stage);
        // Done before LoadStage, because the replay's reactions reach the stage through the state
        // manager.
        s->SetCurrentStage(this);
    }
    if (GameUI* hud = GameUI::instance.get()) hud->SetGameUI(EGameFlow::Stage);
    stageClear = false;
    hintStep = 0;
    LoadData();
    stageSceneList.clear();
    // Clears from an earlier run are forgotten here; a replay sets them again step by step.
    miniGameChecker.clear();
    for (auto& view : sceneList) {
        if (!view) continue;
        view->Init();
        if (!stageSceneList.count(view->key)) stageSceneList[view->key] = view;
        else eng::log::Warn("stage {}: two views share the key \"{}\"; the first keeps it", key, view->key);
        // Each view starts hidden, and LoadStage then shows just the first.
        view->object().SetActive(false);
    }
    eng::log::Info("stage {} start", key);
    LoadStage();
}

// The inventory is emptied or prepared only when a user exists; the resources are loaded by the
// stage's key, with a second key for other dialogue.
void Stage::LoadData() {
    if (StateManager* s = QMCore::STATE(); s && s->GetUser()) s->userInven().Init();
    if (auto* res = QMCore::RESOURCE()) {
        res->LoadStageData(key);
        res->LoadDialouge(key, otherDialogueKey);
        res->LoadCharacterAtlas();
        res->LoadHint(key);
    }
}

// Shows the first view marked IsFirst, then chooses between replay and fresh start. A fresh start
// outside the gallery clears the old progress and saves this stage as the one in play.
void Stage::LoadStage() {
    StateManager* s = QMCore::STATE();
    if (s) s->DlcNotSavaCheck = false;
    currentStageScene = nullptr;
    for (auto& view : sceneList)
        if (view && view->IsFirst) {
            currentStageScene = view;
            break;
        }
    if (StageScene* first = currentStageScene.get()) {
        first->object().SetActive(true);
        first->ManualSetting();
    } else {
        eng::log::Warn("stage {}: no view is marked first; nothing is shown", key);
    }
    stageDialogueList.clear();
    if (s && s->IsSavedStage(key) && s->LoadSavedData) {
        eng::log::Info("Load Saved Stage");
        // This path returns early: the replay sets StageLoadComplete itself when it ends, and
        // setting it now would let replayed clears be saved again.
        LoadAllSavedInteraction();
        return;
    }
    if (key.find("Gallery") != std::string::npos) {
        // This flag keeps SetMiniGameClear and StageClear from writing progress, and sends the
        // player back to the gallery at the end.
        if (s) s->DlcNotSavaCheck = true;
    } else if (s) {
        s->ClearStageData();
        s->SaveStage(key);
    }
    // Nothing to replay: the loading screen must not wait for a replay that never comes.
    if (s) s->StageLoadComplete = true;
    FirstGameStart();
}

void Stage::FirstGameStart() {
    if (StageScene* view = currentStageScene.get()) view->UpdateInteraction();
}

void Stage::OnFrame() {
    if (StageScene* view = currentStageScene.get()) view->UpdateCamera();
}

// Changes nothing and returns false without both a shown and a next view. The stack is the
// caller's concern: going forward pushes, going back pops.
bool Stage::SwitchView(StageScene* next) {
    StageScene* shown = currentStageScene.get();
    if (!shown || !next) return false;
    shown->object().SetActive(false);
    currentStageScene = next;
    // The view is set up while still inactive, so it is ready when it appears.
    next->ManualSetting();
    next->object().SetActive(true);
    return true;
}

void Stage::ChangeStageScene(const std::string& viewKey, bool isAuto) { StartRoutine(ChangeStageSceneRoutine(viewKey, isAuto)); }

// The key is taken by value because the routine may outlast the caller's string. An unknown key is
// turned down before the fade, so the screen does not go dark for nothing.
eng::Routine Stage::ChangeStageSceneRoutine(std::string viewKey, bool isAuto) {
    if (!currentStageScene) {
        eng::log::Warn("stage {}: no view is shown; the change to \"{}\" is ignored", key, viewKey);
        co_return;
    }
    StageScene* next = GetStageScene(viewKey);
    if (!next) {
        eng::log::Warn("stage {}: no view \"{}\"; the view stays", key, viewKey);
        co_return;
    }
    eng::Ref<StageScene> target(next);
    eng::Ref<GlobalUI> ui = GlobalUI::instance;
    if (!isAuto && ui) co_await ui->OpenFadeIn(1, 0.3f);
    // Tested again because either view may have been destroyed during the fade.
    if (target && currentStageScene) {
        // The view being left goes on the stack: after A, B, C it holds A and B, and a back step
        // returns to B.
        StageScenesStack.push_back(currentStageScene);
        SwitchView(target.get());
        eng::log::Info("view {}", viewKey);
    }
    if (!isAuto && ui) co_await ui->OpenFadeOut(0, 0.5f);
}

void Stage::ChangePrevScene(bool isAuto) { StartRoutine(ChangePrevSceneRoutine(isAuto)); }

// One back step with two meanings, chosen by the game flow: in a room it returns to the previous
// view, in a mini-game it returns to the room. The flow is read after the fade, so a change during
// it counts.
eng::Routine Stage::ChangePrevSceneRoutine(bool isAuto) {
    if (!currentStageScene) {
        eng::log::Warn("stage {}: no view is shown; the back step is ignored", key);
        co_return;
    }
    eng::Ref<GlobalUI> ui = GlobalUI::instance;
    if (!isAuto && ui) co_await ui->OpenFadeIn(1, 0.3f);
    StateManager* s = QMCore::STATE();
    EGameFlow flow = s ? s->GetCurrentGameFlow() : EGameFlow::Stage;
    if (flow == EGameFlow::Stage) {
        while (!StageScenesStack.empty() && !StageScenesStack.back()) StageScenesStack.pop_back();
        // Destroyed views have been dropped from the top by now; with nothing left the current
        // view stays.
        if (!StageScenesStack.empty()) {
            eng::Ref<StageScene> prev = StageScenesStack.back();
            StageScenesStack.pop_back();
            SwitchView(prev.get());
            eng::log::Info("view {} (back)", prev->key);
        }
    } else if (flow == EGameFlow::MiniGame) {
        if (GameInput* in = Input()) in->SetTouch(true);
        if (currentMiniGame) currentMiniGame->SetActive(false);
        if (StageScene* view = currentStageScene.get()) {
            view->ManualSetting();
            view->object().SetActive(true);
        }
        if (s) s->SetGameFlow(EGameFlow::Stage);
        MiniGame* game = currentMiniGame ? currentMiniGame->GetComponent<MiniGame>() : nullptr;
        // Leaving a cleared mini-game clicks the trigger last stored once more, now with the flow
        // back on Stage. An automatic step does not do this.
        if (game && IsMiniGameClear(game->key) && !isAuto && currentTrigger) currentTrigger->ClickObject();
        currentMiniGame = nullptr;
        eng::log::Info("mini-game left");
    }
    if (!isAuto && ui) co_await ui->OpenFadeOut(0, 0.5f);
}

void Stage::ChangeMiniGame(eng::Object* miniObject, TriggerObject* trigger, bool isAuto) {
    StartRoutine(ChangeMiniGameRoutine(eng::Ref<eng::Object>(miniObject), eng::Ref<TriggerObject>(trigger), isAuto));
}

// Hides the current view and shows the mini-game in its place. The view is not put on the stack,
// since currentStageScene still names it and the back step shows it again.
eng::Routine Stage::ChangeMiniGameRoutine(eng::Ref<eng::Object> miniObject, eng::Ref<TriggerObject> trigger, bool isAuto) {
    eng::Ref<GlobalUI> ui = GlobalUI::instance;
    if (!isAuto && ui) co_await ui->OpenFadeIn(1, 0.3f);
    // A null trigger, as the replay passes, leaves the earlier one in place.
    if (trigger) currentTrigger = trigger;
    if (GameUI* hud = GameUI::instance.get()) hud->ResetMiniGameUI();
    if (GameInput* in = Input()) in->SetTouch(false);
    currentMiniGame = miniObject;
    if (StageScene* view = currentStageScene.get()) view->object().SetActive(false);
    if (eng::Object* o = miniObject.get()) {
        if (MiniGame* game = o->GetComponent<MiniGame>()) {
            game->ManualSetting();
            eng::log::Info("mini-game {}", game->key);
        }
        o->SetActive(true);
    }
    if (StateManager* s = QMCore::STATE()) s->SetGameFlow(EGameFlow::MiniGame);
    if (!isAuto && ui) co_await ui->OpenFadeOut(0, 0.5f);
}

// A key never recorded counts as not cleared, and asking does not add it.
bool Stage::IsMiniGameClear(const std::string& miniKey) const {
    auto it = miniGameChecker.find(miniKey);
    return it != miniGameChecker.end() && it->second;
}

void Stage::SetMiniGameClear(const std::string& miniKey, bool clear) {
    miniGameChecker[miniKey] = clear;
    StateManager* s = QMCore::STATE();
    // The flag above is set in any case; the save is written only for a clear, after loading has
    // finished and outside the gallery. The text must keep the form that MiniGameKeyOf reads.
    if (clear && s && s->StageLoadComplete && !s->DlcNotSavaCheck) s->SaveInteraction("MiniGameClear," + miniKey);
}

// The first object registered under a name keeps it until it is removed.
void Stage::RegisterSoundObject(const std::string& name, eng::Object* obj) {
    if (!soundObjectList.count(name)) soundObjectList[name] = eng::Ref<eng::Object>(obj);
}

// An unregistered name returns early, before any source is stopped.
void Stage::RemoveSoundObject(const std::string& name, eng::Object* obj) {
    auto it = soundObjectList.find(name);
    if (it == soundObjectList.end()) return;
    if (auto* src = obj ? obj->GetComponent<eng::AudioSource>() : nullptr) src->Stop();
    soundObjectList.erase(it);
}

void Stage::ClearSoundObject() {
    for (auto& [name, obj] : soundObjectList)
        if (auto* src = obj ? obj->GetComponent<eng::AudioSource>() : nullptr) src->Stop();
    soundObjectList.clear();
}

// Saves the clear first, unless saving is off, then stops running reactions and moves on to the
// clear screen.
void Stage::StageClear() {
    StateManager* s = QMCore::STATE();
    if (s && !s->DlcNotSavaCheck) {
        stageClear = true;
        s->SaveStageClear(key);
        s->SaveStageClearSignal();
    }
    eng::log::Info("stage clear {}", key);
    if (TriggerManager* tm = QMCore::Get<TriggerManager>()) tm->StopReaction();
    GlobalUI* ui = GlobalUI::instance.get();
    // This one stage skips opening the pop-up and goes straight to what its button does, or to
    // StageClearRoutine if there is no such panel.
    if (key != "Chapter8_Stage3") {
        if (ui) ui->OpenStageClearPop(key);
    } else {
        eng::Object* panel = ui ? ui->Entry(EPopUpType::StageClear) : nullptr;
        if (StageClearPop* pop = panel ? panel->GetComponent<StageClearPop>() : nullptr) pop->ClearBtnClick();
        else StageClearRoutine();
    }
    if (ui) ui->CloseAllPopUP();
}

// Leaves the stage for the gallery or the stage selection, depending on whether progress was being
// saved; without a loader the scene stays.
void Stage::StageClearRoutine() {
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->RemoveDialContainer();
    StateManager* s = QMCore::STATE();
    auto* loader = QMCore::Get<SceneLoadManager>();
    if (!loader) return;
    if (s && s->DlcNotSavaCheck) loader->SceneLoadNormal("Gallery", EGameFlow::Gallery, ESceneFadeType::FadeInOut);
    else loader->SceneLoadNormal("StageSelect", EGameFlow::StageSelect, ESceneFadeType::FadeInOut);
}

void Stage::SetDialogueText(const std::vector<ReviewLine>& rows) {
    GlobalUI* ui = GlobalUI::instance.get();
    for (const ReviewLine& row : rows) {
        if (row.dialougeType == ReviewLineType::None) continue;
        // Kept even when there is no UI to show it; rows of type None are in neither place.
        stageDialogueList.push_back(row);
        if (!ui) continue;
        if (row.dialougeType == ReviewLineType::Dialogue) ui->AddDialogue(row.name, row.text);
        else ui->AddNarration(row.text);
    }
}

// Looks up by the view's key, in the table Init built; null when there is none.
StageScene* Stage::GetStageScene(const std::string& viewKey) const {
    auto it = stageSceneList.find(viewKey);
    return it == stageSceneList.end() ? nullptr : it->second.get();
}

// Searches by the scene object's name, which may differ from the view's key; the first match wins.
StageScene* Stage::GetStageSceneList(const std::string& name) const {
    for (auto& v : sceneList)
        if (v && v->object().name == name) return v.get();
    return nullptr;
}

// Skips null entries and returns the first trigger whose object has the name, or null.
TriggerObject* Stage::FindTriggerByName(const std::vector<TriggerObject*>& list, const std::string& name) {
    for (TriggerObject* t : list)
        if (t && t->object().name == name) return t;
    return nullptr;
}
