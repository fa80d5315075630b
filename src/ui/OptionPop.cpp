#include "ui/OptionPop.h"

#include "core/QMCore.h"
#include "core/QMHelper.h"
#include "core/SoundManager.h"
#include "core/StateManager.h"
#include "engine/ui/Selectable.h"
#include "ui/GlobalUI.h"

ENG_REGISTER_COMPONENT(OptionPopBase, PopUp)
    .Method("SetGraphicToggleValue", &OptionPopBase::SetGraphicToggleValue)
    .Method("SetBgmToggleValue", &OptionPopBase::SetBgmToggleValue)
    .Method("SetEffectToggleValue", &OptionPopBase::SetEffectToggleValue)
    .Method("ClosePopUp", &OptionPopBase::ClosePopUp);
ENG_REGISTER_COMPONENT(OptionPop, OptionPopBase)
    .Method("DataInitOpen", &OptionPop::DataInitOpen)
    .Method("CreditViewOpen", &OptionPop::CreditViewOpen)
    .Method("LanguageSelectOpen", &OptionPop::LanguageSelectOpen)
    .Method("GameExitOpen", &OptionPop::GameExitOpen)
    .Method("OpenTermsClick", &OptionPop::OpenTermsClick);

eng::Toggle* ToggleAt(const std::vector<eng::Ref<eng::Object>>& list, size_t i) {
    eng::Object* o = i < list.size() ? list[i].get() : nullptr;
    return o ? o->GetComponent<eng::Toggle>() : nullptr;
}

int TurnedOnToggle(const std::vector<eng::Ref<eng::Object>>& list, int current, int count) {
    // The newly ticked one is on and is not the current choice, whatever
    // its place; with the group it is the only one on.
    for (int i = 0; i < count && i < int(list.size()); ++i)
        if (eng::Toggle* t = ToggleAt(list, size_t(i)); t && t->isOn && i != current) return i;
    return -1;
}

bool OpenSettingUrl(const char* key) {
    eng::World& w = eng::World::Current();
    const std::string url = w.settings().GetString(key);
    if (url.empty()) {
        eng::log::Warn("options: no address in the setting \"{}\"", key);
        return false;
    }
    return w.platform().OpenURL(url, w.settings());
}

void SwitchPopUp(EPopUpType next) {
    GlobalUI* ui = GlobalUI::instance.get();
    if (!ui) return;
    ui->CloseAllPopUP();
    ui->OpenPopUp(next);
}

// The toggles mirror the record without notifying, so opening writes nothing.
void OptionPopBase::OnEnable() {
    StateManager* s = QMCore::STATE();
    if (!s) return;
    const OptionData& o = s->userOption();
    for (size_t i = 0; i < uiGraphicToggles.size(); ++i)
        if (eng::Toggle* t = ToggleAt(uiGraphicToggles, i)) t->SetIsOnWithoutNotify(false);
    if (eng::Toggle* t = ToggleAt(uiGraphicToggles, size_t(o.currentGraphic))) t->SetIsOnWithoutNotify(true);
    if (eng::Toggle* t = ToggleAt(uiSoundToggles, 0)) t->SetIsOnWithoutNotify(o.bgmOn);
    if (eng::Toggle* t = ToggleAt(uiSoundToggles, 1)) t->SetIsOnWithoutNotify(o.sfxOn);
}

void OptionPopBase::SetGraphicToggleValue() {
    StateManager* s = QMCore::STATE();
    if (!s) return;
    OptionData& o = s->userOption();
    const int on = TurnedOnToggle(uiGraphicToggles, int(o.currentGraphic), 2 /* High, Low */);
    if (on < 0) return;
    const EGraphicSet chosen = EGraphicSet(on);
    o.SetGraphic(chosen);
    QMHelper::ChangeGraphicSetting(chosen);
    s->SaveOptionData();
}

void OptionPopBase::SetBgmToggleValue() {
    StateManager* s = QMCore::STATE();
    eng::Toggle* t = ToggleAt(uiSoundToggles, 0);
    if (!s || !t) return;
    s->userOption().SetBgm(t->isOn);
    if (SoundManager* snd = QMCore::SOUND()) snd->OnOffBGM(t->isOn);
    s->SaveOptionData();
}

void OptionPopBase::SetEffectToggleValue() {
    StateManager* s = QMCore::STATE();
    eng::Toggle* t = ToggleAt(uiSoundToggles, 1);
    if (!s || !t) return;
    s->userOption().SetSfx(t->isOn);
    if (SoundManager* snd = QMCore::SOUND()) snd->OnOffEffect(t->isOn);
    s->SaveOptionData();
}

void OptionPopBase::ClosePopUp() {
    if (GlobalUI* ui = GlobalUI::instance.get()) ui->ClosePopUp();
}
