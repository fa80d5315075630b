/*
 * Fills product buttons from the catalogue and turns a press into the buy pop-up. ShowProducts
 * looks up each button's code, while PopStore passes the pressed button's kind and code on to
 * GlobalUI.
 */
#include "meta/shop/ProductInfo.h"

#include "engine/ui/Selectable.h"
#include "ui/BuyPop.h"
#include "ui/GameUIArt.h"
#include "ui/GlobalUI.h"
#include "ui/ShellText.h"

ENG_REGISTER_COMPONENT(ProductInfo, eng::Component);
ENG_REGISTER_COMPONENT(PopStore, eng::Component).Method("ProductBtnClick", &PopStore::ProductBtnClick);

void ShowProducts(eng::Object& root, const char* reader) {
    for (ProductInfo* info : root.GetComponentsInChildren<ProductInfo>(true)) {
        const CoinItem* item = CoinItemOrLog(info->itemCode, reader);
        eng::Transform& t = info->object().transform();
        // The texts are found by child name, so a product button needs children called "Name" and
        // "Price".
        GameUIArt::SetText(t.Find("Name"), item ? item->NameIn(ShellText::Language()) : std::string());
        GameUIArt::SetText(t.Find("Price"), item ? std::to_string(item->coinPrice) : std::string());
        if (auto* b = info->GetComponent<eng::Button>()) b->SetInteractable(item != nullptr);
    }
}

void PopStore::ProductBtnClick(eng::Object* button) {
    // The item is read from the button's own object, so ProductInfo has to sit beside the button
    // component.
    ProductInfo* info = button ? button->GetComponent<ProductInfo>() : nullptr;
    if (!info) {
        eng::log::Warn("PopStore: a product button without its item");
        return;
    }
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->OpenPopUp(EPopUpType::BuyPopup, info->itemType, info->itemCode);
}
