// The review log: the lines of the dialogues already played in this stage,
// one row per line, fed through GlobalUI's review feed.
#pragma once
#include <string>

#include "ui/PopUp.h"

class DialogueItem : public eng::Component {
    ENG_COMPONENT(DialogueItem)
public:
    eng::Ref<eng::Object> uiName, uiText;
    void Fields(eng::FieldVisitor& v) override {
        v("uiName", uiName);
        v("uiText", uiText);
    }
    void SetDialogueItem(const std::string& name, const std::string& text);
};

class NarrationItem : public eng::Component {
    ENG_COMPONENT(NarrationItem)
public:
    eng::Ref<eng::Object> uiText;
    void Fields(eng::FieldVisitor& v) override { v("uiText", uiText); }
    void SetNarrationItem(const std::string& text);
};

class ReviewDialoguePop : public PopUp {
    ENG_COMPONENT(ReviewDialoguePop)
public:
    static eng::Ref<ReviewDialoguePop> instance;
    eng::Ref<eng::Object> objDialogueItem, objNarrationItem, objContainer, uiScrollBar, uiScrollRect;

    void Fields(eng::FieldVisitor& v) override {
        v("objDialogueItem", objDialogueItem);
        v("objNarrationItem", objNarrationItem);
        v("objContainer", objContainer);
        v("uiScrollBar", uiScrollBar);
        v("uiScrollRect", uiScrollRect);
    }
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void AddDialogue(const std::string& name, const std::string& text);
    void AddNarration(const std::string& text);
    void ClosePopUp();
    // Each row as tall as its wrapped text needs (never below its template).
    void OnLateFrame() override { FitRows(); }
    void FitRows();

private:
    void FitRow(eng::Object& row);
    eng::Object* NewRow(eng::Object* templ);
    eng::Routine ScrollToEnd();
};
