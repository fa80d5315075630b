/*
 * Opens, stacks and closes pop-ups, runs the fades of two layers and collects rows for the review
 * log. The OpenPopUp overloads go through Open, which activates a pop-up, lets its EnterPopUp fill
 * it and puts it on PopUpList. Code that changes this list has to call RefreshBlocker afterwards,
 * which keeps a touch-catching layer just under the top pop-up. The information, terms,
 * data-compare and stage-clear pop-ups have their own methods that bypass the list, so ClosePopUp
 * does not reach them when they are opened that way.
 */
#include "ui/GlobalUI.h"

#include <algorithm>

#include "core/InputManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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
    // Looks the instance up at each call, so the route does nothing once GlobalUI is gone.
    InputManager::Routes().closeAllPopups = [] {
        if (GlobalUI* ui = GlobalUI::instance.get()) ui->CloseAllPopUP();
    };
    Init();
}

void GlobalUI::Init() {
    // The list is indexed by the value of EPopUpType, so its length and order have to follow that
    // enum.
    if (objPopUp.size() != kKinds)
        eng::log::Warn("GlobalUI: {} pop-up entries instead of {}", objPopUp.size(), kKinds);
    for (auto& o : objPopUp)
        if (o) o->SetActive(false);
    // While any stacked pop-up is open, touches beside it land here and go
    // nowhere: not to the room, the HUD or a pop-up under it. Nothing
    // handles its taps.
    if (!blocker_) {
        eng::Object* b = eng::CreateObject("PopUpBlocker", &object());
        auto* rt = b->AddComponent<eng::RectTransform>();
        // Anchored to the corners with no extra size, it fills its parent, even after
        // RefreshBlocker has moved it to another one.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        auto* img = b->AddComponent<eng::Image>();
        img->color = {0, 0, 0, 0.35f};
        img->catchTouches = true;
        b->SetActive(false);
        blocker_ = eng::Ref<eng::Object>(b);
    }
}

bool GlobalUI::OnStack(const PopUp* p) const {
    return std::any_of(PopUpList.begin(), PopUpList.end(), [&](auto& r) { return r.get() == p; });
}

void GlobalUI::RefreshBlocker() {
    eng::Object* b = blocker_.get();
    if (!b) return;
    // Searches from the newest entry down and skips destroyed or hidden ones, so a visible pop-up
    // under a hidden one still gets the blocker.
    PopUp* topPop = nullptr;
    for (auto it = PopUpList.rbegin(); it != PopUpList.rend() && !topPop; ++it)
        if (PopUp* p = it->get(); p && p->object().ActiveInHierarchy()) topPop = p;
    // When the top pop-up lets taps through, the blocker goes away even if another pop-up is open
    // below.
    eng::Object* top = topPop && !topPop->LetsTapsThrough() ? &topPop->object() : nullptr;
    if (!top) {
        if (b->ActiveSelf()) b->SetActive(false);
        return;
    }
    eng::Object* parent = top->transform().Parent();
    if (b->transform().Parent() != parent) b->transform().SetParent(parent, false);
    int at = top->transform().SiblingIndex();
    if (b->transform().SiblingIndex() != at - 1) {
        // Taken out first, then put just before the top pop-up.
        if (b->transform().SiblingIndex() < at) --at;
        // With the blocker at 2 and the pop-up at 5, taking the blocker out moves the pop-up to 4;
        // inserting at 4 then pushes it back to 5. With the blocker at 7 and the pop-up at 3, it
        // goes in at 3 and the pop-up moves to 4.
        b->transform().SetSiblingIndex(at);
    }
    if (!b->ActiveSelf()) b->SetActive(true);
}

// A kind beyond the end of the list gives null, the same as an unassigned entry.
eng::Object* GlobalUI::Entry(EPopUpType type) const {
    size_t i = static_cast<size_t>(type);
    return i < objPopUp.size() ? objPopUp[i].get() : nullptr;
}

