/*
 * Runs the shop screen: OnCreate sets the HUD, video panel, scroll positions, banners and product
 * texts in one pass, and OnPhysicsStep keeps the video panel and coupon count current. The click
 * methods are registered by name and mostly pass the request on, to the buy pop-up through
 * GlobalUI, to the ads manager, to a link or to the music list. The static instance points to the
 * first live shop, and OnDestroy releases it.
 */
#include "meta/shop/ShopUI.h"

#include "core/QMCore.h"
#include "core/StateManager.h"
#include "meta/AdsManager.h"
#include "meta/shop/ProductInfo.h"
#include "ui/GameUIArt.h"
#include "ui/GameUIHooks.h"
#include "ui/GlobalUI.h"
#include "ui/ShellText.h"

ENG_REGISTER_COMPONENT(ShopUI, eng::Component)
    .Method("ProductBtnClick", &ShopUI::ProductBtnClick)
    .Method("ADBtnClick", &ShopUI::ADBtnClick)
    .Method("ClickEventLinkPage", &ShopUI::ClickEventLinkPage)
    .Method("CostumeBuyClick", &ShopUI::CostumeBuyClick)
    .Method("RefreshShop", &ShopUI::RefreshShop)
    .Method("OpenPanel", &ShopUI::OpenPanel)
    .Method("ClosePanel", &ShopUI::ClosePanel);

eng::Ref<ShopUI> ShopUI::instance;

void ShopUI::Fields(eng::FieldVisitor& v) {
    videoPanel.Fields(v);
    v("bar", bar);
    v("uiHintKeyCount", uiHintKeyCount);
    v("shopBgmList", shopBgmList);
    v("bannerImages", bannerImages);
    v("korean_Images", korean_Images);
    v("english_Images", english_Images);
    v("japen_Images", japen_Images);
}

void ShopUI::OnCreate() {
    // A second shop created while the first lives does not take over the reference.
    if (!instance) instance = eng::Ref<ShopUI>(this);
    GameUIHooks::SetGameUI(EGameFlow::StageSelect);
    videoPanel.Create("ShopUI", true);
    // The size is tested before each entry, so fewer scroll views, or none, are accepted. 1 is the
    // top of the vertical one, 0 the left end of the horizontal one.
    if (bar.size() > 0 && bar[0]) bar[0]->SetVerticalNormalizedPosition(1);
    if (bar.size() > 1 && bar[1]) bar[1]->SetHorizontalNormalizedPosition(0);
    ShowBanners();
    ShowProducts(object(), "ShopUI");
    eng::log::Info("shop opened");
}

void ShopUI::ShowBanners() {
    const EGameLanuage l = ShellText::Language();
    // Chinese players get the English pictures.
    const auto& sprites = l == EGameLanuage::Korean ? korean_Images : l == EGameLanuage::Japanese ? japen_Images : english_Images;
    // Pictures and banners are paired by index. With four banners and three sprites the fourth
    // keeps the picture it has and a warning is logged.
    for (size_t i = 0; i < bannerImages.size(); ++i) {
        eng::Image* image = bannerImages[i].get();
        if (!image) continue;
        if (i < sprites.size()) image->SetSprite(sprites[i]);
        else eng::log::Warn("ShopUI: no picture {} for this language", i);
    }
}

void ShopUI::OnPhysicsStep() {
    videoPanel.Step();
    StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr;
    // The count is written again on each physics step, so a coupon gained or spent shows without a
    // refresh call. It is read only once a user is loaded.
    if (s && s->GetUser()) GameUIArt::SetText(uiHintKeyCount.get(), std::to_string(s->currentHintCoupon()));
}

void ShopUI::OnDestroy() {
    // Only the shop that holds the reference clears it; destroying another one leaves it in place.
    if (instance.get() == this) instance = nullptr;
}

void ShopUI::ProductBtnClick(eng::Object* button) {
    ProductInfo* info = button ? button->GetComponent<ProductInfo>() : nullptr;
    if (!info) {
        eng::log::Warn("ShopUI: a product button without its item");
        return;
    }
    // Kind and code go together, because the pop-up is told nothing else about the item.
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->OpenPopUp(EPopUpType::BuyPopup, info->itemType, info->itemCode);
}

void ShopUI::ADBtnClick() {
    if (AdsManager::instance) AdsManager::instance->RewardedAdShow();
}

void ShopUI::ClickEventLinkPage(const std::string& url) { GameUIArt::OpenSettingPage(url, "shop"); }

// Names no item: the buy pop-up opens inert.
void ShopUI::CostumeBuyClick() {
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->OpenPopUp(EPopUpType::BuyPopup);
}

void ShopUI::RefreshShop() {
    // Each row reads its ownership, texts and lobby toggle again, which brings the list up to date
    // after a purchase.
    if (ShopBgmList* list = shopBgmList.get()) list->InitItems();
}

void ShopUI::OpenPanel(eng::Object* panel) {
    // A button bound without a panel does nothing.
    if (panel) panel->SetActive(true);
}

void ShopUI::ClosePanel(eng::Object* panel) {
    if (panel) panel->SetActive(false);
}
