// The information toast: a text shown outside the pop-up stack that closes
// itself after its time (3 s when opened with 0; never when negative).
#pragma once
#include "ui/PopUp.h"

class InformationPop : public PopUp {
    ENG_COMPONENT(InformationPop)
public:
    eng::Ref<eng::Object> uiInfo;
    std::string info;
    float timeValue = 3;
    void Fields(eng::FieldVisitor& v) override {
        v("uiInfo", uiInfo);
        v("info", info);
        v("timeValue", timeValue);
    }
    void EnterPopUp(const std::string& txt, float value) override;
    void OnPhysicsStep() override;
    void ClosePopUp() {}
    std::string shownText;
};
