#include "ui/BuyPop.h"

#include "core/QMCore.h"
#include "core/StateManager.h"
#include "ui/GameUIArt.h"
#include "ui/GlobalUI.h"

ENG_REGISTER_COMPONENT(BuyPop, PopUp)
    .Method("BuyBtnClick", &BuyPop::BuyBtnClick)
    .Method("ClosePopUp", &BuyPop::ClosePopUp);

void BuyPop::EnterPopUp(ETotalItemType type, const std::string& key) {
    itemType = type;
    itemKey = key;
    if (type != ETotalItemType::Hint) {
        eng::log::Warn("BuyPop: the {} road is not in this build", eng::EnumName(type));
        return;
    }
    StateManager* s = QMCore::STATE();
    const bool korean = s && s->GetGameLanuage() == EGameLanuage::Korean;
    GameUIArt::SetText(uiItemName.get(), korean ? "힌트" : "Hint");
    GameUIArt::SetText(uiItemPrice.get(), "");
    if (eng::Object* icon = objCoinIcon.get()) icon->SetActive(false);
    GameUIArt::SetText(uiItemKind.get(), "");
}

void BuyPop::BuyBtnClick() {
    GlobalUI* ui = GlobalUI::instance.get();
    StateManager* s = QMCore::STATE();
    if (itemType != ETotalItemType::Hint || !ui || !s || !s->GetUser()) return;
    if (!s->IsCanBuyByCoupon(1)) {
        ui->ClosePopUp();
        ui->OpenPopUp(EPopUpType::MessagePopup, "NoHintCoupon", 0);
        return;
    }
    s->GetUser()->PurchaseHintItem(itemKey);
    s->ConsumeCoinCouponReward(0, 1);
    ui->UpdateOpenPopup();
    ui->ClosePopUp();
}

void BuyPop::ClosePopUp() {
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->ClosePopUp();
}
