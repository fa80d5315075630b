#include "ui/NoMoneyPop.h"

#include "core/SceneLoadManager.h"
#include "engine/ui/ScrollRect.h"
#include "ui/GameUIArt.h"
#include "ui/GlobalUI.h"
#include "ui/ShellText.h"

ENG_REGISTER_COMPONENT(NoMoneyPop, PopUp)
    .Method("GoShopBtnClick", &NoMoneyPop::GoShopBtnClick)
    .Method("ClosePopUp", &NoMoneyPop::ClosePopUp);
ENG_REGISTER_COMPONENT(CreditViewPop, PopUp).Method("OptionLobbyPopOpen", &CreditViewPop::OptionLobbyPopOpen);

void NoMoneyPop::EnterPopUp(const std::string& txt, float /*value*/) {
    auto* res = QMCore::instance ? QMCore::RESOURCE() : nullptr;
    const CoinItem* item = res ? res->GetCoinItemInfo(txt) : nullptr;
    if (!item) {
        eng::log::Warn("no-money pop-up: \"{}\" is not in the coin-shop catalogue", txt);
        shownPrice.clear();
        shownName.clear();
    } else {
        shownPrice = std::to_string(item->coinPrice);
        shownName = item->NameIn(ShellText::Language());
    }
    GameUIArt::SetText(uiPrice.get(), shownPrice);
    GameUIArt::SetText(uiName.get(), shownName);
}

void NoMoneyPop::GoShopBtnClick() {
    StateManager* s = QMCore::instance ? QMCore::STATE() : nullptr;
    if (s && s->GetCurrentGameFlow() != EGameFlow::Shop)
        if (auto* loader = QMCore::Get<SceneLoadManager>()) loader->SceneLoadNormal("Shop", EGameFlow::Shop, ESceneFadeType::FadeInOut);
    ClosePopUp();
}

void NoMoneyPop::ClosePopUp() {
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->ClosePopUp();
}

eng::Routine CreditViewPop::ToTop() {
    co_await eng::EndOfFrame();
    if (auto* r = uiScrollRect ? uiScrollRect->GetComponent<eng::ScrollRect>() : nullptr) r->SetVerticalNormalizedPosition(1);
}

void CreditViewPop::OptionLobbyPopOpen() {
    GlobalUI* ui = GlobalUI::instance.get();
    if (!ui) return;
    ui->CloseAllPopUP();
    ui->OpenPopUp(EPopUpType::OptionLobby);
}
