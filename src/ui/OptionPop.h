// The options pop-ups: the toggles shared by the lobby and in-stage options
// (graphic quality, music, sound effects), and the lobby options' links.
#pragma once
#include <vector>

#include "engine/ui/Selectable.h"
#include "ui/GlobalUI.h"

// Opens the web page whose address is the named setting; false when it has none.
bool OpenSettingUrl(const char* key);
// The toggle on entry i of a scene-set list, or null.
eng::Toggle* ToggleAt(const std::vector<eng::Ref<eng::Object>>& list, size_t i);
// The index of the toggle newly turned on (on, and not `current`), or -1.
int TurnedOnToggle(const std::vector<eng::Ref<eng::Object>>& list, int current, int count);
// Closes every pop-up, then opens `next`.
void SwitchPopUp(EPopUpType next);

class OptionPopBase : public PopUp {
    ENG_COMPONENT(OptionPopBase)
public:
    std::vector<eng::Ref<eng::Object>> uiGraphicToggles;  // by EGraphicSet
    std::vector<eng::Ref<eng::Object>> uiSoundToggles;    // 0 music, 1 sound effects

    void Fields(eng::FieldVisitor& v) override {
        v("uiGraphicToggles", uiGraphicToggles);
        v("uiSoundToggles", uiSoundToggles);
    }
    void OnEnable() override;
    void SetGraphicToggleValue();
    void SetBgmToggleValue();
    void SetEffectToggleValue();
    void ClosePopUp();
};

class OptionPop : public OptionPopBase {
    ENG_COMPONENT(OptionPop)
public:
    void DataInitOpen() { SwitchPopUp(EPopUpType::DataInitPopup); }
    void CreditViewOpen() { SwitchPopUp(EPopUpType::CreditView); }
    void LanguageSelectOpen() { SwitchPopUp(EPopUpType::LanguageSelect); }
    void GameExitOpen() { SwitchPopUp(EPopUpType::GameExitPopup); }
    void OpenTermsClick() { OpenSettingUrl("termsOfServiceUrl"); }
};
