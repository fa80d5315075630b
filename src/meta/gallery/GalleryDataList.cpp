/*
 * Runs one gallery page: it gathers the cells under the page's parents, gives them their first
 * look, and then follows ownership every frame. OnCreate collects before anything else, since the
 * cell loops and lock tests work on the collected lists. Those lists hold plain pointers, so kept_
 * holds a checked reference to each cell and Refresh tests these before it uses a pointer. The
 * lock icon, the cover and the play button all rest on the same question, whether some listed cell
 * is not owned.
 */
#include "meta/gallery/GalleryDataList.h"

#include "core/QMCore.h"
#include "core/SceneLoadManager.h"
#include "core/StateManager.h"
#include "ui/GlobalUI.h"

ENG_REGISTER_COMPONENT(GalleryDataList, eng::Component)
    .Method("PlayStageScene", &GalleryDataList::PlayStageScene)
    .Method("PlayTestStageSCene", &GalleryDataList::PlayTestStageSCene);

namespace {
template <class T> std::vector<T*> Under(const eng::Ref<eng::Object>& parent) {
    return parent ? parent->GetComponentsInChildren<T>(false) : std::vector<T*>{};
}
// An empty list has nothing missing, so a parent that is not set never locks anything by itself.
template <class T> bool AnyMissing(const std::vector<T*>& cells) {
    for (const T* c : cells)
        if (!c->Owned()) return true;
    return false;
}
// Called every frame, so the object is switched only when its state differs.
void Show(const eng::Ref<eng::Object>& o, bool on) {
    if (eng::Object* p = o.get(); p && p->ActiveSelf() != on) p->SetActive(on);
}
}  // namespace

void GalleryDataList::Fields(eng::FieldVisitor& v) {
    v("cutObj", cutObj);
    v("rareObj1", rareObj1);
    v("rareObj2", rareObj2);
    v("dlcLockIcon", dlcLockIcon);
    v("prevCutObj", prevCutObj);
    v("prevRareObj1", prevRareObj1);
    v("prevRareObj2", prevRareObj2);
    v("lockPage", lockPage);
    v("prevPageCheck", prevPageCheck);
    v("onePopUpCheck", onePopUpCheck);
}

// Fills the previous page's lists only when prevPageCheck is set; otherwise they stay empty. An
// unset parent gives an empty list instead of stopping the page.
void GalleryDataList::Collect() {
    const std::string page = object().name;
    cutInfos = Under<CutInfo>(cutObj);
    rareCutInfos1 = Under<RareCutInfo>(rareObj1);
    rareCutInfos2 = Under<RareCutInfo>(rareObj2);
    for (auto* group : {&rareCutInfos1, &rareCutInfos2})
        if (group->size() != size_t(kRareGroup))
            eng::log::Warn("GalleryDataList: page \"{}\" has a rare group of {} cells, not {}", page, group->size(), kRareGroup);
    if (prevPageCheck) {
        const char* names[] = {"prevCutObj", "prevRareObj1", "prevRareObj2"};
        const eng::Ref<eng::Object>* parents[] = {&prevCutObj, &prevRareObj1, &prevRareObj2};
        for (int i = 0; i < 3; ++i)
            if (!*parents[i])
                eng::log::Warn("GalleryDataList: page \"{}\" covers itself for the previous page but {} is not set; "
                               "the cover tests the parents that are set", page, names[i]);
        prevCutInfos = Under<CutInfo>(prevCutObj);
        prevRareCutInfos1 = Under<RareCutInfo>(prevRareObj1);
        prevRareCutInfos2 = Under<RareCutInfo>(prevRareObj2);
    }
    // Built last, from the finished lists, so that each pointer the page will follow has its
    // checked reference.
    kept_.clear();
    for (auto* list : {&cutInfos, &prevCutInfos})
        for (CutInfo* c : *list) kept_.emplace_back(c);
    for (auto* list : {&rareCutInfos1, &rareCutInfos2, &prevRareCutInfos1, &prevRareCutInfos2})
        for (RareCutInfo* c : *list) kept_.emplace_back(c);
}

