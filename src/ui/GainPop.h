// The gain pop-up: what a coin purchase just gave.
#pragma once
#include <string>

#include "ui/PopUp.h"

class GainPop : public PopUp {
    ENG_COMPONENT(GainPop)
public:
    eng::Ref<eng::Object> uiType, uiName;
    ETotalItemType itemType = ETotalItemType::None;
    std::string itemCode;

    void Fields(eng::FieldVisitor& v) override {
        v("uiType", uiType);
        v("uiName", uiName);
    }
    void EnterPopUp(ETotalItemType type, const std::string& key) override;
    void ClosePopUp();
};
