#include "ui/ReviewDialoguePop.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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
    if (row) FitRow(*row);
}

void ReviewDialoguePop::AddNarration(const std::string& text) {
    eng::Object* row = NewRow(objNarrationItem.get());
    if (auto* item = row ? row->GetComponent<NarrationItem>() : nullptr) item->SetNarrationItem(text);
    if (row) FitRow(*row);
}

void ReviewDialoguePop::FitRows() {
    eng::Object* c = objContainer.get();
    if (!c) return;
    for (size_t i = 0; i < c->transform().ChildCount(); ++i) FitRow(*c->transform().Child(i));
}

void ReviewDialoguePop::FitRow(eng::Object& row) {
    eng::Object* line = nullptr;
    eng::Object* templ = nullptr;
    if (auto* d = row.GetComponent<DialogueItem>()) line = d->uiText.get(), templ = objDialogueItem.get();
    else if (auto* n = row.GetComponent<NarrationItem>()) line = n->uiText.get(), templ = objNarrationItem.get();
    auto* text = line ? line->GetComponent<eng::Text>() : nullptr;
    auto* lineRect = line ? line->GetComponent<eng::RectTransform>() : nullptr;
    auto* hint = row.GetComponent<eng::LayoutElement>();
    auto* base = templ ? templ->GetComponent<eng::LayoutElement>() : nullptr;
    if (!text || !lineRect || !hint || !base) return;
    // The line stretches with the row less its own inset, so the row needs
    // the text's height plus that inset.
    const float inset = -lineRect->sizeDelta.y * (lineRect->anchorMax.y - lineRect->anchorMin.y > 0 ? 1.0f : 0.0f);
    const float need = std::ceil(text->PreferredHeight() + inset + 4);
    hint->preferredHeight = std::max(base->preferredHeight, need);
}

void ReviewDialoguePop::ClosePopUp() {
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->ClosePopUp();
}
