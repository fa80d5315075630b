#include "ui/GlobalUI.h"

#include <algorithm>

#include "core/InputManager.h"
#include "ui/GlobalUIRoot.h"
#include "ui/UiAdapters.h"

ENG_REGISTER_COMPONENT(PopUp, eng::Component);
ENG_REGISTER_COMPONENT(GlobalUI, eng::Component)
    .Method("ClosePopUp", &GlobalUI::ClosePopUp)
    .Method("CloseAllPopUP", &GlobalUI::CloseAllPopUP)
    .Method("CloseTermOfServicePop", &GlobalUI::CloseTermOfServicePop)
    .Method("CloseDataComparePop", &GlobalUI::CloseDataComparePop)
    .Method("CloseInformationPopUp", &GlobalUI::CloseInformationPopUp)
    .Method("CloseStageClearPop", &GlobalUI::CloseStageClearPop);

eng::Ref<GlobalUI> GlobalUI::instance;

void GlobalUI::OnCreate() {
    if (!instance) instance = eng::Ref<GlobalUI>(this);
    if (!object().transform().Parent()) eng::DontDestroyOnLoad(&object());
    SetGlobalUIRoot(&object());
    InputManager::Routes().closeAllPopups = [] {
        if (GlobalUI* ui = GlobalUI::instance.get()) ui->CloseAllPopUP();
    };
    Init();
}

void GlobalUI::Init() {
    if (objPopUp.size() != kKinds)
        eng::log::Warn("GlobalUI: {} pop-up entries instead of {}", objPopUp.size(), kKinds);
    for (auto& o : objPopUp)
        if (o) o->SetActive(false);
}

eng::Object* GlobalUI::Entry(EPopUpType type) const {
    size_t i = static_cast<size_t>(type);
    return i < objPopUp.size() ? objPopUp[i].get() : nullptr;
}

bool GlobalUI::IsOpen(EPopUpType type) const {
    eng::Object* o = Entry(type);
    return o && o->ActiveSelf();
}

void GlobalUI::Show(EPopUpType type) {
    if (eng::Object* o = Entry(type)) o->SetActive(true);
}

void GlobalUI::Hide(EPopUpType type) {
    if (eng::Object* o = Entry(type)) o->SetActive(false);
}

template <class Enter> void GlobalUI::Open(EPopUpType type, Enter&& enter) {
    eng::Object* o = Entry(type);
    PopUp* p = o ? o->GetComponent<PopUp>() : nullptr;
    if (!p) {
        eng::log::Warn("GlobalUI: pop-up kind {} has no pop-up to open", eng::EnumName(type));
        return;
    }
    eng::Ref<PopUp> keep(p);
    o->SetActive(true);  // its own preparation on activation runs before it is filled
    enter(*p);
    if (!keep) return;
    OpenPopUpEffect(*o);
    PopUpList.push_back(keep);
}

void GlobalUI::OpenPopUp(EPopUpType t) { Open(t, [](PopUp& p) { p.EnterPopUp(); }); }
void GlobalUI::OpenPopUp(EPopUpType t, const std::string& text) { Open(t, [&](PopUp& p) { p.EnterPopUp(text, 0.0f); }); }
void GlobalUI::OpenPopUp(EPopUpType t, const std::vector<std::string>& s) { Open(t, [&](PopUp& p) { p.EnterPopUp(s); }); }
void GlobalUI::OpenPopUp(EPopUpType t, const InvenItem& item) { Open(t, [&](PopUp& p) { p.EnterPopUp(item); }); }
void GlobalUI::OpenPopUp(EPopUpType t, const std::string& text, float value) {
    Open(t, [&](PopUp& p) { p.EnterPopUp(text, value); });
}
void GlobalUI::OpenPopUp(EPopUpType t, ETotalItemType itemType, const std::string& key) {
    Open(t, [&](PopUp& p) { p.EnterPopUp(itemType, key); });
}
void GlobalUI::OpenPopUp(EPopUpType t, const std::string& text, const std::vector<GalleryCutData>& data) {
    if (data.empty() || data.size() > 5) {
        eng::log::Warn("GlobalUI: the gallery pop-up takes one to five pictures, not {}", data.size());
        return;
    }
    Open(t, [&](PopUp& p) { p.EnterPopUp(text, data); });
}

void GlobalUI::RemoveByValue(PopUp* p) {
    auto it = std::find_if(PopUpList.begin(), PopUpList.end(), [&](auto& r) { return r.get() == p; });
    if (it != PopUpList.end()) PopUpList.erase(it);
}

void GlobalUI::ClosePopUp() {
    // Entries whose pop-up was destroyed are dropped first.
    std::erase_if(PopUpList, [](auto& r) { return !r; });
    if (PopUpList.empty()) return;
    PopUp* top = PopUpList.back().get();
    top->object().SetActive(false);
    RemoveByValue(top);
}

void GlobalUI::CloseAllPopUP() {
    CloseInformationPopUp();
    CloseTermOfServicePop();
    CloseDataComparePop();
    while (!PopUpList.empty()) {
        PopUp* top = PopUpList.back().get();
        if (!top) {
            PopUpList.pop_back();
            continue;
        }
        top->object().SetActive(false);
        RemoveByValue(top);
    }
}

void GlobalUI::UpdateOpenPopup() {
    auto list = PopUpList;
    for (auto& p : list)
        if (p) p->UpdatePopup();
}

