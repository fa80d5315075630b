/*
 * Runs the clickable controls: buttons, toggles with their groups, and sliders. Pointer handlers
 * check that the control may be used, then go through the methods that code can call too. A change
 * of state is stored and shown before the authored event and then the code listeners hear of it,
 * so a listener reads the new state. Listeners may change or destroy the control, which is why the
 * loops work on copies and test a reference to it.
 */
#include "engine/ui/Selectable.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENG_REGISTER_COMPONENT(Selectable, Component);
ENG_REGISTER_COMPONENT(Button, Selectable).Method("Click", &Button::Click);
ENG_REGISTER_COMPONENT(ToggleGroup, Component).Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
ENG_REGISTER_COMPONENT(Toggle, Selectable).Method("SetIsOn", &Toggle::SetIsOn);
ENG_REGISTER_COMPONENT(Slider, Selectable).Method("SetValue", &Slider::SetValue);

void InvokeWithValue(const AuthoredEvent& e, const EventArg& value) {
    // Works on a copy so that the authored arguments stay as they were. Calls without an argument
    // receive the value and the others keep their own: with value 1, an empty argument becomes 1
    // and an authored 5 stays 5.
    AuthoredEvent copy = e;
    for (EventCall& c : copy.calls)
        if (std::holds_alternative<std::monostate>(c.arg)) c.arg = value;
    copy.Invoke();
}

void Selectable::Fields(FieldVisitor& v) {
    v("interactable", interactable);
    v("targetGraphic", targetGraphic);
}

void Selectable::OnCreate() {
    // A graphic assigned beforehand is kept; the fallback is the one on the same object.
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

bool Selectable::IsInteractable() const { return interactable && GroupStateOf(object()).interactable; }

void Selectable::OnLateFrame() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // The tint is rewritten every late frame, so a tint set elsewhere on this graphic does not
    // last. Being disabled takes precedence over being pressed.
    if (!IsInteractable()) g->tint = {0.78f, 0.78f, 0.78f, 0.5f};
    else if (pressed_) g->tint = {0.78f, 0.78f, 0.78f, 1};
    else g->tint = Color::White();
}

void Button::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("onClick", onClick);
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Button::Click() {
    // Calls from code meet the same conditions as the pointer, so a disabled button cannot be
    // clicked from either.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Ref<Component> self(this);
    onClick.Invoke();
    // The copy lets a listener add or remove listeners during the loop; one removed meanwhile
    // still runs for this click.
    auto fns = listeners_;
    for (auto& fn : fns) {
        if (!self) return;
        fn();
    }
}

// Membership lives in the toggles, not here: the loaded scenes are searched at each call, so there
// is no list to keep up to date, but the call costs a full search.
std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    if (World* w = World::TryCurrent())
        for (Toggle* t : w->FindComponents<Toggle>(FindScope::LoadedScenes, true))
            if (t->group.get() == this) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : Toggles())
        if (t->isOn) return true;
    return false;
}

void ToggleGroup::SetAllTogglesOff() {
    bool keep = allowSwitchOff;
    // SetIsOn notifies, so listeners that run during the loop see switching off as allowed. The
    // group's own setting returns afterwards.
    allowSwitchOff = true;
    for (Toggle* t : Toggles()) t->SetIsOn(false);
    allowSwitchOff = keep;
}

void Toggle::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("isOn", isOn);
    v("graphic", graphic);
    v("group", group);
    v("onValueChanged", onValueChanged);
}

void Toggle::OnCreate() {
    Selectable::OnCreate();
    // Brings the graphic in line with the stored isOn without telling the listeners.
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // In a group one toggle stays on unless the group allows none.
    if (isOn && group && !group->allowSwitchOff) return;
    SetIsOn(!isOn);
}

// Code may switch off the last toggle of a group; the rule that one stays on is applied to pointer
// clicks alone.
void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group.get();
    // Also ends recursion: isOn is stored before anyone is told, so a listener setting the same
    // state again returns here.
    if (isOn == on) return;
    isOn = on;
    UpdateGraphic();
    Ref<Component> self(this);
    // Switching B on while A is on turns A off and reports that first, then B reports on.
    // Switching a toggle off leaves the rest of the group alone.
    if (on && g)
        for (Toggle* t : g->Toggles())
            if (t != this && t->isOn) {
                t->isOn = false;
                t->UpdateGraphic();
                if (notify) {
                    InvokeWithValue(t->onValueChanged, 0);
                    for (auto& fn : t->listeners_) fn(false);
                }
            }
    // Listeners of the other toggles have run by now and may have destroyed this one.
    if (!notify || !self) return;
    InvokeWithValue(onValueChanged, on ? 1 : 0);
    auto fns = listeners_;
    for (auto& fn : fns)
        if (self) fn(on);
}

void Slider::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("minValue", minValue);
    v("maxValue", maxValue);
    v("wholeNumbers", wholeNumbers);
    v("value", value);
    v("direction", direction);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
    v("onValueChanged", onValueChanged);
}

void Slider::OnCreate() {
    Selectable::OnCreate();
    // Brings a stored value into range, and to a whole number if asked, without notifying.
    Set(value, false);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // Equal limits would divide by zero. Reversed limits work: from 10 to 0, value 2.5 gives -7.5
    // / -10 = 0.75.
    return maxValue == minValue ? 0 : Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // Sorted because Clamp needs the lower limit first and the slider may run from high to low.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // An unchanged value is not reported again, but a silent set goes on to refresh the visuals,
    // which OnCreate needs.
    if (v == value && notify) return;
    value = v;
    UpdateVisuals();
    if (!notify) return;
    InvokeWithValue(onValueChanged, value);
    Ref<Component> self(this);
    auto fns = listeners_;
    for (auto& fn : fns)
        if (self) fn(value);
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    // Reversed directions grow from the far end: right to left at 0.25 the fill spans 0.75 to 1
    // and the handle sits at 0.75. Anchors on the other axis are not touched.
    bool reverse = direction == ESliderDirection::RightToLeft || direction == ESliderDirection::TopToBottom;
    int axis = direction == ESliderDirection::LeftToRight || direction == ESliderDirection::RightToLeft ? 0 : 1;
    auto set = [&](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* f = fillRect.get()) {
        set(f->anchorMin, reverse ? 1 - n : 0);
        set(f->anchorMax, reverse ? 1 : n);
    }
    if (RectTransform* h = handleRect.get()) {
        set(h->anchorMin, reverse ? 1 - n : n);
        set(h->anchorMax, reverse ? 1 - n : n);
    }
}

void Slider::FromPointer(Vec2 screen) {
    if (!IsInteractable()) return;
    // The handle's parent (or the slider) spans the track.
    RectTransform* track = handleRect ? handleRect->ParentRect() : (fillRect ? fillRect->ParentRect() : nullptr);
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    Vec2 local;
    if (!track->ScreenPointToLocalPoint(screen, local)) return;
    Rect r = track->GetRect();
    int axis = direction == ESliderDirection::LeftToRight || direction == ESliderDirection::RightToLeft ? 0 : 1;
    // The rect's origin is its pivot, so r.x is taken off first: width 200 with r.x = -100 and
    // local.x = 50 gives 0.75, or 0.25 from right to left. An empty track gives 0 before that
    // reversal.
    float n = axis == 0 ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    if (direction == ESliderDirection::RightToLeft || direction == ESliderDirection::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    // The value jumps to the pressed point at once, without waiting for a drag.
    FromPointer(e.position);
}

// Uses the pointer's position, not its delta, so no error builds up over a long drag.
void Slider::OnDrag(const PointerEvent& e) { FromPointer(e.position); }

}  // namespace eng
