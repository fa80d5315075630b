/*
 * Shows the stage-clear panel and times its fade and its button. OnCreate puts a callback into
 * GlobalUI, through which a stage key reaches SetStageClear; that call fills the titles, resets
 * alpha and the timer, and sets IsOpen. OnPhysicsStep then raises alpha until the time is up,
 * clears IsOpen and shows the button, whose click hands control to the current stage.
 */
#include "ui/StageClearPop.h"

#include <algorithm>

#include "core/QMCore.h"
#include "core/ResourceManager.h"
#include "core/StateManager.h"
#include "room/Stage.h"
#include "ui/GameUIArt.h"
#include "ui/GlobalUI.h"

ENG_REGISTER_COMPONENT(StageClearPop, eng::Component).Method("ClearBtnClick", &StageClearPop::ClearBtnClick);

namespace {
std::string UIText(const std::string& key) {
    auto* res = QMCore::instance ? QMCore::RESOURCE() : nullptr;
    return res ? res->GetLocalUIText(key) : std::string();
}
}  // namespace

void StageClearPop::Fields(eng::FieldVisitor& v) {
    v("uiStageTitle", uiStageTitle);
    v("objChapterClear", objChapterClear);
    v("uiChapterTitle", uiChapterTitle);
    v("chapterNumber", chapterNumber);
    v("chapterKey", chapterKey);
    v("canvasGroup", canvasGroup);
    v("fadeInTime", fadeInTime);
    v("stayTime", stayTime);
    v("objClearBtn", objClearBtn);
}

void StageClearPop::OnCreate() {
    IsOpen = false;
    // Alpha gained per second: a fadeInTime of 2 gives 0.5, so a step of 0.02 s adds 0.01. A time
    // of zero or less takes 1 instead, which avoids the division by zero.
    fadeSpeed = fadeInTime > 0 ? 1 / fadeInTime : 1;
    if (objClearBtn) objClearBtn->SetActive(false);
    eng::Ref<StageClearPop> self(this);
    if (GlobalUI* ui = GlobalUI::instance.get())
        ui->stageClearSetter = [self](eng::Object& panel, const std::string& key) {
            StageClearPop* pop = panel.GetComponent<StageClearPop>();
            // A panel without this component falls back to the one that registered the callback.
            if (!pop) pop = self.get();
            if (pop) pop->SetStageClear(key);
        };
}

void StageClearPop::OnDisable() {
    if (objClearBtn) objClearBtn->SetActive(false);
}

void StageClearPop::SetStageClear(const std::string& key) {
    IsOpen = true;
    // The call matters for its side effects too: it sets the chapter number and the banner text
    // even when it returns false.
    if (objChapterClear) objChapterClear->SetActive(IsChapterLastStage(key));
    const bool untitled = key.find("TimeLine") != std::string::npos || key.find("EasterEgg") != std::string::npos;
    stageTitle = untitled ? std::string() : UIText(key);
    GameUIArt::SetText(uiStageTitle.get(), stageTitle);
    alpha = 0;
    GameUIArt::SetAlpha(canvasGroup.get(), alpha);
    addStayTime = 0;
    if (objClearBtn) objClearBtn->SetActive(false);
}

bool StageClearPop::IsChapterLastStage(const std::string& key) {
    // The first match wins; without one the number stays as it was.
    bool matched = false;
    for (int c = 0; c <= 8 && !matched; ++c)
        if (key.find("Chapter" + std::to_string(c)) != std::string::npos) {
            chapterNumber = c;
            matched = true;
        }
    if (!matched && key.find("EasterEgg") != std::string::npos) chapterNumber = 9;
    chapterKey = "ChapterTitle" + std::to_string(chapterNumber);
    chapterTitle = "Chapter " + std::to_string(chapterNumber) + ". " + UIText(chapterKey) + " Complete";
    GameUIArt::SetText(uiChapterTitle.get(), chapterTitle);
    // Keys are compared whole: "Chapter6_Stage3" returns true with chapterNumber 6 and the title
    // key "ChapterTitle6", while "Chapter6_Stage2" sets the same texts and returns false.
    static const char* const kLast[] = {"Chapter0_Stage4", "Chapter1_Stage4", "Chapter2_Stage4", "Chapter3_Stage4",
                                        "Chapter4_Stage4", "Chapter5_Stage4", "Chapter6_Stage3", "Chapter7_Stage4"};
    for (const char* k : kLast)
        if (key == k) return true;
    return false;
}

void StageClearPop::OnPhysicsStep() {
    if (!IsOpen) return;
    const float dt = world().time().fixedDeltaTime;
    addStayTime += dt;
    alpha = std::min(alpha + dt * fadeSpeed, 1.0f);
    GameUIArt::SetAlpha(canvasGroup.get(), alpha);
    // A small tolerance: fifty steps of 0.02 s must count as one second.
    if (addStayTime + 1e-4f >= stayTime + fadeInTime) {
        // With the default times this is reached after 2 + 1 = 3 seconds. Clearing IsOpen ends the
        // steps, so the button is switched on once per showing.
        IsOpen = false;
        addStayTime = 0;
        if (objClearBtn) objClearBtn->SetActive(true);
    }
}

void StageClearPop::ClearBtnClick() {
    StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr;
    if (Stage* stage = s ? s->GetCurrentStage<Stage>() : nullptr) stage->StageClearRoutine();
}
