/*
 * Decides what each gallery cell shows and what a tap on it does. A cell is unrevealed, buyable or
 * open; Init sets its price tag and first state, and the repeated purchase check turns it open
 * once its code is in the player's owned list. Both component kinds delegate to a GalleryCell and
 * differ in the reveal rule: a cleared stage for one, owned linked cells for the other. The rule
 * always runs before the purchase check, so ownership has the last word.
 */
#include "meta/gallery/GalleryCells.h"

#include <algorithm>
#include <unordered_set>

#include "core/QMCore.h"
#include "core/StateManager.h"
#include "meta/shop/ProductInfo.h"
#include "ui/BuyPop.h"
#include "ui/GameUIArt.h"
#include "ui/GlobalUI.h"

ENG_REGISTER_COMPONENT(CutInfo, eng::Component).Method("ProductBtnClick", &CutInfo::ProductBtnClick);
ENG_REGISTER_COMPONENT(RareCutInfo, eng::Component).Method("ProductBtnClick", &RareCutInfo::ProductBtnClick);

namespace {
void Show(const eng::Ref<eng::Object>& o, bool on) {
    if (eng::Object* p = o.get()) p->SetActive(on);
}

// Read again on a new frame, a new game (the old state's handle reads
// empty once it is gone, wherever the new one sits), or a changed count.
struct OwnedSnapshot {
    eng::Ref<StateManager> state;
    const std::vector<std::string>* list = nullptr;
    size_t size = 0;
    std::int64_t frame = -1;
    std::unordered_set<std::string> codes;  // copies: the list's strings may be reassigned in place
};
}  // namespace

// Without a core, a state, a user or a code the answer is false, and the snapshot is left
// untouched.
bool GalleryOwned(const std::string& code) {
    StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr;
    const UserData* u = s ? s->GetUser() : nullptr;
    if (!u || code.empty()) return false;
    static OwnedSnapshot snap;
    const std::int64_t frame = QMCore::instance->world().time().frameCount;
    const auto& list = u->purchasedGalleryItems;
    // The frame number catches an entry replaced in place, which leaves the address and size of
    // the list unchanged; such a change shows on the next frame.
    if (snap.state.get() != s || snap.list != &list || snap.size != list.size() || snap.frame != frame) {
        snap.state = eng::Ref<StateManager>(s);
        snap.list = &list;
        snap.size = list.size();
        snap.frame = frame;
        snap.codes.clear();
        for (const std::string& c : list) snap.codes.insert(c);
    }
    return snap.codes.count(code) > 0;
}

void GalleryCell::CellFields(eng::FieldVisitor& v) {
    v("productKey", productKey);
    v("imageObj", imageObj);
    v("lockObj", lockObj);
    v("unknownObj", unknownObj);
    v("coinTObj", coinTObj);
    v("galleryType", type);  // "type" names the component in scenes
    v("cutDatas", cutDatas);
}

void GalleryCell::Views(bool question, bool picture, bool marks) {
    Show(unknownObj, question);
    Show(imageObj, picture);
    Show(lockObj, marks);
    Show(coinTObj, marks);
}

void GalleryCell::InitSetActive(bool lockValue, bool unknownValue) {
    lockCheck = lockValue;
    unknownCheck = unknownValue;
    // Clearing this lets PurchaseCheck show the open state again; while it is true, that check
    // returns early and the views set below would stay.
    open = false;
    Views(unknownValue, lockValue, lockValue);
}

void GalleryCell::ShowPrice() {
    const CoinItem* item = CoinItemOrLog(productKey, "Gallery");
    priced = item != nullptr;
    if (coinTObj) GameUIArt::SetText(coinTObj->transform().Find("Price"), item ? std::to_string(item->coinPrice) : std::string());
}

// Only ever opens a cell. Closing one whose code is no longer owned is left to InitSetActive,
// which a rare cell reaches through CutLockCheck.
void GalleryCell::PurchaseCheck() {
    if (!GalleryOwned(productKey)) return;
    if (open) return;
    open = true;
    lockCheck = false;
    unknownCheck = false;
    Views(false, true, false);
}

void GalleryCell::Tap(eng::Object* button, const char* who) const {
    GlobalUI* ui = GlobalUI::instance.get();
    // Tested before the lock because a new rare cell starts with both flags true and must not be
    // sold in that state.
    if (!ui || unknownCheck) return;  // unrevealed: nothing
    if (lockCheck) {
        if (!priced) {
            eng::log::Info("{}: \"{}\" is not for sale", who, productKey);
            return;
        }
        const ProductInfo* info = button ? button->GetComponent<ProductInfo>() : nullptr;
        if (!info) {
            eng::log::Warn("{}: the cell \"{}\" has no product button", who, productKey);
            return;
        }
        // What is bought comes from the button's ProductInfo, while the price test above used
        // productKey.
        ui->OpenPopUp(EPopUpType::BuyPopup, info->itemType, info->itemCode);
        return;
    }
    if (cutDatas.empty() || cutDatas.size() > 5) {
        eng::log::Warn("{}: the cell \"{}\" has {} pictures; the viewer shows one to five", who, productKey, cutDatas.size());
        return;
    }
    ui->OpenPopUp(EPopUpType::GalleryPopup, type == EGalleryType::CUT ? "CUT" : "BG", cutDatas);
}

void CutInfo::Init() {
    cell.ShowPrice();
    StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr;
    const auto* cleared = s ? &s->GetSavedGameData().clearedStageData : nullptr;
    // An empty unlock stage never reveals the cell, even if the cleared list held an empty entry.
    const bool revealed = cleared && !unlockStage.empty() &&
                          std::find(cleared->begin(), cleared->end(), unlockStage) != cleared->end();
    if (revealed) cell.SetBuyable();
    else cell.SetUnrevealed();
    cell.PurchaseCheck();
}

void RareCutInfo::OnCreate() {
    const auto set = std::count_if(cutInfos.begin(), cutInfos.end(), [](const eng::Ref<CutInfo>& c) { return bool(c); });
    // Both numbers are tested: five slots with four set would pass on the count of set links
    // alone.
    if (cutInfos.size() != size_t(kLinks) || set != kLinks)
        eng::log::Warn("RareCutInfo: the rare cell \"{}\" has {} linked cells set of {} slots, not {}; a missing one counts as not owned",
                       cell.productKey, set, cutInfos.size(), kLinks);
}

void RareCutInfo::CutLockCheck() {
    // An owned rare cell stays open: the purchase check that follows would
    // open it again, and flipping its views every frame is wasted work.
    if (cell.open && Owned()) return;
    // Starting from the size keeps a short list from passing: three links, all owned, still leave
    // the cell unrevealed.
    bool all = cutInfos.size() == size_t(kLinks);
    for (const eng::Ref<CutInfo>& c : cutInfos)
        if (!c || !c->Owned()) all = false;
    if (all) {
        // The views are touched only on a change of state. The constructor's pair of true flags
        // matches neither state, and nor does the pair of false flags of an open cell, so both
        // cases get their views set here.
        if (!(cell.lockCheck && !cell.unknownCheck)) cell.SetBuyable();
    } else if (!(cell.unknownCheck && !cell.lockCheck)) {
        cell.SetUnrevealed();
    }
}

void RareCutInfo::Init() {
    cell.ShowPrice();
    CutLockCheck();
    cell.PurchaseCheck();
}