void GlobalUI::OpenPopUpEffect(eng::Object& o) { UiAdapters::PunchScale(o, {0.025f, 0.025f, 0.025f}, 0.2f, 1, 1.0f); }

void GlobalUI::ClosePopUpEffect(eng::Object& o) {
    eng::Ref<GlobalUI> self(this);
    UiAdapters::ScaleTo(o, {1.1f, 1.1f, 1.1f}, 0.1f, [self] {
        if (self) self->AfterClosePop();
    });
}

void GlobalUI::AfterClosePop() {
    std::erase_if(PopUpList, [](auto& r) { return !r; });
    if (PopUpList.empty()) return;
    PopUp* top = PopUpList.back().get();
    top->object().SetActive(false);
    top->transform().localScale = {1, 1, 1};
    RemoveByValue(top);
}

void GlobalUI::OpenInformationPopUp(const std::string& text, float value) {
    eng::Object* o = Entry(EPopUpType::Infomation);
    if (!o) return;
    o->SetActive(true);
    if (PopUp* p = o->GetComponent<PopUp>()) p->EnterPopUp(text, value);
}

void GlobalUI::CloseInformationPopUp() { Hide(EPopUpType::Infomation); }

void GlobalUI::OpenTermOfServicePop() {
    IsTermOfServicePopEnd = false;
    Show(EPopUpType::TermsOfService);
    if (eng::Object* o = Entry(EPopUpType::TermsOfService)) OpenPopUpEffect(*o);
}

void GlobalUI::CloseTermOfServicePop() {
    Hide(EPopUpType::TermsOfService);
    IsTermOfServicePopEnd = true;
}

void GlobalUI::OpenDataComparePop() {
    IsDataComparePopEnd = false;
    Show(EPopUpType::DataComparePop);
    if (eng::Object* o = Entry(EPopUpType::DataComparePop)) OpenPopUpEffect(*o);
}

void GlobalUI::CloseDataComparePop() {
    IsDataComparePopEnd = true;
    Hide(EPopUpType::DataComparePop);
}

void GlobalUI::OpenStageClearPop(const std::string& key) {
    eng::Object* o = Entry(EPopUpType::StageClear);
    if (!o) return;
    o->SetActive(true);
    if (stageClearSetter) stageClearSetter(*o, key);
}

void GlobalUI::CloseStageClearPop() { Hide(EPopUpType::StageClear); }

// ---- fades ---------------------------------------------------------------------------

// Both fades step at the end of the frame and end one frame after reaching
// their alpha; a cover always starts from clear, an uncover from covered. A
// fade that could never get there (time or speed at or below zero) ends at
// once at its end value, so its caller's wait always ends.
eng::Routine GlobalUI::Fade(EPopUpType layer, float GlobalUI::*alpha, bool cover, float targetAlpha, float time) {
    eng::Ref<GlobalUI> self(this);
    eng::Ref<eng::Object> img(Entry(layer));
    auto set = [&](float a) {
        if (!self) return;
        self.get()->*alpha = a;
        if (img) UiAdapters::SetLayerAlpha(*img, a);
    };
    const float from = cover ? 0.0f : 1.0f, to = cover ? 1.0f : 0.0f;
    float speed = time > 0 ? (cover ? targetAlpha : 1 - targetAlpha) / time : 0;
    if (time <= 0 || speed <= 0) {
        set(to);
        if (img) img->SetActive(cover);
        co_return;
    }
    float a = from;
    set(a);
    if (img) img->SetActive(true);
    for (;;) {
        co_await eng::EndOfFrame();
        a += (cover ? speed : -speed) * eng::World::Current().time().deltaTime;
        if (cover ? a >= 1 : a <= 0) break;
        set(a);
    }
    set(to);
    if (img && !cover) img->SetActive(false);
    co_await eng::NextFrame();
}

eng::Routine GlobalUI::OpenFadeIn(float targetAlpha, float time) {
    return Fade(EPopUpType::FadeInOut, &GlobalUI::fadeAlpha, true, targetAlpha, time);
}
eng::Routine GlobalUI::OpenFadeOut(float targetAlpha, float time) {
    return Fade(EPopUpType::FadeInOut, &GlobalUI::fadeAlpha, false, targetAlpha, time);
}
eng::Routine GlobalUI::OpenFadeInAutoSaveLoad(float targetAlpha, float time) {
    return Fade(EPopUpType::AutoSaveLoad, &GlobalUI::autoSaveAlpha, true, targetAlpha, time);
}
eng::Routine GlobalUI::OpenFadeOutAutoSaveLoad(float targetAlpha, float time) {
    return Fade(EPopUpType::AutoSaveLoad, &GlobalUI::autoSaveAlpha, false, targetAlpha, time);
}

// ---- review-log feed -----------------------------------------------------------------

void GlobalUI::AddDialogue(const std::string& name, const std::string& text) {
    ReviewRow row{name, text, false};
    if (reviewSink) reviewSink(row);
    else reviewRows.push_back(row);
}

void GlobalUI::AddNarration(const std::string& text) {
    ReviewRow row{{}, text, true};
    if (reviewSink) reviewSink(row);
    else reviewRows.push_back(row);
}

void GlobalUI::RemoveDialContainer() {
    reviewRows.clear();
    eng::Object* c = objDialContainer.get();
    if (!c) return;
    for (size_t i = 0; i < c->transform().ChildCount(); ++i) {
        eng::Object* child = c->transform().Child(i);
        if (child != &object()) eng::Destroy(child);
    }
}
