/*
 * Runs the shop's music rows: ownership, timed previews and the choice of lobby track. The list
 * collects its rows and gives each a link back, through which a row resets the whole list before
 * it starts a preview or stores a choice. A running preview is measured in OnPhysicsStep until
 * previewTime has passed. Enabling the list stops the current music, and disabling it starts the
 * lobby music again.
 */
#include "meta/shop/ShopBgmList.h"

#include "core/QMCore.h"
#include "core/SoundManager.h"
#include "core/StateManager.h"
#include "meta/shop/ProductInfo.h"
#include "ui/BuyPop.h"
#include "ui/GameUIArt.h"
#include "ui/ShellText.h"

ENG_REGISTER_COMPONENT(ShopBgmItem, eng::Component)
    .Method("PreviewBtnClick", &ShopBgmItem::PreviewBtnClick)
    .Method("SelectBGMClick", &ShopBgmItem::SelectBGMClick);
ENG_REGISTER_COMPONENT(ShopBgmList, eng::Component);

namespace {
SoundManager* Sound() { return QMCore::instance ? QMCore::SOUND() : nullptr; }
UserData* User() {
    StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr;
    return s ? s->GetUser() : nullptr;
}
void Show(const eng::Ref<eng::Object>& o, bool on) {
    if (eng::Object* p = o.get()) p->SetActive(on);
}
}  // namespace

std::string ShopBgmItem::Code() const {
    // The code lives in the ProductInfo on the same object; without one the row has an empty code.
    const ProductInfo* info = GetComponent<ProductInfo>();
    return info ? info->itemCode : std::string();
}

bool ShopBgmItem::Owned(const std::string& code) { return BuyPop::IsOwned(ETotalItemType::BGM, code); }

// Runs at creation and again through InitItems, so it sets both outcomes of each choice rather
// than relying on a fresh row.
void ShopBgmItem::Init() {
    const std::string code = Code();
    lanuage = ShellText::Language();
    const bool owned = Owned(code);
    Show(objBGMBuy, !owned);
    Show(objBGMSelect, owned);
    // A track the catalogue lacks shows empty texts and cannot be bought.
    const CoinItem* item = CoinItemOrLog(code, "ShopBgmItem");
    GameUIArt::SetText(uiPrice.get(), item ? std::to_string(item->coinPrice) : std::string());
    GameUIArt::SetText(uiBGMName.get(), item ? item->NameIn(lanuage) : std::string());
    GameUIArt::SetText(uiBGMChapter.get(), item ? item->DescIn(lanuage) : std::string());
    GameUIArt::SetInteractable(objBGMBuy.get(), item != nullptr);
    if (eng::Toggle* t = uiToggle.get()) {
        // Switched off first, so that a repeated Init also clears a row that is no longer the
        // lobby track.
        t->SetIsOnWithoutNotify(false);
        const UserData* u = User();
        // A row without a code is not matched, even when no lobby track is stored.
        if (u && !code.empty() && code == u->disposableData.lobbyBGM) t->SetIsOnWithoutNotify(true);
    }
    addPreviewTime = 0;
}

// Only the measuring and the gauge are reset; the sound itself keeps playing.
void ShopBgmItem::ResetItem() {
    addPreviewTime = 0;
    if (eng::Image* g = uiGage.get()) g->SetFillAmount(0);
    IsPreviewOn = false;
}

void ShopBgmItem::PreviewBtnClick() {
    // Resetting the whole list leaves at most one of its rows measuring. It has to come before
    // IsPreviewOn is set, because it clears this row too.
    if (ShopBgmList* list = shopBgmList.get()) list->ResetItems();
    else ResetItem();
    SoundManager* sound = Sound();
    if (!sound) return;
    IsPreviewOn = true;
    sound->PreviewPlayBGM(Code());
}

void ShopBgmItem::OnPhysicsStep() {
    if (!IsPreviewOn) return;
    SoundManager* sound = Sound();
    if (!sound) return;
    const float length = sound->GetBGMLength();
    const float p = previewTime;
    eng::Image* gauge = uiGage.get();
    float elapsed = 0;
    // With a previewTime of 15, a 10 second track is measured by counted steps and stands at half
    // the gauge after 7.5 seconds. A 60 second track uses its position, so 3 seconds in gives 0.2.
    if (length <= p) {
        // A short track loops, so its position says nothing: the steps are counted.
        addPreviewTime += world().time().fixedDeltaTime;
        // The p > 0 test avoids dividing by zero; a previewTime of 0 ends the preview as soon as
        // some time has passed.
        if (addPreviewTime > 0 && gauge && p > 0) gauge->SetFillAmount(addPreviewTime / p);
        elapsed = addPreviewTime;
    } else {
        const float position = sound->GetBGMTime();
        if (position > 0 && gauge && p > 0) gauge->SetFillAmount(position / p);
        elapsed = position;
    }
    if (elapsed > p) {
        // The last fraction can fall short of 1 or pass it, so the gauge is set to exactly full.
        if (gauge) gauge->SetFillAmount(1);
        sound->StopBGM(true, 0.5f, false);
        IsPreviewOn = false;
    }
}

void ShopBgmItem::SelectBGMClick() {
    eng::Toggle* t = uiToggle.get();
    // A click that leaves the toggle off chooses nothing.
    if (!t || !t->isOn) return;
    UserData* u = User();
    SoundManager* sound = Sound();
    if (!u || !sound) return;
    const std::string code = Code();
    // A preview still measuring would otherwise fade the newly chosen music out.
    if (ShopBgmList* list = shopBgmList.get()) list->ResetItems();
    u->disposableData.lobbyBGM = code;
    // The choice is saved before the music changes; PlayLobbyBGM runs later, when the list is
    // disabled.
    u->SaveDisposableData();
    sound->ChangeLobbyBGM(code);
}

void ShopBgmList::OnCreate() {
    // Cleared so that collecting again does not list rows twice.
    shopBgmItemList.clear();
    for (ShopBgmItem* row : object().GetComponentsInChildren<ShopBgmItem>(false)) {
        shopBgmItemList.emplace_back(row);
        // Without this link a row's preview click resets only itself, and another row could go on
        // measuring.
        row->SetParent(this);
    }
}

void ShopBgmList::OnEnable() {
    if (SoundManager* sound = Sound()) sound->StopBGM(true, 0.5f, false);
    StartRoutine(ScrollToTop());
}

eng::Routine ShopBgmList::ScrollToTop() {
    co_await eng::EndOfFrame();
    if (eng::ScrollRect* s = uiScrollRects.get()) s->SetVerticalNormalizedPosition(1);
}

void ShopBgmList::OnDisable() {
    if (SoundManager* sound = Sound()) sound->PlayLobbyBGM();
}

void ShopBgmList::InitItems() {
    for (auto& row : shopBgmItemList)
        if (row) row->Init();
}

void ShopBgmList::ResetItems() {
    for (auto& row : shopBgmItemList)
        if (row) row->ResetItem();
}

// Only the toggles change here; the stored lobby track stays as it is.
void ShopBgmList::ResetToggle() {
    for (auto& row : shopBgmItemList)
        if (row && row->uiToggle) row->uiToggle->SetIsOnWithoutNotify(false);
}
