// The help centre: four web feedback forms, addresses from the settings.
#pragma once
#include "ui/PopUp.h"

class HelpCenterPop : public PopUp {
    ENG_COMPONENT(HelpCenterPop)
public:
    void EnterPopUp() override {}
    void TranslationErrorBtn();
    void PlayGameErrorBtn();
    void AccountQuestionBtn();
    void PaymentQuestionBtn();
    void ClosePopUp();
};
