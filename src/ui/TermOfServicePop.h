// The terms pop-up (outside the stack): the terms and personal-information
// pages of the player's language; turning on every agreement toggle of a
// language group accepts the terms and closes it a second later.
#pragma once
#include <vector>

#include "engine/Engine.h"

namespace eng { class Toggle; class ScrollRect; }

class TermOfServicePop : public eng::Component {
    ENG_COMPONENT(TermOfServicePop)
public:
    eng::Ref<eng::Object> objKorAgree, objEngAgree, objJapAgree;
    eng::Ref<eng::Object> objKorPersonal, objEngPersonal, objJapPersonal;
    std::vector<eng::Ref<eng::Object>> uiAgreeToggles_Kor, uiAgreeToggles_Eng, uiAgreeToggles_Jap;
    std::vector<eng::Ref<eng::Object>> uiScrollRects_Kor, uiScrollRects_Eng, uiScrollRects_Jap;
    std::vector<eng::Ref<eng::Object>> uiScrollBars;
    bool accepted = false;

    void Fields(eng::FieldVisitor& v) override;
    void OnEnable() override;
    void ClickToggle(int num);
    void CheckAllToggleOn(int num);
    void ClosePopUp();

private:
    eng::Routine TopAndLanguage();
    eng::Routine CloseLater();
    std::vector<eng::Ref<eng::Object>>* Group(int num);
};