// Reads the object and not PopUpList, so it also answers for pop-ups shown outside the stack.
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
    // Filling may destroy the pop-up; this reference then turns null, which the raw pointer would
    // not show.
    eng::Ref<PopUp> keep(p);
    // A second open of a pop-up already on the stack (a quick double tap)
    // refills it but never stacks it twice: one close must hide it.
    const bool stacked = OnStack(p) && o->ActiveSelf();
    o->SetActive(true);  // its own preparation on activation runs before it is filled
    enter(*p);
    // stacked was read before the activation, after which ActiveSelf would say nothing about the
    // earlier state. A pop-up that is listed but was hidden goes on and moves to the top.
    if (!keep || stacked) return;
    // Drops dead entries and an older entry of this pop-up, so it is listed once after the push
    // below.
    std::erase_if(PopUpList, [&](auto& r) { return !r || r.get() == p; });
    // The newest pop-up draws over the older ones, under the fade layers.
    if (eng::Object* parent = o->transform().Parent()) {
        // Becomes the index of the lower fade layer under the same parent, or stays -1 when
        // neither is there.
        int below = -1;
        for (EPopUpType layer : {EPopUpType::AutoSaveLoad, EPopUpType::FadeInOut})
            if (eng::Object* l = Entry(layer); l && l->transform().Parent() == parent) {
                int i = l->transform().SiblingIndex();
                below = below < 0 ? i : std::min(below, i);
            }
        // With the layer at 6 and the pop-up at 2, taking the pop-up out moves the layer to 5, so
        // index 5 puts the pop-up right under it. A pop-up at 8 goes to 6 and pushes the layer to
        // 7.
        if (below < 0) o->transform().SetAsLastSibling();
        else o->transform().SetSiblingIndex(o->transform().SiblingIndex() < below ? below - 1 : below);
    }
    OpenPopUpEffect(*o);
    PopUpList.push_back(keep);
    // Comes last because it needs both the new list entry and the final sibling order.
    RefreshBlocker();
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
    // Refused before Open, so a wrong count neither activates the pop-up nor changes the stack.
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
    // Removed by value, so the right entry goes even if hiding the pop-up changed the list.
    RemoveByValue(top);
    RefreshBlocker();
}

// Closes one kind wherever it is in the stack, and leaves it alone if it is not listed.
void GlobalUI::ClosePopUpOf(EPopUpType type) {
    eng::Object* o = Entry(type);
    PopUp* p = o ? o->GetComponent<PopUp>() : nullptr;
    if (!p || !OnStack(p)) return;
    o->SetActive(false);
    std::erase_if(PopUpList, [&](auto& r) { return !r || r.get() == p; });
    RefreshBlocker();
}

// Starts with three pop-ups kept outside the stack, which also sets both end flags to true. The
// stage-clear pop-up is not closed by its own method here.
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
    RefreshBlocker();
}

void GlobalUI::UpdateOpenPopup() {
    // Works on a copy, because an update that opens or closes a pop-up would otherwise change the
    // list under the loop.
    auto list = PopUpList;
    for (auto& p : list)
        if (p) p->UpdatePopup();
}

void GlobalUI::OpenPopUpEffect(eng::Object& o) { UiAdapters::PunchScale(o, {0.025f, 0.025f, 0.025f}, 0.2f, 1, 1.0f); }

// The callback closes whichever pop-up is on top when the scaling ends, so the object passed in
// has to be the top one until then.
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
    // Undoes the 1.1 scale of ClosePopUpEffect, so the next opening starts at normal size.
    top->transform().localScale = {1, 1, 1};
    RemoveByValue(top);
    RefreshBlocker();
}

// Activates before filling, as Open does, but leaves PopUpList alone, so no blocker is raised for
// it.
void GlobalUI::OpenInformationPopUp(const std::string& text, float value) {
    eng::Object* o = Entry(EPopUpType::Infomation);
    if (!o) return;
    o->SetActive(true);
    if (PopUp* p = o->GetComponent<PopUp>()) p->EnterPopUp(text, value);
}

void GlobalUI::CloseInformationPopUp() { Hide(EPopUpType::Infomation); }

void GlobalUI::OpenTermOfServicePop() {
    // Stays false until CloseTermOfServicePop, so other code can wait for the end of the pop-up.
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
    // Runs after the activation, so it can overwrite what the pop-up prepared for itself; without
    // a setter the key is not used.
    if (stageClearSetter) stageClearSetter(*o, key);
}

void GlobalUI::CloseStageClearPop() { Hide(EPopUpType::StageClear); }

// ---- fades ---------------------------------------------------------------------------

