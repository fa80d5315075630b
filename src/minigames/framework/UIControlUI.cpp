/*
 * Gathers the panel's selectable children at creation and switches them on or off together.
 */
#include "minigames/framework/UIControlUI.h"

ENG_REGISTER_COMPONENT(UIControlUI, eng::Component).Method("SetControlUIBtn", &UIControlUI::SetControlUIBtn);

void UIControlUI::OnCreate() {
    uiTotalBtn.clear();
    eng::Transform& t = object().transform();
    // Only direct children active at this moment are gathered; one shown later is not switched.
    for (size_t i = 0; i < t.ChildCount(); ++i)
        if (eng::Object* child = t.Child(i); child && child->ActiveSelf())
            if (auto* b = child->GetComponent<eng::Selectable>()) uiTotalBtn.emplace_back(b);
}

void UIControlUI::SetControlUIBtn(bool set) {
    for (auto& b : uiTotalBtn)
        if (b) b->SetInteractable(set);
}
