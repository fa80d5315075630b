/*
 * Shows a text and counts its time down in fixed physics steps before asking the global layer to
 * close it.
 */
#include "ui/InformationPop.h"

#include "ui/GameUIArt.h"
#include "ui/GlobalUI.h"

ENG_REGISTER_COMPONENT(InformationPop, PopUp).Method("ClosePopUp", &InformationPop::ClosePopUp);

void InformationPop::EnterPopUp(const std::string& txt, float value) {
    shownText = txt;
    GameUIArt::SetText(uiInfo.get(), txt);
    timeValue = value == 0 ? 3.0f : value;
}

void InformationPop::OnPhysicsStep() {
    // Spent time returns here, so the close is requested once per countdown.
    if (timeValue <= 0) return;
    timeValue -= world().time().fixedDeltaTime;
    if (timeValue <= 0)
        if (GlobalUI* ui = GlobalUI::instance.get()) ui->CloseInformationPopUp();
}
