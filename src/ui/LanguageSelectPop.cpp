/*
 * Keeps a row of toggles in step with the stored language, and applies and saves a newly chosen
 * one.
 */
#include "ui/LanguageSelectPop.h"

#include "core/QMCore.h"
#include "core/QMHelper.h"
#include "core/StateManager.h"
#include "ui/OptionPop.h"

ENG_REGISTER_COMPONENT(LanguageSelectPop, PopUp)
    .Method("SetLanguageToggleValue", &LanguageSelectPop::SetLanguageToggleValue)
    .Method("OptionLobbyPopOpen", &LanguageSelectPop::OptionLobbyPopOpen);

void LanguageSelectPop::OnEnable() {
    StateManager* s = QMCore::STATE();
    if (!s) return;
    // Toggles are set without notifying, so showing the current language does not run the change
    // handler.
    for (size_t i = 0; i < uiLanguageToggles.size(); ++i)
        if (eng::Toggle* t = ToggleAt(uiLanguageToggles, i)) t->SetIsOnWithoutNotify(false);
    if (eng::Toggle* t = ToggleAt(uiLanguageToggles, size_t(s->userOption().currentLanguage))) t->SetIsOnWithoutNotify(true);
}

void LanguageSelectPop::SetLanguageToggleValue() {
    StateManager* s = QMCore::STATE();
    if (!s) return;
    OptionData& o = s->userOption();
    // The current language is passed in so the newly turned-on toggle can be told from it; a
    // negative result means no new choice, and nothing is changed or saved.
    const int on = TurnedOnToggle(uiLanguageToggles, int(o.currentLanguage), int(EGameLanuage::Count));
    if (on < 0) return;
    const EGameLanuage chosen = EGameLanuage(on);
    o.SetLanuage(chosen);
    QMHelper::ChangeLanguageSetting(chosen);
    s->SaveOptionData();
}

void LanguageSelectPop::OptionLobbyPopOpen() { SwitchPopUp(EPopUpType::OptionLobby); }