void GalleryDataList::OnCreate() {
    Collect();
    // The order of the two kinds is free: a rare cell asks its linked cells for ownership, which
    // comes from the player's owned list and not from flags set by Init.
    for (CutInfo* c : cutInfos) c->Init();
    // A group holds four rare cells; one with fewer has been logged above.
    for (auto* group : {&rareCutInfos1, &rareCutInfos2})
        for (size_t i = 0; i < group->size() && i < size_t(kRareGroup); ++i) (*group)[i]->Init();
    Show(dlcLockIcon, DlcLockCheck());
    if (prevPageCheck) Show(lockPage, PrevPageLockCheck());
    Notice();
}

void GalleryDataList::OnDestroy() {
    cutInfos.clear();
    rareCutInfos1.clear();
    rareCutInfos2.clear();
    prevCutInfos.clear();
    prevRareCutInfos1.clear();
    prevRareCutInfos2.clear();
    kept_.clear();
}

// A cell destroyed under the page (never in the shipped scenes) empties the
// lists rather than leaving them pointing at it.
bool GalleryDataList::Alive() const {
    // With no references left the answer is true, so a page whose lists were emptied does not fail
    // this test again on later frames.
    for (const auto& r : kept_)
        if (!r) return false;
    return true;
}

void GalleryDataList::Notice() {
    if (!onePopUpCheck) return;
    StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr;
    UserData* u = s ? s->GetUser() : nullptr;
    if (!u || u->disposableData.dlc2PopupCheck) return;
    // Marked and saved before the pop-up opens, so leaving the game while it is on screen does not
    // bring it back next time.
    u->disposableData.dlc2PopupCheck = true;
    u->SaveDisposableData();
    eng::log::Info("gallery: the one-time notice shown");
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->OpenPopUp(EPopUpType::MessagePopup, "GalleryNotPlaying");
}

void GalleryDataList::Refresh() {
    if (!Alive()) {
        eng::log::Warn("GalleryDataList: a cell of page \"{}\" went away; the page stops following it", object().name);
        // Used here to empty the lists, not to destroy the page: the loops below then find no
        // cells, and the warning is not repeated each frame.
        OnDestroy();
    }
    for (CutInfo* c : cutInfos) c->PurchaseCheck();
    for (auto* group : {&rareCutInfos1, &rareCutInfos2})
        for (RareCutInfo* r : *group) {
            // The reveal rule must come first. For an owned cell that is not open yet it sets the
            // buyable or unrevealed look, and the purchase check then replaces that with the open
            // one.
            r->CutLockCheck();
            r->PurchaseCheck();
        }
    Show(dlcLockIcon, DlcLockCheck());
    if (prevPageCheck) Show(lockPage, PrevPageLockCheck());
}

bool GalleryDataList::DlcLockCheck() const {
    return AnyMissing(cutInfos) || AnyMissing(rareCutInfos1) || AnyMissing(rareCutInfos2);
}

bool GalleryDataList::PrevPageLockCheck() const {
    // Parents that are not set count as complete: if only prevCutObj is set, its cells alone
    // decide the cover.
    return AnyMissing(prevCutInfos) || AnyMissing(prevRareCutInfos1) || AnyMissing(prevRareCutInfos2);
}

void GalleryDataList::PlayStageScene(const std::string& sceneName) {
    // Ownership is asked again at the tap, so the button does not depend on what the lock icon
    // shows.
    if (DlcLockCheck()) {
        eng::log::Info("gallery: page \"{}\" is not all owned; its stage stays shut", object().name);
        return;
    }
    PlayTestStageSCene(sceneName);
}

void GalleryDataList::PlayTestStageSCene(const std::string& sceneName) {
    auto* loader = QMCore::instance ? QMCore::Get<SceneLoadManager>() : nullptr;
    // Does nothing without a core, without a scene loader or with an empty scene name.
    if (!loader || sceneName.empty()) return;
    eng::log::Info("gallery: play {}", sceneName);
    loader->SceneLoadAsyncSingleLoading(sceneName, EGameFlow::Stage);
}
