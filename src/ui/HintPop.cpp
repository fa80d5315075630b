/*
 * Fills a fixed set of list cells with hints, then shows, locks and opens them. Enabling the
 * pop-up works out the reached step, ListSetting copies the hint data into the cells, and LockPass
 * decides from the user's owned product keys which cells are visible and unlocked. LockPass and
 * the coupon text run again on every physics step, so a purchase made meanwhile appears without
 * rebuilding the list. A click on a locked cell leads to a purchase or a message, and a click on
 * an unlocked one shows its picture or text.
 */
#include "ui/HintPop.h"

#include <algorithm>

#include "core/QMCore.h"
#include "core/ResourceManager.h"
#include "core/StateManager.h"
#include "engine/ui/Text.h"
#include "meta/AdsManager.h"
#include "room/Stage.h"
#include "ui/GameUIArt.h"
#include "ui/GlobalUI.h"
#include "ui/OptionPop.h"

ENG_REGISTER_COMPONENT(HintContent, eng::Component);
ENG_REGISTER_COMPONENT(HintPop, PopUp)
    .Method("ClickHintContent", &HintPop::ClickHintContent)
    .Method("ADBtnClick", &HintPop::ADBtnClick)
    .Method("OptionGamePopOpen", &HintPop::OptionGamePopOpen)
    .Method("ClosePopUp", &HintPop::ClosePopUp)
    .Method("OpenPopStoreBtnClick", &HintPop::OpenPopStoreBtnClick)
    .Method("ClosePopStoreBtnClick", &HintPop::ClosePopStoreBtnClick);

namespace {
void Show(const eng::Ref<eng::Object>& o, bool on) {
    if (eng::Object* p = o.get()) p->SetActive(on);
}
void BestFit(eng::Object* o, bool on) {
    if (auto* t = o ? o->GetComponent<eng::Text>() : nullptr) t->bestFit = on;
}
// Texts are indexed by the language's enum value; a list too short for that language gives an
// empty string instead of a read past the end.
std::string In(const std::vector<std::string>& texts, EGameLanuage l) {
    size_t i = size_t(l);
    return i < texts.size() ? texts[i] : std::string();
}
// An empty key never counts as owned, and neither does any key while there is no user.
bool Owned(const std::string& productKey) {
    StateManager* s = QMCore::STATE();
    UserData* u = s ? s->GetUser() : nullptr;
    if (!u || productKey.empty()) return false;
    const auto& owned = u->purchasedHintItems;
    return std::find(owned.begin(), owned.end(), productKey) != owned.end();
}
}  // namespace

void HintContent::SetLocked(bool locked) {
    lockCheck = locked;
    Show(lockIcon, locked);
    Show(lockLine, locked);
}

void HintPop::OnCreate() {
    if (content) originContentList = content->GetComponentsInChildren<HintContent>(true);
    nowStep = 1;
    verticalCheck = false;
}

// ListSetting has to come before LockPass, which reads the count and the cells it fills. The step
// is worked out first because LockPass also compares against it.
void HintPop::OnEnable() {
    StateManager* s = QMCore::STATE();
    verticalCheck = false;
    FitTexts();
    Stage* stage = s ? s->GetCurrentStage() : nullptr;
    // hintStep counts from 0 and nowStep from 1: hintStep 0 lists step 1 only, hintStep 1 lists
    // steps 1 and 2. A stage key containing "TimeLine" ignores hintStep and lists up to step 3; no
    // stage gives step 1.
    if (stage && stage->key.find("TimeLine") != std::string::npos) nowStep = 3;
    else nowStep = (stage ? stage->hintStep : 0) + 1;
    videoPanel.Create("HintPop", false);
    CouponText();
    ListSetting();
    LockPass();
    Show(objPopStore, false);
    GameUIArt::SetScrollVertical(uiScrollRects.get(), 0);
}

// Best fit is on for the hint body except in Japanese, and for the cell titles except in Korean.
// It uses the cells gathered in OnCreate, so it can run before the list is built.
void HintPop::FitTexts() {
    StateManager* s = QMCore::STATE();
    const EGameLanuage l = s ? s->GetGameLanuage() : EGameLanuage::Korean;
    const bool fitHint = l != EGameLanuage::Japanese, fitTitles = l != EGameLanuage::Korean;
    BestFit(nowHintText.get(), fitHint);
    for (HintContent* c : originContentList) BestFit(c->hintName.get(), fitTitles);
}

void HintPop::CouponText() {
    if (StateManager* s = QMCore::STATE()) GameUIArt::SetText(uiHintCouponCount.get(), std::to_string(s->currentHintCoupon()));
}

