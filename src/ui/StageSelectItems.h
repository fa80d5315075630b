// The pieces of the stage selection: a chapter card, a story stage button,
// a time-line stage button and the collection lock of a time-line button.
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"

// Holds the components placed on stage selection buttons and cards. The two stage items and the
// chapter card finish their setup in a routine started on the first frame, so their flags keep the
// defaults until then. ChapterItem reads the locks of its ChapterStageItems, and StageSelectUI
// reads the cleared flags when it places its marks.
class StageSelectUI;

class ChapterStageItem : public eng::Component {
    ENG_COMPONENT(ChapterStageItem)
public:
    std::string targetSceneName;
    eng::Ref<eng::Object> objLock, objClear;
    // Keys of the stages that must all be cleared before this one unlocks.
    std::vector<std::string> stageLockCheck;
    // Clear and Lock are final only once IsSettingReady is true.
    bool Clear = false, Lock = false, IsSettingReady = false;
    // The stage's scene is not in the pack: shown, never enterable.
    bool missing = false;
    eng::Ref<eng::Object> objMissing;

    void Fields(eng::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFirstFrame() override { StartRoutine(Setup()); }

private:
    eng::Routine Setup();
};

class ChapterItem : public eng::Component {
    ENG_COMPONENT(ChapterItem)
public:
    std::vector<eng::Ref<ChapterStageItem>> stageItems;
    eng::Ref<eng::Object> objUpdateSoon;
    bool IsAllLock = true;

    void Fields(eng::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFirstFrame() override { StartRoutine(Setup()); }

private:
    eng::Routine Setup();
};

class TimeLineStageItem : public eng::Component {
    ENG_COMPONENT(TimeLineStageItem)
public:
    std::string targetSceneName;
    eng::Ref<eng::Object> objClear;
    // StageSelectUI shows its second time-line mark only while this is false.
    bool clearCheck = false;
    bool missing = false;
    eng::Ref<eng::Object> objMissing;

    void Fields(eng::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFirstFrame() override { StartRoutine(Setup()); }

private:
    eng::Routine Setup();
};

class TimeLineStageChecker : public eng::Component {
    ENG_COMPONENT(TimeLineStageChecker)
public:
    eng::Ref<StageSelectUI> routine;
    eng::Ref<eng::Object> objLock, objInfoBar;
    bool bgmCheck = false, costumeCheck = false;
    // The smallest number of purchased items that unlocks the button.
    int itemCount = 0;
    bool lockCheck = false;

    void Fields(eng::FieldVisitor& v) override;
    void OnCreate() override;
    void ClickStageScene(const std::string& scene);
};
