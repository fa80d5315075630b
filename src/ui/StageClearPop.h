// The stage-clear panel (outside the pop-up stack): the stage's title and,
// after a chapter's last stage, the chapter banner; it fades in over
// fadeInTime and shows its button stayTime later.
#pragma once
#include <string>

#include "engine/Engine.h"

class StageClearPop : public eng::Component {
    ENG_COMPONENT(StageClearPop)
public:
    eng::Ref<eng::Object> uiStageTitle, objChapterClear, uiChapterTitle;
    int chapterNumber = 0;
    std::string chapterKey;
    eng::Ref<eng::Object> canvasGroup;
    float fadeInTime = 2;
    float stayTime = 1;
    float fadeSpeed = 0;
    float addStayTime = 0;
    bool IsOpen = false;
    eng::Ref<eng::Object> objClearBtn;
    float alpha = 0;  // the panel's transparency
    std::string stageTitle, chapterTitle;

    void Fields(eng::FieldVisitor& v) override;
    void OnCreate() override;
    void OnDisable() override;
    void OnPhysicsStep() override;
    void SetStageClear(const std::string& key);
    bool IsChapterLastStage(const std::string& key);
    void ClearBtnClick();
};
