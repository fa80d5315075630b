// The yes/no pop-up: quit the game, or erase the progress and the options.
#pragma once
#include <string>

#include "ui/PopUp.h"

class BasePop : public PopUp {
    ENG_COMPONENT(BasePop)
public:
    eng::Ref<eng::Object> uiMessage;
    std::string LocalText;  // the message's UI-text key; empty keeps the authored text
    std::string shownMessage;
    void Fields(eng::FieldVisitor& v) override {
        v("uiMessage", uiMessage);
        v("LocalText", LocalText);
    }
    void EnterPopUp() override;
    void DeleteSaveData();
    void OptionLobbyPopOpen();
    void CloseGame();
};
