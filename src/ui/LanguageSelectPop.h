// The language choice: one toggle per language; a new choice switches every
// text at once and is written to the options file.
#pragma once
#include <vector>

#include "ui/PopUp.h"

class LanguageSelectPop : public PopUp {
    ENG_COMPONENT(LanguageSelectPop)
public:
    std::vector<eng::Ref<eng::Object>> uiLanguageToggles;  // by EGameLanuage
    void Fields(eng::FieldVisitor& v) override { v("uiLanguageToggles", uiLanguageToggles); }
    void OnEnable() override;
    void SetLanguageToggleValue();
    void OptionLobbyPopOpen();
};
