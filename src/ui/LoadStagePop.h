// The stage-start choice of the stage selection: continue the saved stage,
// start afresh, or cancel. One object each for the continue offer and the
// warning that an unfinished save of another stage will be replaced.
#pragma once
#include <string>

#include "ui/PopUp.h"

class LoadStagePop : public PopUp {
    ENG_COMPONENT(LoadStagePop)
public:
    eng::Ref<eng::Object> uiMessage;
    std::string LocalText;
    std::string shownMessage;
    void Fields(eng::FieldVisitor& v) override {
        v("uiMessage", uiMessage);
        v("LocalText", LocalText);
    }
    void EnterPopUp() override;
    void LoadStageBtnClick();
    void LoadNewStageBtnClick();
    void ClosePopUp();
};