void HintPop::ListSetting() {
    StateManager* s = QMCore::STATE();
    hintLanuage = s ? s->GetGameLanuage() : EGameLanuage::Korean;
    auto* res = QMCore::RESOURCE();
    temp = res ? res->GetHint() : nullptr;
    key = res ? res->GetHintKey() : std::string();
    // With no hint asset or no entry for the key the list is empty, count stays 0 and the last
    // loop hides all the cells.
    const std::vector<Hint>* found = temp ? temp->GetHintData(key) : nullptr;
    hintList = found ? *found : std::vector<Hint>{};

    // An earlier showing may have hidden cells, so they are all switched on before being gathered
    // and refilled.
    for (HintContent* c : originContentList) Show(c->obj, true);
    contentList = content ? content->GetComponentsInChildren<HintContent>(true) : std::vector<HintContent*>{};
    for (HintContent* c : contentList) {
        c->productKey.clear();
        c->hintText.assign(4, std::string());
        c->imageName.clear();
        GameUIArt::SetText(c->hintName.get(), "");
        c->step = c->type = c->order = -1;
        c->SetLocked(true);
        c->hintOn = false;
    }
    Show(nowHintImage, false);
    GameUIArt::SetText(nowHintText.get(), "");

    count = 0;
    int dropped = 0;
    for (const Hint& group : hintList)
        for (const EachHint& h : group.hintDatas) {
            // A stage with more hints than the pop-up has cells lists what fits.
            if (count >= int(contentList.size())) {
                ++dropped;
                continue;
            }
            HintContent* c = contentList[size_t(count)];
            c->productKey = h.productKey;
            // The title is the group's name plus position and group size: the second of three
            // hints ends in "2/3".
            GameUIArt::SetText(c->hintName.get(), In(group.name, hintLanuage) + " " + std::to_string(h.order) + "/" +
                                                      std::to_string(group.hintDatas.size()));
            c->step = group.step;
            c->type = h.type;
            c->order = h.order;
            c->imageName = h.imageName;
            c->hintText = h.hintText;
            c->SetLocked(true);
            c->hintOn = false;
            ++count;
        }
    if (dropped) eng::log::Warn("HintPop: {} hints of \"{}\" have no cell to show them", dropped, key);
    for (size_t i = size_t(count); i < contentList.size(); ++i) Show(contentList[i]->obj, false);
}

// Unlocks owned cells and reveals the next one in line. A cell shows when it is owned, is first in
// its step, or follows an owned cell of the same step. With hints 1/3 to 3/3 and none owned, only
// 1/3 shows; owning 1/3 unlocks it and reveals 2/3, still locked. Nothing is locked again here;
// only ListSetting does that.
void HintPop::LockPass() {
    for (int i = 0; i < count && i < int(contentList.size()); ++i) {
        HintContent* c = contentList[size_t(i)];
        const bool owned = Owned(c->productKey);
        if (owned) {
            c->hintOn = true;
            c->SetLocked(false);
        }
        bool shown = owned || c->order == 1;
        if (i > 0) {
            HintContent* prev = contentList[size_t(i - 1)];
            if (Owned(prev->productKey) && prev->step == c->step && prev->order == c->order - 1) {
                shown = true;
                c->hintOn = true;
            }
        }
        // Even an owned hint stays hidden while its step lies beyond the reached one.
        Show(c->obj, shown && c->step <= nowStep);
    }
}

void HintPop::OnPhysicsStep() {
    videoPanel.Step();
    LockPass();
    CouponText();
    // The scroll position is set once more on the first physics step after each enabling, then
    // left to the player.
    if (!verticalCheck) {
        verticalCheck = true;
        GameUIArt::SetScrollVertical(uiScrollRects.get(), 0);
    }
}

void HintPop::UpdatePopup() {
    PopUp::UpdatePopup();
    if (StateManager* s = QMCore::STATE())
        GameUIArt::SetText(uiHintCouponCount.get(), std::to_string(s->currentHintCoupon()));
}

// num is the cell's index in contentList. A locked cell is not unlocked here: without coupons a
// message opens, otherwise the purchase pop-up gets the product key, and LockPass unlocks the cell
// once that key is owned.
void HintPop::ClickHintContent(int num) {
    if (num < 0 || num >= int(contentList.size())) {
        eng::log::Warn("HintPop: no hint cell {}", num);
        return;
    }
    HintContent* c = contentList[size_t(num)];
    GlobalUI* ui = GlobalUI::instance.get();
    if (c->lockCheck) {
        StateManager* s = QMCore::STATE();
        if (!ui || !s) return;
        if (s->currentHintCoupon() <= 0) ui->OpenPopUp(EPopUpType::MessagePopup, "NoHintCoupon", 0);
        else ui->OpenPopUp(EPopUpType::BuyPopup, ETotalItemType::Hint, c->productKey);
        return;
    }
    // Type 0 is a picture and type 1 a text; each hides the other's object, as both share the
    // current-hint display. Other types change nothing.
    if (c->type == 0) {
        c->SetLocked(false);
        GameUIArt::SetText(nowHintText.get(), "");
        Show(nowHintText, false);
        GameUIArt::SetPicture(nowHintImage.get(), "Graphic/Image_Hint/" + c->imageName);
        Show(nowHintImage, true);
    } else if (c->type == 1) {
        c->SetLocked(false);
        Show(nowHintImage, false);
        GameUIArt::SetText(nowHintText.get(), In(c->hintText, hintLanuage));
        Show(nowHintText, true);
    }
}

void HintPop::ADBtnClick() {
    if (AdsManager::instance) AdsManager::instance->RewardedAdShow();
}

void HintPop::OptionGamePopOpen() { SwitchPopUp(EPopUpType::Option); }

void HintPop::ClosePopUp() {
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->ClosePopUp();
}

void HintPop::OpenPopStoreBtnClick() { Show(objPopStore, true); }
void HintPop::ClosePopStoreBtnClick() { Show(objPopStore, false); }
