// The room being played: its views and the stack of views left behind, the
// hand-over into and out of mini-games, cleared mini-games, sound objects
// started by reactions, the review-log feed and the stage clear.
#pragma once
#include <list>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "room/DialogueSeam.h"
#include "room/Interaction.h"
#include "room/StageScene.h"

class Stage : public eng::Component {
    ENG_COMPONENT(Stage)
public:
    std::string key;
    std::vector<eng::Ref<StageScene>> sceneList;
    std::map<std::string, eng::Ref<StageScene>> stageSceneList;
    eng::Ref<StageScene> currentStageScene;
    eng::Ref<StageScene> prevStageScene;
    std::vector<eng::Ref<StageScene>> StageScenesStack;  // top at the back
    std::map<std::string, bool> miniGameChecker;
    std::map<std::string, eng::Ref<eng::Object>> soundObjectList;
    eng::Ref<eng::Object> currentMiniGame;
    eng::Ref<TriggerObject> currentTrigger;
    bool stageClear = false;
    std::vector<ReviewLine> stageDialogueList;
    int hintStep = 0;
    eng::Ref<eng::Object> objLastClicked;
    std::vector<std::string> otherDialogueKey;

    void Fields(eng::FieldVisitor& v) override {
        v("key", key);
        v("sceneList", sceneList);
        v("otherDialogueKey", otherDialogueKey);
    }
    void OnFirstFrame() override { Init(); }
    void OnFrame() override;

    void Init();
    void LoadData();
    void LoadStage();
    void FirstGameStart();

    void ChangeStageScene(const std::string& viewKey, bool isAuto);
    eng::Routine ChangeStageSceneRoutine(std::string viewKey, bool isAuto);
    void ChangePrevScene(bool isAuto);
    eng::Routine ChangePrevSceneRoutine(bool isAuto);
    void ChangeMiniGame(eng::Object* miniObject, TriggerObject* trigger, bool isAuto);
    eng::Routine ChangeMiniGameRoutine(eng::Ref<eng::Object> miniObject, eng::Ref<TriggerObject> trigger, bool isAuto);

    bool IsMiniGameClear(const std::string& miniKey) const;
    void SetMiniGameClear(const std::string& miniKey, bool clear);

    void RegisterSoundObject(const std::string& name, eng::Object* obj);
    void RemoveSoundObject(const std::string& name, eng::Object* obj);
    void ClearSoundObject();

    void StageClear();
    void StageClearRoutine();
    void SetDialogueText(const std::vector<ReviewLine>& rows);
    void HintStepLevelUp() { ++hintStep; }

    StageScene* GetStageScene(const std::string& viewKey) const;
    StageScene* GetStageSceneList(const std::string& name) const;
    static TriggerObject* FindTriggerByName(const std::vector<TriggerObject*>& list, const std::string& name);

    // The saved-stage replay (SavedReplay.cpp). True while the saved strings
    // are being played again.
    bool IsReplaying = false;
    void LoadAllSavedInteraction();
    void LoadAllSavedSound();
    void LoadAllSavedLoopEffect();
    void LoadAllMiniGameClear();
    Interaction* FindInteractionInTrigger(const std::vector<InteractionObject*>& objects, const std::string& key);
    // One saved step and the object that holds it (none for clear and back strings).
    struct ReplayStep {
        Interaction* interaction = nullptr;
        eng::Ref<eng::Object> owner;
    };
    // `made` holds the interactions built for clear and back strings; the list points into it.
    eng::Routine AutoInteractionPlay(std::vector<ReplayStep> list, std::shared_ptr<std::list<Interaction>> made);

private:
    bool SwitchView(StageScene* next);
};
