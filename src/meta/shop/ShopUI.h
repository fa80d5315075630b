// The shop screen: product buttons for the buy pop-up, the rewarded-video
// panel, the hint-coupon count, pictures per language, link buttons, and
// the music list and wardrobe panels it opens.
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "meta/shop/ShopBgmList.h"
#include "ui/RewardVideoPanel.h"

class ShopUI : public eng::Component {
    ENG_COMPONENT(ShopUI)
public:
    // The open shop screen (the first one created while it lives).
    static eng::Ref<ShopUI> instance;

    RewardVideoPanel videoPanel;
    std::vector<eng::Ref<eng::ScrollRect>> bar;  // 0 scrolls vertically, 1 horizontally
    eng::Ref<eng::Object> uiHintKeyCount;
    eng::Ref<ShopBgmList> shopBgmList;
    std::vector<eng::Ref<eng::Image>> bannerImages;
    std::vector<std::string> korean_Images, english_Images, japen_Images;

    void Fields(eng::FieldVisitor& v) override;
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

    void ProductBtnClick(eng::Object* button);
    void ADBtnClick();
    // `url` names the setting that holds the page's address.
    void ClickEventLinkPage(const std::string& url);
    void CostumeBuyClick();
    void RefreshShop();
    // The music list's and the wardrobe's open and close buttons.
    void OpenPanel(eng::Object* panel);
    void ClosePanel(eng::Object* panel);

private:
    void ShowBanners();
};
