#include "ui/MessagePop.h"

#include "ui/GameUIArt.h"
#include "ui/GlobalUI.h"
#include "ui/ShellText.h"

ENG_REGISTER_COMPONENT(MessagePop, PopUp).Method("ClosePopUp", &MessagePop::ClosePopUp);

void MessagePop::EnterPopUp(const std::string& txt, float /*value*/) {
    shownMessage = ShellText::UITextLines(txt);
    GameUIArt::SetText(uiMessage.get(), shownMessage);
}

void MessagePop::ClosePopUp() {
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->ClosePopUp();
}
