// The not-enough-coins pop-up: the price and name of a coin-shop item, and
// the way to the shop.
#pragma once
#include <string>

#include "ui/PopUp.h"

class NoMoneyPop : public PopUp {
    ENG_COMPONENT(NoMoneyPop)
public:
    eng::Ref<eng::Object> uiPrice, uiName;
    std::string shownPrice, shownName;
    void Fields(eng::FieldVisitor& v) override {
        v("uiPrice", uiPrice);
        v("uiName", uiName);
    }
    void EnterPopUp(const std::string& txt, float value) override;
    void GoShopBtnClick();
    void ClosePopUp();
};

// The credits: scrolled to the top each time they open.
class CreditViewPop : public PopUp {
    ENG_COMPONENT(CreditViewPop)
public:
    eng::Ref<eng::Object> uiScrollRect;
    void Fields(eng::FieldVisitor& v) override { v("uiScrollRect", uiScrollRect); }
    void OnEnable() override { StartRoutine(ToTop()); }
    void OptionLobbyPopOpen();

private:
    eng::Routine ToTop();
};
