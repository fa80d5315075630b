// The stage selection: story, time-line and easter tabs, stage choice with
// its description in the info bar, and the start button with the continue
// offer of a resumable save.
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"

// Declares the stage selection screen, which keeps one chosen scene in targetStageScene for all
// three tabs. The scene's buttons call the public click and mark methods by their registered
// names, while the private helpers choose the visible tab and the info bar's text.
class ChapterItem;

class StageSelectUI : public eng::Component {
    ENG_COMPONENT(StageSelectUI)
public:
    static eng::Ref<StageSelectUI> instance;
    eng::Ref<eng::Object> objStory, objTime, objEaster;
    eng::Ref<eng::Object> uiScrollRect, uiTimeScrollRect;
    std::vector<eng::Ref<ChapterItem>> chapterList;
    eng::Ref<eng::Object> objInfoBar;
    // Written by ClickStageScene and read by the start methods; empty means that no stage is
    // chosen.
    std::string targetStageScene;
    // In the story and time-line pairs the first mark follows the chosen button, and the second
    // joins it only on an uncleared stage.
    eng::Ref<eng::Object> objSelectMark, objSelectMark2;
    eng::Ref<eng::Object> objTimeSelectMark, objTimeSelectMark2;
    eng::Ref<eng::Object> objEasterSelectMark, objEasterSelectMark2;
    eng::Ref<eng::Object> objGameStartBt;
    eng::Ref<eng::Object> lineBtn, storyBtn, easterBtn;
    eng::Ref<eng::Object> lineText, storyText, easterText;
    eng::Ref<eng::Object> objTimeNotice, objTimeLine;
    // Holds the result of the check made on the first frame; it is not refreshed later.
    bool IsInternetAccess = true;

    void Fields(eng::FieldVisitor& v) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnFirstFrame() override;
    void StoryLineClick();
    void TimeLineClick();
    void EasterLineClick();
    bool ChapterCheck() const;
    void ClickStageScene(const std::string& scene);
    void SetSelectMark(eng::Object* parent);
    void TimeLineSetSelectMark(eng::Object* parent);
    void EasterSetSelectMark(eng::Object* parent);
    void ClickChangeStageScene();
    void PlayStageScene();
    void ClickChangePrevScene(const std::string& scene);

private:
    void Init();
    void ShowTab(int tab);
    void SetInfoKey(const std::string& key);
};
