/*
 * Handles the buttons of a pop-up whose forms open by settings key, while its close button goes
 * through the shared pop-up layer.
 */
#include "ui/HelpCenterPop.h"

#include "ui/GlobalUI.h"
#include "ui/OptionPop.h"

ENG_REGISTER_COMPONENT(HelpCenterPop, PopUp)
    .Method("TranslationErrorBtn", &HelpCenterPop::TranslationErrorBtn)
    .Method("PlayGameErrorBtn", &HelpCenterPop::PlayGameErrorBtn)
    .Method("AccountQuestionBtn", &HelpCenterPop::AccountQuestionBtn)
    .Method("PaymentQuestionBtn", &HelpCenterPop::PaymentQuestionBtn)
    .Method("ClosePopUp", &HelpCenterPop::ClosePopUp);

// The handlers pass the name of a setting, not an address, so an address can change without
// touching this code.
void HelpCenterPop::TranslationErrorBtn() { OpenSettingUrl("helpTranslationErrorUrl"); }
void HelpCenterPop::PlayGameErrorBtn() { OpenSettingUrl("helpPlayErrorUrl"); }
void HelpCenterPop::AccountQuestionBtn() { OpenSettingUrl("helpAccountQuestionUrl"); }
void HelpCenterPop::PaymentQuestionBtn() { OpenSettingUrl("helpPaymentQuestionUrl"); }

void HelpCenterPop::ClosePopUp() {
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->ClosePopUp();
}
