// The in-stage options: the shared toggles, the review log, the hints, the
// help centre, and leaving the stage.
#pragma once
#include "ui/OptionPop.h"

class OptionGamePop : public OptionPopBase {
    ENG_COMPONENT(OptionGamePop)
public:
    void ReviewDialogueOpen() { SwitchPopUp(EPopUpType::ReviewDialogue); }
    void HintOpen() { SwitchPopUp(EPopUpType::Hint); }
    void HelpCenterOpen() { SwitchPopUp(EPopUpType::HelpCenter); }
    void ExitToLobby();
};
