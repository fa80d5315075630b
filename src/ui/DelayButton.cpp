/*
 * Switches the clear button off at once or on after delayTime, through a named delayed call.
 */
#include "ui/DelayButton.h"

#include "ui/GameUIArt.h"

ENG_REGISTER_COMPONENT(DelayButton, eng::Component).Method("DelayOnClearButton", &DelayButton::DelayOnClearButton);

void DelayButton::SetClearButton(bool set) {
    // Invoke finds the method by its registered name.
    if (set) Invoke("DelayOnClearButton", delayTime);
    else GameUIArt::SetInteractable(uiClearButton.get(), false);
}

void DelayButton::DelayOnClearButton() { GameUIArt::SetInteractable(uiClearButton.get(), true); }
