#include "ui/ReviewDialoguePop.h"

#include "ui/GameUIArt.h"
#include "ui/GlobalUI.h"

ENG_REGISTER_COMPONENT(DialogueItem, eng::Component);
ENG_REGISTER_COMPONENT(NarrationItem, eng::Component);
ENG_REGISTER_COMPONENT(ReviewDialoguePop, PopUp).Method("ClosePopUp", &ReviewDialoguePop::ClosePopUp);

eng::Ref<ReviewDialoguePop> ReviewDialoguePop::instance;

void DialogueItem::SetDialogueItem(const std::string& name, const std::string& text) {
    GameUIArt::SetText(uiName.get(), name);
    GameUIArt::SetText(uiText.get(), text);
}

void NarrationItem::SetNarrationItem(const std::string& text) { GameUIArt::SetText(uiText.get(), text); }

void ReviewDialoguePop::OnCreate() {
    if (!instance) instance = eng::Ref<ReviewDialoguePop>(this);
    GlobalUI* ui = GlobalUI::instance.get();
    if (!ui || instance.get() != this) return;
    // The pop-up is made on its first opening: the lines played before that
    // were kept by the feed and become rows now, in play order.
    auto pending = std::move(ui->reviewRows);
    ui->reviewRows.clear();
    for (auto& r : pending) r.narration ? AddNarration(r.text) : AddDialogue(r.name, r.text);
    eng::Ref<ReviewDialoguePop> self(this);
    ui->reviewSink = [self](const GlobalUI::ReviewRow& r) {
        if (!self) return;
        r.narration ? self->AddNarration(r.text) : self->AddDialogue(r.name, r.text);
    };
}

void ReviewDialoguePop::OnDestroy() {
    if (instance.get() != this) return;
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->reviewSink = nullptr;
}

void ReviewDialoguePop::OnEnable() {
    eng::log::Info("ReviewDialoguePop");
    StartRoutine(ScrollToEnd());
}

eng::Routine ReviewDialoguePop::ScrollToEnd() {
    co_await eng::EndOfFrame();
    GameUIArt::SetScrollVertical(uiScrollRect.get(), 0);
}

eng::Object* ReviewDialoguePop::NewRow(eng::Object* templ) {
    if (!templ || !objContainer) {
        eng::log::Warn("ReviewDialoguePop: a row template or the container is missing");
        return nullptr;
    }
    eng::Object* row = eng::Instantiate(*templ, objContainer.get());
    row->SetActive(true);
    return row;
}

void ReviewDialoguePop::AddDialogue(const std::string& name, const std::string& text) {
    eng::Object* row = NewRow(objDialogueItem.get());
    if (auto* item = row ? row->GetComponent<DialogueItem>() : nullptr) item->SetDialogueItem(name, text);
}

void ReviewDialoguePop::AddNarration(const std::string& text) {
    eng::Object* row = NewRow(objNarrationItem.get());
    if (auto* item = row ? row->GetComponent<NarrationItem>() : nullptr) item->SetNarrationItem(text);
}

void ReviewDialoguePop::ClosePopUp() {
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->ClosePopUp();
}
