/*
 * Shows the terms in the player's language and closes the pop-up once they are accepted. Each
 * enabling starts a routine that scrolls the texts to the top and leaves one language's panels
 * active. Each toggle click then checks the whole group of its language; when all are on,
 * acceptance is recorded in the state and a delayed close begins.
 */
#include "ui/TermOfServicePop.h"

#include "core/QMCore.h"
#include "core/StateManager.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "ui/GlobalUI.h"
#include "ui/ShellText.h"

ENG_REGISTER_COMPONENT(TermOfServicePop, eng::Component)
    .Method("ClickToggle", &TermOfServicePop::ClickToggle)
    .Method("ClosePopUp", &TermOfServicePop::ClosePopUp);

void TermOfServicePop::Fields(eng::FieldVisitor& v) {
    v("objKorAgree", objKorAgree);
    v("objEngAgree", objEngAgree);
    v("objJapAgree", objJapAgree);
    v("objKorPersonal", objKorPersonal);
    v("objEngPersonal", objEngPersonal);
    v("objJapPersonal", objJapPersonal);
    v("uiAgreeToggles_Kor", uiAgreeToggles_Kor);
    v("uiAgreeToggles_Eng", uiAgreeToggles_Eng);
    v("uiAgreeToggles_Jap", uiAgreeToggles_Jap);
    v("uiScrollRects_Kor", uiScrollRects_Kor);
    v("uiScrollRects_Eng", uiScrollRects_Eng);
    v("uiScrollRects_Jap", uiScrollRects_Jap);
    v("uiScrollBars", uiScrollBars);
}

void TermOfServicePop::OnEnable() { StartRoutine(TopAndLanguage()); }

eng::Routine TermOfServicePop::TopAndLanguage() {
    // Scrolling and panel choice wait for the end of the frame, after the other work of the frame
    // that enabled the pop-up.
    co_await eng::EndOfFrame();
    for (auto* list : {&uiScrollRects_Kor, &uiScrollRects_Eng, &uiScrollRects_Jap})
        for (auto& o : *list)
            if (auto* s = o ? o->GetComponent<eng::ScrollRect>() : nullptr) s->SetVerticalNormalizedPosition(1);
    const EGameLanuage l = ShellText::Language();
    // The index follows the order of the arrays below and of Group: 0 Korean, 1 English, 2
    // Japanese. Any other language gets the English texts.
    const int keep = l == EGameLanuage::Korean ? 0 : l == EGameLanuage::Japanese ? 2 : 1;
    eng::Ref<eng::Object> agree[3] = {objKorAgree, objEngAgree, objJapAgree};
    eng::Ref<eng::Object> personal[3] = {objKorPersonal, objEngPersonal, objJapPersonal};
    for (int i = 0; i < 3; ++i) {
        if (agree[i]) agree[i]->SetActive(i == keep);
        if (personal[i]) personal[i]->SetActive(i == keep);
    }
}

std::vector<eng::Ref<eng::Object>>* TermOfServicePop::Group(int num) {
    switch (num) {
        case 0: return &uiAgreeToggles_Kor;
        case 1: return &uiAgreeToggles_Eng;
        case 2: return &uiAgreeToggles_Jap;
        default: return nullptr;
    }
}

void TermOfServicePop::ClickToggle(int num) { CheckAllToggleOn(num); }

// The clicked toggle itself is not passed in, so the whole group is read again on each click.
void TermOfServicePop::CheckAllToggleOn(int num) {
    // Only the player's own toggles accept the terms: an unknown group or an
    // empty one never does.
    auto* group = Group(num);
    if (!group) {
        eng::log::Warn("terms: toggle group {} ignored", num);
        return;
    }
    // The accepted flag makes this happen once, so later clicks cannot start a second close.
    if (group->empty() || accepted) return;
    std::vector<eng::Toggle*> toggles;
    for (auto& o : *group) {
        auto* t = o ? o->GetComponent<eng::Toggle>() : nullptr;
        // One toggle that is off, or an entry without a toggle, ends the check: with two of three
        // on, nothing is recorded.
        if (!t || !t->isOn) return;
        toggles.push_back(t);
    }
    // Locked only after the full check has passed, so a partly ticked group stays editable and an
    // accepted one cannot be unticked during the one-second wait before closing.
    for (auto* t : toggles) t->SetInteractable(false);
    accepted = true;
    if (StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr) s->SetVolatileServicePass(true);
    eng::log::Info("terms accepted");
    StartRoutine(CloseLater());
}

eng::Routine TermOfServicePop::CloseLater() {
    co_await eng::Seconds(1);
    ClosePopUp();
}

void TermOfServicePop::ClosePopUp() {
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->CloseTermOfServicePop();
}
