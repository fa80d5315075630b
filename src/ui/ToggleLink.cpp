/*
 * Copies the toggle's state onto the target's active state, doing nothing if either is missing.
 */
#include "ui/ToggleLink.h"

#include "engine/ui/Selectable.h"

ENG_REGISTER_COMPONENT(ToggleLink, eng::Component).Method("ActiveCheck", &ToggleLink::ActiveCheck);

void ToggleLink::ActiveCheck() {
    auto* toggle = GetComponent<eng::Toggle>();
    if (toggle && objTargetObject) objTargetObject->SetActive(toggle->isOn);
}