// Both fades step at the end of the frame and end one frame after reaching
// their alpha; a cover always starts from clear, an uncover from covered. A
// fade that could never get there (time or speed at or below zero) ends at
// once at its end value, so its caller's wait always ends.
eng::Routine GlobalUI::Fade(EPopUpType layer, float GlobalUI::*alpha, bool cover, float targetAlpha, float time) {
    // The fade spans many frames in which GlobalUI or the layer may be destroyed, so both are held
    // as references and tested before use.
    eng::Ref<GlobalUI> self(this);
    eng::Ref<eng::Object> img(Entry(layer));
    // Counted while it runs, and uncounted however it ends (a stopped
    // routine is destroyed, which runs this guard's end).
    struct Running {
        eng::Ref<GlobalUI> ui;
        explicit Running(eng::Ref<GlobalUI> u) : ui(u) { ++ui.get()->fadesRunning_; }
        ~Running() {
            if (ui) --ui.get()->fadesRunning_;
        }
    } running(self);
    auto set = [&](float a) {
        if (!self) return;
        self.get()->*alpha = a;
        if (img) UiAdapters::SetLayerAlpha(*img, a);
    };
    const float from = cover ? 0.0f : 1.0f, to = cover ? 1.0f : 0.0f;
    // targetAlpha only sets the speed, not where the fade stops. A cover with target 0.5 and time
    // 1 runs at 0.5 per second and reaches full cover after 2 s. An uncover with target 1 has
    // speed 0 and ends at once.
    float speed = time > 0 ? (cover ? targetAlpha : 1 - targetAlpha) / time : 0;
    if (time <= 0 || speed <= 0) {
        set(to);
        if (img) img->SetActive(cover);
        co_return;
    }
    float a = from;
    set(a);
    // The starting alpha is set first, so the layer does not flash up with the alpha of an earlier
    // fade.
    if (img) img->SetActive(true);
    for (;;) {
        co_await eng::EndOfFrame();
        a += (cover ? speed : -speed) * eng::World::Current().time().deltaTime;
        // Leaves before an overshoot such as 1.03 is shown; the end value is then written exactly.
        if (cover ? a >= 1 : a <= 0) break;
        set(a);
    }
    set(to);
    // A cover keeps its layer active until an uncover fade switches it off.
    if (img && !cover) img->SetActive(false);
    co_await eng::NextFrame();
}

eng::Routine GlobalUI::OpenFadeIn(float targetAlpha, float time) {
    return Fade(EPopUpType::FadeInOut, &GlobalUI::fadeAlpha, true, targetAlpha, time);
}
eng::Routine GlobalUI::OpenFadeOut(float targetAlpha, float time) {
    return Fade(EPopUpType::FadeInOut, &GlobalUI::fadeAlpha, false, targetAlpha, time);
}
// Uses its own layer and alpha field, so it can overlap with the other fade; fadesRunning_ counts
// both.
eng::Routine GlobalUI::OpenFadeInAutoSaveLoad(float targetAlpha, float time) {
    return Fade(EPopUpType::AutoSaveLoad, &GlobalUI::autoSaveAlpha, true, targetAlpha, time);
}
eng::Routine GlobalUI::OpenFadeOutAutoSaveLoad(float targetAlpha, float time) {
    return Fade(EPopUpType::AutoSaveLoad, &GlobalUI::autoSaveAlpha, false, targetAlpha, time);
}

// ---- review-log feed -----------------------------------------------------------------

void GlobalUI::AddDialogue(const std::string& name, const std::string& text) {
    ReviewRow row{name, text, false};
    // Without a sink the rows wait in reviewRows in the order they were added.
    if (reviewSink) reviewSink(row);
    else reviewRows.push_back(row);
}

void GlobalUI::AddNarration(const std::string& text) {
    // The empty name and the true flag set narration apart from a spoken line.
    ReviewRow row{{}, text, true};
    if (reviewSink) reviewSink(row);
    else reviewRows.push_back(row);
}

void GlobalUI::RemoveDialContainer() {
    // Rows still waiting are dropped too, even when no container is assigned.
    reviewRows.clear();
    eng::Object* c = objDialContainer.get();
    if (!c) return;
    for (size_t i = 0; i < c->transform().ChildCount(); ++i) {
        eng::Object* child = c->transform().Child(i);
        // The container may hold GlobalUI's own object, which has to survive the clearing.
        if (child != &object()) eng::Destroy(child);
    }
}
