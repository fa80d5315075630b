// The message pop-up: a UI text by key, line breaks restored.
#pragma once
#include <string>

#include "ui/PopUp.h"

class MessagePop : public PopUp {
    ENG_COMPONENT(MessagePop)
public:
    eng::Ref<eng::Object> uiMessage;
    std::string shownMessage;
    void Fields(eng::FieldVisitor& v) override { v("uiMessage", uiMessage); }
    void EnterPopUp(const std::string& txt, float value) override;
    void ClosePopUp();
};
